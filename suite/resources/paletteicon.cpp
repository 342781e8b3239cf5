/*
 * Makes icons that follow the application's palette: the engine behind each icon asks DarkButtons
 * whenever it draws, and passes its pixels through LightenedDarkParts only on dark buttons.
 */
#include "suite/resources/paletteicon.h"

#include "suite/resources/paletteiconengine.h"

#include <QGuiApplication>
#include <QPalette>

namespace Q88Resource {

namespace {

// Far enough from a dark button's face for a thin outline to show.
constexpr int kLightest = 160;

} // namespace

QIcon PaletteIcon(const QString &path)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new PaletteIconEngine(path));
}

QIcon PaletteIcon(const QIcon &source)
{
    return QIcon(new PaletteIconEngine(source));
}

bool DarkButtons()
{
    return QGuiApplication::palette().color(QPalette::Button).lightness() < 128;
}

QImage LightenedDarkParts(const QImage &image)
{
    // This format is not premultiplied, so each 32-bit pixel can be read and written as a plain
    // QRgb.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            QColor c = QColor::fromRgba(line[x]);
            const int lightness = c.lightness();
            // Lightness 40 becomes 215, 120 becomes 160 because its mirror 135 is below the floor,
            // and 200 stays as it is.
            const int lifted = qMax(qMax(lightness, 255 - lightness), kLightest);
            if (lifted == lightness)
                continue;
            c.setHsl(c.hslHue(), c.hslSaturation(), lifted, c.alpha());
            line[x] = c.rgba();
        }
    }
    return out;
}

} // namespace Q88Resource
