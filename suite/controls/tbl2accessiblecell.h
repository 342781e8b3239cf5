/*
 * Declares the accessible object for one cell, addressed by its position in the grid's table map.
 * It inherits the table cell and action interfaces beside the plain one, and interface_cast()
 * hands them out. Its answers hold for one layout generation; after that isValid() is false and
 * the grid's interface makes new cells.
 */
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class CQmxTbl2;
class Tbl2Accessible;

// One shown cell of a grid; a cell with a reference button offers that press as its action.
class Tbl2AccessibleCell
    : public QAccessibleInterface
    , public QAccessibleTableCellInterface
    , public QAccessibleActionInterface
{
public:
    // generation must be the layout generation whose map gave the position.
    Tbl2AccessibleCell(CQmxTbl2 *grid, int position, int generation);

    bool isValid() const override;
    // A cell has no QObject behind it, so it is registered with Qt and found by id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    // An unknown name, or a cell without a usable button, does nothing.
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    int position() const { return m_position; }

private:
    Tbl2Accessible *gridInterface() const;
    int layoutIndex() const;
    bool hasReferenceButton() const;

    // Turns null when the grid is destroyed, which makes the cell invalid.
    QPointer<CQmxTbl2> m_grid;
    int m_position;
    int m_generation;
};
