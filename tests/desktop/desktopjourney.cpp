/*
 * Operates the host window with real key strokes and confirms each step by what the window then
 * shows. Keys travel through the X server and arrive some time later, so each navigation step goes
 * through press, which sends a key and runs the event loop until a condition holds. openOnDesktop
 * comes first, because the other methods need an open host that has the keyboard.
 */
#include "tests/desktop/desktopjourney.h"

#include "suite/host/hostwindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace QmxTest {

bool DesktopJourney::openOnDesktop()
{
    if (!m_keys.ready() || !openHost())
        return false;
    return m_keys.waitForKeyboard(host());
}

bool DesktopJourney::press(int key,
                           Qt::KeyboardModifiers modifiers,
                           const std::function<bool()> &done)
{
    m_keys.press(key, modifiers);
    return DesktopKeys::waitFor(done);
}

bool DesktopJourney::tabToCell(const QString &name, int limit)
{
    // A name with a dot is compared with the grid cell, one without with the focused control.
    const auto reached = [&] {
        return name.contains(u'.') ? focusCell() == name : focusName() == name;
    };
    for (int i = 0; i < limit && !reached(); ++i) {
        QWidget *before = focus();
        const QString cell = focusCell();
        // Tab inside a grid can change the cell while the same widget keeps the focus, so either
        // change counts. A Tab without effect uses up one of the limit's tries.
        press(Qt::Key_Tab, [&] { return focus() != before || focusCell() != cell; });
    }
    return reached();
}

bool DesktopJourney::showEmployee(const QString &code)
{
    if (!press(Qt::Key_C, Qt::AltModifier, [&] { return focusName() == u"IDC_CODE"; }))
        return false;
    m_keys.type(code);
    // Enter has to wait until the whole code has arrived in the field.
    if (!DesktopKeys::waitFor([&] { return codeText() == code; }))
        return false;
    // Shown, and the focus moved on to the first field of the pages.
    return press(Qt::Key_Return,
                 [&] { return (state() == 2 || state() == 3) && !focusCell().isEmpty(); });
}

bool DesktopJourney::chooseCommand(const QString &menuText)
{
    QMenuBar *bar = host()->menuBar();
    QMenu *menu = nullptr;
    QAction *item = nullptr;
    for (QAction *title : bar->actions()) {
        for (QAction *action : title->menu() ? title->menu()->actions() : QList<QAction *>()) {
            if (action->text() == menuText) {
                menu = title->menu();
                item = action;
            }
        }
    }
    if (!menu)
        return false;
    host()->RefreshCommandStates();
    if (!press(Qt::Key_Alt, [&] { return bar->activeAction() != nullptr; }))
        return false;
    // At most one step per menu title, so a menu that cannot be reached does not loop forever.
    for (int i = 0; i < bar->actions().size() && bar->activeAction() != menu->menuAction(); ++i)
        press(Qt::Key_Right, [&] { return bar->activeAction() == menu->menuAction(); });
    if (!press(Qt::Key_Down, [&] { return menu->isVisible(); }))
        return false;
    for (int i = 0; i <= menu->actions().size() && menu->activeAction() != item; ++i) {
        QAction *before = menu->activeAction();
        press(Qt::Key_Down, [&] { return menu->activeAction() != before; });
    }
    // Enter would otherwise trigger whichever entry is active.
    if (menu->activeAction() != item)
        return false;
    m_keys.press(Qt::Key_Return);
    // Confirms that the menu closed, not that the command has finished.
    return DesktopKeys::waitFor([&] { return !menu->isVisible(); });
}

} // namespace QmxTest
