// The journey's hands: keys and typing as a user's, clicks, the host's menu commands.
#include "tests/e2e/hostjourney.h"

#include "suite/host/hostwindow.h"

#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace QmxTest {

// Sends keys, text, input-method events and clicks as a user would, and builds code entry, date
// entry and menu commands from them. Typed characters and key() go to whichever widget has the
// focus at that moment, with a flush() after each, so a focus move caused by one key decides where
// the next lands. Clicks and menu commands note the shown windows beforehand and then activate one
// that has appeared since.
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

// Each preedit replaces the one before it, and the commit comes with an empty preedit, which ends
// the composition: き, きた and then 北 make three events. All of them go to the widget focused at the
// start.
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
    // A name with a dot is compared with the grid cell. Other names may also match the focused
    // widget directly, because focusName() gives IDC_ names only and would never report IDOK.
    const auto reached = [&] {
        if (name.contains(u'.'))
            return focusCell() == name;
        return focusName() == name || (focus() && focus()->objectName() == name);
    };
    // The target is tested before each key, so nothing is pressed when the focus is already there.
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
    // Taken before the press, so that a window opened by the click is missing from the list and
    // can be recognised.
    const QList<QWidget *> before = shownWindows();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    flush();
    activateOpened(before);
}

QList<QWidget *> HostJourney::shownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // Popups such as a menu or a combo box's list must not be taken for a newly opened window.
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
    // If several windows opened, the last one in the list is activated.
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
    // Cleared on each call, so the flag describes the latest entry and not an earlier one.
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
    // Selecting the old code makes the typed one replace it instead of being added to it.
    key(Qt::Key_A, Qt::ControlModifier);
    type(code);
    enter();
}

// With an era, the focus may start on the era box or up to five steps after it; with an empty era
// it must already be on IDC_YEAR.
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
        // One step for each pass: from index 1 to 3 takes two Downs. No selection is index -1, so
        // it also starts with Down.
        while (eras->currentIndex() != wanted)
            key(eras->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        tab();
    }
    for (const auto &[name, value] :
         {std::pair{"IDC_YEAR", year}, {"IDC_MONTH", month}, {"IDC_DAY", day}}) {
        // Each tab() has to land on the next part. If it does not, the result is false and the
        // parts already typed stay.
        if (!focus() || focus()->objectName() != QLatin1String(name))
            return false;
        key(Qt::Key_A, Qt::ControlModifier);
        type(QString::number(value));
        tab();
    }
    return true;
}

// Compares the whole text, mnemonic included, as in 次のウィンドウ(&N), and looks one level deep. The
// item is written only when a menu is returned.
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

// True means that the item was reached and Return pressed, not that the command succeeded. An
// answer to a dialog it opens has to be set up before the call.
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
    // One Right for each title at most, so the search ends after a full round of the bar.
    for (int i = 0; i < bar->actions().size() && bar->activeAction() != menu->menuAction(); ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    if (bar->activeAction() == menu->menuAction())
        QTest::keyClick(bar, Qt::Key_Down);
    flush();
    if (!menu->isVisible()) {
        // Escape takes the keyboard off the menu bar, so that later keys do not go on moving along
        // its titles.
        if (bar->activeAction())
            QTest::keyClick(bar, Qt::Key_Escape);
        flush();
        return false;
    }
    for (int i = 0; i <= menu->actions().size() && menu->activeAction() != item; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    // The menu is closed again before giving up, since an open popup would keep taking the keys.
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

} // namespace QmxTest
