// Era table: any GENGO.cfg reads without harm, the enumeration matches the table, and
// every date an era covers converts to the era and back to itself.
#include "suite/tools/qmxtools.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

using namespace QmxTools;

namespace {

QString g_table;

void writeTable(const QByteArray &bytes)
{
    QFile file(g_table);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(bytes);
}

void checkRoundTrip(int date)
{
    if (!IsValidDate(date))
        return;
    int code = -1;
    const int eraDate = ConvertEraDate(WesternToEra, code, date);
    if (eraDate == 0)
        return;
    int back = code;
    const int western = ConvertEraDate(EraToWestern, back, eraDate);
    FUZZ_ASSERT(western == date, "%d -> era %d %d -> %d", date, code, eraDate, western);
    (void) FormatDate(QStringLiteral("%N %n年%M月%D日"), date);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Every input is a file: keep it in memory where there is a tmpfs.
    static QTemporaryDir home(QDir(QStringLiteral("/dev/shm")).exists()
                                  ? QStringLiteral("/dev/shm/qmxfuzz-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/qmxfuzz-XXXXXX"));
    if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral("BIN")))
        std::abort();
    qputenv("QMX_HOME", QFile::encodeName(home.path()));
    g_table = home.filePath(QStringLiteral("BIN/GENGO.cfg"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    writeTable(Fuzz::bytes(data, size));
    const QList<Era> table = EraTable();
    FUZZ_ASSERT(GetEraCount() == table.size());
    std::vector<EraEntry> entries(size_t(table.size()) + 1);
    FUZZ_ASSERT(GetEraEntries(entries.data(), int(entries.size())) == table.size());
    for (qsizetype i = 0; i < table.size(); ++i) {
        FUZZ_ASSERT(entries[size_t(i)].startDate == table.at(i).startDate);
        FUZZ_ASSERT(entries[size_t(i)].number == table.at(i).number, "number cut to 16 bits");
        if (i > 0)
            FUZZ_ASSERT(table.at(i - 1).startDate <= table.at(i).startDate);
        // The edges of an era and a leap day inside it; every file read costs here.
        const int start = table.at(i).startDate;
        if (i < 16) {
            for (int date : {start, AddDays(start, -1), (start / 10000 + 1) * 10000 + 229})
                checkRoundTrip(date);
        }
    }
    for (int date : {19890107, 20190501, 99991231})
        checkRoundTrip(date);
    return 0;
}
