#pragma once

#include "lists/output/tabledocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPair>
#include <QRectF>

class QPainter;

namespace TablePages {

// One page: a section and the range of its rows (or of the closing lines).
struct Page
{
    int section = -1; // -1: the closing lines
    int first = 0;
    int count = 0;
};

// The document measured for one device: the printable area, the columns' widths, the rows'
// heights; it splits the document into pages and paints each.
class Layout
{
public:
    Layout(QPagedPaintDevice &device, const TableDocument &doc);

    QList<Page> paginate() const;
    void paintPage(QPainter &p, const Page &page, int number, int total) const;

private:
    double pt(double points) const { return points * m_scale; }
    double rowHeight(const QStringList &row) const;
    double cellWidth(int column) const { return m_columns.at(column).second - 2 * pt(PaddingPt); }

    void paintHeader(QPainter &p, const Page &page) const;
    void paintTableHead(QPainter &p) const;
    void paintRows(QPainter &p, const QList<QStringList> &rows, const Page &page) const;
    void paintClosing(QPainter &p, const Page &page) const;
    void paintEmpty(QPainter &p) const;

    static constexpr double PaddingPt = 2.5;

    const TableDocument &m_doc;
    double m_scale;
    QFont m_body;
    QFont m_head;
    QFont m_title;
    QFontMetricsF m_bodyMetrics;
    QFontMetricsF m_headMetrics;
    QFontMetricsF m_titleMetrics;
    QRectF m_area;
    QList<QPair<double, double>> m_columns; // left, width
    double m_line = 0;
    double m_headerBottom = 0;
    double m_footerTop = 0;
    double m_tableHead = 0;
};

} // namespace TablePages
