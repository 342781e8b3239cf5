/*
 * Runs the host window inside the test process on a temporary suite home and answers its modal
 * dialogs from a queue of functions. The constructor redirects the environment and the Qt
 * settings, has qmxadmin fill the home and then installs the scripted boxes and modals; the
 * destructor takes this down in reverse order. openHost and closeHost bracket the life of one
 * host, and a dialog raised in between reaches runDialog, which takes the front entry of the
 * queue. Setup failures are reported by a false result with the text in m_error or m_skipReason.
 * The free functions at the end start a host as a separate process and look up an employee's key.
 */
#include "tests/e2e/hostjourney.h"

#include "platform/childframe.h"
#include "platform/view.h"
#include "suite/components/areadatabase.h"
#include "suite/host/hosticon.h"
#include "suite/host/hostwindow.h"
#include "tests/common/forkrun.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSettings>

#include <pwd.h>
#include <unistd.h>

namespace QmxTest {

namespace {

const char *const kVariables[] = {"QMX_HOME", "QMX_REGISTRY", "XDG_CONFIG_HOME", "BIN_KYU"};
// Must equal the length of kVariables and of the m_saved and m_had arrays in the header, which are
// indexed by the same counter.
constexpr int kVariableCount = 4;
const QString kModule = QStringLiteral("M7310");

// qmxadmin, qmxhost and the plug-ins are looked for beside the test program, so the test has to be
// run from the build's own binary folder.
QString buildBin()
{
    return QCoreApplication::applicationDirPath();
}

void useSettingsFolder(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace

HostJourney::HostJourney()
{
    for (int i = 0; i < kVariableCount; ++i) {
        // qgetenv returns an empty value both for an unset and for an empty variable; the flag
        // lets the destructor tell them apart and unset the former.
        m_had[i] = qEnvironmentVariableIsSet(kVariables[i]);
        m_saved[i] = qgetenv(kVariables[i]);
    }
    // The home, registry and settings of this journey only; the payroll companion beside the
    // host, as scripts/run names it.
    qputenv("QMX_HOME", QFile::encodeName(homePath()));
    qputenv("QMX_REGISTRY", QFile::encodeName(m_dir.filePath(QStringLiteral("registry.reg"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    qputenv("BIN_KYU", QFile::encodeName(buildBin()));
    // The process keeps the settings folder it first looked up: without this, the host of a
    // later journey in the same process wrote into the first one's folder after it was gone.
    useSettingsFolder(m_dir.filePath(QStringLiteral("config")));

    QString output;
    // The tool inherits this process's environment, so it must not start before the variables
    // above are set.
    if (!admin({QStringLiteral("init")}, &output)) {
        m_error = QStringLiteral("qmxadmin init failed: ") + output;
    } else {
        // No server database exists yet, so databasePath() names the file in the home. A clean
        // exit of the tool is not enough: that file must be there.
        m_homeReady = QFile::exists(databasePath());
        if (!m_homeReady)
            m_error = QStringLiteral("qmxadmin init made no database");
    }
    // On a server instance init runs twice, first for the file in the home and then, once the area
    // points at the server, for the database there.
    if (m_homeReady && OnServer())
        m_homeReady = putOnServer();

    // Installed even when the home is not ready, because boxes() and dialogNames() dereference
    // these pointers unconditionally.
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_modals = std::make_unique<ScriptedModals>([this](QDialog &d) { return runDialog(d); });
}

HostJourney::~HostJourney()
{
    // The host goes first, while the scripts can still answer what its shutdown asks and the
    // variables still name this journey's home.
    closeHost();
    m_modals.reset();
    m_boxes.reset();
    for (int i = 0; i < kVariableCount; ++i) {
        if (m_had[i])
            qputenv(kVariables[i], m_saved[i]);
        else
            qunsetenv(kVariables[i]);
    }
    // Reads the variable just restored, so it must follow the loop; without one it falls back to
    // ~/.config, the usual default.
    useSettingsFolder(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")
                          ? qEnvironmentVariable("XDG_CONFIG_HOME")
                          : QDir::homePath() + QStringLiteral("/.config"));
}

bool HostJourney::admin(const QStringList &arguments, QString *output)
{
#if defined(__SANITIZE_THREAD__)
    return runForked(buildBin() + QStringLiteral("/qmxadmin"), arguments, output);
#else
    QProcess process;
    // Merged so that what the tool writes to its error channel also lands in the output, and from
    // there in m_error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(buildBin() + QStringLiteral("/qmxadmin"), arguments);
    const bool done = process.waitForFinished(120000);
    *output = QString::fromUtf8(process.readAll());
    // The exit code means something only after a normal exit, so a timeout and a crash are ruled
    // out first.
    return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
#endif
}

bool HostJourney::putOnServer()
{
    // No server at all is a reason to skip, while a database that cannot be made is an error: the
    // two go into different members, and QMX_ASSERT_JOURNEY_READY skips on the first and fails on
    // the second.
    m_skipReason = ServerUnavailableReason();
    if (!m_skipReason.isEmpty())
        return false;
    QString reason;
    if (!m_server.create(&reason)) {
        m_error = QStringLiteral("no test database: ") + reason;
        return false;
    }
    QString output;
    // The order matters: the area is pointed at the server first, and || stops before init if that
    // failed.
    if (!admin({QStringLiteral("area"), QStringLiteral("--server"), m_server.location()}, &output)
        || !admin({QStringLiteral("init")}, &output)) {
        m_error = QStringLiteral("qmxadmin area --server / init failed: ") + output;
        return false;
    }
    return true;
}

QString HostJourney::runAdmin(const QStringList &arguments) const
{
    QString output;
    // Empty output from a successful run cannot be told from a failure here.
    return admin(arguments, &output) ? output : QString();
}

QStringList HostJourney::historyLines(const QString &code)
{
    closeHost();
    // Only lines with the arrow between old and new value are kept, which drops anything else the
    // tool prints.
    return runAdmin({QStringLiteral("history"), code})
        .split(u'\n', Qt::SkipEmptyParts)
        .filter(QStringLiteral(" → "));
}

QString HostJourney::historyWho() const
{
    if (m_server.location().isEmpty()) {
        // The effective user is asked for, and an unknown one gives an empty name. On a server,
        // session_user stays the role that logged in even if the current role is switched.
        const passwd *pw = getpwuid(geteuid());
        return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
    }
    AreaDatabase db(m_server.location(), QStringLiteral("journey"));
    Statement st = db.prepare("SELECT session_user");
    return st.step() ? st.text(0) : QString();
}

QString HostJourney::homePath() const
{
    return m_dir.filePath(QStringLiteral("home"));
}

QString HostJourney::databasePath() const
{
    if (!m_server.location().isEmpty())
        return m_server.location();
    return m_dir.filePath(QStringLiteral("home/data/area0001.sqlite"));
}

// ---- The host ---------------------------------------------------------------------------

bool HostJourney::openHost()
{
    closeHost();
    // The program's icon, as qmxhost sets it: the screens' frames show it.
    QApplication::setWindowIcon(hostIcon());
    m_host = std::make_unique<HostWindow>();
    // When a step fails the host is kept, so it can still be inspected; the next openHost or the
    // destructor closes it.
    if (!m_host->LoadModule(kModule, buildBin())) {
        m_error = m_host->ErrorString();
        return false;
    }
    m_host->show();
    activate(m_host.get());
    if (!m_host->OpenScreen(kModule)) {
        m_error = m_host->ErrorString();
        return false;
    }
    // The screen finishes its start-up from posted messages, as under the event loop.
    for (int round = 0; round < 1000 && !m_host->ScreensReady(); ++round) {
        // Up to 1000 rounds without sleeping, leaving as soon as the screens are ready. A screen
        // that never gets there ends in the error below instead of a hang.
        flush();
        QCoreApplication::processEvents();
    }
    flush();
    activate(m_host.get());
    if (!m_host->ScreensReady() || !screen()) {
        m_error = QStringLiteral("the screen did not become ready");
        return false;
    }
    return true;
}

void HostJourney::closeHost()
{
    if (!m_host)
        return;
    m_host->ShutDown();
    flush();
    m_host.reset();
    // Outside an event loop a plain sendPostedEvents leaves deleteLater requests pending, so they
    // are asked for by type; otherwise such objects would outlive the host.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool HostJourney::reopenHost()
{
    closeHost();
    return openHost();
}

QWidget *HostJourney::screen() const
{
    if (!m_host)
        return nullptr;
    for (Platform::ChildFrame *frame : m_host->ChildFrames()) {
        if (Platform::View *view = frame->GetActiveView())
            return view;
    }
    return nullptr;
}

// ---- Answers --------------------------------------------------------------------------------

void HostJourney::answerDialog(DialogKeys keys)
{
    m_dialogKeys.push_back(std::move(keys));
}

HostJourney::DialogKeys HostJourney::searchByReading(const QString &reading)
{
    // The function runs later, when a dialog opens, so the reading is captured by value; the
    // journey itself is captured by pointer and must still exist then.
    return [this, reading](QDialog &dialog) {
        key(Qt::Key_B, Qt::AltModifier);
        // If Alt+B did not reach the reading, nothing is typed or confirmed, and runDialog then
        // cancels the dialog that is still open.
        if (focusName() != QLatin1String("IDC_KANA"))
            return;
        type(reading);
        for (int i = 0; i < 40 && dialog.isVisible() && focus()
                        && focus()->objectName() != QLatin1String("IDOK");
             ++i)
            tab();
        enter();
    };
}

QStringList HostJourney::dialogNames() const
{
    return m_modals->names();
}

int HostJourney::runDialog(QDialog &dialog)
{
    if (m_dialogKeys.empty())
        return int(QDialog::Rejected);
    // Taken off the queue before it runs, so a dialog opened by these keys gets the next entry and
    // not the same one again.
    DialogKeys keys = std::move(m_dialogKeys.front());
    m_dialogKeys.pop_front();
    // The keys may destroy the window that was active before; the guarded pointer turns null in
    // that case.
    QPointer<QWidget> previous = QApplication::activeWindow();
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    activate(&dialog);
    keys(dialog);
    flush();
    // Keys that did not end the dialog leave it cancelled.
    if (dialog.isVisible())
        dialog.reject();
    if (previous && previous->isVisible())
        activate(previous);
    return dialog.result();
}

void HostJourney::flush()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents();
}

void HostJourney::activate(QWidget *window)
{
    if (!window)
        return;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    flush();
}

bool StartHostHolding(QProcess &host, const QString &code, const std::function<bool()> &held)
{
    // A copy of the current environment, so the separate host works on the same home that a living
    // HostJourney has set.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(buildBin() + QStringLiteral("/qmxhost"), {QStringLiteral("--code"), code});
    if (!host.waitForStarted(30000))
        return false;
    const QDeadlineTimer deadline(60000);
    while (!held()) {
        // The wait is both the pause between two polls, at most 20 ms, and the test for a host
        // that ended early. The deadline of 60 seconds bounds the whole loop.
        if (host.waitForFinished(20) || deadline.hasExpired())
            return false;
    }
    return true;
}

qint32 Today()
{
    const QDate d = QDate::currentDate();
    // For 5 March 2024 this gives 20240000 + 300 + 5 = 20240305, so such dates compare in calendar
    // order as plain integers.
    return d.year() * 10000 + d.month() * 100 + d.day();
}

qint64 EmployeeKey(const QString &location, const QString &code)
{
    AreaDatabase db(location, QStringLiteral("journey"));
    // The start date is inclusive and the end date exclusive: if one version ends on 20240401 and
    // the next starts that day, a search on that day finds only the later one.
    Statement st = db.prepare("SELECT EmployeeOldID FROM Employee WHERE EmployeeCode = ?1"
                              " AND EmployeeStartDate <= ?2 AND EmployeeEndDate > ?2");
    st.bind(1, code).bind(2, Today());
    return st.step() ? st.int64(0) : 0;
}

} // namespace QmxTest
