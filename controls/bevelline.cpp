/*
 * Draws a two-pixel bevelled line and lets a caption interrupt it. The setters store state and
 * schedule a repaint; paintEvent then has paintTo draw into an image and copies that to the
 * widget. Positions come from layout, which touches no widget state and gets text sizes through a
 * callback. Level captions are drawn directly, while turned ones go through a C90DC surface whose
 * drawing rectangle has width and height swapped.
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
    m_alignStyle = style & 0x1F;
    update();
}

CBevelLine::Geometry CBevelLine::layout(const QRect &client,
                                        const QString &caption,
                                        int alignStyle,
                                        const std::function<QSize(const QString &)> &measure)
{
    Geometry g;
    const int left = client.left();
    const int top = client.top();
    // A square client counts as vertical, because the width must be strictly greater.
    g.horizontal = client.width() > client.height();
    if (g.horizontal) {
        // For a client 300 wide and 20 high at the origin, y is 10 and the line covers rows 10 and
        // 11.
        const int y = top + client.height() / 2;
        g.line = QRect(QPoint(left, y), QSize(client.width(), 2));
    } else {
        const int x = left + client.width() / 2;
        g.line = QRect(QPoint(x, top), QSize(2, client.height()));
    }
    if (caption.isEmpty())
        return g;

    QString text = caption;
    // The marker is stripped before measuring, so it takes up no room. On a horizontal line it is
    // removed too but changes nothing else.
    if (text.startsWith(u'~')) {
        text.remove(0, 1);
        g.angle = g.horizontal ? 0 : 270;
    } else {
        g.angle = g.horizontal ? 0 : 90;
    }
    const int align = alignStyle & 0x1F;
    const QString pad = QStringLiteral("  ");
    // The spaces go on the sides where the line continues, so that it stops short of the text.
    if (align == 1)
        text = pad + text + pad;
    else if (align == 2)
        text = pad + text;
    else
        text = text + pad;
    g.caption = text;

    const QSize size = measure(text);
    const int sw = size.width();
    const int sh = size.height();
    const int lLeft = g.line.left();
    const int lTop = g.line.top();
    // Right and bottom are exclusive edges here, unlike QRect::right() and bottom(), so
    // subtracting sw needs no correction by one.
    const int lRight = g.line.left() + g.line.width();
    const int lBottom = g.line.top() + g.line.height();
    QRect r;
    if (g.angle == 0) {
        const int y = lTop - sh / 2 - 2;
        int x = lLeft;
        if (align == 2)
            x = lRight - sw;
        else if (align == 1)
            x = lLeft + (lRight - lLeft - sw) / 2;
        r = QRect(x, y, sw, sh);
    } else if (g.angle == 90) {
        // The text runs along y, so sw becomes the height of the rectangle. With the line at x 12
        // and a text of 60 by 16, x is 12 - 8 - 1 = 3; centred on a 120-pixel line, y is 30.
        const int x = lLeft - sh / 2 - 1;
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
    g.captionRect = r;
    return g;
}

void CBevelLine::paintTo(QPainter &p)
{
    const QPalette pal = palette();
    const QColor face = pal.color(QPalette::Button);
    const QColor shadow = pal.color(QPalette::Dark);
    const QColor highlight = pal.color(QPalette::Light);
    p.fillRect(rect(), face);
    p.setFont(font());

    const QColor first = m_etched ? shadow : highlight;
    const QColor second = m_etched ? highlight : shadow;
    const QFontMetrics fm = fontMetrics();
    const Geometry g = layout(rect(), m_caption, m_alignStyle, [&fm](const QString &t) {
        return QSize(fm.horizontalAdvance(t), fm.height());
    });

    // a three-dimensional rectangle: first colour top and left, second bottom and right
    const QRect l = g.line;
    // The first colour stops one pixel short and the second is drawn last at full length, so the
    // second owns the top right and bottom left corners.
    p.fillRect(QRect(l.left(), l.top(), l.width() - 1, 1), first);
    p.fillRect(QRect(l.left(), l.top(), 1, l.height() - 1), first);
    p.fillRect(QRect(l.left() + l.width() - 1, l.top(), 1, l.height()), second);
    p.fillRect(QRect(l.left(), l.top() + l.height() - 1, l.width(), 1), second);

    if (g.captionRect.isEmpty())
        return;
    p.save();
    p.setClipRect(g.captionRect);
    // Filling with the face colour erases the line under the caption and leaves the gap.
    p.fillRect(g.captionRect, face);
    auto drawCaption = [&](QPainter &painter, const QRect &r) {
        const QString shown = painter.fontMetrics().elidedText(g.caption, Qt::ElideRight, r.width());
        const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
        painter.setBackgroundMode(Qt::TransparentMode);
        if (isEnabled()) {
            painter.setPen(pal.color(QPalette::ButtonText));
            painter.drawText(r, flags, shown);
        } else {
            // Disabled text looks engraved: a light copy one pixel down and right, then the dark
            // text over it.
            painter.setPen(highlight);
            painter.drawText(r.translated(1, 1), flags, shown);
            painter.setPen(shadow);
            painter.drawText(r, flags, shown);
        }
    };
    if (g.angle == 0) {
        drawCaption(p, g.captionRect);
    } else {
        C90DC dc;
        if (dc.Begin(&p, g.captionRect, g.angle, true)) {
            drawCaption(*dc.painter(), dc.drawingRect());
            dc.End();
        }
    }
    p.restore();
}

void CBevelLine::paintEvent(QPaintEvent *)
{
    // Paint off-screen so that the turned caption can copy what lies under it.
    QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatioF());
    {
        // The block ends the buffer painter before the image is drawn to the widget.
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
