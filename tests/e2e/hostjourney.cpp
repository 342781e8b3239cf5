#include "tests/e2e/hostjourney.h"

#include "platform/childframe.h"
#include "platform/view.h"
#include "suite/components/areadatabase.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/statestatic.h"
#include "suite/host/hosticon.h"
#include "suite/host/hostwindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace QmxTest {

namespace {

const char *const kVariables[] = {"QMX_HOME", "QMX_REGISTRY", "XDG_CONFIG_HOME", "BIN_KYU"};
constexpr int kVariableCount = 4;
const QString kModule = QStringLiteral("M7310");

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
    if (!admin({QStringLiteral("init")}, &output)) {
        m_error = QStringLiteral("qmxadmin init failed: ") + output;
    } else {
        m_homeReady = QFile::exists(databasePath());
        if (!m_homeReady)
            m_error = QStringLiteral("qmxadmin init made no database");
    }
    if (m_homeReady && OnServer())
        m_homeReady = putOnServer();

    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_modals = std::make_unique<ScriptedModals>([this](QDialog &d) { return runDialog(d); });
}

HostJourney::~HostJourney()
{
    closeHost();
    m_modals.reset();
    m_boxes.reset();
    for (int i = 0; i < kVariableCount; ++i) {
        if (m_had[i])
            qputenv(kVariables[i], m_saved[i]);
        else
            qunsetenv(kVariables[i]);
    }
    useSettingsFolder(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")
                          ? qEnvironmentVariable("XDG_CONFIG_HOME")
                          : QDir::homePath() + QStringLiteral("/.config"));
}

bool HostJourney::admin(const QStringList &arguments, QString *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(buildBin() + QStringLiteral("/qmxadmin"), arguments);
    const bool done = process.waitForFinished(120000);
    *output = QString::fromUtf8(process.readAll());
    return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool HostJourney::putOnServer()
{
    m_skipReason = ServerUnavailableReason();
    if (!m_skipReason.isEmpty())
        return false;
    QString reason;
    if (!m_server.create(&reason)) {
        m_error = QStringLiteral("no test database: ") + reason;
        return false;
    }
    QString output;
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
    return admin(arguments, &output) ? output : QString();
}

QStringList HostJourney::historyLines(const QString &code)
{
    closeHost();
    return runAdmin({QStringLiteral("history"), code})
        .split(u'\n', Qt::SkipEmptyParts)
        .filter(QStringLiteral(" → "));
}

QString HostJourney::historyWho() const
{
    if (m_server.location().isEmpty()) {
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

// ---- Finding ------------------------------------------------------------------------------

QWidget *HostJourney::widget(const QString &name, const QString &scope) const
{
    if (!scope.isEmpty()) {
        QWidget *within = widget(scope);
        return within ? within->findChild<QWidget *>(name) : nullptr;
    }
    if (m_host) {
        if (QWidget *w = m_host->findChild<QWidget *>(name))
            return w;
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (top->objectName() == name)
            return top;
        if (QWidget *w = top->findChild<QWidget *>(name))
            return w;
    }
    return nullptr;
}

QString HostJourney::focusName() const
{
    QWidget *w = focus();
    while (w && !w->isWindow() && !w->objectName().startsWith(QLatin1String("IDC_")))
        w = w->parentWidget();
    if (w && !w->objectName().startsWith(QLatin1String("IDC_")))
        w = nullptr;
    return w ? w->objectName() : QString();
}

QString HostJourney::focusCell() const
{
    for (QWidget *w = focus(); w && !w->isWindow(); w = w->parentWidget()) {
        if (auto *grid = qobject_cast<CQmxTbl2 *>(w))
            return w->objectName() + u'.' + grid->CurrentCell();
    }
    return QString();
}

int HostJourney::state() const
{
    auto *badge = find<CStateStatic>(QStringLiteral("IDC_STATE"));
    return badge ? badge->State() : -1;
}

QString HostJourney::codeText() const
{
    auto *code = find<QLineEdit>(QStringLiteral("IDC_CODE"));
    return code ? code->text() : QString();
}

QString HostJourney::headName() const
{
    auto *head = find<CQmxTbl2>(QStringLiteral("IDC_HEADNAME"));
    return head ? head->CellValue(0, QStringLiteral("NAME0")).toString() : QString();
}

QMap<QString, QString> HostJourney::pagesShown() const
{
    QMap<QString, QString> shown;
    QWidget *view = screen();
    if (!view)
        return shown;
    for (const char *page : {"CMainDlg", "CContactDlg", "CFuyoDlg", "CPayDlg"}) {
        auto *root = view->findChild<QWidget *>(QLatin1String(page));
        if (!root)
            continue;
        for (QWidget *w : root->findChildren<QWidget *>()) {
            const QString name = w->objectName();
            if (w->window() != view->window())
                continue; // a reference window beside its field
            if (!name.startsWith(QLatin1String("IDC_")) || name.endsWith(QLatin1String("_CAPTION"))
                || w->isHidden())
                continue;
            if (auto *grid = qobject_cast<CQmxTbl2 *>(w)) {
                for (const QString &cell : grid->CellIds())
                    shown.insert(name + u'.' + cell, grid->CellText(cell));
            } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                shown.insert(name, edit->text());
            } else if (auto *label = qobject_cast<QLabel *>(w)) {
                shown.insert(name, label->text());
            } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
                shown.insert(name, combo->currentText());
            } else if (auto *list = qobject_cast<QAbstractItemView *>(w)) {
                const QAbstractItemModel *model = list->model();
                for (int row = 0; model && row < model->rowCount(); ++row) {
                    QStringList columns;
                    for (int column = 0; column < model->columnCount(); ++column)
                        columns << model->index(row, column).data().toString();
                    shown.insert(QStringLiteral("%1[%2]").arg(name).arg(row), columns.join(u'|'));
                }
            }
        }
    }
    return shown;
}

QString HostJourney::statusText() const
{
    return m_host ? m_host->MessageText() : QString();
}

// ---- Keys ---------------------------------------------------------------------------------

void HostJourney::type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *target = focus();
        if (!target)
            return;
        // Latin-1 letters as their keys, other characters as text (QTest takes only Latin-1).
        if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        flush();
    }
}

