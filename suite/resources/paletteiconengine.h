#pragma once

#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>

namespace Q88Resource {

// Draws its source as it is on light buttons; on dark ones its dark parts lightened, each size
// and state lightened once.
class PaletteIconEngine final : public QIconEngine
{
public:
    explicit PaletteIconEngine(const QString &path);
    explicit PaletteIconEngine(const QIcon &source);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size,
                         QIcon::Mode mode,
                         QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override { return QStringLiteral("Q88PaletteIcon"); }

private:
    QIcon &source();

    QString m_path;
    QIcon m_source;
    QHash<QString, QPixmap> m_lightened;
};

} // namespace Q88Resource
