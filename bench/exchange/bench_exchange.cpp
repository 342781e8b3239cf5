// Employee exchange: the generated 1 000 000 employees exported at a date (goal <= 20 s), paired
// with the baseline of reading the same employees' keys; a dry run of 10 000 exported rows (goal
// <= 10 s); and the apply of changed rows on a demo company of 10 000 (goal >= 500 rows/s).
#include "bench/common/benchsupport.h"
#include "lists/exchange/csvreader.h"
#include "lists/exchange/employeeexport.h"
#include "lists/exchange/employeeimport.h"
#include "lists/output/csvwriter.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/components/componentfactory.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qint32 Date = 20240401;

void report(const char *name, const char *unit, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const double median = v[v.size() / 2];
    std::printf("%-28s median %10.2f %s  (%.2f .. %.2f over %zu rounds)\n",
                name,
                median,
                unit,
                v.front(),
                v.back(),
                v.size());
    std::printf("figure %s %.2f %s\n", name, median, unit);
}

double seconds(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e9;
}

// The first rows of an export with the street of every row changed.
QByteArray changedRows(const QByteArray &exported, int rows, const QString &mark)
{
    const CsvReader::Result r = CsvReader::read(exported, CsvReader::Utf8);
    const qsizetype street = r.header.indexOf(QStringLiteral("番地"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CsvWriter csv(buffer, CsvWriter::Utf8WithBom);
    csv.writeRow(r.header);
    for (int i = 0; i < rows && i < r.rows.size(); ++i) {
        QStringList cells = r.rows.at(i).cells;
        if (!mark.isEmpty())
            cells[street] = mark + QString::number(i);
        csv.writeRow(cells);
    }
    csv.flush();
    return buffer.data();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char *> rest;
    const QString folder = BenchSupport::takeDataFolder(argc,
                                                        argv,
                                                        QStringLiteral(QMX_BENCH_DATA),
                                                        rest);
    const int rounds = qMax(1, qEnvironmentVariableIntValue("QMX_BENCH_ROUNDS") ?: 3);
    EmployeeImport::Options options;
    options.referenceDate = Date;

    // Apply on a demo company of 10 000: each round changes the street of 2 000 rows.
    QTemporaryDir dir;
    const QString demo = dir.filePath(QStringLiteral("demo.sqlite"));
    DemoCompany::Options demoOptions;
    demoOptions.employees = 10000;
    demoOptions.photos = 0;
    SuiteHomeSetup::CreateDemoDatabase(demo, demoOptions, [](const QString &) {});
    SqliteComponentFactory demoFactory(demo);
    QBuffer demoExport;
    demoExport.open(QIODevice::WriteOnly);
    EmployeeExport::Write(demoExport, demoFactory, {Date, false, 0});
    std::vector<double> dryRun10k, applyRate;
    for (int round = 0; round < rounds; ++round) {
        const QByteArray all = changedRows(demoExport.data(), 10000, {});
        QElapsedTimer t;
        t.start();
        const auto plan = EmployeeImport::DryRun(CsvReader::read(all, CsvReader::Auto),
                                                 demoFactory,
                                                 options);
        dryRun10k.push_back(seconds(t));
        const QByteArray changed = changedRows(demoExport.data(),
                                               2000,
                                               QStringLiteral("番地%1-").arg(round));
        auto changes = EmployeeImport::DryRun(CsvReader::read(changed, CsvReader::Auto),
                                              demoFactory,
                                              options);
        t.restart();
        const auto applied = EmployeeImport::Apply(changes, demoFactory, options);
        applyRate.push_back(applied.applied / seconds(t));
        if (plan.rows.size() < 9000 || applied.applied < 1900)
            std::fprintf(stderr,
                         "unexpected: %d rows planned, %d applied\n",
                         int(plan.rows.size()),
                         applied.applied);
    }
    report("exchange_dryrun_10k", "s", dryRun10k);
    report("exchange_apply_rate", "rows/s", applyRate);

    const QString million = BenchSupport::millionDatabase(folder);
    if (million.isEmpty())
        return 0;
    SqliteComponentFactory factory(million);
    std::vector<double> exportS, baselineS;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        int keys = 0;
        factory.CreateWorkerRegister()->ReadList(EmployeeListConditions{},
                                                 Date,
                                                 [&keys](const RegisterEntry &) {
                                                     ++keys;
                                                     return true;
                                                 });
        baselineS.push_back(seconds(t));
        QFile out(dir.filePath(QStringLiteral("million.csv")));
        out.open(QIODevice::WriteOnly);
        t.restart();
        const auto result = EmployeeExport::Write(out, factory, {Date, false, 0});
        exportS.push_back(seconds(t));
        std::printf("exported %d rows (%d listed)\n", result.rows, keys);
    }
    report("exchange_export_1m_list", "s", baselineS);
    report("exchange_export_1m", "s", exportS);
    return 0;
}
