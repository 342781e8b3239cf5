/*
 * Writes the header on construction, then each refused row with its reason, reusing an existing
 * result column so that importing a report again does not add a second one.
 */
#include "lists/exchange/refusedrowscsv.h"

RefusedRowsCsv::RefusedRowsCsv(QIODevice &device,
                               int encoding,
                               const QStringList &header,
                               const QString &resultLabel)
    : m_csv(device, CsvWriter::Encoding(encoding))
    , m_resultColumn(header.indexOf(resultLabel))
{
    if (m_resultColumn < 0)
        m_csv.writeRow(header + QStringList{resultLabel});
    else
        m_csv.writeRow(header);
}

void RefusedRowsCsv::writeRow(QStringList cells, const QString &reason)
{
    if (m_resultColumn < 0)
        cells.append(reason);
    else
        cells[m_resultColumn] = reason;
    m_csv.writeRow(cells);
}
