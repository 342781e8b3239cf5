/*
 * Types on the X server through its XTest extension, so keys go to whichever window holds the
 * keyboard focus, and asks the server which window that is. The constructor either sets m_display
 * or leaves it null with a reason in m_error; without a display, press does nothing and the focus
 * check is false. A key passes from press through keysymOf to send, while waitFor runs Qt's event
 * loop so that the application can react.
 */
#include "tests/desktop/desktopkeys.h"

#include <QTest>
#include <QWidget>

// Xlib last: its macros (None, Bool, KeyPress) clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace QmxTest {

namespace {

Display *display(void *d)
{
    return static_cast<Display *>(d);
}

// Letters give the lower-case keysym, Qt::Key_C for example XK_c; capitals come from Shift held by
// press. Zero means a key not covered here.
unsigned long keysymOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return XK_Tab;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Alt:
        return XK_Alt_L;
    default:
        return 0;
    }
}

} // namespace

DesktopKeys::DesktopKeys()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        m_error = QStringLiteral("no X server at DISPLAY");
        return;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        // Closed here because m_display is still null, so the destructor would not do it.
        XCloseDisplay(d);
        m_error = QStringLiteral("the X server has no XTest extension");
        return;
    }
    m_display = d;
}

DesktopKeys::~DesktopKeys()
{
    if (m_display)
        XCloseDisplay(display(m_display));
}

void DesktopKeys::send(unsigned long keysym, bool down)
{
    Display *d = display(m_display);
    // XTest works with key codes of the current keyboard mapping; zero means the mapping has no
    // key for this keysym.
    const KeyCode code = XKeysymToKeycode(d, keysym);
    if (code == 0)
        return;
    XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
}

void DesktopKeys::press(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_display)
        return;
    if (key == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    QList<unsigned long> held;
    if (modifiers & Qt::ControlModifier)
        held.append(XK_Control_L);
    // When Alt is itself the key, holding it as a modifier as well would send it down twice.
    if ((modifiers & Qt::AltModifier) && key != Qt::Key_Alt)
        held.append(XK_Alt_L);
    if (modifiers & Qt::ShiftModifier)
        held.append(XK_Shift_L);
    for (unsigned long m : held)
        send(m, true);
    if (const unsigned long sym = keysymOf(key)) {
        send(sym, true);
        send(sym, false);
    }
    // Released in reverse order, as nested keys: Control down, Shift down, key, Shift up, Control
    // up.
    for (auto m = held.crbegin(); m != held.crend(); ++m)
        send(*m, false);
    // Xlib buffers requests; this sends them and waits until the server has processed them. False
    // keeps events already queued.
    XSync(display(m_display), False);
}

void DesktopKeys::type(const QString &text)
{
    for (const QChar c : text) {
        // Digits and ASCII letters are typed and other characters are skipped; "B" becomes
        // Qt::Key_A + 1 with Shift.
        if (c.isDigit())
            press(Qt::Key_0 + c.digitValue());
        else if (c.isLetter() && c.unicode() < 0x80)
            press(Qt::Key_A + (c.toLower().unicode() - u'a'),
                  c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

bool DesktopKeys::hasKeyboardFocus(const QWidget *window) const
{
    // winId() would create a native window for a widget that has none, so such a widget is turned
    // away first.
    if (!m_display || !window || !window->windowHandle())
        return false;
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display(m_display), &focused, &revert);
    return focused == Window(window->winId());
}

bool DesktopKeys::waitForKeyboard(const QWidget *window, int timeoutMs) const
{
    // The server's focus and Qt's idea of the active window can change at different moments, so
    // both have to agree.
    return waitFor([&] { return hasKeyboardFocus(window) && window->isActiveWindow(); }, timeoutMs);
}

bool DesktopKeys::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    return QTest::qWaitFor(done, timeoutMs);
}

} // namespace QmxTest
