#pragma once

#include "tests/common/messageanswerer.h"
#include "tests/common/testserver.h"

#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>

class HostWindow;
class QMenu;
class QProcess;

namespace QmxTest {

// The employee screen as a user meets it: a fresh suite home made by the real
// `qmxadmin init` (demo company), the real host window with the real plug-ins of the build
// (M7310, the payroll companion M7310K from BIN_KYU, the dictionary QMXZAD), driven by keys.
// Message boxes are answered by script; a modal dialog is shown and driven by keys through
// the function queued for it. Controls are found by objectName. In a Server/ instance the
// home's data area is a database of its own on the test server, filled by the same init.
class HostJourney
{
public:
    // Drives a shown modal dialog with keys; the dialog's result is what the keys made it.
    using DialogKeys = std::function<void(QDialog &)>;

    HostJourney();
    ~HostJourney();
    HostJourney(const HostJourney &) = delete;
    HostJourney &operator=(const HostJourney &) = delete;

    // False (see error()) when the suite home could not be made.
    bool homeReady() const { return m_homeReady; }
    QString error() const { return m_error; }
    // Why the journey cannot run here (a Server/ instance without a server), or empty.
    QString skipReason() const { return m_skipReason; }
    QString homePath() const;
    // What AreaDatabase opens: the home's file, or the server database's location.
    QString databasePath() const;
    // Runs the real qmxadmin on this home (e.g. {"list", "--first", "400"}); its output, or an
    // empty text when it failed.
    QString runAdmin(const QStringList &arguments) const;
    // The change history of the code as qmxadmin history prints it, one line per changed
    // field; the host is closed first (its file is then the tool's alone).
    QStringList historyLines(const QString &code);
    // Who the history names: the login on the file, the database role on a server.
    QString historyWho() const;

    // ---- The host ---------------------------------------------------------------------
    // A new host window: loads M7310 from the build, opens the screen, waits until it is ready.
    bool openHost();
    // The host's safe shutdown (screens closed, plug-ins unloaded), then the window goes.
    void closeHost();
    bool reopenHost();
    HostWindow *host() const { return m_host.get(); }
    // The screen's view, or null.
    QWidget *screen() const;

    // ---- Finding ------------------------------------------------------------------------
    // The widget named name: under the host window first, then in the visible top-level
    // windows; with scope, only under the widget named scope (names repeat across pages).
    QWidget *widget(const QString &name, const QString &scope = QString()) const;
    template<typename T>
    T *find(const QString &name, const QString &scope = QString()) const
    {
        return qobject_cast<T *>(widget(name, scope));
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    // objectName of the focused control: the nearest "IDC_" name at or above the focus.
    QString focusName() const;
    // The focused grid cell as "IDC_GRID.CELL", or empty when no grid has the focus.
    QString focusCell() const;
    // The record state badge: 0 empty, 1 new, 2 viewing, 3 editing (-1 without screen).
    int state() const;
    // Text of the code field and of the header's name.
    QString codeText() const;
    QString headName() const;
    // What the screen's pages show, control by control: "IDC_X" for a field or label,
    // "IDC_GRID.CELL" for a grid cell, "IDC_LIST[row]" for a list line (its columns joined
    // by "|"). Compare two of them to see that a record came back identical.
    QMap<QString, QString> pagesShown() const;
    // The first pane of the host's message bar.
    QString statusText() const;

    // ---- Keys ---------------------------------------------------------------------------
    // Key clicks on the focused widget (any script: a character at a time).
    void type(const QString &text);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void tab() { key(Qt::Key_Tab); }
    void enter() { key(Qt::Key_Return); }
    // Types through the input method into the focused widget: the reading's pre-edits, then
    // the converted commit (kana and kanji as a Japanese input method sends them).
    void typeIme(const QStringList &preedits, const QString &commit);
    // Presses Tab until the control (or grid cell "IDC_GRID.CELL") named name has the focus;
    // false after limit presses. Backward presses Shift+Tab.
    bool tabTo(const QString &name, int limit = 80, bool backward = false);
    // A click with the mouse on the control (the way to a field that Tab does not reach).
    void click(const QString &name);
    // Goes to the code field with Alt+C (a click where that does not reach it), types the
    // code, presses Enter.
    void enterCode(const QString &code);
    // Whether the last enterCode needed the click.
    bool codeFieldByClick() const { return m_codeByClick; }
    // In a date entry of the suite's dialogs (date, code-change): goes back to the era list,
    // chooses era with the arrow keys, types year (of the era), month and day, Tab after each.
    // Without era (Western form) only the three numbers are typed.
    bool typeDate(const QString &era, int year, int month, int day);
    // Chooses the command from the host's menu bar by keys: Alt, Right to the menu's title,
    // Down to open it and until the item is highlighted, Enter. False when the item is
    // missing or disabled.
    bool command(const QString &menuText);

    // ---- Answers --------------------------------------------------------------------------
    // The next modal dialog is shown and driven by keys; dialogs without queued keys are
    // cancelled (and recorded).
    void answerDialog(DialogKeys keys);
    // Keys for the search dialog: Alt+B to the reading (従業員名カナ(&B)), the reading, Tab to
    // OK, Enter.
    DialogKeys searchByReading(const QString &reading);
    int pendingDialogs() const { return int(m_dialogKeys.size()); }
    // objectNames of the modal dialogs run so far.
    QStringList dialogNames() const;
    ScriptedMessageBoxes &boxes() { return *m_boxes; }

    // Delivers the posted events, a few rounds, as the event loop would (no sleeping).
    static void flush();
    // Makes the window the active one again (offscreen nothing does after a modal).
    static void activate(QWidget *window);

private:
    // qmxadmin of the build, in this journey's environment.
    static bool admin(const QStringList &arguments, QString *output);
    int runDialog(QDialog &dialog);
    QMenu *menuOf(const QString &menuText, QAction **item) const;
    static QList<QWidget *> shownWindows();
    void reactivate();
    void activateOpened(const QList<QWidget *> &before);

    bool putOnServer();

    QTemporaryDir m_dir;
    bool m_homeReady = false;
    QString m_error;
    QString m_skipReason;
    ServerDatabase m_server;
    QByteArray m_saved[4];
    bool m_had[4] = {};
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<ScriptedModals> m_modals;
    std::deque<DialogKeys> m_dialogKeys;
    std::unique_ptr<HostWindow> m_host;
    bool m_codeByClick = false;
};

// Starts the real qmxhost of the build (offscreen) on the suite home of the environment, the
// employee code entered, and waits until held() says that it holds the employee's edit right:
// bounded, each round ending early when the process ends, never slept on. False when it ended
// or never took the right (its output is then in the process).
bool StartHostHolding(QProcess &host, const QString &code, const std::function<bool()> &held);

// What a desk is told when another holds the employee it would change.
inline QString NoEditRightMessage()
{
    return QStringLiteral("他のユーザーが使用中のため、このデータは修正できません。");
}

// Today as the screen stores dates (yyyymmdd).
qint32 Today();

// The key of the employee's version valid today in the data area, or 0.
qint64 EmployeeKey(const QString &location, const QString &code);

} // namespace QmxTest

// Skips a journey that cannot run on this back end, visibly; fails when its home is missing.
#define QMX_ASSERT_JOURNEY_READY(journey) \
    if (!(journey).skipReason().isEmpty()) \
        GTEST_SKIP() << (journey).skipReason().toStdString(); \
    ASSERT_TRUE((journey).homeReady()) << (journey).error().toStdString()

// Readable QString values in assertion failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
