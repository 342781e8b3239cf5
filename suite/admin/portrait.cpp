#include "suite/admin/portrait.h"

#include "suite/admin/seededrandom.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

struct Palette
{
    QColor background;
    QColor hair;
    QColor suit;
    QColor skin;
};

// The draws keep their order, so that a seed always gives the same faces.
Palette drawPalette(SeededRandom &random)
{
    static const QList<QColor> backgrounds = {QColor(0xcf, 0xdc, 0xe8),
                                              QColor(0xe4, 0xe4, 0xdc),
                                              QColor(0xd6, 0xe6, 0xd2),
                                              QColor(0xe8, 0xd8, 0xd8)};
    static const QList<QColor> suits = {QColor(0x23, 0x2b, 0x3a),
                                        QColor(0x3a, 0x3a, 0x3a),
                                        QColor(0x2d, 0x3e, 0x5c),
                                        QColor(0x55, 0x4a, 0x40)};
    static const QList<QColor> skins = {QColor(0xf1, 0xd3, 0xb8),
                                        QColor(0xe8, 0xc4, 0xa2),
                                        QColor(0xf5, 0xdc, 0xc6)};
    static const QList<QColor> hair = {QColor(0x1c, 0x16, 0x12),
                                       QColor(0x3b, 0x2a, 0x20),
                                       QColor(0x2a, 0x22, 0x1e)};
    Palette palette;
    palette.background = random.pick(backgrounds);
    palette.hair = random.pick(hair);
    palette.suit = random.pick(suits);
    palette.skin = random.pick(skins);
    return palette;
}

// Shoulders in a suit with a white collar, and the neck; long hair falls behind them.
void drawBody(QPainter &p, const Palette &palette, bool female)
{
    if (female) {
        p.setBrush(palette.hair);
        p.drawRoundedRect(QRectF(28, 30, 64, 88), 28, 28);
    }
    p.setBrush(palette.suit);
    p.drawEllipse(QRectF(8, 112, 104, 90));
    p.setBrush(Qt::white);
    QPainterPath collar;
    collar.moveTo(48, 112);
    collar.lineTo(60, 136);
    collar.lineTo(72, 112);
    collar.closeSubpath();
    p.drawPath(collar);
    p.setBrush(palette.skin);
    p.drawRect(QRectF(52, 92, 16, 22));
}

void drawFace(QPainter &p, const Palette &palette, double faceWidth)
{
    p.setBrush(palette.skin);
    p.drawEllipse(QRectF(60 - faceWidth / 2, 36, faceWidth, 62));
    p.setBrush(palette.hair);
    p.drawChord(QRectF(60 - faceWidth / 2 - 2, 30, faceWidth + 4, 40), 0, 180 * 16);
    p.setBrush(QColor(0x30, 0x25, 0x20));
    p.drawEllipse(QRectF(48, 62, 5, 4));
    p.drawEllipse(QRectF(67, 62, 5, 4));
    p.setPen(QPen(QColor(0xa0, 0x60, 0x58), 2));
    p.drawArc(QRectF(52, 74, 16, 10), 200 * 16, 140 * 16);
}

} // namespace

namespace Portrait {

QByteArray Jpeg(SeededRandom &random, bool female)
{
    const Palette palette = drawPalette(random);
    const double faceWidth = 44 + random.below(8);
    QImage image(120, 150, QImage::Format_RGB32);
    image.fill(palette.background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    drawBody(p, palette, female);
    drawFace(p, palette, faceWidth);
    p.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

} // namespace Portrait
