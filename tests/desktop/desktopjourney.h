#pragma once

#include "tests/desktop/desktopkeys.h"
#include "tests/e2e/hostjourney.h"

namespace QmxTest {

// The real host on a real desktop (an X server with a window manager, see ondesktop.sh),
// driven by the keyboard of the X server: activation, focus, the menu bar's keyboard mode
// and popups are those of the desktop, not those of the offscreen platform.
class DesktopJourney : public HostJourney
{
public:
    DesktopKeys &keys() { return m_keys; }

    // Opens the host and waits until the window manager made it the active window.
    bool openOnDesktop();

    // A key, then the event loop until done() holds; false when it did not.
    bool press(int key, Qt::KeyboardModifiers modifiers, const std::function<bool()> &done);
    bool press(int key, const std::function<bool()> &done)
    {
        return press(key, Qt::NoModifier, done);
    }
    // Tab until the grid cell ("IDC_GRID.CELL") or control has the focus.
    bool tabToCell(const QString &name, int limit = 40);
    // The code field by its mnemonic, the code, Enter; true once the employee is shown and
    // the focus is on the first field of the pages.
    bool showEmployee(const QString &code);
    // Chooses a menu command with the keys: Alt, Down to open the first menu, Down until
    // the item, Enter (the host's only module menu holds every command).
    bool chooseCommand(const QString &menuText);

private:
    DesktopKeys m_keys;
};

} // namespace QmxTest
