// The employee screen through the real host over the generated 1 000 000 employees: the host's
// window loads libM7310.so from the build, opens the screen on a throw-away suite home whose data
// area is the generated database, and a user's steps are timed offscreen:
//   host_code_to_screen_1m  a code typed and Enter until the employee is in the header and on
//                           all four pages, and the page shown is painted
//   host_code_all_pages_1m  the same, then each of the four tabs chosen and painted in turn
//   host_next_code_1m       次コード (the host's command) until the next employee is painted
//   host_reference_open_1m  the code field's list button until the employee list is painted
// A step ends when an event loop turn has handled what the step posted and painted what changed
// (--repaint: the whole screen is painted again after each step, an upper bound). Ends with
// "figure <name> <value> <unit>" lines (the median), each followed by the 10th and 90th
// percentile of the steps.
//
//   bench_host [--data DIR] [--steps N] [--repaint] [--server LOCATION]
//
// The database is the one bench_components generates (build/bench-data); run that once first.
// With --server the data area is that server database instead (the same employees moved there
// with qmxadmin move), and the figures are named ..._server_1m.
#include "bench/common/benchsupport.h"
#include "platform/childframe.h"
#include "platform/messagebox.h"
#include "platform/view.h"
#include "suite/components/areadatabase.h"
#include "suite/host/hostmodule.h"
#include "suite/host/hostwindow.h"
#include "suite/host/screeninput.h"
#include "suite/tools/qmxtools.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString ModuleName = QStringLiteral("M7310");

// What an event loop turn does: the window system's events (the window exposed, so that it
// paints) and the posted ones.
void flush()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

// A suite home made as a user makes one, whose data area is the generated database (a link:
// the file is too large to copy).
bool makeHome(const QTemporaryDir &work, const QString &database)
{
    const QString home = work.filePath(QStringLiteral("home"));
    qputenv("QMX_HOME", QFile::encodeName(home));
    qputenv("QMX_REGISTRY", QFile::encodeName(work.filePath(QStringLiteral("registry.reg"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("config"))));
    // The payroll side's dependents module sits beside the host in the build.
    qputenv("BIN_KYU", QFile::encodeName(QCoreApplication::applicationDirPath()));
    QProcess admin;
    admin.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qmxadmin")),
                {QStringLiteral("init")});
    if (!admin.waitForFinished(120000) || admin.exitCode() != 0) {
        std::fprintf(stderr, "qmxadmin init failed: %s\n", admin.readAllStandardError().constData());
        return false;
    }
    if (AreaDatabase::isServer(database)) {
        admin.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qmxadmin")),
                    {QStringLiteral("area"), QStringLiteral("--server"), database});
        if (!admin.waitForFinished(120000) || admin.exitCode() != 0) {
            std::fprintf(stderr,
                         "qmxadmin area failed: %s\n",
                         admin.readAllStandardError().constData());
            return false;
        }
        return true;
    }
    const QString area = QDir(home).filePath(QStringLiteral("data/area0001.sqlite"));
    QFile::remove(area);
    if (!QFile::link(database, area)) {
        std::fprintf(stderr, "cannot link %s\n", qPrintable(area));
        return false;
    }
    // Data sets generated before the demo company stopped writing a status text carry the
    // company's name there, which stops the screen.
    AreaDatabase db(database, QStringLiteral("bench"));
    db.prepare("UPDATE Setting SET Value = '' WHERE Name = 'StatusText' AND Value <> ''").run();
    return true;
}

// Codes of employees spread over the whole key range, valid at the date.
QStringList spreadCodes(const QString &path, qint32 date, int count)
{
    AreaDatabase db(path, QStringLiteral("bench"));
    Statement st = db.prepare("SELECT EmployeeCode FROM Employee WHERE EmployeeOldID = ?1"
                              " AND EmployeeStartDate <= ?2 AND EmployeeEndDate > ?2");
    QStringList codes;
    const int stride = std::max(1, 1000000 / count) | 1;
    for (int key = 11; key < 1000000 && codes.size() < count; key += stride) {
        st.reset();
        st.bind(1, key).bind(2, date);
        if (st.step())
            codes << st.text(0);
    }
    return codes;
}

