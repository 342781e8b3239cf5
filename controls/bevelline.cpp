/*
 * Draws a thin etched line, horizontal or vertical, with an optional caption that interrupts it.
 * The setters only store their value and request a repaint; no geometry is kept. On each paint,
 * paintEvent renders through paintTo into an image, and paintTo asks layout for the positions,
 * handing it the widget's font metrics as a callback. Since layout is static and depends on its
 * arguments alone, it can be checked without a widget. Vertical captions take a detour through
 * C90DC, while horizontal ones are drawn directly.
 */
#include "controls/bevelline.h"

#include "controls/c90dc.h"

#include <QEvent>
#include <QPainter>

CBevelLine::CBevelLine(QWidget *parent)
    : QWidget(parent)
{}

void CBevelLine::SetText(const QString &caption)
{
    m_caption = caption;
    update();
}

void CBevelLine::SetAlignStyle(int style)
{
    // Bits above the low five are dropped, so 0x22 is stored as 2 (right).
    m_alignStyle = style & 0x1F;
    update();
}

namespace {

// The 2-pixel line through the middle of the client rectangle.
QRect lineRect(const QRect &client, bool horizontal)
{
    const int left = client.left();
    const int top = client.top();
    if (horizontal) {
        // For a client 20 pixels high with top 0, the line takes rows 10 and 11.
        const int y = top + client.height() / 2;
        return QRect(QPoint(left, y), QSize(client.width(), 2));
    }
    const int x = left + client.width() / 2;
    return QRect(QPoint(x, top), QSize(2, client.height()));
}

// The caption with the spaces that keep it off the line's ends, without its "~"; the angle it
// is drawn at.
QString paddedCaption(const QString &caption, int align, bool horizontal, int *angle)
{
    QString text = caption;
    if (text.startsWith(u'~')) {
        // The mark is removed from a horizontal caption too, where it has no effect on the angle.
        // Only the first "~" goes, so "~~A" shows "~A".
        text.remove(0, 1);
        *angle = horizontal ? 0 : 270;
    } else {
        *angle = horizontal ? 0 : 90;
    }
    // The spaces go on the side where the line continues: both sides when centred, in front when
    // right-aligned, otherwise behind. They are measured with the text, so the gap in the line
    // becomes wider than the letters.
    const QString pad = QStringLiteral("  ");
    if (align == 1)
        return pad + text + pad;
    if (align == 2)
        return pad + text;
    return text + pad;
}

// Where a caption of the measured size goes over the line.
QRect captionRectOf(const QRect &line, int angle, int align, const QSize &size)
{
    const int sw = size.width();
    const int sh = size.height();
    const int lLeft = line.left();
    const int lTop = line.top();
    // Right and bottom here are one past the last pixel, unlike QRect::right() and bottom(), so
    // subtracting the caption's width needs no correction.
    const int lRight = line.left() + line.width();
    const int lBottom = line.top() + line.height();
    QRect r;
    if (angle == 0) {
        const int y = lTop - sh / 2 - 2;
        int x = lLeft;
        if (align == 2)
            x = lRight - sw;
        else if (align == 1)
            x = lLeft + (lRight - lLeft - sw) / 2;
        r = QRect(x, y, sw, sh);
    } else if (angle == 90) {
        const int x = lLeft - sh / 2 - 1;
        // Text at 90 degrees reads upwards, so its start, and with it left alignment, is at the
        // bottom end. At 270 degrees the two ends change places. The measured width runs along y
        // in both cases, hence the swapped sh and sw.
        int y = lBottom - sw;
        if (align == 1)
            y = lTop + (lBottom - lTop - sw) / 2;
        else if (align == 2)
            y = lTop;
        r = QRect(x, y, sh, sw);
    } else {
        const int x = lLeft - sh / 2 + 1;
        int y = lTop;
        if (align == 1)
            y = lTop + (lBottom - lTop - sw) / 2;
        else if (align == 2)
            y = lBottom - sw;
        r = QRect(x, y, sh, sw);
    }
    r.setBottom(r.bottom() + 1);
    if (align == 2)
        r.setLeft(r.left() - 1);
    return r;
}

} // namespace