void HostJourney::key(int key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget *target = focus())
        QTest::keyClick(target, Qt::Key(key), modifiers);
    flush();
    reactivate();
}

void HostJourney::reactivate()
{
    // A window that closed leaves the activation to the host, as a window manager would.
    QWidget *active = QApplication::activeWindow();
    if ((!active || !active->isVisible()) && screen())
        activate(screen()->window());
}

void HostJourney::typeIme(const QStringList &preedits, const QString &commit)
{
    QWidget *target = focus();
    if (!target)
        return;
    for (const QString &preedit : preedits) {
        QInputMethodEvent event(preedit, {});
        QApplication::sendEvent(target, &event);
    }
    QInputMethodEvent event(QString(), {});
    event.setCommitString(commit);
    QApplication::sendEvent(target, &event);
    flush();
}

bool HostJourney::tabTo(const QString &name, int limit, bool backward)
{
    const auto reached = [&] {
        if (name.contains(u'.'))
            return focusCell() == name;
        return focusName() == name || (focus() && focus()->objectName() == name);
    };
    for (int i = 0; i < limit && !reached(); ++i) {
        if (backward)
            key(Qt::Key_Backtab, Qt::ShiftModifier);
        else
            tab();
    }
    return reached();
}

void HostJourney::click(const QString &name)
{
    QWidget *w = widget(name);
    if (!w)
        return;
    activate(w->window());
    const QList<QWidget *> before = shownWindows();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    flush();
    activateOpened(before);
}

QList<QWidget *> HostJourney::shownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip)
            shown.append(top);
    }
    return shown;
}

void HostJourney::activateOpened(const QList<QWidget *> &before)
{
    // Offscreen there is no window manager to activate a window that opened (a reference
    // window): it is activated here, as on a desktop; otherwise the host is active again.
    QWidget *opened = nullptr;
    for (QWidget *top : shownWindows()) {
        if (!before.contains(top))
            opened = top;
    }
    if (opened)
        activate(opened);
    else if (screen() && QApplication::activeWindow() != screen()->window())
        activate(screen()->window());
}

