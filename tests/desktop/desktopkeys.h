#pragma once

#include <QString>
#include <Qt>

#include <functional>

class QWidget;

namespace QmxTest {

// Keys typed on the X server's own keyboard (the XTest extension): they reach the window
// that the window manager focused, through the server and Qt's X11 plug-in, as a user's
// keys do. Each call returns once the server has the keys; Qt sees them when its event
// loop runs (waitFor).
class DesktopKeys
{
public:
    DesktopKeys();
    ~DesktopKeys();
    DesktopKeys(const DesktopKeys &) = delete;
    DesktopKeys &operator=(const DesktopKeys &) = delete;

    // False (see error()) without an X server with the XTest extension.
    bool ready() const { return m_display != nullptr; }
    QString error() const { return m_error; }

    // Presses and releases key with the modifiers held around it. Letters, digits, Tab,
    // Enter, Esc, the arrows, Alt alone (Qt::Key_Alt) and Space.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Latin letters and digits, a key each.
    void type(const QString &text);

    // Whether the X server's keyboard focus is on the window (as the window manager put it).
    bool hasKeyboardFocus(const QWidget *window) const;
    // Runs the event loop until the window manager gave the window the keyboard.
    bool waitForKeyboard(const QWidget *window, int timeoutMs = 5000) const;

    // Runs the event loop until done() holds (at most timeoutMs); the result of done().
    static bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000);

private:
    void send(unsigned long keysym, bool down);

    void *m_display = nullptr; // Display *
    QString m_error;
};

} // namespace QmxTest
