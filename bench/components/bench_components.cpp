// Data-layer measurements through the real components over generated databases of
// 100 000 and 1 000 000 employees (three periods each), beside a hand-written
// prepared-statement baseline. Ends with "figure <name> <value> <unit>" lines.
//
//   bench_components [--data DIR] [--sizes 100000,1000000] [--open-only] [benchmark options]
#include "bench/common/benchsupport.h"
#include "bench/common/openemployee.h"
#include "bench/common/orderconditions.h"
#include "bench/common/pairedratio.h"
#include "preparedbaseline.h"

#include "suite/admin/largedataset.h"
#include "suite/components/componentfactory.h"
#include "suite/components/employeecolumns.h"
#include "suite/components/sqlitecomponents.h"
#include "suite/schema/qmxschema.h"
#include "suite/tools/qmxtools.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Times opening an employee, stepping to the next code and registering a split over each generated
// database, then prints the results as figure lines. main builds the data sets, registers the
// benchmarks with pointers into that list, takes the paired open measurement itself and only then
// lets the benchmark library run. The order matters, because the registrations write to the same
// databases the open measurement reads. The paired results go into a map keyed by employee count
// and the rest are collected by the reporter; both meet in the closing loop.
constexpr qint32 ReferenceDate = 20260401; // inside every employee's third period

using BenchSupport::DataSet;
using BenchSupport::dataSets;
using BenchSupport::ensureDataSet;
using BenchSupport::label;
using BenchSupport::pick;

// Opening an employee as the document does (FindCode, ReadVersion, ReadDependents,
// ReadPeriods) against the baseline that runs the same statements without the components,
// measured in pairs (bench/common/pairedratio.h).
using BenchSupport::PairedRatio;

// The two ways of opening one employee, each timed in milliseconds.
class OpenPair
{
public:
    // Both sides open the same database file, so a pair differs only in the code that reads it.
    explicit OpenPair(const DataSet &set)
        : m_master(set.path)
        , m_baseline(set.path)
    {}

    double components(const QString &code)
    {
        return BenchSupport::openEmployee(m_master, code, ReferenceDate);
    }
    double baseline(const QString &code)
    {
        const auto start = Clock::now();
        const bool found = m_baseline.Open(code, ReferenceDate, m_plain);
        benchmark::DoNotOptimize(m_plain);
        // The clock is read before the result is checked, as openEmployee does, so the check costs
        // neither side time. A missing employee throws and cannot pass for a fast opening.
        const double ms = since(start);
        if (!found || m_plain.periods.size() < 3)
            throw std::runtime_error("employee missing: " + code.toStdString());
        return ms;
    }

private:
    using Clock = std::chrono::steady_clock;
    static double since(Clock::time_point start)
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    SqliteEmployeeMaster m_master;
    PreparedBaseline m_baseline;
    PreparedBaseline::Employee m_plain;
};

// Answers components over baseline: a ratio of 1.25 means the components take a quarter longer.
// The codes are built before timing starts, and both lambdas index the same sequence, so each pair
// opens the same employee. With 1000 codes, 1000 / 20 = 50 pairs are trimmed and 950 count in each
// round.
PairedRatio measureOpenPaired(const DataSet &set, int codes, int rounds)
{
    OpenPair open(set);
    std::vector<QString> sequence;
    for (int i = 0; i < codes; ++i)
        sequence.push_back(set.code(pick(i, set.employees)));
    return BenchSupport::measurePaired(
        codes,
        rounds,
        [&](int k) { return open.components(sequence[size_t(k)]); },
        [&](int k) { return open.baseline(sequence[size_t(k)]); });
}

// More codes per round until the rounds agree within 10 % (or the limit is reached).
PairedRatio openRatio(const DataSet &set)
{
    const std::string name = "open_employee " + label(set.employees);
    // Tries 1000, 2000, 4000, 8000 and at most 16000 codes; if even the last is not steady, its
    // result is still returned, with its spread. Nine rounds give the median a true middle value.
    return BenchSupport::pairedUntilSteady(name.c_str(), 1000, [&](int codes) {
        return measureOpenPaired(set, codes, 9);
    });
}

using BenchSupport::conditions;
using BenchSupport::Order;
using BenchSupport::orders;

// The connection and the condition recordset are made once, outside the timed loop; building the
// code string is inside it. The index restarts at 0 on each call, so every repetition walks the
// same sequence of codes.
void BM_NextCode(benchmark::State &state, const DataSet *set, Order order, const char *condition)
{
    SqliteEmployeeMaster master(set->path);
    const RecordsetPtr cond = conditions(order, condition);
    int i = 0;
    for (auto _ : state) {
        const QString code = set->code(pick(i++, set->employees));
        RecordsetPtr next = master.NextCode(cond, code, ReferenceDate);
        benchmark::DoNotOptimize(next);
    }
}

