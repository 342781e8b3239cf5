/*
 * Presents a CQmxTbl2 grid to Qt's accessibility layer as a table. Queries reach the cells through
 * map(), which drops the registered cells and builds the map anew when the grid's layout
 * generation has changed. Cell interfaces are made on first request and kept by id under their map
 * position, which is also their child index. The static notifications build a map of their own and
 * name a cell by that same position. The factory for these objects stays installed while the grid
 * count is above zero.
 */
#include "suite/controls/tbl2accessible.h"

#include "suite/controls/qmxtbl2.h"
#include "suite/controls/tbl2accessiblecell.h"

#include <QApplication>

using namespace Tbl2;

namespace {

int &liveGrids()
{
    static int count = 0;
    return count;
}

// Qt asks the factories for each class name up the object's inheritance chain, so a subclass of
// CQmxTbl2 is served too; null lets Qt go on searching.
QAccessibleInterface *gridFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("CQmxTbl2") && object && object->isWidgetType())
        return new Tbl2Accessible(static_cast<CQmxTbl2 *>(object));
    return nullptr;
}

QList<QRect> cellRects(const CQmxTbl2 *grid)
{
    QList<QRect> rects;
    for (int i = 0; i < grid->layout().cells.size(); ++i)
        rects << grid->cellGeometryAt(i);
    return rects;
}

// The map a grid shows now (the grid's interface keeps one; this is for the notifications).
TableMap currentMap(const CQmxTbl2 *grid)
{
    return buildTableMap(grid->layout(), cellRects(grid));
}

} // namespace

Tbl2Accessible::Tbl2Accessible(CQmxTbl2 *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{}

Tbl2Accessible::~Tbl2Accessible()
{
    dropCells();
}

void Tbl2Accessible::gridCreated()
{
    // Only the step from 0 to 1 installs the factory and only the step from 1 to 0 removes it, so
    // each gridCreated() needs its gridDestroyed().
    if (liveGrids()++ == 0)
        QAccessible::installFactory(gridFactory);
}

void Tbl2Accessible::gridDestroyed()
{
    if (--liveGrids() == 0)
        QAccessible::removeFactory(gridFactory);
}

CQmxTbl2 *Tbl2Accessible::grid() const
{
    return static_cast<CQmxTbl2 *>(widget());
}

void Tbl2Accessible::dropCells() const
{
    // Registered interfaces belong to Qt's cache, so they are deleted there by id; pointers handed
    // out earlier are dead after this.
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}

// A new layout or a cell moved or hidden: the cells are built anew.
void Tbl2Accessible::refresh() const
{
    if (m_generation == grid()->layoutGeneration())
        return;
    // The ids are keyed by positions in the old map, so they go before the map is replaced.
    dropCells();
    m_map = currentMap(grid());
    m_generation = grid()->layoutGeneration();
}

const TableMap &Tbl2Accessible::map() const
{
    refresh();
    return m_map;
}

QAccessibleInterface *Tbl2Accessible::cellInterface(int position) const
{
    // map() refreshes first, so the hash and m_generation below are current; a negative position,
    // as for a cell outside the map, gives null.
    if (position < 0 || position >= map().cells.size())
        return nullptr;
    auto it = m_cells.constFind(position);
    if (it != m_cells.constEnd())
        return QAccessible::accessibleInterface(*it);
    auto *cell = new Tbl2AccessibleCell(grid(), position, m_generation);
    // Registering hands the cell to Qt, and the id kept here makes the next request return the
    // same object.
    m_cells.insert(position, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QWidget *Tbl2Accessible::openEditor() const
{
    QWidget *editor = grid()->editor();
    return editor && editor->isVisible() ? editor : nullptr;
}

void *Tbl2Accessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString Tbl2Accessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !text.isEmpty())
        return text;
    // Without a label of its own the grid is named by its row titles ("性別・生年月日").
    QStringList titles;
    for (const TableCell &c : map().cells) {
        if (c.rowTitle)
            titles << spokenCaption(grid()->layout().cells.at(c.cell).fixText);
    }
    return titles.join(QStringLiteral("・"));
}

int Tbl2Accessible::childCount() const
{
    // Positions 0 to n-1 are cells and n is the open editor: with 12 cells, child 12 is the editor
    // and the count is 13.
    return int(map().cells.size()) + (openEditor() ? 1 : 0);
}

QAccessibleInterface *Tbl2Accessible::child(int index) const
{
    if (index == map().cells.size()) {
        QWidget *editor = openEditor();
        return editor ? QAccessible::queryAccessibleInterface(editor) : nullptr;
    }
    return cellInterface(index);
}

int Tbl2Accessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Cells return null from object(), and openEditor() may be null too; without the first test a
    // cell would pass for the editor.
    if (child->object() && child->object() == openEditor())
        return int(map().cells.size());
    // Our cells are the registered ones.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        // A cell of an older generation fails isValid() before that asks for the map, so no
        // refresh clears the hash during this loop.
        if (QAccessible::accessibleInterface(it.value()) == child)
            return child->isValid() ? it.key() : -1;
    }
    return -1;
}