struct Screen
{
    HostWindow *host = nullptr;
    QWidget *view = nullptr;
    QWidget *frame = nullptr;
    QLineEdit *code = nullptr;
    QTabBar *tabs = nullptr;
    QAbstractButton *codeList = nullptr;
    QAction *next = nullptr;
    int questions = 0;

    bool repaint = false;

    void paint() const
    {
        if (repaint)
            frame->repaint();
    }
    int pagesBuilt() const
    {
        int built = 0;
        for (const char *page : {"CMainDlg", "CContactDlg", "CFuyoDlg", "CPayDlg"})
            built += view->findChild<QWidget *>(QLatin1String(page)) != nullptr;
        return built;
    }
};

struct Figure
{
    const char *name;
    std::vector<double> ms;
    QString failure;
};

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const auto low = std::size_t(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

// Runs a step a few times unmeasured, then count times measured.
void measure(Figure &figure, int count, const std::function<QString(int, double &)> &step)
{
    for (int i = 0; i < count + 5 && figure.failure.isEmpty(); ++i) {
        double ms = 0;
        figure.failure = step(i, ms);
        if (i >= 5)
            figure.ms.push_back(ms);
    }
}

double since(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// A code typed and Enter, until the employee is in the header and on all four pages, and the
// page shown is painted; with allTabs each tab is then chosen and painted in turn.
QString codeStep(Screen &s, const QString &code, bool allTabs, double &ms)
{
    ScreenInput::SelectTab(s.view, 0);
    flush();
    s.paint();
    QElapsedTimer timer;
    timer.start();
    ScreenInput::EnterCode(s.view, code);
    flush();
    s.paint();
    if (allTabs) {
        for (int tab = 1; tab < s.tabs->count(); ++tab) {
            ScreenInput::SelectTab(s.view, tab);
            flush();
            s.paint();
        }
    }
    ms = since(timer);
    if (s.code->text() != code)
        return QStringLiteral("employee %1 was not shown (%2)").arg(code, s.code->text());
    if (s.pagesBuilt() != 4)
        return QStringLiteral("only %1 pages hold the employee").arg(s.pagesBuilt());
    return {};
}

QString nextStep(Screen &s, double &ms)
{
    const QString before = s.code->text();
    // The host refreshes its commands when idle; a user finds the button enabled.
    s.host->RefreshCommandStates();
    if (!s.next->isEnabled())
        return QStringLiteral("次コード is disabled");
    QElapsedTimer timer;
    timer.start();
    s.next->trigger();
    flush();
    s.paint();
    ms = since(timer);
    return s.code->text() == before ? QStringLiteral("次コード did not move") : QString();
}

QWidget *referenceWindow(const Screen &s)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == QLatin1String("CReferenceWindow"))
            return top;
    }
    return s.codeList->findChild<QWidget *>(QStringLiteral("CReferenceWindow"));
}

// At a newly entered employee, so that the list is read for it.
QString referenceStep(Screen &s, const QString &code, double &ms)
{
    ScreenInput::EnterCode(s.view, code);
    flush();
    QElapsedTimer timer;
    timer.start();
    s.codeList->click();
    flush();
    QWidget *window = referenceWindow(s);
    if (window && s.repaint)
        window->repaint();
    ms = since(timer);
    if (!window || !window->isVisible())
        return QStringLiteral("the employee list did not open");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, &esc);
    flush();
    if (window->isVisible())
        window->close();
    flush();
    return {};
}

bool findControls(Screen &s)
{
    for (Platform::ChildFrame *frame : s.host->ChildFrames()) {
        if (Platform::View *view = frame->GetActiveView()) {
            s.view = view;
            s.frame = frame;
        }
    }
    if (!s.view)
        return false;
    s.code = s.view->findChild<QLineEdit *>(QStringLiteral("IDC_CODE"));
    s.tabs = s.view->findChild<QTabBar *>(QStringLiteral("IDC_TAB"));
    s.codeList = s.view->findChild<QAbstractButton *>(QStringLiteral("IDC_CODE_REF"));
    HostModule *module = s.host->Module(ModuleName);
    const uint next = module ? module->CommandId(QStringLiteral("ID_NEXT")) : 0;
    s.next = s.host->findChild<QAction *>(QStringLiteral("command_%1").arg(next));
    return s.code && s.tabs && s.codeList && s.next;
}

int steps(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--steps")
            return std::max(5, QByteArray(argv[i + 1]).toInt());
    }
    return 200;
}

