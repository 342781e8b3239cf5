#include "suite/controls/tbl2tablemap.h"

#include "suite/controls/tbl2flags.h"
#include "suite/controls/tbl2layout.h"

#include <algorithm>

namespace Tbl2 {

namespace {

bool isCaption(const Cell &c)
{
    return (c.style & CS_FIXTEXT) != 0;
}

// Titles are drawn in the header colours; the 年, 月, 日 of a date are captions in the cells'.
bool isTitle(const Cell &c)
{
    return isCaption(c) && c.backColor == u"COLOR_BACK_HEADER" && !c.fixText.trimmed().isEmpty();
}

// Index of the first edge at or after value.
int edgeIndex(const QList<int> &edges, int value)
{
    return int(std::lower_bound(edges.begin(), edges.end(), value) - edges.begin());
}

QList<int> sortedUnique(QList<int> values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The nearest title on the cell's first line whose right edge is at or left of the cell.
int rowTitleFor(const TableMap &map, const QList<QRect> &rects, const QRect &r)
{
    int best = -1;
    int bestRight = -1;
    for (int p = 0; p < map.cells.size(); ++p) {
        const TableCell &t = map.cells.at(p);
        if (!t.rowTitle)
            continue;
        const QRect tr = rects.at(t.cell);
        const bool sameLine = tr.top() <= r.top() && tr.top() + tr.height() > r.top();
        if (sameLine && tr.left() + tr.width() <= r.left() + 1
            && tr.left() + tr.width() > bestRight) {
            best = p;
            bestRight = tr.left() + tr.width();
        }
    }
    return best;
}

} // namespace

int TableMap::positionOfCell(int cell) const
{
    for (int p = 0; p < cells.size(); ++p) {
        if (cells.at(p).cell == cell)
            return p;
    }
    return -1;
}

int TableMap::at(int row, int column) const
{
    for (int p = 0; p < cells.size(); ++p) {
        const TableCell &c = cells.at(p);
        if (!c.header && row >= c.row && row < c.row + c.rowSpan && column >= c.column
            && column < c.column + c.columnSpan)
            return p;
    }
    return -1;
}

QString spokenCaption(const QString &caption)
{
    QString text = caption.simplified();
    // Spaces only spread a Japanese caption over its cell; between Latin words they stay.
    for (int i = text.size() - 2; i > 0; --i) {
        if (text.at(i) == u' '
            && (text.at(i - 1).unicode() > 0x2E7F || text.at(i + 1).unicode() > 0x2E7F))
            text.remove(i, 1);
    }
    return text;
}

namespace {

// The distinct top and left edges of the body cells shown: the table's rows and columns.
struct Edges
{
    QList<int> tops;
    QList<int> lefts;
};

Edges bodyEdges(const Layout &layout, const QList<QRect> &rects)
{
    Edges edges;
    for (int i = 0; i < layout.cells.size(); ++i) {
        const Cell &c = layout.cells.at(i);
        if (c.header || rects.value(i).isEmpty())
            continue;
        edges.tops << rects.at(i).top();
        edges.lefts << rects.at(i).left();
    }
    edges.tops = sortedUnique(edges.tops);
    edges.lefts = sortedUnique(edges.lefts);
    return edges;
}

TableCell tableCell(const Cell &c, int index, const QRect &r, const Edges &edges)
{
    TableCell t;
    t.cell = index;
    t.header = c.header;
    t.rowTitle = !c.header && isTitle(c);
    if (!c.header) {
        t.row = edgeIndex(edges.tops, r.top());
        t.column = edgeIndex(edges.lefts, r.left());
        t.rowSpan = qMax(1, edgeIndex(edges.tops, r.top() + r.height()) - t.row);
        t.columnSpan = qMax(1, edgeIndex(edges.lefts, r.left() + r.width()) - t.column);
    }
    return t;
}

// The cells shown: the body cells first, then the header row's.
void placeCells(const Layout &layout, const QList<QRect> &rects, const Edges &edges, TableMap *map)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < layout.cells.size(); ++i) {
            const Cell &c = layout.cells.at(i);
            const QRect r = rects.value(i);
            if (c.header != (pass == 1) || r.isEmpty())
                continue;
            if (c.header && c.fixText.trimmed().isEmpty())
                continue; // an empty corner caption heads nothing
            map->cells << tableCell(c, i, r, edges);
        }
    }
}

// A body cell's row title, the header captions over its centre and the captions that hand
// their click to it.
void linkHeaders(const Layout &layout, const QList<QRect> &rects, const TableMap &map, TableCell *t)
{
    const QRect r = rects.at(t->cell);
    const int title = rowTitleFor(map, rects, r);
    if (title >= 0)
        t->rowHeaders << title;
    const int centre = r.left() + r.width() / 2;
    for (int p = 0; p < map.cells.size(); ++p) {
        const TableCell &h = map.cells.at(p);
        const QRect hr = rects.at(h.cell);
        if (h.header && hr.left() <= centre && hr.left() + hr.width() > centre)
            t->columnHeaders << p;
    }
    const QString &id = layout.cells.at(t->cell).id;
    for (int p = 0; p < map.cells.size(); ++p) {
        const Cell &c = layout.cells.at(map.cells.at(p).cell);
        if (!map.cells.at(p).rowTitle && isCaption(c) && c.partner == id
            && !c.fixText.trimmed().isEmpty())
            t->captions << p;
    }
}

} // namespace

TableMap buildTableMap(const Layout &layout, const QList<QRect> &rects)
{
    TableMap map;
    const Edges edges = bodyEdges(layout, rects);
    map.rows = int(edges.tops.size());
    map.columns = int(edges.lefts.size());
    placeCells(layout, rects, edges, &map);
    for (TableCell &t : map.cells) {
        if (!t.header && !t.rowTitle)
            linkHeaders(layout, rects, map, &t);
    }
    return map;
}

} // namespace Tbl2