void HostJourney::enterCode(const QString &code)
{
    m_codeByClick = false;
    QWidget *field = widget(QStringLiteral("IDC_CODE"));
    if (!field)
        return;
    activate(field->window());
    // Alt+C is the code field's mnemonic (コード(&C)); a click where it does not reach.
    if (focusName() != QLatin1String("IDC_CODE"))
        key(Qt::Key_C, Qt::AltModifier);
    if (focusName() != QLatin1String("IDC_CODE")) {
        m_codeByClick = true;
        click(QStringLiteral("IDC_CODE"));
    }
    key(Qt::Key_A, Qt::ControlModifier);
    type(code);
    enter();
}

bool HostJourney::typeDate(const QString &era, int year, int month, int day)
{
    if (!era.isEmpty()) {
        for (int i = 0; i < 5 && focus() && focus()->objectName() != QLatin1String("IDC_ERA"); ++i)
            key(Qt::Key_Backtab, Qt::ShiftModifier);
        auto *eras = qobject_cast<QComboBox *>(focus());
        if (!eras || eras->objectName() != QLatin1String("IDC_ERA"))
            return false;
        const int wanted = eras->findText(era);
        if (wanted < 0)
            return false;
        while (eras->currentIndex() != wanted)
            key(eras->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        tab();
    }
    for (const auto &[name, value] :
         {std::pair{"IDC_YEAR", year}, {"IDC_MONTH", month}, {"IDC_DAY", day}}) {
        if (!focus() || focus()->objectName() != QLatin1String(name))
            return false;
        key(Qt::Key_A, Qt::ControlModifier);
        type(QString::number(value));
        tab();
    }
    return true;
}

QMenu *HostJourney::menuOf(const QString &menuText, QAction **item) const
{
    if (!m_host)
        return nullptr;
    for (QAction *title : m_host->menuBar()->actions()) {
        QMenu *menu = title->menu();
        if (!menu)
            continue;
        for (QAction *action : menu->actions()) {
            if (action->text() == menuText) {
                *item = action;
                return menu;
            }
        }
    }
    return nullptr;
}

bool HostJourney::command(const QString &menuText)
{
    QAction *item = nullptr;
    QMenu *menu = menuOf(menuText, &item);
    if (!menu)
        return false;
    const QList<QWidget *> before = shownWindows();
    // Command states follow the screen when the event loop goes idle.
    m_host->RefreshCommandStates();
    activate(m_host.get());
    // Alt takes the keyboard to the menu bar, arrows to the menu's title, Down opens it.
    QMenuBar *bar = m_host->menuBar();
    key(Qt::Key_Alt, Qt::AltModifier);
    for (int i = 0; i < bar->actions().size() && bar->activeAction() != menu->menuAction(); ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    if (bar->activeAction() == menu->menuAction())
        QTest::keyClick(bar, Qt::Key_Down);
    flush();
    if (!menu->isVisible()) {
        if (bar->activeAction())
            QTest::keyClick(bar, Qt::Key_Escape);
        flush();
        return false;
    }
    for (int i = 0; i <= menu->actions().size() && menu->activeAction() != item; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != item) {
        QTest::keyClick(menu, Qt::Key_Escape);
        flush();
        return false;
    }
    QTest::keyClick(menu, Qt::Key_Return);
    flush();
    activateOpened(before);
    return true;
}

// ---- Answers --------------------------------------------------------------------------------

void HostJourney::answerDialog(DialogKeys keys)
{
    m_dialogKeys.push_back(std::move(keys));
}

HostJourney::DialogKeys HostJourney::searchByReading(const QString &reading)
{
    return [this, reading](QDialog &dialog) {
        key(Qt::Key_B, Qt::AltModifier);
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
    DialogKeys keys = std::move(m_dialogKeys.front());
    m_dialogKeys.pop_front();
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(buildBin() + QStringLiteral("/qmxhost"), {QStringLiteral("--code"), code});
    if (!host.waitForStarted(30000))
        return false;
    const QDeadlineTimer deadline(60000);
    while (!held()) {
        if (host.waitForFinished(20) || deadline.hasExpired())
            return false;
    }
    return true;
}

qint32 Today()
{
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

qint64 EmployeeKey(const QString &location, const QString &code)
{
    AreaDatabase db(location, QStringLiteral("journey"));
    Statement st = db.prepare("SELECT EmployeeOldID FROM Employee WHERE EmployeeCode = ?1"
                              " AND EmployeeStartDate <= ?2 AND EmployeeEndDate > ?2");
    st.bind(1, code).bind(2, Today());
    return st.step() ? st.int64(0) : 0;
}

} // namespace QmxTest
