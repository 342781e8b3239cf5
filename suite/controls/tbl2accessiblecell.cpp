/*
 * Answers assistive technology for one cell of a grid from the grid's current state. The object
 * stores only a grid pointer, a map position and the generation it was made for. Queries about the
 * cell's place, text and headers go first through isValid() or layoutIndex(), and once the
 * generations differ they give empty answers such as -1, an empty text or an invalid state.
 * Headers and the parent are fetched through the grid's own interface, so header cells are the
 * registered ones.
 */
#include "suite/controls/tbl2accessiblecell.h"

#include "suite/controls/qmxtbl2.h"
#include "suite/controls/tbl2accessible.h"
#include "suite/controls/tbl2flags.h"

#include <QApplication>
#include <QWidget>

using namespace Tbl2;

namespace {

// doAction() compares against the same text that actionNames() lists.
const QString &referenceAction()
{
    static const QString name = QStringLiteral("参照");
    return name;
}

} // namespace

Tbl2AccessibleCell::Tbl2AccessibleCell(CQmxTbl2 *grid, int position, int generation)
    : m_grid(grid)
    , m_position(position)
    , m_generation(generation)
{}

Tbl2Accessible *Tbl2AccessibleCell::gridInterface() const
{
    if (!m_grid)
        return nullptr;
    // Asked of Qt each time instead of being stored, so no pointer to a deleted grid interface is
    // kept; the cast gives null for an interface of another class.
    return dynamic_cast<Tbl2Accessible *>(QAccessible::queryAccessibleInterface(m_grid.data()));
}

bool Tbl2AccessibleCell::isValid() const
{
    // The generation is compared before the map is asked for: map() may drop the cells of an older
    // generation, this one among them.
    return m_grid && m_grid->layoutGeneration() == m_generation && gridInterface()
           && m_position < gridInterface()->map().cells.size();
}

int Tbl2AccessibleCell::layoutIndex() const
{
    return isValid() ? gridInterface()->map().cells.at(m_position).cell : -1;
}

QWindow *Tbl2AccessibleCell::window() const
{
    return m_grid && m_grid->window() ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface *Tbl2AccessibleCell::parent() const
{
    return gridInterface();
}

QString Tbl2AccessibleCell::text(QAccessible::Text t) const
{
    const int cell = layoutIndex();
    if (cell < 0)
        return QString();
    switch (t) {
    case QAccessible::Name: {
        const QString shown = m_grid->cellTextAt(cell);
        return (m_grid->layout().cells.at(cell).style & CS_FIXTEXT) ? spokenCaption(shown) : shown;
    }
    case QAccessible::Description:
        return Tbl2Accessible::cellLabel(m_grid, cell);
    default:
        return QString();
    }
}

QRect Tbl2AccessibleCell::rect() const
{
    const int cell = layoutIndex();
    if (cell < 0)
        return QRect();
    const QRect r = m_grid->cellGeometryAt(cell);
    // The grid gives widget coordinates, the interface wants screen coordinates; only the corner
    // moves, the size stays.
    return QRect(m_grid->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role Tbl2AccessibleCell::role() const
{
    if (!isValid())
        return QAccessible::Cell;
    const TableCell &c = gridInterface()->map().cells.at(m_position);
    // header is tested before rowTitle, so a cell with both is a column header.
    if (c.header)
        return QAccessible::ColumnHeader;
    if (c.rowTitle)
        return QAccessible::RowHeader;
    return QAccessible::Cell;
}

QAccessible::State Tbl2AccessibleCell::state() const
{
    QAccessible::State s;
    const int cell = layoutIndex();
    if (cell < 0) {
        s.invalid = true;
        return s;
    }
    const bool editable = m_grid->cellEditableAt(cell);
    const bool current = m_grid->currentCellIndex() == cell;
    // An open editor takes the focus from the grid, so a focus widget inside the grid counts too;
    // isAncestorOf() gives false for null.
    const bool gridFocused = m_grid->hasFocus()
                             || m_grid->isAncestorOf(QApplication::focusWidget());
    s.focusable = editable;
    s.selectable = editable;
    s.editable = editable;
    s.readOnly = !editable;
    s.selected = current;
    s.focused = current && gridFocused;
    s.disabled = !m_grid->isEnabled();
    s.invisible = !m_grid->isVisible();
    return s;
}

void *Tbl2AccessibleCell::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    // The action interface is offered only while the button can be pressed; the casts matter
    // because each base has its own address in the object.
    if (type == QAccessible::ActionInterface && hasReferenceButton())
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

bool Tbl2AccessibleCell::isSelected() const
{
    return isValid() && m_grid->currentCellIndex() == layoutIndex();
}

QList<QAccessibleInterface *> Tbl2AccessibleCell::columnHeaderCells() const
{
    QList<QAccessibleInterface *> headers;
    if (isValid()) {
        for (int p : gridInterface()->map().cells.at(m_position).columnHeaders)
            headers << gridInterface()->cellInterface(p);
    }
    return headers;
}

QList<QAccessibleInterface *> Tbl2AccessibleCell::rowHeaderCells() const
{
    QList<QAccessibleInterface *> headers;
    // A title heads its own line: a reader asking for the header of the line's first cell
    // gets it.
    if (isValid() && gridInterface()->map().cells.at(m_position).rowTitle)
        headers << const_cast<Tbl2AccessibleCell *>(this);
    else if (isValid()) {
        for (int p : gridInterface()->map().cells.at(m_position).rowHeaders)
            headers << gridInterface()->cellInterface(p);
    }
    return headers;
}

int Tbl2AccessibleCell::columnIndex() const
{
    return isValid() ? gridInterface()->map().cells.at(m_position).column : -1;
}

int Tbl2AccessibleCell::rowIndex() const
{
    return isValid() ? gridInterface()->map().cells.at(m_position).row : -1;
}

int Tbl2AccessibleCell::columnExtent() const
{
    return isValid() ? gridInterface()->map().cells.at(m_position).columnSpan : 0;
}

int Tbl2AccessibleCell::rowExtent() const
{
    return isValid() ? gridInterface()->map().cells.at(m_position).rowSpan : 0;
}

QAccessibleInterface *Tbl2AccessibleCell::table() const
{
    return gridInterface();
}

bool Tbl2AccessibleCell::hasReferenceButton() const
{
    // CS_REFBUTTON is 0x0040, so a style of 0x0041 passes the mask, but the cell must also be
    // editable now.
    const int cell = layoutIndex();
    return cell >= 0 && (m_grid->layout().cells.at(cell).style & CS_REFBUTTON)
           && m_grid->cellEditableAt(cell);
}

QStringList Tbl2AccessibleCell::actionNames() const
{
    return hasReferenceButton() ? QStringList{referenceAction()} : QStringList{};
}

// The same as a click on the cell's button: the cell becomes current, then its button is pressed.
void Tbl2AccessibleCell::doAction(const QString &actionName)
{
    if (actionName != referenceAction() || !hasReferenceButton())
        return;
    // The id is copied first, since the cell may be stale after the grid has changed its current
    // cell.
    const QString id = m_grid->layout().cells.at(layoutIndex()).id;
    // PressRefButton() takes no cell, so the press waits until the grid confirms that this cell is
    // the current one.
    if (m_grid->SetCurrentCell(0, id) && m_grid->CurrentCell() == id)
        m_grid->PressRefButton();
}

QStringList Tbl2AccessibleCell::keyBindingsForAction(const QString &) const
{
    return {};
}
