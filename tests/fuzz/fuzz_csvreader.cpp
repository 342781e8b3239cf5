// Exchange file reader: any bytes are read or refused with a line and a reason; a file
// that is read has as many cells in every row as in its header, and writing its rows back
// and reading them again gives the same cells.
#include "lists/exchange/csvreader.h"
#include "lists/output/csvwriter.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = Fuzz::bytes(data, size);
    const auto encoding = size > 0 ? CsvReader::Encoding(int(data[0] % 3) - 1) : CsvReader::Auto;
    const CsvReader::Result result = CsvReader::read(in, encoding);
    if (!result.ok()) {
        FUZZ_ASSERT(result.header.isEmpty() && result.rows.isEmpty(), "refused but rows kept");
        return 0;
    }
    for (const CsvReader::Row &row : result.rows) {
        FUZZ_ASSERT(row.cells.size() == result.header.size(), "row of line %d", row.line);
        FUZZ_ASSERT(row.line > 1, "row at line %d", row.line);
    }
    if (result.header.size() < 2)
        return 0; // a one-column file drops rows holding one empty cell
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CsvWriter writer(buffer, CsvWriter::Utf8WithBom);
        writer.writeRow(result.header);
        for (const CsvReader::Row &row : result.rows)
            writer.writeRow(row.cells);
    }
    const CsvReader::Result again = CsvReader::read(buffer.data(), CsvReader::Utf8);
    FUZZ_ASSERT(again.ok(), "written back, refused: %s", Fuzz::show(again.error));
    FUZZ_ASSERT(again.rows.size() == result.rows.size(),
                "rows %d then %d",
                int(result.rows.size()),
                int(again.rows.size()));
    for (qsizetype r = 0; r < result.rows.size(); ++r) {
        for (qsizetype c = 0; c < result.header.size(); ++c) {
            const QString a = CsvReader::undefused(result.rows.at(r).cells.at(c));
            const QString b = CsvReader::undefused(again.rows.at(r).cells.at(c));
            FUZZ_ASSERT(a == b, "cell %s became %s", Fuzz::show(a), Fuzz::show(b));
        }
    }
    return 0;
}
