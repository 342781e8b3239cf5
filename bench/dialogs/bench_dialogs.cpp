// The search command over the generated database of 1 000 000 employees: the search dialog is
// confirmed with a reading-prefix condition and the document searches and opens the first
// match, as the view does after OK. Ends with a "figure <name> <value> <unit>" line.
//
//   bench_dialogs [--data DIR] [benchmark options]
//
// The database is the one bench_components generates (build/bench-data); run that once first.
#include "bench/common/benchsupport.h"
#include "dialogs/searchdlg.h"
#include "platform/modalservice.h"
#include "record/docview.h"
#include "record/m7310doc.h"
#include "record/searchcondition.h"
#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxedit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr qint32 ReferenceDate = 20260401;

class QuietView : public IM7310DocView
{
public:
    bool CheckOrganisation(qint32) override { return true; }
    void OnDocumentNotice(int hint, const void *) override
    {
        if (hint == NoticeRecord)
            ++shown;
    }
    int shown = 0;
};

struct Setup
{
    CM7310Doc *doc = nullptr;
    QuietView *view = nullptr;
    QStringList prefixes;
};

Setup &setup()
{
    static Setup s;
    return s;
}

// Two-character readings of employees spread over the whole code range.
QStringList readingPrefixes(const QString &path)
{
    AreaDatabase db(path, QStringLiteral("bench"));
    Statement st = db.prepare("SELECT EmployeeLastKana FROM Employee WHERE EmployeeOldID = ?1"
                              " AND EmployeeStartDate <= ?2 AND EmployeeEndDate > ?2");
    QStringList prefixes;
    for (int key = 7; key < 1000000; key += 99991) {
        st.reset();
        st.bind(1, key).bind(2, ReferenceDate);
        if (st.step() && st.text(0).size() >= 2 && !prefixes.contains(st.text(0).left(2)))
            prefixes << st.text(0).left(2);
    }
    return prefixes;
}

// OK on the dialog with the reading typed, then the document's search: what the user waits for
// between pressing OK and seeing the first employee.
void BM_SearchFirst(benchmark::State &state)
{
    Setup &s = setup();
    int i = 0;
    for (auto _ : state) {
        const QString prefix = s.prefixes.at(i++ % s.prefixes.size());
        s.doc->SetMode(CM7310Doc::ModeEmpty);
        const int shownBefore = s.view->shown;
        CSearchCondition conditions(s.doc->GetReferenceDate());
        double seconds = 0;
        bool found = false;
        const auto previous = Platform::setModalRunner([&](QDialog &d) {
            d.findChild<CQmxEdit *>(QStringLiteral("IDC_KANA"))->SetText(prefix);
            QElapsedTimer timer;
            timer.start();
            d.findChild<QPushButton *>(QStringLiteral("IDOK"))->click();
            const int result = d.result();
            found = s.doc->Search(static_cast<CSearchDlg &>(d).Conditions());
            seconds = timer.nsecsElapsed() / 1e9;
            return result;
        });
        CSearchDlg dialog(conditions, false);
        dialog.DoModal();
        Platform::setModalRunner(previous);
        if (!found || s.view->shown == shownBefore) {
            state.SkipWithError("the search found nothing");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char *> rest;
    const QString path = BenchSupport::millionDatabase(
        BenchSupport::takeDataFolder(argc, argv, QStringLiteral(QMX_BENCH_DATA), rest));
    if (path.isEmpty())
        return 1;
    // Settings of a throw-away home; the data come from the generated database.
    QTemporaryDir home;
    qputenv("QMX_HOME", QFile::encodeName(home.path()));
    qputenv("QMX_REGISTRY", QFile::encodeName(home.filePath(QStringLiteral("registry.reg"))));
    SqliteComponentFactory factory(path);
    ScopedComponentFactory scope(factory);

    QuietView view;
    CM7310Doc doc;
    doc.SetView(&view);
    doc.OnNewDocument();
    if (!doc.SetClassification(QStringLiteral("130")) || !doc.SetReferenceDate(ReferenceDate)) {
        std::fprintf(stderr, "the database has no employee code setting\n");
        return 1;
    }
    setup().doc = &doc;
    setup().view = &view;
    setup().prefixes = readingPrefixes(path);
    if (setup().prefixes.isEmpty()) {
        std::fprintf(stderr, "no readings found\n");
        return 1;
    }

    std::fprintf(stderr,
                 "reading prefixes: %s\n",
                 qPrintable(setup().prefixes.join(QLatin1Char(' '))));
    BenchSupport::registerTimedStep("dialog_search_first_1m", BM_SearchFirst);
    BenchSupport::FigureReporter reporter;
    BenchSupport::runBenchmarks(rest, reporter);
    doc.SetMode(CM7310Doc::ModeEmpty);

    const auto it = reporter.medians.find("dialog_search_first_1m");
    if (it == reporter.medians.end())
        return 1;
    std::printf("\nfigure dialog_search_first_1m %.3f ms\n", it->second);
    return 0;
}
