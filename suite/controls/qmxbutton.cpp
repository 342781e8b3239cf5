#include "suite/controls/qmxbutton.h"

#include "platform/windowmessage.h"
#include "suite/controls/qmxcontrols.h"

CQmxButton::CQmxButton(QWidget *parent)
    : QPushButton(parent)
{}

void CQmxButton::SetIconVisible(bool visible)
{
    m_iconVisible = visible;
    applyIcon();
}

void CQmxButton::SetIcon(const QIcon &icon)
{
    m_icon = icon;
    applyIcon();
}

void CQmxButton::applyIcon()
{
    setIcon(m_iconVisible ? m_icon : QIcon());
}

void CQmxButtonEx::focusInEvent(QFocusEvent *event)
{
    CQmxButton::focusInEvent(event);
    QObject *target = m_notify ? m_notify.data() : parent();
    if (target)
        Platform::postMessage(target,
                              QmxControls::ButtonFocusMessage,
                              Platform::WPARAM(this),
                              Platform::LPARAM(m_statusTextId));
}

void CQmxButton::SetIconText(const QString &text)
{
    if (text.isEmpty() || !this->text().isEmpty())
        return;
    if (accessibleName().isEmpty())
        setAccessibleName(text);
    if (toolTip().isEmpty())
        setToolTip(text);
}
