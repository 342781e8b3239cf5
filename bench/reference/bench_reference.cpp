// The employee reference window (kind 74) over generated databases of 100 000 and
// 1 000 000 employees: opening it at an employee, one incremental-search keystroke,
// and the memory of the open window. Ends with "figure <name> <value> <unit>" lines.
//
//   bench_reference [--data DIR] [--sizes 100000,1000000] [benchmark options]
//   bench_reference --rss DATABASE   (internal: prints the RSS of one open window)
#include "bench/common/benchsupport.h"
#include "bench/common/offscreen.h"
#include "suite/admin/largedataset.h"
#include "suite/components/componentfactory.h"
#include "suite/components/sqlitecomponents.h"
#include "suite/dialogs/qmxmaster2.h"
#include "suite/dialogs/referencemodel.h"
#include "suite/dialogs/referencewindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr qint32 ReferenceDate = 20260401; // inside every employee's third period

using BenchSupport::DataSet;
using BenchSupport::dataSets;
using BenchSupport::ensureDataSet;
using BenchSupport::label;
using BenchSupport::pick;

// The view's employee list: filtered on the classification, loaded for one date.
std::unique_ptr<CQMX88Master2> employeeList()
{
    // The list is given no database of its own here. Each benchmark and the probe therefore puts
    // its ScopedComponentFactory in place before calling this, and keeps it for as long as the
    // list is used.
    auto list = std::make_unique<CQMX88Master2>(QStringLiteral("M7310"));
    list->ClearRefWndFilter();
    list->LoadMaster(74, ReferenceDate, ReferenceDate);
    list->AddRefWndFilter(QStringLiteral("EmployeeGroupCode"), 0, Variant(QStringLiteral("130")));
    return list;
}

CReferenceWindow *windowOf(QWidget *opener)
{
    // Looks at the opener's direct children alone, so a window belonging to another opener is not
    // picked up. The result is null when no window was opened.
    return opener->findChild<CReferenceWindow *>(QString(), Qt::FindDirectChildrenOnly);
}