// One update registered from a date inside the open period: the period splits.
void BM_RegisterSplit(benchmark::State &state, const DataSet *set)
{
    SqliteEmployeeMaster master(set->path);
    const auto &columns = EmployeeDataColumns();
    // A different employee and date each time, so that every registration splits.
    const qint32 firstDay = QmxTools::AddDays(20300101,
                                              int(QDateTime::currentSecsSinceEpoch() % 3000));
    // The clock's seconds put the first day 0 to 2999 days after 1 January 2030, so at the latest
    // on 19 March 2038; each iteration then moves one day further.
    int i = 0;
    for (auto _ : state) {
        // Finding the employee and filling the recordsets is preparation and stays out of the
        // time; only what follows ResumeTiming counts.
        state.PauseTiming();
        const int index = pick(1000003 + i, set->employees);
        const qint32 start = QmxTools::AddDays(firstDay, i++);
        const RecordsetPtr found = master.FindCode(4, 0, set->code(index), ReferenceDate);
        const qint32 key = found->value(QStringLiteral("EmployeeOldID")).toInt32();
        // Read at the new start date, not at ReferenceDate, so the values sent back are those of
        // the period being split.
        const RecordsetPtr version = master.ReadVersion(key, start);
        auto emp = QmxSchema::CreateEmployeeRecordset();
        auto partner = QmxSchema::CreatePartnerRecordset();
        auto contact = QmxSchema::CreateContactRecordset();
        emp->addNew();
        partner->addNew();
        contact->addNew();
        for (const EmployeeColumn &c : columns) {
            const QString from = QString::fromLatin1(c.name);
            const QString to = QString::fromLatin1(c.sourceColumn);
            // The source letter picks the recordset: P the partner, C the contact, anything else
            // the employee. A column is copied only when both the target and the version read have
            // the field.
            Recordset &target = c.source == 'P' ? *partner : c.source == 'C' ? *contact : *emp;
            if (target.hasField(to) && version->hasField(from))
                target.setValue(to, version->value(from));
        }
        emp->setValue(QStringLiteral("EmployeeCode"),
                      version->value(QStringLiteral("EmployeeCode")));
        emp->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
        emp->setValue(QStringLiteral("EmployeeUpdateTime"),
                      version->value(QStringLiteral("EmployeeUpdateTime")));
        // The one value changed on purpose. The index was already advanced when the start date was
        // taken, so the first iteration writes 03-0000-0001 and the twentieth 03-0000-0020.
        contact->setValue(QStringLiteral("ContactTel"),
                          Variant(
                              QStringLiteral("03-0000-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))));
        // Each update completes the row begun by addNew, so it comes after the last setValue and
        // before the recordsets are handed over.
        emp->update();
        partner->update();
        contact->update();
        const qint32 soshiki = version->value(QStringLiteral("EmployeeSoshikiOldID")).toInt32();
        Variant result;
        state.ResumeTiming();
        master.RegisterEmployeeUpdate({emp,
                                       partner,
                                       contact,
                                       nullptr,
                                       nullptr,
                                       soshiki,
                                       start,
                                       QStringLiteral("BENCH"),
                                       QStringLiteral("M7310"),
                                       999},
                                      result);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString folder = QStringLiteral(QMX_BENCH_DATA);
    QList<int> sizes{100000, 1000000};
    bool openOnly = false; // only the paired open-employee ratio
    // The benchmark library expects the program name first, as in argv. Options not recognised
    // here, including --data or --sizes without a value, are passed on to it.
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == u"--data" && i + 1 < argc) {
            folder = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == u"--open-only") {
            openOnly = true;
        } else if (arg == u"--sizes" && i + 1 < argc) {
            sizes.clear();
            for (const QString &s : QString::fromLocal8Bit(argv[++i]).split(u','))
                sizes.append(s.toInt());
        } else {
            rest.push_back(argv[i]);
        }
    }
    QDir().mkpath(folder);
    // The benchmarks registered below keep the address of their data set, so the list must not
    // grow or move once registration has begun.
    dataSets().reserve(size_t(sizes.size()));
    for (int n : sizes)
        ensureDataSet(folder, n);

    for (const DataSet &set : dataSets()) {
        const std::string size = label(set.employees);
        auto repeat = [](benchmark::internal::Benchmark *b) {
            b->Repetitions(5)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.2);
        };
        for (const Order &order : orders()) {
            for (const char *condition : {"", "kana", "organisation"}) {
                std::string name = std::string("next_code_") + order.name;
                if (*condition)
                    name += std::string("_") + condition + "_condition";
                repeat(benchmark::RegisterBenchmark((name + "_" + size).c_str(),
                                                    BM_NextCode,
                                                    &set,
                                                    order,
                                                    condition));
            }
        }
        // Every iteration writes to the database, so the count is fixed instead of being left to a
        // minimum time: 5 repetitions of 20 make 100 registrations per data set.
        benchmark::RegisterBenchmark(("register_split_" + size).c_str(), BM_RegisterSplit, &set)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }

    std::map<int, PairedRatio> open;
    for (const DataSet &set : dataSets())
        open[set.employees] = openRatio(set);

    // Initialize takes the options it knows out of the list and lowers the count accordingly.
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    BenchSupport::FigureReporter reporter;
    if (!openOnly)
        benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const DataSet &set : dataSets()) {
        const std::string size = label(set.employees);
        const PairedRatio &r = open[set.employees];
        std::printf("figure open_employee_%s %.4f ms\n", size.c_str(), r.firstMs);
        std::printf("figure open_employee_baseline_%s %.4f ms\n", size.c_str(), r.secondMs);
        std::printf("figure open_employee_ratio_%s %.2f x spread %.1f %% (%d rounds of %d codes)\n",
                    size.c_str(),
                    r.ratio,
                    100 * r.spread,
                    r.rounds,
                    r.items);
        for (const auto &[name, ms] : reporter.medians) {
            // Picks the medians belonging to this size, so they print beneath its open figures.
            // The leading underscore keeps a label from matching the tail of a longer one, and the
            // length test keeps the subtraction below from wrapping around.
            const std::string suffix = "_" + size;
            if ((name.rfind("next_code_", 0) == 0 || name.rfind("register_split_", 0) == 0)
                && name.size() > suffix.size()
                && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                std::printf("figure %s %.4f ms\n", name.c_str(), ms);
        }
    }
    return 0;
}
