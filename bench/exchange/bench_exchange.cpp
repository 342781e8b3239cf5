// Employee exchange: the generated 1 000 000 employees exported at a date (goal <= 20 s), paired
// with the per-key reads it replaced, and its peak memory; every period streamed; a dry run of
// 10 000 exported rows (goal <= 10 s); and the apply of changed rows on a demo company of 10 000
// (goal >= 500 rows/s).
#include "bench/common/benchsupport.h"
#include "bench/common/democompany.h"
#include "bench/common/medianreport.h"
#include "lists/exchange/csvreader.h"
#include "lists/exchange/employeeexport.h"
#include "lists/exchange/employeeimport.h"
#include "lists/output/csvwriter.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/components/componentfactory.h"
#include "tests/exchange/perkeyexport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr qint32 Date = 20240401;

using BenchSupport::reportMedian;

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

// The process's resident memory in MB: now (VmRSS) or its peak since the last reset (VmHWM; on
// Linux writing 5 to clear_refs sets it back to what is resident now).
double memoryMb(const char *which)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(which))
            return line.mid(qstrlen(which)).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Resets the peak to what is resident now and answers that.
double resetPeakMemory()
{
    ::malloc_trim(0);
    if (FILE *refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
    return memoryMb("VmRSS:");
}

struct Export
{
    double seconds = 0;
    double peakMb = 0; // above what was resident before
    int rows = 0;
};

template<typename Write>
Export timedExport(const QString &path, Write write)
{
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    const double before = resetPeakMemory();
    QElapsedTimer t;
    t.start();
    Export e;
    e.rows = write(out).rows;
    e.seconds = seconds(t);
    // What the export added to the process at its peak.
    e.peakMb = memoryMb("VmHWM:") - before;
    return e;
}

// The streamed export of the million at the date paired with the per-key reads it replaced,
// alternating which goes first; the ratio's spread is (largest - smallest) / median.
void exportMillion(const QString &million, const QString &csv, int rounds)
{
    SqliteComponentFactory factory(million);
    const EmployeeExport::Request request{Date, false, 0};
    std::vector<double> streamedS, perKeyS, ratios, streamedMb, perKeyMb;
    for (int round = 0; round < rounds; ++round) {
        Export streamed, perKey;
        const auto runStreamed = [&] {
            streamed = timedExport(csv, [&](QFile &out) {
                return EmployeeExport::Write(out, factory, request);
            });
        };
        const auto runPerKey = [&] {
            perKey = timedExport(csv, [&](QFile &out) {
                return PerKeyExport::Write(out, factory, request);
            });
        };
        if (round % 2 == 0) {
            runStreamed();
            runPerKey();
        } else {
            runPerKey();
            runStreamed();
        }
        if (streamed.rows != perKey.rows)
            std::fprintf(stderr,
                         "unexpected: %d rows streamed, %d per key\n",
                         streamed.rows,
                         perKey.rows);
        std::printf(
            "round %d: streamed %.2f s (%d rows, peak %.0f MB), per key %.2f s (peak %.0f MB)\n",
            round + 1,
            streamed.seconds,
            streamed.rows,
            streamed.peakMb,
            perKey.seconds,
            perKey.peakMb);
        streamedS.push_back(streamed.seconds);
        perKeyS.push_back(perKey.seconds);
        ratios.push_back(perKey.seconds / streamed.seconds);
        streamedMb.push_back(streamed.peakMb);
        perKeyMb.push_back(perKey.peakMb);
    }
    reportMedian("exchange_export_1m", "s", streamedS);
    reportMedian("exchange_export_1m_perkey", "s", perKeyS);
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    std::printf("exchange_export_1m_speedup    per key / streamed %.2f x, spread %.1f %%\n",
                median,
                100 * (sorted.back() - sorted.front()) / median);
    std::printf("figure exchange_export_1m_speedup %.2f x\n", median);
    reportMedian("exchange_export_1m_peak_rss", "MB", streamedMb);
    reportMedian("exchange_export_1m_perkey_peak_rss", "MB", perKeyMb);
    // Every usage period (three a head): the streamed export only.
    const Export every = timedExport(csv, [&](QFile &out) {
        return EmployeeExport::Write(out, factory, {Date, true, 0});
    });
    std::printf("every period: %d rows\n", every.rows);
    reportMedian("exchange_export_1m_every_period", "s", {every.seconds});
    reportMedian("exchange_export_1m_every_period_peak_rss", "MB", {every.peakMb});
    // At the date with the dependents' file beside.
    QFile dependents(csv + QStringLiteral(".dependents.csv"));
    dependents.open(QIODevice::WriteOnly);
    int dependentRows = 0;
    const Export withDependents = timedExport(csv, [&](QFile &out) {
        EmployeeExport::Request r = request;
        r.dependents = &dependents;
        const EmployeeExport::Result result = EmployeeExport::Write(out, factory, r);
        dependentRows = result.dependents;
        return result;
    });
    std::printf("with dependents: %d rows, %d dependents\n", withDependents.rows, dependentRows);
    reportMedian("exchange_export_1m_dependents", "s", {withDependents.seconds});
    reportMedian("exchange_export_1m_dependents_peak_rss", "MB", {withDependents.peakMb});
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
    SqliteComponentFactory demoFactory(BenchSupport::createDemoCompany(dir, 10000));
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
        if (plan.rows.size() < 9000 || applied.applied < 1900) {
            // The first row refused says why.
            const auto refused = std::find_if(changes.rows.begin(),
                                              changes.rows.end(),
                                              [](const auto &r) { return r.refused(); });
            std::fprintf(stderr,
                         "unexpected: %d rows planned, %d applied, %d unchanged, %d refused%s\n",
                         int(plan.rows.size()),
                         applied.applied,
                         applied.unchanged,
                         applied.refused,
                         refused == changes.rows.end()
                             ? ""
                             : qPrintable(QStringLiteral(": ") + refused->error));
        }
    }
    reportMedian("exchange_dryrun_10k", "s", dryRun10k);
    reportMedian("exchange_apply_rate", "rows/s", applyRate);

    const QString million = BenchSupport::millionDatabase(folder);
    if (million.isEmpty())
        return 0;
    exportMillion(million, dir.filePath(QStringLiteral("million.csv")), rounds);
    return 0;
}