CBevelLine::Geometry CBevelLine::layout(const QRect &client,
                                        const QString &caption,
                                        int alignStyle,
                                        const std::function<QSize(const QString &)> &measure)
{
    Geometry g;
    g.horizontal = client.width() > client.height();
    g.line = lineRect(client, g.horizontal);
    // The caption rectangle stays empty, which paintTo takes as "line only". A lone "~" does not
    // stop here: it becomes two spaces and still blanks a small gap.
    if (caption.isEmpty())
        return g;
    const int align = alignStyle & 0x1F;
    g.caption = paddedCaption(caption, align, g.horizontal, &g.angle);
    g.captionRect = captionRectOf(g.line, g.angle, align, measure(g.caption));
    return g;
}

void CBevelLine::paintTo(QPainter &p)
{
    const QColor face = palette().color(QPalette::Button);
    // The whole area must be filled first, because the image from paintEvent starts with undefined
    // pixels.
    p.fillRect(rect(), face);
    p.setFont(font());
    const QFontMetrics fm = fontMetrics();
    const Geometry g = layout(rect(), m_caption, m_alignStyle, [&fm](const QString &t) {
        return QSize(fm.horizontalAdvance(t), fm.height());
    });
    drawLine(p, g.line);
    if (g.captionRect.isEmpty())
        return;
    p.save();
    p.setClipRect(g.captionRect);
    // This erases the stretch of line under the caption, so the line has to be drawn before it.
    p.fillRect(g.captionRect, face);
    if (g.angle == 0) {
        drawCaption(p, g.captionRect, g.caption);
    } else {
        C90DC dc;
        // If the surface cannot be started, the caption is left out and the gap remains.
        if (dc.Begin(&p, g.captionRect, g.angle, true)) {
            drawCaption(*dc.painter(), dc.drawingRect(), g.caption);
            dc.End();
        }
    }
    p.restore();
}

// A three-dimensional rectangle: the first colour top and left, the second bottom and right.
void CBevelLine::drawLine(QPainter &p, const QRect &l) const
{
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const QColor first = m_etched ? shadow : highlight;
    const QColor second = m_etched ? highlight : shadow;
    // The second colour owns the top right and bottom left corners: on a 300 x 2 line the first
    // covers columns 0 to 298 of the top row, the second column 299 and the whole bottom row.
    p.fillRect(QRect(l.left(), l.top(), l.width() - 1, 1), first);
    p.fillRect(QRect(l.left(), l.top(), 1, l.height() - 1), first);
    p.fillRect(QRect(l.left() + l.width() - 1, l.top(), 1, l.height()), second);
    p.fillRect(QRect(l.left(), l.top() + l.height() - 1, l.width(), 1), second);
}

// Disabled, the caption is drawn embossed: light under, shadow over.
void CBevelLine::drawCaption(QPainter &painter, const QRect &r, const QString &caption) const
{
    const QPalette pal = palette();
    const QString shown = painter.fontMetrics().elidedText(caption, Qt::ElideRight, r.width());
    const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
    painter.setBackgroundMode(Qt::TransparentMode);
    if (isEnabled()) {
        painter.setPen(pal.color(QPalette::ButtonText));
        painter.drawText(r, flags, shown);
    } else {
        painter.setPen(pal.color(QPalette::Light));
        painter.drawText(r.translated(1, 1), flags, shown);
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawText(r, flags, shown);
    }
}

void CBevelLine::paintEvent(QPaintEvent *)
{
    // Paint off-screen so that the turned caption can copy what lies under it.
    QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    // The image has device pixels, but painting stays in widget coordinates: at ratio 2 a 300 x 20
    // control gets a 600 x 40 image.
    image.setDevicePixelRatio(devicePixelRatioF());
    {
        // The inner scope ends this painter before the finished image is drawn on the widget.
        QPainter buffer(&image);
        paintTo(buffer);
    }
    QPainter p(this);
    p.drawImage(0, 0, image);
}

void CBevelLine::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update(); // the whole control, erased and repainted
    QWidget::changeEvent(event);
}
