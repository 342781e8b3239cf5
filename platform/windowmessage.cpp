/*
 * Carries Win32-style messages as a custom Qt event, either queued or delivered at once.
 */
#include "platform/windowmessage.h"

#include <QCoreApplication>
#include <QObject>

namespace Platform {

WindowMessage::WindowMessage(uint m, WPARAM w, LPARAM l)
    : QEvent(eventType())
    , msg(m)
    , wParam(w)
    , lParam(l)
{}

QEvent::Type WindowMessage::eventType()
{
    // Registered once, on first use, so all messages share one type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void postMessage(QObject *target, uint msg, WPARAM wParam, LPARAM lParam)
{
    // The event queue takes ownership and deletes the message after delivery.
    if (target)
        QCoreApplication::postEvent(target, new WindowMessage(msg, wParam, lParam));
}

LRESULT sendMessage(QObject *target, uint msg, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return 0;
    // sendEvent() returns after delivery and takes no ownership, so the message can live on the
    // stack and its result be read.
    WindowMessage message(msg, wParam, lParam);
    QCoreApplication::sendEvent(target, &message);
    return message.result;
}

} // namespace Platform
