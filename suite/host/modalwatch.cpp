/*
 * Catches modal windows as an event filter and passes them to a handler from a zero timer. The
 * filter only observes and lets events continue. The two static helpers serve such a handler: one
 * closes the window, the other draws it into a picture.
 */
#include "suite/host/modalwatch.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

ModalWatch::ModalWatch(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{}

bool ModalWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && widget->isModal()) {
            // Once its own event loop runs, so that it is laid out and painted.
            QTimer::singleShot(0, widget, [this, modal = QPointer<QWidget>(widget)] {
                // The window may have been closed or deleted before the timer fired.
                if (modal && modal->isVisible())
                    m_handler(modal);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalWatch::Dismiss(QWidget *modal)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(modal, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(modal, &up);
    if (!modal->isVisible())
        return;
    // reject() ends a running exec() with Rejected, as cancelling does.
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

QPixmap ModalWatch::WithModal(const QPixmap &picture, const QWidget *window, QWidget *modal)
{
    const QPixmap box = modal->grab();
    const QRect area(QPoint(0, 0), picture.deviceIndependentSize().toSize());
    // Global positions are subtracted to get window coordinates: a modal at (300, 250) over a
    // window at (100, 100) lands at (200, 150).
    QRect at(modal->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)),
             box.deviceIndependentSize().toSize());
    if (!area.contains(at))
        at.moveCenter(area.center());
    QPixmap result = picture;
    QPainter painter(&result);
    painter.drawPixmap(at.topLeft(), box);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawRect(at.adjusted(-1, -1, 0, 0));
    return result;
}
