/*
 * Turns a table document into measured pages and paints them one at a time. The constructor fixes
 * the fonts, column positions and the header, table and footer bounds for one device; paginate()
 * then assigns rows and closing lines to pages, and paintPage() draws one of them. Rows are
 * measured again while painting, so both passes must use the same height and the same room, or
 * rows would run into the footer. A page's section number also tells its kind: 0 and up is a
 * section, -1 the closing list, -2 the notice for a document without sections.
 */
#include "lists/output/tablelayout.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace TablePages {

namespace {

// The margin is in millimetres and the font sizes are in points, so the printed size stays the
// same whatever the device's resolution.
constexpr double MarginMm = 12;
constexpr double BodyPt = 7.5;
constexpr double HeadPt = 8;
constexpr double TitlePt = 16;

QFont font(double points, bool bold)
{
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

} // namespace

// Everything is measured against this device, so the layout fits only a device of the same size
// and resolution.
Layout::Layout(QPagedPaintDevice &device, const TableDocument &doc)
    : m_doc(doc)
    , m_scale(device.logicalDpiY() / 72.0)
    , m_body(font(BodyPt, false))
    , m_head(font(HeadPt, true))
    , m_title(font(TitlePt, true))
    , m_bodyMetrics(m_body, &device)
    , m_headMetrics(m_head, &device)
    , m_titleMetrics(m_title, &device)
{
    const QRectF paper(0, 0, device.width(), device.height());
    // 25.4 mm make an inch: at 300 dpi the 12 mm margin is about 142 device units.
    const double margin = MarginMm / 25.4 * device.logicalDpiX();
    m_area = paper.adjusted(margin, margin, -margin, -margin);
    double total = 0;
    for (const TableDocument::Column &c : doc.columns)
        total += c.width;
    double x = m_area.left();
    for (const TableDocument::Column &c : doc.columns) {
        // Each column gets its share of the sum: widths 1 and 3 on an area of 800 become 200 and
        // 600. The fallback to 1 avoids a division by zero when the widths add up to nothing.
        const double w = m_area.width() * c.width / (total > 0 ? total : 1);
        m_columns.append({x, w});
        x += w;
    }
    m_line = m_bodyMetrics.lineSpacing();
    // The 2.2 lines below the title hold what paintHeader() draws there: a gap of 0.4, the text
    // line, and the rule just under it, with the rest as space before the table. Changing one of
    // these means checking the other.
    m_headerBottom = m_area.top() + m_titleMetrics.height() + 2.2 * m_headMetrics.lineSpacing();
    m_footerTop = m_area.bottom() - m_bodyMetrics.lineSpacing() * 1.4;
    // Column titles take up to two lines.
    m_tableHead = 2 * m_headMetrics.lineSpacing() + 2 * pt(PaddingPt);
}

// The tallest wrapped cell decides, with one text line as the minimum, so a row of empty cells
// keeps its height. The huge box height lets the text wrap as far as it needs, and cells beyond
// the columns are not measured, as they are not painted either.
double Layout::rowHeight(const QStringList &row) const
{
    double height = m_line;
    for (int i = 0; i < m_columns.size() && i < row.size(); ++i) {
        const QRectF r = m_bodyMetrics.boundingRect(QRectF(0, 0, cellWidth(i), 1e9),
                                                    Qt::TextWordWrap,
                                                    row.at(i));
        height = qMax(height, r.height());
    }
    return height + 2 * pt(PaddingPt);
}

QList<Page> Layout::paginate() const
{
    QList<Page> pages;
    const double room = m_footerTop - m_headerBottom - m_tableHead;
    for (int s = 0; s < m_doc.sections.size(); ++s) {
        const QList<QStringList> &rows = m_doc.sections.at(s).rows;
        Page page{s, 0, 0};
        double used = 0;
        for (int r = 0; r < rows.size(); ++r) {
            // A row taller than a whole page is limited to the room and so fills a page alone; it
            // is not continued on the next one.
            const double h = qMin(rowHeight(rows.at(r)), room);
            // With room for 100 and rows of 40, 40 and 30, the third would reach 110, so the first
            // page keeps two rows and the next starts at row 2.
            if (page.count > 0 && used + h > room) {
                pages.append(page);
                page = Page{s, r, 0};
                used = 0;
            }
            used += h;
            ++page.count;
        }
        // Appends the last page of the section, and also a page with no rows for an empty section,
        // which then shows its heading and column titles. Each section thus starts on a new page.
        pages.append(page);
    }
    if (m_doc.sections.isEmpty())
        pages.append(Page{-2, 0, 0});
    if (!m_doc.closingLines.isEmpty()) {
        // Two lines fewer than fit are used, but at least one, since a step of zero would never
        // end the loop below. With 40 per page, 45 closing lines give pages of 40 and 5.
        const int perPage = qMax(1, int((m_footerTop - m_headerBottom) / m_line) - 2);
        for (int first = 0; first < m_doc.closingLines.size(); first += perPage)
            pages.append(
                Page{-1, first, int(qMin<qsizetype>(perPage, m_doc.closingLines.size() - first))});
    }
    return pages;
}

void Layout::paintPage(QPainter &p, const Page &page, int number, int total) const
{
    paintHeader(p, page);
    if (page.section >= 0)
        paintRows(p, m_doc.sections.at(page.section).rows, page);
    else if (page.section == -1)
        paintClosing(p, page);
    else
        paintEmpty(p);
    // Font and pen are set again because the painting of the body leaves its own behind.
    p.setFont(m_body);
    p.setPen(Qt::black);
    const QRectF footer(m_area.left(), m_footerTop, m_area.width(), m_area.bottom() - m_footerTop);
    p.drawText(footer,
               Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("%1 / %2").arg(number).arg(total));
    p.drawText(footer, Qt::AlignRight | Qt::AlignBottom, m_doc.printedLine);
}

void Layout::paintHeader(QPainter &p, const Page &page) const
{
    p.setPen(Qt::black);
    p.setFont(m_title);
    const QRectF titleBox(m_area.left(), m_area.top(), m_area.width(), m_titleMetrics.height());
    // Letter-spaced like a printed form's title.
    QString spaced;
    // The space goes before each character except the first, so the title gets none at its ends
    // and stays centred.
    for (QChar c : m_doc.title)
        spaced += spaced.isEmpty() ? QString(c) : QStringLiteral("\u2002") + c;
    p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignVCenter, spaced);
    p.setFont(m_head);
    const double y = titleBox.bottom() + 0.4 * m_headMetrics.lineSpacing();
    // Company, heading and date share this one line at left, centre and right, so a long text can
    // run into its neighbour.
    const QRectF line(m_area.left(), y, m_area.width(), m_headMetrics.lineSpacing());
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m_doc.company);
    p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, m_doc.dateLine);
    // Stays empty on the page of a document without sections.
    QString heading;
    if (page.section >= 0)
        heading = m_doc.sections.at(page.section).heading;
    else if (page.section == -1)
        heading = m_doc.closingTitle;
    p.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, heading);
    p.setPen(QPen(Qt::black, pt(0.8)));
    p.drawLine(QPointF(m_area.left(), line.bottom() + pt(2)),
               QPointF(m_area.right(), line.bottom() + pt(2)));
}

