/*
 * Paints the installer's icon at three sizes with QPainter, so a QApplication must exist before
 * programIcon() is called.
 */
#include "setup/programicon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Inset by half a pixel so that the one-pixel outline falls on whole pixels and is not cut off
    // at the edge.
    const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
    QPainterPath frame;
    frame.addRoundedRect(box, size / 6.0, size / 6.0);
    painter.fillPath(frame, QColor(0x1f, 0x4e, 0x8c));
    painter.setPen(QPen(QColor(0x0f, 0x2e, 0x5c), 1.0));
    painter.drawPath(frame);

    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("MS UI Gothic")});
    // Three quarters of the size: 12, 24 and 36 pixels for the icons of 16, 32 and 48.
    font.setPixelSize(qMax(8, size * 3 / 4));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("元"));
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(drawIcon(size));
    return icon;
}
