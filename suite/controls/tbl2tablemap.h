#pragma once

#include <QList>
#include <QRect>
#include <QString>

// The grid's cells as assistive technology reads a table: the cells that can be seen, in rows
// and columns, with the captions that head them. A layout places cells freely; the rows are the
// distinct top edges of the body cells and the columns their distinct left edges, so a cell
// spans the rows and columns its rectangle covers.
namespace Tbl2 {

struct Layout;

struct TableCell
{
    int cell = -1;         // index into the layout's cells
    bool header = false;   // a caption of the header row: a column header
    bool rowTitle = false; // a caption in the title colours: heads the cells right of it
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1; // body cells only
    QList<int> rowHeaders;                                // positions in TableMap::cells
    QList<int> columnHeaders;                             // positions in TableMap::cells
    QList<int> captions; // captions that hand their click to this cell (年, 月, 日)
};

struct TableMap
{
    QList<TableCell> cells; // body cells first (layout order), then the header row's
    int rows = 0;
    int columns = 0;

    int positionOfCell(int cell) const; // -1 for a cell not shown
    int at(int row, int column) const;  // position of the body cell covering it, or -1
};

// rects: each layout cell's rectangle in the grid (empty: not shown).
TableMap buildTableMap(const Layout &layout, const QList<QRect> &rects);

// A caption as it is spoken: without the spaces that spread it over its cell ("名  称").
QString spokenCaption(const QString &caption);

} // namespace Tbl2
