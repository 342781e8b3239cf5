/*
 * A read-only table model for lists of employees: rows and keys are two lists handed over together
 * and matched by position.
 */
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// Rows of texts under column titles, each with the employee key it shows.
class RowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RowsModel(const QStringList &titles, QObject *parent = nullptr);

    void setRows(QList<QStringList> rows, QList<qint32> keys);
    // 0 when the row is out of range.
    qint32 keyAt(int row) const { return m_keys.value(row); }
    // The row must exist, and the reference holds only until the next setRows().
    const QStringList &rowAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_titles;
    QList<QStringList> m_rows;
    QList<qint32> m_keys;
};