void Layout::paintTableHead(QPainter &p) const
{
    const QRectF head(m_area.left(), m_headerBottom, m_area.width(), m_tableHead);
    // Filled first, so that the borders and titles drawn afterwards lie on top of the grey.
    p.fillRect(head, QColor(0xE8, 0xE8, 0xE8));
    p.setFont(m_head);
    p.setPen(QPen(Qt::black, pt(0.5)));
    for (int i = 0; i < m_columns.size(); ++i) {
        const QRectF cell(m_columns.at(i).first,
                          m_headerBottom,
                          m_columns.at(i).second,
                          m_tableHead);
        p.drawRect(cell);
        p.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, m_doc.columns.at(i).title);
    }
}

void Layout::paintRows(QPainter &p, const QList<QStringList> &rows, const Page &page) const
{
    // Also sets the thin pen that the cell borders below are drawn with.
    paintTableHead(p);
    double y = m_headerBottom + m_tableHead;
    const double room = m_footerTop - y;
    p.setFont(m_body);
    for (int r = page.first; r < page.first + page.count; ++r) {
        const QStringList &row = rows.at(r);
        // The same limit as in paginate(), where the room is worked out from the same bounds.
        const double h = qMin(rowHeight(row), room);
        for (int i = 0; i < m_columns.size(); ++i) {
            const QRectF cell(m_columns.at(i).first, y, m_columns.at(i).second, h);
            p.drawRect(cell);
            const QRectF text = cell.adjusted(pt(PaddingPt),
                                              pt(PaddingPt),
                                              -pt(PaddingPt),
                                              -pt(PaddingPt));
            const int align = (m_doc.columns.at(i).centred ? Qt::AlignHCenter : Qt::AlignLeft)
                              | Qt::AlignTop | Qt::TextWordWrap;
            // value() gives an empty text for a row with fewer cells than columns, so the
            // remaining boxes are still drawn.
            p.drawText(text, align, row.value(i));
        }
        y += h;
    }
}

// Each closing line gets a box one body line high and is not wrapped, which is what lets
// paginate() count lines without measuring them.
void Layout::paintClosing(QPainter &p, const Page &page) const
{
    p.setFont(m_body);
    double y = m_headerBottom;
    for (int i = page.first; i < page.first + page.count; ++i) {
        p.drawText(QRectF(m_area.left(), y, m_area.width(), m_line),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   m_doc.closingLines.at(i));
        y += m_line;
    }
}

void Layout::paintEmpty(QPainter &p) const
{
    p.setFont(m_body);
    // The notice is centred in a band three lines high right under the page header, without column
    // titles.
    p.drawText(QRectF(m_area.left(), m_headerBottom, m_area.width(), 3 * m_line),
               Qt::AlignHCenter | Qt::AlignVCenter,
               m_doc.emptyText);
}

} // namespace TablePages
