/*
 * Paints the program icon with vector shapes at whatever size Qt asks for, so no image file is
 * loaded. Qt calls the engine either to paint directly or through pixmap, which prepares a
 * transparent surface and then uses the same paint.
 */
#include "suite/host/hosticon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Drawn when a size is first asked for, not at start: on a 64 x 64 grid, as in the desktop
// entry's SVG.
class HostIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Maps the 64 unit grid onto the target: at 32 x 32 the factor is 0.5, and the 56 x 48
        // card becomes 28 x 24.
        painter->scale(rect.width() / 64.0, rect.height() / 64.0);
        painter->setPen(Qt::NoPen);

        const QColor blue(0x2f, 0x5d, 0x8a);
        painter->setBrush(blue);
        painter->drawRoundedRect(QRectF(4, 8, 56, 48), 6, 6);
        painter->setBrush(QColor(0xf4, 0xf6, 0xf9));
        // Inset by 4 units on each side of the blue shape, which leaves that shape visible as a
        // border.
        painter->drawRoundedRect(QRectF(8, 12, 48, 40), 3, 3);

        painter->setBrush(blue);
        painter->drawEllipse(QPointF(22, 27), 7, 7);
        QPainterPath shoulders;
        shoulders.moveTo(11, 46);
        shoulders.cubicTo(11, 39, 16, 35, 22, 35);
        shoulders.cubicTo(28, 35, 33, 39, 33, 46);
        shoulders.closeSubpath();
        painter->drawPath(shoulders);

        painter->setBrush(QColor(0x7a, 0x8c, 0xa3));
        painter->drawRoundedRect(QRectF(36, 22, 16, 3), 1.5, 1.5);
        painter->drawRoundedRect(QRectF(36, 30, 16, 3), 1.5, 1.5);
        painter->drawRoundedRect(QRectF(36, 38, 11, 3), 1.5, 1.5);
        painter->restore();
    }

    // The base leaves the pixmap's background undefined.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // The engine holds no state, so a new one equals a copy.
    QIconEngine *clone() const override { return new HostIconEngine; }
    QString key() const override { return QStringLiteral("HostIconEngine"); }
};

} // namespace

QIcon hostIcon()
{
    // QIcon takes ownership of the engine.
    return QIcon(new HostIconEngine);
}
