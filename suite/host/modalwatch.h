#pragma once

#include <QObject>

#include <functional>

class QPixmap;
class QWidget;

// Hands every modal window that shows to a handler. The host runs unattended (--quit,
// --screenshot) with no one to answer a question; the handler pictures it and dismisses it.
class ModalWatch : public QObject
{
public:
    using Handler = std::function<void(QWidget *modal)>;

    explicit ModalWatch(Handler handler, QObject *parent = nullptr);

    // The user's way out of a modal window: Esc, or closing it when Esc leaves it open.
    static void Dismiss(QWidget *modal);
    // picture of window with the modal window drawn over it where it stands (centred when it
    // stands outside), framed so that it reads as a window of its own.
    static QPixmap WithModal(const QPixmap &picture, const QWidget *window, QWidget *modal);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler m_handler;
};
