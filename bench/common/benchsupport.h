#pragma once

#include "suite/admin/largedataset.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// What the benchmark programs share: the median of every benchmark in milliseconds beside the
// console output, the folder of the generated databases and the data sets in it.
namespace BenchSupport {

class FigureReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime()
                                                      * unitToMs(run.time_unit);
        }
    }
    static double unitToMs(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1.0;
        default:
            return 1000.0;
        }
    }
    std::map<std::string, double> medians;
};

// A step the program times itself (manual time): five repetitions, reported in milliseconds.
template<typename Step>
benchmark::internal::Benchmark *registerTimedStep(const char *name, Step step)
{
    return benchmark::RegisterBenchmark(name, step)
        ->UseManualTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
}

// Runs the registered benchmarks with the arguments left for the library; reporter keeps the
// medians.
inline void runBenchmarks(std::vector<char *> &arguments, FigureReporter &reporter)
{
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// Takes "--data DIR" out of the arguments (default: the build's bench-data folder); the rest
// go to the benchmark library.
inline QString takeDataFolder(int argc,
                              char **argv,
                              const QString &fallback,
                              std::vector<char *> &rest)
{
    QString folder = fallback;
    rest.assign(argv, argv + 1);
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--data" && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    return folder;
}

// The generated database of 1 000 000 employees, or empty (said on stderr) when it is missing.
inline QString millionDatabase(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("employees-1000000.sqlite"));
    if (QFileInfo::exists(path))
        return path;
    std::fprintf(stderr,
                 "%s is missing: run bench_components once to generate it\n",
                 qPrintable(path));
    return {};
}

// A generated database of employees (three periods each) and the width of its codes.
struct DataSet
{
    int employees;
    QString path;
    int digits;
    QString code(int index) const
    {
        return QStringLiteral("%1").arg(index + 1, digits, 10, QLatin1Char('0'));
    }
};

// The data sets of this run, in the order ensureDataSet added them.
inline std::vector<DataSet> &dataSets()
{
    static std::vector<DataSet> sets;
    return sets;
}

// A size as benchmark names and figures write it: "100k", "1m".
inline std::string label(int employees)
{
    return employees >= 1000000 && employees % 1000000 == 0
               ? std::to_string(employees / 1000000) + "m"
               : std::to_string(employees / 1000) + "k";
}

// A fixed walk through the employees, the same in every program and run.
inline int pick(int i, int employees)
{
    return int((quint64(i) * 2654435761ull + 12345) % quint64(employees));
}

// Adds the database of that many employees in folder to dataSets(), generating it first when
// it is missing (once; kept for later runs).
inline void ensureDataSet(const QString &folder, int employees)
{
    const QString path = QDir(folder).filePath(QStringLiteral("employees-%1.sqlite").arg(employees));
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "generating %s (once; kept for later runs)\n", qPrintable(path));
        QElapsedTimer timer;
        timer.start();
        LargeDataSet::Generate(path, employees, 1, [&](int done, int total) {
            std::fprintf(stderr,
                         "\r  %d / %d employees, %lld s",
                         done,
                         total,
                         timer.elapsed() / 1000);
        });
        std::fprintf(stderr, "\n");
    }
    dataSets().push_back({employees, path, LargeDataSet::CodeDigitsFor(employees)});
}

} // namespace BenchSupport
