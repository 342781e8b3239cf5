#pragma once

#include "suite/components/interfaces.h"

#include <QAbstractTableModel>

#include <memory>

// A window of rows of a reference list, in code or reading order, read a page at a
// time as the view scrolls. At most MaxRows rows are held; pages fetched at one end
// drop rows at the other, so memory does not grow with the master.
class CReferenceModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int PageSize = 100;
    static constexpr int MaxRows = 4 * PageSize;

    struct Column
    {
        QString title;
        QList<int> fields; // field indexes, joined with a space
        Qt::Alignment alignment;
        int width; // in full-width letters
    };

    explicit CReferenceModel(QObject *parent = nullptr);

    void SetList(const std::shared_ptr<IReferenceList> &list);
    IReferenceList *List() const { return m_list.get(); }
    IReferenceList::Order Order() const { return m_order; }
    bool HasReadingOrder() const;

    // Each returns the row to make current (-1 when the list is empty).
    int ShowFirst(IReferenceList::Order order);
    int ShowLast(IReferenceList::Order order);
    int ShowAround(const IReferenceList::Row &row, IReferenceList::Order order);
    int Seek(IReferenceList::Order order, const QString &text);

    bool AtStart() const { return m_atStart; }
    bool AtEnd() const { return m_atEnd; }
    // Pages before the first or after the last row held; return rows added at the
    // front (FetchBefore) and dropped at the front (FetchAfter).
    int FetchBefore();
    int FetchAfter();

    const IReferenceList::Row &RowValues(int row) const { return m_rows.at(row); }
    QString Text(int row, int column) const;
    const QList<Column> &Columns() const { return m_columns; }
    // The column that shows the reading; -1 when the list has no reading order.
    int ReadingColumn() const;
    QString FieldText(int row, const QString &field) const;
    // The row of the list as a one-row recordset.
    RecordsetPtr RowRecordset(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

Q_SIGNALS:
    // Rows were added (positive) or dropped (negative) at the front of the window.
    void frontShifted(int rows);

private:
    void setRows(QList<IReferenceList::Row> rows, bool atStart, bool atEnd);
    void buildColumns();

    std::shared_ptr<IReferenceList> m_list;
    QList<FieldInfo> m_fields;
    QList<Column> m_columns;
    QList<IReferenceList::Row> m_rows;
    IReferenceList::Order m_order = IReferenceList::OrderCode;
    bool m_atStart = true;
    bool m_atEnd = true;
};
