// The dependents file's cost on a demo company of 10 000: the export at a date with and
// without the dependents beside, and the dry run of all rows with and without them, each
// pair measured in the same round.
#include "bench/common/democompany.h"
#include "bench/common/medianreport.h"
#include "lists/exchange/csvreader.h"
#include "lists/exchange/employeeexport.h"
#include "lists/exchange/employeeimport.h"
#include "suite/components/componentfactory.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The export is written at this date and the dry run takes it as its reference date, so a file is
// compared with the state it was taken from and should plan no changes.
constexpr qint32 Date = 20240401;

using BenchSupport::reportMedian;

// Seconds of one export; the files in employees and dependents (null: none).
double exportOnce(ComponentFactory &factory, QByteArray &employees, QByteArray *dependents)
{
    QBuffer main;
    QBuffer beside;
    main.open(QIODevice::WriteOnly);
    beside.open(QIODevice::WriteOnly);
    EmployeeExport::Request request{Date, false, 0};
    // The request gets the second buffer only when the caller wants dependents; with null the
    // export runs plain, though the buffer is open either way.
    request.dependents = dependents ? &beside : nullptr;
    QElapsedTimer t;
    t.start();
    EmployeeExport::Write(main, factory, request);
    const double s = t.nsecsElapsed() / 1e9;
    // The bytes are handed over after the clock has been read, so this step is not in the figure.
    employees = main.data();
    if (dependents)
        *dependents = beside.data();
    return s;
}

double dryRunOnce(ComponentFactory &factory,
                  const QByteArray &employees,
                  const QByteArray *dependents)
{
    // The dependents are parsed before the clock starts while the employees are parsed inside it,
    // so the pair differs by the planning of the dependents and not by reading their CSV. The
    // result must outlive the dry run, since the options hold just its address.
    const CsvReader::Result beside = dependents ? CsvReader::read(*dependents, CsvReader::Auto)
                                                : CsvReader::Result{};
    EmployeeImport::Options options;
    options.referenceDate = Date;
    options.dependents = dependents ? &beside : nullptr;
    QElapsedTimer t;
    t.start();
    const auto plan = EmployeeImport::DryRun(CsvReader::read(employees, CsvReader::Auto),
                                             factory,
                                             options);
    // A mismatch is reported on stderr and the run goes on, its time still counted.
    if (!plan.error.isEmpty() || plan.changeCount() != 0)
        std::fprintf(stderr,
                     "unexpected: %s, %d changes\n",
                     qPrintable(plan.error),
                     plan.changeCount());
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Unset, zero or non-numeric gives 3 rounds, and a negative value is raised to 1.
    const int rounds = qMax(1, qEnvironmentVariableIntValue("QMX_BENCH_ROUNDS") ?: 3);
    QTemporaryDir dir;
    SqliteComponentFactory factory(BenchSupport::createDemoCompany(dir, 10000));

    std::vector<double> exportPlain, exportBoth, dryRunPlain, dryRunBoth;
    QByteArray employees;
    QByteArray dependents;
    for (int round = 0; round < rounds; ++round) {
        exportPlain.push_back(exportOnce(factory, employees, nullptr));
        exportBoth.push_back(exportOnce(factory, employees, &dependents));
        // Both dry runs read what the exports of this same round left in the two byte arrays, so
        // the exports must come first.
        dryRunPlain.push_back(dryRunOnce(factory, employees, nullptr));
        dryRunBoth.push_back(dryRunOnce(factory, employees, &dependents));
    }
    std::printf("%lld dependents rows\n",
                qlonglong(CsvReader::read(dependents, CsvReader::Utf8).rows.size()));
    reportMedian("exchange_export_10k", "s", exportPlain, 3);
    reportMedian("exchange_export_10k_dependents", "s", exportBoth, 3);
    reportMedian("exchange_dryrun_10k_plain", "s", dryRunPlain, 3);
    reportMedian("exchange_dryrun_10k_dependents", "s", dryRunBoth, 3);
    return 0;
}
