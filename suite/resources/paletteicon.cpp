#include "suite/resources/paletteicon.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace Q88Resource {

namespace {

// Far enough from a dark button's face for a thin outline to show.
constexpr int kLightest = 160;

class PaletteIconEngine final : public QIconEngine
{
public:
    explicit PaletteIconEngine(const QString &path)
        : m_path(path)
    {}
    explicit PaletteIconEngine(const QIcon &source)
        : m_source(source)
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap shown = scaledPixmap(rect.size(), mode, state, scale);
        painter->drawPixmap(rect, shown);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return source().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size,
                         QIcon::Mode mode,
                         QIcon::State state,
                         qreal scale) override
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
        lightened.setDevicePixelRatio(plain.devicePixelRatio());
        m_lightened.insert(key, lightened);
        return lightened;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return source().availableSizes(mode, state);
    }

    QIconEngine *clone() const override
    {
        return m_path.isEmpty() ? new PaletteIconEngine(m_source) : new PaletteIconEngine(m_path);
    }
    QString key() const override { return QStringLiteral("Q88PaletteIcon"); }

private:
    // Read when first drawn, not when a screen's buttons are made.
    QIcon &source()
    {
        if (m_source.isNull() && !m_path.isEmpty())
            m_source = QIcon(m_path);
        return m_source;
    }

    QString m_path;
    QIcon m_source;
    QHash<QString, QPixmap> m_lightened;
};

} // namespace

QIcon PaletteIcon(const QString &path)
{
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
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            QColor c = QColor::fromRgba(line[x]);
            const int lightness = c.lightness();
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
