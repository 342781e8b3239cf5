#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

// Draws text turned by a multiple of 90 degrees: callers paint into an
// off-screen surface in turned coordinates, and ending copies it back onto
// the target turned the other way.
class C90DC
{
public:
    C90DC() = default;
    ~C90DC();
    C90DC(const C90DC &) = delete;
    C90DC &operator=(const C90DC &) = delete;

    // Inactive when there is no target, the target prints, or rect lies outside
    // the target's clip box. With copyBackground the target under rect shows through.
    bool Begin(QPainter *target, const QRect &rect, int angleDegrees, bool copyBackground);
    void End(); // copies the surface back once

    bool isActive() const { return m_target != nullptr && !m_drawing.isEmpty(); }
    bool isFlushed() const { return m_flushed; }
    int quadrant() const { return m_quadrant; }
    QRect drawingRect() const { return m_drawing; } // the caller's rect in turned coordinates
    QRect surfaceRect() const { return m_surface; }
    QPainter *painter() { return isActive() ? &m_painter : nullptr; }

    // Text output on the surface, in turned coordinates.
    void TextOut(int x, int y, const QString &text);
    void DrawText(const QRect &rect, const QString &text, int flags);
    bool PtVisible(const QPoint &point) const;
    bool RectVisible(const QRect &rect) const;

    static int quadrantOf(int angleDegrees);
    static QPoint turn(const QPoint &point, int quadrant);
    static QRect turn(const QRect &rect, int quadrant);

private:
    QTransform backTransform() const;

    QPainter *m_target = nullptr;
    int m_quadrant = 0;
    QRect m_logical;
    QRect m_visible;
    QRect m_drawing;
    QRect m_surface;
    QImage m_image;
    QPainter m_painter;
    bool m_flushed = true;
};