void BM_ReferenceOpen(benchmark::State &state, const DataSet *set)
{
    SqliteComponentFactory factory(set->path);
    ScopedComponentFactory scope(factory);
    QWidget host;
    host.show();
    const auto list = employeeList();
    int i = 0;
    for (auto _ : state) {
        // A fresh opener for each iteration, so that windowOf finds the window just opened and not
        // an earlier one.
        auto *opener = new QWidget(&host);
        const QString code = set->code(pick(i++, set->employees));
        if (list->OpenRefWnd(2, Variant(code), ReferenceDate, &host, opener) != 0)
            state.SkipWithError("empty list");
        QCoreApplication::processEvents(); // laid out and painted
        CReferenceWindow *window = windowOf(opener);
        // Guards against timing a window that came up wrong. The null test must come first, as the
        // others use the window. The model may hold up to 60 rows fewer than a page: with a
        // PageSize of 256, 196 rows pass and 195 do not. Last, the current row must show the code
        // that was asked for.
        if (!window || CReferenceModel::PageSize > window->Model()->rowCount() + 60
            || window->Model()->FieldText(window->Table()->currentIndex().row(),
                                          QStringLiteral("EmployeeCode"))
                   != code)
            state.SkipWithError("window not at the employee");
        // Tearing the window down is kept out of the figure. Deleting the opener deletes its child
        // window too, and events posted meanwhile are delivered here so that the next timed
        // opening does not pay for them.
        state.PauseTiming();
        delete opener;
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}

void BM_ReferenceSearchKey(benchmark::State &state, const DataSet *set)
{
    SqliteComponentFactory factory(set->path);
    ScopedComponentFactory scope(factory);
    QWidget host;
    host.show();
    // Declared after host, so it is destroyed first and takes itself out of host's children. In
    // the other order host would delete an object that lives on the stack.
    QWidget opener(&host);
    const auto list = employeeList();
    // Opened once, before the timed loop and without a code; the iterations share this window and
    // measure typing alone.
    list->OpenRefWnd(2, Variant(), ReferenceDate, &host, &opener);
    CReferenceWindow *window = windowOf(&opener);
    QLineEdit *search = window->SearchField();
    // Codes typed digit by digit; a keystroke is one digit (seek, then repaint).
    QString typing;
    int i = 0;
    for (auto _ : state) {
        // One iteration is one keystroke. A six-digit code lasts six iterations, and then the
        // field is emptied and the next code fetched with the clock stopped, so the clearing does
        // not count as a search.
        if (typing.isEmpty()) {
            state.PauseTiming();
            search->clear();
            typing = set->code(pick(i++, set->employees));
            state.ResumeTiming();
        }
        // The conversion to Latin-1 is enough because the codes consist of digits; kana takes the
        // other route in BM_ReferenceSearchKana.
        QTest::keyClick(search, typing.at(0).toLatin1());
        typing.remove(0, 1);
        QCoreApplication::processEvents();
    }
}

void BM_ReferenceSearchKana(benchmark::State &state, const DataSet *set)
{
    SqliteComponentFactory factory(set->path);
    ScopedComponentFactory scope(factory);
    QWidget host;
    host.show();
    QWidget opener(&host);
    const auto list = employeeList();
    list->OpenRefWnd(2, Variant(), ReferenceDate, &host, &opener);
    CReferenceWindow *window = windowOf(&opener);
    QLineEdit *search = window->SearchField();
    // The 4 in the index below is the length of this array and has to change with it. One cycle is
    // 3 + 4 + 4 + 3 = 14 timed iterations.
    static const QString readings[] = {QStringLiteral("サトウ"),
                                       QStringLiteral("タカハシ"),
                                       QStringLiteral("ヤマモト"),
                                       QStringLiteral("イトウ")};
    QString typing;
    int i = 0;
    for (auto _ : state) {
        if (typing.isEmpty()) {
            state.PauseTiming();
            search->clear();
            typing = readings[i++ % 4];
            state.ResumeTiming();
        }
        // A committed kana, as the input method hands it over.
        search->insert(typing.left(1));
        // The signal carries the whole text so far, not the single new kana: サトウ is searched as サ,
        // then サト, then サトウ.
        Q_EMIT search->textEdited(search->text());
        typing.remove(0, 1);
        QCoreApplication::processEvents();
    }
}

// Resident memory of this process from Linux's /proc. A line such as "VmRSS:   204800 kB" loses
// its six-character label and surrounding blanks, and the part before the next blank gives 204800.
// Returns 0 where the file or the line does not exist.
qint64 rssKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Read in one go, because files under /proc report a size of 0 and a loop that relies on the
    // size would stop at once.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// One window opened, paged through 20 pages down and a search: the RSS afterwards.
int rssProbe(const QString &path)
{
    SqliteComponentFactory factory(path);
    ScopedComponentFactory scope(factory);
    QWidget host;
    host.show();
    QWidget opener(&host);
    const auto list = employeeList();
    list->OpenRefWnd(2, Variant(), ReferenceDate, &host, &opener);
    CReferenceWindow *window = windowOf(&opener);
    // A key press moves by one visible screen, not by one page of the model. With a PageSize of
    // 256 this makes 512 presses, and at 10 visible rows each they cover 5120 rows, which is 20
    // model pages.
    for (int i = 0; i < 20 * CReferenceModel::PageSize / 10; ++i)
        QTest::keyClick(window->Table(), Qt::Key_PageDown);
    QTest::keyClick(window->SearchField(), '5');
    QCoreApplication::processEvents();
    // main reads this line back from the child process and expects exactly two fields parted by
    // one blank, so nothing else may be written to standard output in this mode.
    std::printf("%lld %d\n", rssKilobytes(), window->Model()->rowCount());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which chooses its platform plugin while it is being
    // constructed.
    BenchSupport::runOffscreen();
    QApplication app(argc, argv);
    // Installed ahead of the --rss branch, since the probe opens a reference window as well.
    QmxDialogs::InstallReferenceWindow();
    if (argc == 3 && QByteArray(argv[1]) == "--rss")
        return rssProbe(QString::fromLocal8Bit(argv[2]));

    QString folder = QStringLiteral(QMX_BENCH_DATA);
    QList<int> sizes{100000, 1000000};
    // Collects what is not recognised here for the benchmark library, with the program name first
    // as in argv. A trailing --data or --sizes without a value also ends up in it.
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == u"--data" && i + 1 < argc) {
            folder = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == u"--sizes" && i + 1 < argc) {
            // The sizes given replace the default pair instead of adding to it.
            sizes.clear();
            for (const QString &s : QString::fromLocal8Bit(argv[++i]).split(u','))
                sizes.append(s.toInt());
        } else {
            rest.push_back(argv[i]);
        }
    }
    QDir().mkpath(folder);
    // Room for the whole list up front, so that adding a set does not move the earlier ones. The
    // benchmarks registered below keep pointers to the elements, so the list must not grow after
    // that.
    dataSets().reserve(size_t(sizes.size()));
    for (int n : sizes)
        ensureDataSet(folder, n);

    for (const DataSet &set : dataSets()) {
        const std::string size = label(set.employees);
        // Five repetitions of at least 0.3 s each, reported as aggregates only; the figures at the
        // end are taken from the medians.
        auto repeat = [](benchmark::internal::Benchmark *b) {
            b->Repetitions(5)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.3);
        };
        // The address of the set is bound as the benchmark's second argument. The name is also the
        // key under which the median is looked up later, so the prefixes here and in the figure
        // loop must match.
        repeat(benchmark::RegisterBenchmark(("reference_open_" + size).c_str(),
                                            BM_ReferenceOpen,
                                            &set));
        repeat(benchmark::RegisterBenchmark(("reference_search_key_" + size).c_str(),
                                            BM_ReferenceSearchKey,
                                            &set));
        repeat(benchmark::RegisterBenchmark(("reference_search_kana_" + size).c_str(),
                                            BM_ReferenceSearchKana,
                                            &set));
    }

    BenchSupport::FigureReporter reporter;
    BenchSupport::runBenchmarks(rest, reporter);

    std::printf("\n");
    for (const DataSet &set : dataSets()) {
        const std::string size = label(set.employees);
        for (const char *name :
             {"reference_open_", "reference_search_key_", "reference_search_kana_"}) {
            const auto it = reporter.medians.find(name + size);
            // A benchmark left out by a filter option has no median, and then its line is dropped
            // rather than printed as 0.
            if (it != reporter.medians.end())
                std::printf("figure %s%s %.3f ms\n", name, size.c_str(), it->second);
        }
        // Each window in a process of its own, so that one size's memory is not the other's.
        QProcess probe;
        // Starts this same program in its --rss mode and waits up to 120 000 ms, which is two
        // minutes.
        probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--rss"), set.path});
        probe.waitForFinished(120000);
        const QList<QByteArray> out = probe.readAllStandardOutput().trimmed().split(' ');
        // A probe that could not start leaves empty output, which splits into one empty field, so
        // no figure is printed. Otherwise the first field is in kilobytes: 204800 / 1024 prints as
        // 200.0 MB.
        if (out.size() == 2)
            std::printf("figure reference_rss_%s %.1f MB (%s rows held)\n",
                        size.c_str(),
                        out.at(0).toDouble() / 1024.0,
                        out.at(1).constData());
    }
    return 0;
}
