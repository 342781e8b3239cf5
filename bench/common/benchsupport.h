#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// What the benchmark programs share: the median of every benchmark in milliseconds beside the
// console output, and the folder of the generated databases.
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

} // namespace BenchSupport
