/*
 * Paints the record state as a rounded coloured badge with a bold white caption. SetState brings
 * the number into range before storing it, which lets paintEvent use it directly as an index into
 * its colours, and then asks for a repaint.
 */
#include "suite/controls/statestatic.h"

#include <QPainter>
#include <QPainterPath>

CStateStatic::CStateStatic(QWidget *parent)
    : QWidget(parent)
{}

void CStateStatic::SetState(int state)
{
    m_state = state >= 0 && state <= 3 ? state : 0;
    // Assistive tools read the same caption that is painted; state 0 clears it.
    setAccessibleName(stateText());
    update();
}

QString CStateStatic::stateText() const
{
    switch (m_state) {
    case 1:
        return QStringLiteral("新規");
    case 2:
        return QStringLiteral("参照");
    case 3:
        return QStringLiteral("修正");
    default:
        return QString();
    }
}

QSize CStateStatic::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    // The extra line height leaves room beside the caption for the rounded ends.
    return QSize(fm.horizontalAdvance(QStringLiteral("参照")) + fm.height(), fm.height() + 6);
}

void CStateStatic::paintEvent(QPaintEvent *)
{
    if (m_state == 0)
        return;
    // Entry 0 only keeps the indexes equal to the states; state 0 has already returned.
    static const QColor fills[] = {QColor(),
                                   QColor(0x2e, 0x8b, 0x57),
                                   QColor(0x4a, 0x6f, 0xa5),
                                   QColor(0xd9, 0x7a, 0x1c)};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, r.height() / 4, r.height() / 4);
    p.fillPath(path, fills[m_state]);
    p.setPen(Qt::white);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(rect(), Qt::AlignCenter, stateText());
}
