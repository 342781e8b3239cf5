/*
 * Serves stored rows of texts to a table view, cutting nothing and changing only how line breaks
 * are shown.
 */
#include "lists/widgets/rowsmodel.h"

RowsModel::RowsModel(const QStringList &titles, QObject *parent)
    : QAbstractTableModel(parent)
    , m_titles(titles)
{}

void RowsModel::setRows(QList<QStringList> rows, QList<qint32> keys)
{
    // Rows and keys change inside one reset, so a view never sees new rows with old keys;
    // selection and current index are lost.
    beginResetModel();
    m_rows = std::move(rows);
    m_keys = std::move(keys);
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // A copy, because replace() changes it in place; value() gives an empty text when a row is
        // shorter than the titles.
        QString text = m_rows.at(index.row()).value(index.column());
        // Several lines (the career) read on one line in the table, whole in the tip.
        return role == Qt::DisplayRole
                   ? text.replace(QStringLiteral("\r\n"), QStringLiteral(" ／ "))
                   : text;
    }
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_titles.value(section);
    // Row numbers start at 1 for the reader.
    return section + 1;
}
