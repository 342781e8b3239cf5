#include "suite/controls/qmxbutton.h"

#include "platform/windowmessage.h"
#include "suite/controls/qmxcontrols.h"

#include <QStyle>
#include <QStyleOptionButton>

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
    fitIcon();
}

void CQmxButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    fitIcon();
}

// A button of an icon alone may be narrower than the icon (a lookup beside a field is as wide
// as a scroll bar): the icon is drawn smaller, whole inside the frame, instead of cut by it.
void CQmxButton::fitIcon()
{
    if (!text().isEmpty() || icon().isNull())
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    const int standard = style()->pixelMetric(QStyle::PM_ButtonIconSize, &option, this);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int side = qBound(1, qMin(room.width(), room.height()), standard);
    if (iconSize() != QSize(side, side))
        setIconSize(QSize(side, side));
}

void CQmxButtonEx::focusInEvent(QFocusEvent *event)
{
    CQmxButton::focusInEvent(event);
    QObject *target = m_notify ? m_notify.data() : parent();
    // A button without a notify window or parent posts nothing.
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
