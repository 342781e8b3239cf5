/*
 * Builds a large demo database under a temporary name and renames it when it is complete, so a
 * failed run leaves nothing at the final path. DemoCompany supplies the content: the masters are
 * seeded first because the employees refer to them.
 */
#include "suite/admin/largedataset.h"

#include "suite/admin/democompany.h"
#include "suite/components/masterwriter.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace LargeDataSet {

int CodeDigitsFor(int employees)
{
    // 300 employees give 6 digits, 1000000 give 7.
    return qMax(6, int(QString::number(employees).size()));
}

void Generate(const QString &databasePath,
              int employees,
              quint64 seed,
              const std::function<void(int, int)> &progress)
{
    if (QFileInfo::exists(databasePath))
        throw std::runtime_error("the database exists already: " + databasePath.toStdString());
    DemoCompany::Options options;
    options.seed = seed;
    options.employees = employees;
    options.photos = 0;
    options.catchAll = false;
    options.allThreePeriods = true;
    options.codeDigits = CodeDigitsFor(employees);
    const QString partial = databasePath + QStringLiteral(".partial");
    // Remains of an interrupted run, with SQLite's side files, must not mix with the new database.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(partial + QLatin1String(suffix));
    MasterWriter::CreateDatabase(partial);
    {
        // This scope destroys the writer before the side files are removed and the database is
        // renamed.
        MasterWriter writer(partial);
        writer.BeginBulkLoad();
        writer.begin();
        DemoCompany company(options);
        const DemoCompany::Masters masters = company.SeedMasters(writer);
        company.SeedEmployees(writer, masters, progress);
        writer.EndBulkLoad();
    }
    for (const char *suffix : {"-wal", "-shm"})
        QFile::remove(partial + QLatin1String(suffix));
    // QFile::rename does not overwrite, so a file that has appeared at the target meanwhile also
    // ends in the exception.
    if (!QFile::rename(partial, databasePath))
        throw std::runtime_error("cannot rename " + partial.toStdString());
}

} // namespace LargeDataSet