QAccessibleInterface *Tbl2Accessible::childAt(int x, int y) const
{
    const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
    if (QWidget *editor = openEditor(); editor && editor->geometry().contains(local))
        return QAccessible::queryAccessibleInterface(editor);
    for (int p = 0; p < map().cells.size(); ++p) {
        if (grid()->cellGeometryAt(map().cells.at(p).cell).contains(local))
            return cellInterface(p);
    }
    return nullptr;
}

QAccessibleInterface *Tbl2Accessible::focusChild() const
{
    if (QWidget *editor = openEditor(); editor && editor->hasFocus())
        return QAccessible::queryAccessibleInterface(editor);
    if (!grid()->hasFocus())
        return nullptr;
    return cellInterface(map().positionOfCell(grid()->currentCellIndex()));
}

QAccessibleInterface *Tbl2Accessible::cellAt(int row, int column) const
{
    return cellInterface(map().at(row, column));
}

QString Tbl2Accessible::columnDescription(int column) const
{
    // The first cell from the top that has column headers decides, by the first of them; gaps and
    // cells without headers are passed over.
    for (int row = 0; row < map().rows; ++row) {
        const int p = map().at(row, column);
        if (p >= 0 && !map().cells.at(p).columnHeaders.isEmpty()) {
            const int h = map().cells.at(p).columnHeaders.front();
            return spokenCaption(grid()->layout().cells.at(map().cells.at(h).cell).fixText);
        }
    }
    return QString();
}

QString Tbl2Accessible::rowDescription(int row) const
{
    for (int column = 0; column < map().columns; ++column) {
        const int p = map().at(row, column);
        if (p >= 0 && map().cells.at(p).rowTitle)
            return spokenCaption(grid()->layout().cells.at(map().cells.at(p).cell).fixText);
    }
    return QString();
}

int Tbl2Accessible::columnCount() const
{
    return map().columns;
}

int Tbl2Accessible::rowCount() const
{
    return map().rows;
}

int Tbl2Accessible::selectedCellCount() const
{
    // The current cell is the whole selection, so the count is 0 or 1; a current cell outside the
    // map counts as none.
    return map().positionOfCell(grid()->currentCellIndex()) >= 0 ? 1 : 0;
}

QList<QAccessibleInterface *> Tbl2Accessible::selectedCells() const
{
    QAccessibleInterface *current = cellInterface(map().positionOfCell(grid()->currentCellIndex()));
    return current ? QList<QAccessibleInterface *>{current} : QList<QAccessibleInterface *>{};
}

// The grid's generation already says when the cells must be built anew; dropping them here
// could delete a cell while it answers.
void Tbl2Accessible::modelChange(QAccessibleTableModelChangeEvent *) {}

// ---- notifications ------------------------------------------------------------------------

void Tbl2Accessible::notifyLayoutLoaded(CQmxTbl2 *grid)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void Tbl2Accessible::notifyCurrentCell(CQmxTbl2 *grid, int cell)
{
    // While the focus is elsewhere, as in an open editor, no cell focus is announced.
    if (!QAccessible::isActive() || !grid->hasFocus())
        return;
    const int position = currentMap(grid).positionOfCell(cell);
    if (position < 0)
        return;
    QAccessibleEvent event(grid, QAccessible::Focus);
    event.setChild(position);
    QAccessible::updateAccessibility(&event);
}

void Tbl2Accessible::notifyValueChanged(CQmxTbl2 *grid, int cell, const QVariant &value)
{
    if (!QAccessible::isActive())
        return;
    const int position = currentMap(grid).positionOfCell(cell);
    if (position < 0)
        return;
    // The shown text is the cell's name, so a new value changes the name as well as the value.
    QAccessibleEvent nameChanged(grid, QAccessible::NameChanged);
    nameChanged.setChild(position);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleValueChangeEvent valueChanged(grid, value);
    valueChanged.setChild(position);
    QAccessible::updateAccessibility(&valueChanged);
}

QString Tbl2Accessible::cellLabel(const CQmxTbl2 *grid, int cell)
{
    const TableMap map = currentMap(grid);
    const int position = map.positionOfCell(cell);
    if (position < 0)
        return QString();
    const TableCell &t = map.cells.at(position);
    QStringList parts;
    // Row headers come first, then column headers, then captions; a row header A and a caption B
    // give "A B".
    for (const QList<int> *list : {&t.rowHeaders, &t.columnHeaders, &t.captions}) {
        for (int p : *list)
            parts << spokenCaption(grid->layout().cells.at(map.cells.at(p).cell).fixText);
    }
    parts.removeAll(QString());
    return parts.join(u' ');
}
