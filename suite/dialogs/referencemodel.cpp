/*
 * Shows a long reference list as a Qt table while holding only a sliding run of its rows. SetList
 * picks the list and its columns, the Show methods and Seek load a fresh run, and the Fetch
 * methods extend it at one end and trim the other beyond MaxRows. m_atStart and m_atEnd record
 * whether the run touches the ends of the list. Because trimming and inserting move row numbers,
 * frontShifted reports every shift at the front. A list must be set before showing or seeking,
 * since those methods use it unchecked.
 */
#include "suite/dialogs/referencemodel.h"

namespace {

// One displayed column, which may join several fields of the list, such as last and first name.
struct ColumnSpec
{
    const char *title;
    const char *fields; // names separated by spaces
    bool right;
    int width; // in full-width letters
};

// The columns a clerk wants for each kind: code, name, reading and what else it has.
QList<ColumnSpec> specsFor(qint32 kind)
{
    // An unlisted kind gives an empty result, which makes buildColumns fall back to code and name.
    switch (kind) {
    case 4:
        return {{"コード", "H1GroupCode", false, 4}, {"名称", "H1GroupName", false, 12}};
    case 53:
        return {{"コード", "NSmbCode", true, 4}, {"名称", "NSmbMei", false, 12}};
    case 71:
        return {{"コード", "AccountCode", false, 5},
                {"名称", "AccountName", false, 10},
                {"正式名称", "AccountLongName", false, 14}};
    case 74:
        return {{"コード", "EmployeeCode", false, 5},
                {"氏名", "EmployeeLastName Employee1stName", false, 8},
                {"ふりがな", "EmployeeLastKana Employee1stKana", false, 11},
                {"略称", "EmployeeName", false, 7}};
    case 81:
        return {{"コード", "PostCode", false, 4}, {"名称", "PostName", false, 12}};
    case 88:
    case 91:
        return {{"コード", "SoshikiCode", false, 5},
                {"名称", "SoshikiName", false, 12},
                {"略称", "SoshikiShortName", false, 8}};
    default:
        return {};
    }
}

// Ignores case and returns the first match, or -1 if the list lacks the field.
int fieldIndex(const QList<FieldInfo> &fields, const QString &name)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

CReferenceModel::CReferenceModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

// Accepts null, which leaves an empty table. The fields must be read before buildColumns, which
// looks names up in them.
void CReferenceModel::SetList(const std::shared_ptr<IReferenceList> &list)
{
    beginResetModel();
    m_list = list;
    m_fields = list ? list->Fields() : QList<FieldInfo>();
    m_rows.clear();
    // With both ends marked as reached, nothing is fetched until one of the Show methods loads
    // rows.
    m_atStart = m_atEnd = true;
    buildColumns();
    endResetModel();
}

void CReferenceModel::buildColumns()
{
    m_columns.clear();
    if (!m_list)
        return;
    for (const ColumnSpec &columnSpec : specsFor(m_list->Kind())) {
        Column column{QString::fromUtf8(columnSpec.title), {}, Qt::AlignVCenter, columnSpec.width};
        column.alignment |= columnSpec.right ? Qt::AlignRight : Qt::AlignLeft;
        for (const QString &name : QString::fromLatin1(columnSpec.fields).split(u' ')) {
            const int index = fieldIndex(m_fields, name);
            // Missing fields are skipped, so a name column still appears if only one of its two
            // fields exists.
            if (index >= 0)
                column.fields.append(index);
        }
        // A column without any known field is dropped and later ones move left, so column numbers
        // depend on the list, not just on its kind.
        if (!column.fields.isEmpty())
            m_columns.append(column);
    }
    if (m_columns.isEmpty()) {
        // An unknown kind: its code and name.
        for (const QString &name : {m_list->CodeField(), m_list->NameField()}) {
            const int index = fieldIndex(m_fields, name);
            if (index >= 0)
                m_columns.append({name, {index}, Qt::AlignLeft | Qt::AlignVCenter, 10});
        }
    }
}

// Returns -1 if there is no reading order or no such column. For kind 74 with all its columns
// present the answer is 2, the column starting with EmployeeLastKana.
int CReferenceModel::ReadingColumn() const
{
    if (!HasReadingOrder())
        return -1;
    // The column showing the reading is the one whose first field carries "Kana".
    for (int c = 0; c < m_columns.size(); ++c) {
        const QList<int> &fields = m_columns.at(c).fields;
        if (!fields.isEmpty() && m_fields.at(fields.first()).name.contains(QLatin1String("Kana")))
            return c;
    }
    return -1;
}

bool CReferenceModel::HasReadingOrder() const
{
    return m_list && !m_list->ReadingField().isEmpty();
}

void CReferenceModel::setRows(QList<IReferenceList::Row> rows, bool atStart, bool atEnd)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_atStart = atStart;
    m_atEnd = atEnd;
    endResetModel();
}

