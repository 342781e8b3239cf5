#include "suite/controls/qmxtbl2.h"

#include "suite/controls/qmxtbl2rules.h"
#include "suite/controls/tbl2colors.h"
#include "suite/controls/tbl2flags.h"

#include <QPainter>

using namespace Tbl2;

// The grid's cells drawn: background, text, frame, reference button and focus.

QColor CQmxTbl2::colorByName(const QString &name, const QColor &fallback) const
{
    return systemColor(name, palette(), fallback);
}

namespace {

// The sides of r named in sides (EdgeSide bits), in the painter's pen.
void drawEdges(QPainter &p, const QRect &r, int sides)
{
    if (sides & EdgeTop)
        p.drawLine(r.left(), r.top(), r.right(), r.top());
    if (sides & EdgeLeft)
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    if (sides & EdgeBottom)
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    if (sides & EdgeRight)
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

// Frame: sunken for input cells (CS_3DCTRL), raised for captions, one edge at a time so that
// BS_NON joins neighbouring cells into one field.
void drawFrame(QPainter &p, const Cell &c, const QRect &r, const FrameColors &colors)
{
    // Input cells and the captions joined into their fields look sunken; header captions raised.
    const bool sunken = (c.style & CS_3DCTRL) || c.backColor != u"COLOR_BACK_HEADER";
    const bool frame3d = c.style & CS_3DFRAME;
    const QColor topLeft = frame3d ? (sunken ? colors.shadow : colors.light) : colors.line;
    const QColor bottomRight = frame3d ? (sunken ? colors.light : colors.shadow) : colors.line;
    const int edges = drawnEdges(c);
    if (frame3d && sunken) {
        // an outer hairline keeps neighbouring input cells apart
        p.setPen(colors.line);
        drawEdges(p, r, edges);
        p.setPen(topLeft);
        drawEdges(p, r.adjusted(1, 1, -1, -1), edges & (EdgeTop | EdgeLeft));
        return;
    }
    p.setPen(topLeft);
    drawEdges(p, r, edges & (EdgeTop | EdgeLeft));
    p.setPen(bottomRight);
    drawEdges(p, r, edges & (EdgeBottom | EdgeRight));
    if (frame3d) {
        p.setPen(colors.line);
        drawEdges(p, r, edges & (EdgeBottom | EdgeRight));
    }
}

void drawComboArrow(QPainter &p, const QRect &r, const QColor &color)
{
    const int s = qMax(3, r.height() / 6);
    const QPoint centre(r.right() - r.height() / 2, r.center().y() + 1);
    const QPolygon tri(
        {centre + QPoint(-s, -s / 2), centre + QPoint(s, -s / 2), centre + QPoint(0, s / 2 + 1)});
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(tri);
    p.setBrush(Qt::NoBrush);
}

void drawRefButton(QPainter &p, const QRect &button, const QColor &text, const FrameColors &colors)
{
    p.fillRect(button, colors.face);
    p.setPen(colors.light);
    p.drawLine(button.topLeft(), button.topRight());
    p.drawLine(button.topLeft(), button.bottomLeft());
    p.setPen(colors.shadow);
    p.drawLine(button.bottomLeft(), button.bottomRight());
    p.drawLine(button.topRight(), button.bottomRight());
    p.setPen(text);
    p.drawText(button, Qt::AlignCenter, QStringLiteral("…"));
}

} // namespace

void CQmxTbl2::drawCell(QPainter &p, int index)
{
    const Cell &c = m_layout.cells.at(index);
    const QRect r = rectOf(index);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const QColor back = colorByName(c.backColor, palette().color(QPalette::Base));
    QColor text = colorByName(c.textColor, palette().color(QPalette::Text));
    if (!isEnabled())
        text = palette().color(QPalette::Disabled, QPalette::Text);
    p.fillRect(r, back);
    const QRect button = refButtonRect(index);
    if (!(m_editorOpen && index == m_current))
        drawCellText(p, index, r, button, text);
    const FrameColors colors = frameColors(palette());
    drawFrame(p, c, r, colors);
    if (!button.isEmpty())
        drawRefButton(p,
                      button,
                      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                      QPalette::ButtonText),
                      colors);
    if (index == m_current && !m_editorOpen && hasFocus()) {
        p.setPen(QPen(colors.focus, 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

// The text: one line, in the first grid line unless vertically centred, left of the
// reference button or the combo's arrow.
void CQmxTbl2::drawCellText(
    QPainter &p, int index, const QRect &r, const QRect &button, const QColor &text)
{
    const Cell &c = m_layout.cells.at(index);
    QRect textRect = r.adjusted(3, 0, -3, 0);
    if (!(c.style & CS_VCENTER) && r.height() > unitLine() && !(c.style & CS_FIXTEXT))
        textRect.setHeight(unitLine());
    if (!button.isEmpty())
        textRect.setRight(button.left() - 2);
    const bool comboArrow = c.type == CellType::Combo && isEditable(index);
    if (comboArrow)
        textRect.setRight(r.right() - r.height());
    p.setPen(text);
    // captions are cut with an ellipsis, values only clipped (codes must stay readable)
    const QString value = displayText(index);
    const QString shown = (c.style & CS_FIXTEXT)
                              ? fontMetrics().elidedText(value, Qt::ElideRight, textRect.width())
                              : value;
    p.save();
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    p.drawText(textRect, int(cellAlignment(c.style)) | Qt::TextSingleLine, shown);
    p.restore();
    if (comboArrow)
        drawComboArrow(p, r, text);
}

void CQmxTbl2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    for (int i = 0; i < m_layout.cells.size(); ++i)
        drawCell(p, i);
    if (!(m_layout.tableStyle & TS_NOROWFRAME) && !m_layout.cells.isEmpty()) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(QRect(QPoint(0, headerHeight()), sizeHint() - QSize(2, 2 + headerHeight())));
    }
}