// The host's window with the screen open and ready; false (said on stderr) when it is not.
bool openScreen(HostWindow &host, Screen &s)
{
    s.host = &host;
    if (!host.LoadModule(ModuleName, QCoreApplication::applicationDirPath())) {
        std::fprintf(stderr, "%s\n", qPrintable(host.ErrorString()));
        return false;
    }
    host.show();
    if (!host.OpenScreen(ModuleName)) {
        std::fprintf(stderr, "%s\n", qPrintable(host.ErrorString()));
        return false;
    }
    for (int i = 0; i < 1000 && !host.ScreensReady(); ++i)
        flush();
    if (!host.ScreensReady() || !findControls(s)) {
        std::fprintf(stderr, "the screen did not open\n");
        return false;
    }
    return true;
}

// The four figures, each over employees spread through the database.
bool runSteps(Screen &s, const QString &database, int count, std::vector<Figure> &figures)
{
    const QStringList codes = spreadCodes(database, QmxTools::Today(), 2 * count + 10);
    if (codes.size() < 10) {
        std::fprintf(stderr, "too few employees at today's date\n");
        return false;
    }
    int at = 0;
    const auto code = [&] { return codes.at(at++ % codes.size()); };
    measure(figures[0], count, [&](int, double &ms) { return codeStep(s, code(), false, ms); });
    measure(figures[1], count / 4, [&](int, double &ms) { return codeStep(s, code(), true, ms); });
    ScreenInput::EnterCode(s.view, codes.first());
    flush();
    measure(figures[2], count, [&](int, double &ms) { return nextStep(s, ms); });
    measure(figures[3], count / 4, [&](int, double &ms) { return referenceStep(s, code(), ms); });
    return true;
}

int report(const std::vector<Figure> &figures, int questions)
{
    int exitCode = 0;
    for (const Figure &f : figures) {
        if (!f.failure.isEmpty() || f.ms.empty()) {
            std::fprintf(stderr, "%s: %s\n", f.name, qPrintable(f.failure));
            exitCode = 1;
            continue;
        }
        std::printf("figure %s %.2f ms\n", f.name, percentile(f.ms, 0.5));
        std::printf("  %zu steps, 10th to 90th percentile %.2f to %.2f ms\n",
                    f.ms.size(),
                    percentile(f.ms, 0.1),
                    percentile(f.ms, 0.9));
    }
    if (questions > 0)
        std::printf("messages shown during the run: %d\n", questions);
    return exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says so at every window it cannot raise.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (!text.contains(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s%s\n", type == QtDebugMsg ? "" : "qt: ", qPrintable(text));
    });
    QApplication app(argc, argv);
    std::vector<char *> rest;
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype serverAt = arguments.indexOf(QStringLiteral("--server"));
    const QString server = serverAt > 0 ? arguments.value(serverAt + 1) : QString();
    const QString database
        = !server.isEmpty()
              ? server
              : BenchSupport::millionDatabase(
                  BenchSupport::takeDataFolder(argc, argv, QStringLiteral(QMX_BENCH_DATA), rest));
    QTemporaryDir work;
    if (database.isEmpty() || !work.isValid() || !makeHome(work, database))
        return 1;
    const int count = steps(argc, argv);
    // A question would stop the run: answer No and count it.
    Screen s;
    s.repaint = QCoreApplication::arguments().contains(QStringLiteral("--repaint"));
    Platform::setMessageBoxAnswerer([&s](const Platform::MessageBoxRequest &request) {
        ++s.questions;
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return int(Platform::IDNO);
    });

    const bool onServer = !server.isEmpty();
    std::vector<Figure>
        figures{{onServer ? "host_code_to_screen_server_1m" : "host_code_to_screen_1m", {}, {}},
                {onServer ? "host_code_all_pages_server_1m" : "host_code_all_pages_1m", {}, {}},
                {onServer ? "host_next_code_server_1m" : "host_next_code_1m", {}, {}},
                {onServer ? "host_reference_open_server_1m" : "host_reference_open_1m", {}, {}}};
    {
        HostWindow host;
        if (!openScreen(host, s) || !runSteps(s, database, count, figures))
            return 1;
        host.ShutDown();
    }
    Platform::setMessageBoxAnswerer({});
    return report(figures, s.questions);
}