int CReferenceModel::ShowFirst(IReferenceList::Order order)
{
    m_order = order;
    auto rows = m_list->Page(order, {}, false, PageSize);
    // A short page proves the end was reached. A full page may also be the last; the next fetch
    // then returns nothing and sets the flag. The size must be read before rows is moved away.
    const bool end = rows.size() < PageSize;
    setRows(std::move(rows), true, end);
    return m_rows.isEmpty() ? -1 : 0;
}

int CReferenceModel::ShowLast(IReferenceList::Order order)
{
    m_order = order;
    auto rows = m_list->Page(order, {}, true, PageSize);
    const bool start = rows.size() < PageSize;
    setRows(std::move(rows), start, true);
    // Gives the last row, or -1 for an empty list.
    return int(m_rows.size()) - 1;
}

int CReferenceModel::ShowAround(const IReferenceList::Row &row, IReferenceList::Order order)
{
    m_order = order;
    const int half = PageSize / 2;
    auto before = m_list->Page(order, row, true, half);
    auto after = m_list->Page(order, row, false, PageSize);
    // The size of the part before is the index of the given row: with 3 rows before it, it lands
    // at 3. This and the two flags must be taken before the appends lengthen the list.
    const int current = int(before.size());
    const bool start = before.size() < half;
    const bool end = after.size() < PageSize;
    before.append(row);
    before.append(after);
    setRows(std::move(before), start, end);
    return current;
}

int CReferenceModel::Seek(IReferenceList::Order order, const QString &text)
{
    const auto found = m_list->Seek(order, text, 1);
    // With no match the last page is shown and its last row returned.
    if (found.isEmpty())
        return ShowLast(order);
    return ShowAround(found.first(), order);
}

// Puts a page in front of the held rows and returns how many were added, which is how far the
// existing rows moved down.
int CReferenceModel::FetchBefore()
{
    if (m_atStart || m_rows.isEmpty())
        return 0;
    auto rows = m_list->Page(m_order, m_rows.first(), true, PageSize);
    if (rows.size() < PageSize)
        m_atStart = true;
    if (rows.isEmpty())
        return 0;
    const int added = int(rows.size());
    beginInsertRows({}, 0, added - 1);
    // The new rows go first and the old ones follow, which keeps the list order.
    rows.append(m_rows);
    m_rows = std::move(rows);
    endInsertRows();
    const int excess = int(m_rows.size()) - MaxRows;
    if (excess > 0) {
        // Trims the far end: with 520 rows and an excess of 20, rows 500 to 519 go.
        beginRemoveRows({}, int(m_rows.size()) - excess, int(m_rows.size()) - 1);
        m_rows.resize(m_rows.size() - excess);
        // Rows now exist beyond the held run again, so FetchAfter must be able to load them.
        m_atEnd = false;
        endRemoveRows();
    }
    Q_EMIT frontShifted(added);
    return added;
}

// Returns the number of rows dropped from the front, not the number added, so 0 can also mean that
// rows were appended without trimming.
int CReferenceModel::FetchAfter()
{
    if (m_atEnd || m_rows.isEmpty())
        return 0;
    auto rows = m_list->Page(m_order, m_rows.last(), false, PageSize);
    if (rows.size() < PageSize)
        m_atEnd = true;
    if (rows.isEmpty())
        return 0;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
    const int excess = int(m_rows.size()) - MaxRows;
    if (excess <= 0)
        return 0;
    beginRemoveRows({}, 0, excess - 1);
    m_rows.remove(0, excess);
    m_atStart = false;
    endRemoveRows();
    // Sent after the removal is complete. The shift is negative: with an excess of 50, the row
    // that was 120 is now 70.
    Q_EMIT frontShifted(-excess);
    return excess;
}

QString CReferenceModel::Text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return QString();
    QStringList parts;
    for (int field : m_columns.at(column).fields) {
        const QString text = m_rows.at(row).value(field).toString();
        // Empty parts are left out, so a missing first name leaves no trailing space.
        if (!text.isEmpty())
            parts.append(text);
    }
    return parts.join(u' ');
}

// Reads by field name, so it also reaches fields that no column shows.
QString CReferenceModel::FieldText(int row, const QString &field) const
{
    const int index = fieldIndex(m_fields, field);
    if (row < 0 || row >= m_rows.size() || index < 0)
        return QString();
    return m_rows.at(row).value(index).toString();
}

RecordsetPtr CReferenceModel::RowRecordset(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    auto rs = Recordset::create(m_fields);
    // Values beyond the known fields are cut off, so the record matches the fields the recordset
    // was created with.
    rs->appendRow(m_rows.at(row).mid(0, m_fields.size()));
    rs->moveFirst();
    return rs;
}

int CReferenceModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CReferenceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CReferenceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(m_columns.at(index.column()).alignment);
    return {};
}

QVariant CReferenceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Qt asks this when a view nears the bottom, so it covers only the end of the run; rows before the
// front come through FetchBefore.
bool CReferenceModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd && !m_rows.isEmpty();
}

void CReferenceModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        FetchAfter();
}
