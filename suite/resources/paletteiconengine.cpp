/*
 * Draws an icon from a path or from another icon, lightening its dark parts when the buttons are
 * dark. Painting and pixmap requests both end in scaledPixmap, which gets the plain picture from
 * source() and keeps lightened copies in a cache. The palette is asked at each request, so a
 * change of palette shows at the next paint without rebuilding the icon.
 */
#include "suite/resources/paletteiconengine.h"

#include "suite/resources/paletteicon.h"

#include <QPainter>

namespace Q88Resource {

PaletteIconEngine::PaletteIconEngine(const QString &path)
    : m_path(path)
{}

PaletteIconEngine::PaletteIconEngine(const QIcon &source)
    : m_source(source)
{}

void PaletteIconEngine::paint(QPainter *painter,
                              const QRect &rect,
                              QIcon::Mode mode,
                              QIcon::State state)
{
    // The device's pixel ratio is passed on so that the picture is fetched sharp enough for a
    // high-density screen.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap shown = scaledPixmap(rect.size(), mode, state, scale);
    painter->drawPixmap(rect, shown);
}

QSize PaletteIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return source().actualSize(size, mode, state);
}

QPixmap PaletteIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap PaletteIconEngine::scaledPixmap(const QSize &size,
                                        QIcon::Mode mode,
                                        QIcon::State state,
                                        qreal scale)
{
    QPixmap plain = source().pixmap(size, scale, mode, state);
    if (!DarkButtons() || plain.isNull())
        return plain;
    // Drawn again at every paint otherwise: the lookup beside a field repaints with it.
    const QString key = QStringLiteral("%1x%2@%3/%4/%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(scale)
                            .arg(int(mode))
                            .arg(int(state));
    auto found = m_lightened.constFind(key);
    if (found != m_lightened.cend())
        return *found;
    QPixmap lightened = QPixmap::fromImage(LightenedDarkParts(plain.toImage()));
    // Keeps the logical size equal to the plain picture's.
    lightened.setDevicePixelRatio(plain.devicePixelRatio());
    m_lightened.insert(key, lightened);
    return lightened;
}

QList<QSize> PaletteIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return source().availableSizes(mode, state);
}

QIconEngine *PaletteIconEngine::clone() const
{
    // The copy starts with an empty cache, and one made from a path loads its picture again when
    // first needed.
    return m_path.isEmpty() ? new PaletteIconEngine(m_source) : new PaletteIconEngine(m_path);
}

// Read when first drawn, not when a screen's buttons are made.
QIcon &PaletteIconEngine::source()
{
    if (m_source.isNull() && !m_path.isEmpty())
        m_source = QIcon(m_path);
    return m_source;
}

} // namespace Q88Resource
