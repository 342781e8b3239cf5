#pragma once

#include "platform/messagebox.h"
#include "platform/modalservice.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>

#include <functional>

// Runs modal dialogs through a script and answers their message boxes, recording what
// was asked. The script gets the shown dialog; what the dialog ended with is the result
// (IDCANCEL when the script leaves it open).
class DialogDriver
{
public:
    explicit DialogDriver(std::function<void(QDialog &)> script)
    {
        m_previousRunner = Platform::setModalRunner([this, script](QDialog &d) {
            d.show();
            d.activateWindow();
            QApplication::setActiveWindow(&d);
            QCoreApplication::sendPostedEvents();
            script(d);
            QCoreApplication::sendPostedEvents();
            const int result = d.isVisible() ? 2 : d.result();
            d.hide();
            return result;
        });
        m_previousAnswerer = Platform::setMessageBoxAnswerer(
            [this](const Platform::MessageBoxRequest &r) {
                messages.append(r.text);
                styles.append(r.style);
                return int(Platform::IDOK);
            });
    }
    ~DialogDriver()
    {
        Platform::setModalRunner(m_previousRunner);
        Platform::setMessageBoxAnswerer(m_previousAnswerer);
    }
    DialogDriver(const DialogDriver &) = delete;
    DialogDriver &operator=(const DialogDriver &) = delete;

    QStringList messages;
    QList<unsigned> styles;

private:
    Platform::ModalRunner m_previousRunner;
    Platform::MessageBoxAnswerer m_previousAnswerer;
};

template<typename T>
T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

// Types into a field as a user does: focus, select all, keys.
inline void typeInto(QWidget *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
}

// Enter on a control, which takes the focus first as a user's Tab would give it.
inline void pressEnter(QWidget *widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, Qt::Key_Return, modifiers);
}
