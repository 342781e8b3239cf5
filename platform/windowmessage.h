#pragma once

#include <QEvent>
#include <QtGlobal>

class QObject;

namespace Platform {

using WPARAM = quintptr;
using LPARAM = qintptr;
using LRESULT = qintptr;

// A window message (msg, wParam, lParam) delivered as a Qt event. Receivers handle it in
// event() and put their answer into result.
class WindowMessage : public QEvent
{
public:
    WindowMessage(uint msg, WPARAM wParam, LPARAM lParam);

    static QEvent::Type eventType();

    uint msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
};

// Queues the message; it runs after the current handler has returned.
void postMessage(QObject *target, uint msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Delivers the message at once and returns the handler's answer (0 when unhandled or no target).
LRESULT sendMessage(QObject *target, uint msg, WPARAM wParam = 0, LPARAM lParam = 0);

inline WindowMessage *asWindowMessage(QEvent *event)
{
    return event->type() == WindowMessage::eventType() ? static_cast<WindowMessage *>(event)
                                                       : nullptr;
}

} // namespace Platform
