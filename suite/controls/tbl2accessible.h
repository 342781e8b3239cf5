#pragma once

#include "suite/controls/tbl2tablemap.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class CQmxTbl2;

// The grid as a table for assistive technology: its shown cells with their text, the
// captions as row and column headers, the current cell as the focused and selected one.
// An open cell editor is the last child and carries the cell's label as its name.
class Tbl2Accessible
    : public QAccessibleWidget
    , public QAccessibleTableInterface
{
public:
    explicit Tbl2Accessible(CQmxTbl2 *grid);
    ~Tbl2Accessible() override;

    // Installed while any grid exists (the factory must not outlive this library).
    static void gridCreated();
    static void gridDestroyed();

    // What the grid tells assistive technology.
    static void notifyLayoutLoaded(CQmxTbl2 *grid);
    static void notifyCurrentCell(CQmxTbl2 *grid, int cell);
    static void notifyValueChanged(CQmxTbl2 *grid, int cell, const QVariant &value);
    // "姓 名称": the captions that head a cell, as its editor is named.
    static QString cellLabel(const CQmxTbl2 *grid, int cell);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    // For the cells.
    CQmxTbl2 *grid() const;
    const Tbl2::TableMap &map() const;
    QAccessibleInterface *cellInterface(int position) const;

private:
    void refresh() const;
    void dropCells() const;
    QWidget *openEditor() const;

    mutable Tbl2::TableMap m_map;
    mutable int m_generation = -1;
    mutable QHash<int, QAccessible::Id> m_cells; // position in the map -> registered cell
};
