/*
 * Lets callers paint turned text as if it were level. Begin works out the visible part of the
 * rectangle, turns it into surface coordinates and opens a painter on an image; End closes that
 * painter and draws the image back through the inverse turn. The target painter must stay alive
 * and active until End or the destructor has run.
 */
#include "controls/c90dc.h"

#include <QPaintDevice>

namespace {

// (s, c) of each quarter turn
constexpr int Sin[4] = {0, -1, 0, 1};
constexpr int Cos[4] = {1, 0, -1, 0};

// The area that can be painted, in the painter's own logical coordinates: the device bounds mapped
// back, cut by the clip if there is one.
QRect clipBox(QPainter *p)
{
    QPaintDevice *device = p->device();
    QRect box = p->transform().inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    if (p->hasClipping())
        box &= p->clipBoundingRect().toAlignedRect();
    return box;
}

} // namespace

C90DC::~C90DC()
{
    End();
}

int C90DC::quadrantOf(int angleDegrees)
{
    // The second modulo makes negative angles positive: -90 gives -1, then 3, the same as 270.
    // Angles between quarter turns are cut towards zero.
    return ((angleDegrees / 90) % 4 + 4) % 4;
}

QPoint C90DC::turn(const QPoint &point, int q)
{
    const int s = Sin[q & 3];
    const int c = Cos[q & 3];
    // For quadrant 1 this gives (-y, x), so (3, 30) becomes (-30, 3).
    return QPoint(point.x() * c + point.y() * s, point.y() * c - point.x() * s);
}

QRect C90DC::turn(const QRect &rect, int q)
{
    // corners as edges: right and bottom exclusive
    const QPoint a = turn(QPoint(rect.left(), rect.top()), q);
    const QPoint b = turn(QPoint(rect.left() + rect.width(), rect.top() + rect.height()), q);
    return QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
                 QSize(qAbs(a.x() - b.x()), qAbs(a.y() - b.y())));
}

// Maps turned coordinates back to the target's.
QTransform C90DC::backTransform() const
{
    const int s = Sin[m_quadrant];
    const int c = Cos[m_quadrant];
    return QTransform(c, s, -s, c, 0, 0);
}

bool C90DC::Begin(QPainter *target, const QRect &rect, int angleDegrees, bool copyBackground)
{
    // Flushes a session that is still open, and frees the image for reuse.
    End();
    m_target = nullptr;
    m_drawing = QRect();
    if (!target || !target->isActive() || target->device()->devType() == QInternal::Printer)
        return false;
    m_logical = rect.normalized();
    m_visible = m_logical & clipBox(target);
    if (m_visible.isEmpty())
        return false;
    m_quadrant = quadrantOf(angleDegrees);
    m_drawing = turn(m_logical, m_quadrant);
    m_surface = turn(m_visible, m_quadrant);

    // A large enough image is kept, so it can exceed the surface; that is why clipping and copying
    // back name the surface size.
    if (m_image.width() < m_surface.width() || m_image.height() < m_surface.height())
        m_image = QImage(m_surface.size(), QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    m_painter.begin(&m_image);
    m_painter.setFont(target->font());
    m_painter.setPen(target->pen());
    m_painter.setBackground(target->background());
    m_painter.setBackgroundMode(target->backgroundMode());
    m_painter.setRenderHints(target->renderHints());
    // Shifts the origin so that callers can use turned coordinates, which may be negative,
    // directly.
    m_painter.translate(-m_surface.topLeft());
    m_painter.setClipRect(m_surface);

    if (copyBackground && target->device()->devType() == QInternal::Image) {
        // the visible part grown by a pixel, turned into the surface
        const auto *source = static_cast<const QImage *>(target->device());
        const QRect grown = target->transform().mapRect(m_visible.adjusted(-1, -1, 1, 1))
                            & source->rect();
        const QImage part = source->copy(grown);
        m_painter.save();
        // The left factor applies first: target coordinates are turned, then shifted into the
        // image.
        m_painter.setTransform(backTransform().inverted() * m_painter.transform());
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
        m_painter.drawImage(target->transform().inverted().mapRect(grown).topLeft(), part);
        m_painter.restore();
    }
    // Set last, so painter() returns null until the surface is ready.
    m_target = target;
    m_flushed = false;
    return true;
}

void C90DC::End()
{
    if (m_painter.isActive())
        m_painter.end();
    if (isActive() && !m_flushed) {
        m_target->save();
        // The clip comes before the turn because m_visible is in the target's unturned
        // coordinates.
        m_target->setClipRect(m_visible, Qt::IntersectClip);
        m_target->setTransform(backTransform(), true);
        m_target->drawImage(m_surface.topLeft(), m_image, QRect(QPoint(0, 0), m_surface.size()));
        m_target->restore();
    }
    m_flushed = true;
    m_target = nullptr;
    m_drawing = QRect();
}

void C90DC::TextOut(int x, int y, const QString &text)
{
    // The y given is the top of the text, while drawText at a point expects the baseline.
    if (isActive())
        m_painter.drawText(QPoint(x, y + m_painter.fontMetrics().ascent()), text);
}

void C90DC::DrawText(const QRect &rect, const QString &text, int flags)
{
    if (isActive())
        m_painter.drawText(rect, flags, text);
}

bool C90DC::PtVisible(const QPoint &point) const
{
    return m_target && m_surface.contains(point);
}

bool C90DC::RectVisible(const QRect &rect) const
{
    return m_target && m_surface.intersects(rect.normalized());
}
