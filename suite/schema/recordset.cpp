/*
 * Holds typed rows in memory and walks them with a cursor that counts positions, not row indexes.
 * Reads and writes go through currentRow, which checks the open flag and the cursor, then has
 * rowAt turn the position into a row index, by way of m_order when a sort is active. Rows are
 * appended and not removed, so the indexes in a clone's order stay valid. Values are converted to
 * the column type on the way in, so reads return them as stored.
 */
#include "suite/schema/recordset.h"

#include "suite/schema/comerror.h"

#include <algorithm>

namespace {

constexpr qint32 ADODB_E_ITEMNOTFOUND = qint32(0x800A0CC1);
constexpr qint32 ADODB_E_OBJECTCLOSED = qint32(0x800A0E78);
constexpr qint32 ADODB_E_NOCURRENTRECORD = qint32(0x800A0BCD);

const QString &iface()
{
    static const QString name = QStringLiteral("Recordset");
    return name;
}

// Text on either side makes both compare as text, so the number 10 sorts before the text "9". A
// byte array against text or a number throws a type mismatch from the Variant conversion.
int compareValues(const Variant &a, const Variant &b)
{
    // Missing values sort first: an empty a against a filled b gives 0 - 1 = -1, and two missing
    // values give 0.
    if (a.isEmptyOrNull() || b.isEmptyOrNull())
        return int(!a.isEmptyOrNull()) - int(!b.isEmptyOrNull());
    if (a.type() == Variant::String || b.type() == Variant::String) {
        const int c = a.toString().compare(b.toString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.type() == Variant::ByteArray || b.type() == Variant::ByteArray) {
        const int c = a.toBytes().compare(b.toBytes());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

Recordset::Recordset(const QList<FieldInfo> &fields)
    : m_data(std::make_shared<Data>())
{
    m_data->fields = fields;
}

Recordset::Recordset(std::shared_ptr<Data> data)
    : m_data(std::move(data))
{}

RecordsetPtr Recordset::create(const QList<FieldInfo> &fields)
{
    return std::make_shared<Recordset>(fields);
}

const QList<FieldInfo> &Recordset::fields() const
{
    return m_data->fields;
}

int Recordset::fieldCount() const
{
    return int(m_data->fields.size());
}

int Recordset::fieldIndex(const QString &name) const
{
    const auto &fields = m_data->fields;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Recordset::checkOpen() const
{
    if (!m_open)
        throw ComError(ADODB_E_OBJECTCLOSED,
                       iface(),
                       QStringLiteral("閉じたレコードセットは操作できません。"));
}

// Closes this object alone: the flag is not part of the shared Data, so clones go on working. The
// column lookups make no open check and still answer afterwards.
void Recordset::close()
{
    m_open = false;
}

// A sorted recordset needs one m_order entry per row. With 3 entries and 5 shared rows, this
// appends 3 and 4.
void Recordset::syncOrder() const
{
    if (!m_sorted)
        return;
    // Rows added through another clone after sorting go to the end.
    for (int i = int(m_order.size()); i < m_data->rows.size(); ++i)
        m_order.append(i);
}

int Recordset::recordCount() const
{
    checkOpen();
    return int(m_data->rows.size());
}

bool Recordset::bof() const
{
    checkOpen();
    // Testing for no rows first makes BOF and EOF both true on an empty recordset, wherever the
    // cursor stands.
    return m_data->rows.isEmpty() || m_position < 0;
}

bool Recordset::eof() const
{
    checkOpen();
    return m_data->rows.isEmpty() || m_position >= m_data->rows.size();
}

void Recordset::moveFirst()
{
    checkOpen();
    m_position = 0;
}

void Recordset::moveLast()
{
    checkOpen();
    m_position = int(m_data->rows.size()) - 1;
}

void Recordset::moveNext()
{
    checkOpen();
    if (eof())
        throw ComError(ADODB_E_NOCURRENTRECORD,
                       iface(),
                       QStringLiteral("レコードセットの終わりを越えて移動しようとしました。"));
    ++m_position;
}

void Recordset::movePrevious()
{
    checkOpen();
    if (bof())
        throw ComError(ADODB_E_NOCURRENTRECORD,
                       iface(),
                       QStringLiteral("レコードセットの始まりを越えて移動しようとしました。"));
    --m_position;
}

// With m_order {2, 0, 1}, position 0 is row 2. The sync comes first because another clone may have
// added rows, and the position could then lie beyond m_order.
int Recordset::rowAt(int position) const
{
    syncOrder();
    return m_sorted ? m_order.at(position) : position;
}

int Recordset::requireField(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw ComError(ADODB_E_ITEMNOTFOUND,
                       iface(),
                       QStringLiteral("項目「%1」がレコードセットにありません。").arg(name.left(64)));
    return index;
}

const QList<Variant> &Recordset::currentRow() const
{
    checkOpen();
    if (bof() || eof())
        throw ComError(ADODB_E_NOCURRENTRECORD,
                       iface(),
                       QStringLiteral("レコードセットに現在の行がありません。"));
    return m_data->rows.at(rowAt(m_position));
}

QList<Variant> &Recordset::currentRow()
{
    checkOpen();
    if (bof() || eof())
        throw ComError(ADODB_E_NOCURRENTRECORD,
                       iface(),
                       QStringLiteral("レコードセットに現在の行がありません。"));
    return m_data->rows[rowAt(m_position)];
}

Variant Recordset::value(const QString &name) const
{
    checkOpen();
    return currentRow().at(requireField(name));
}

Variant Recordset::value(int index) const
{
    const auto &row = currentRow();
    if (index < 0 || index >= row.size())
        throw ComError(ADODB_E_ITEMNOTFOUND,
                       iface(),
                       QStringLiteral("項目番号 %1 がレコードセットにありません。").arg(index));
    return row.at(index);
}

void Recordset::setValue(const QString &name, const Variant &value)
{
    checkOpen();
    setValue(requireField(name), value);
}

void Recordset::setValue(int index, const Variant &value)
{
    auto &row = currentRow();
    if (index < 0 || index >= row.size())
        throw ComError(ADODB_E_ITEMNOTFOUND,
                       iface(),
                       QStringLiteral("項目番号 %1 がレコードセットにありません。").arg(index));
    // The conversion runs before the assignment, so a value that does not fit throws and leaves
    // the old one in place. Changing a sort column does not move the row until the next sort call.
    row[index] = value.convertedTo(m_data->fields.at(index).type);
}

void Recordset::addNew()
{
    checkOpen();
    m_data->rows.append(QList<Variant>(m_data->fields.size()));
    syncOrder();
    // The new row is current; with a sort order it sits at the end until re-sorted.
    m_position = int(m_data->rows.size()) - 1;
    // When sorted, the cursor counts places in m_order: {2, 0, 1} has become {2, 0, 1, 3}, so row
    // 3 is at position 3. Without the sync before it, indexOf would give -1, which means BOF.
    if (m_sorted)
        m_position = int(m_order.indexOf(int(m_data->rows.size()) - 1));
}

void Recordset::update()
{
    checkOpen();
}

// Missing trailing values stay Empty and surplus ones are ignored. The row is built apart and
// appended last, so a failed conversion adds nothing. A cursor at EOF, say position 3 of 3 rows,
// then stands on the new row.
void Recordset::appendRow(const QList<Variant> &values)
{
    checkOpen();
    QList<Variant> row(m_data->fields.size());
    for (int i = 0; i < row.size() && i < values.size(); ++i)
        row[i] = values.at(i).convertedTo(m_data->fields.at(i).type);
    m_data->rows.append(row);
    syncOrder();
}

void Recordset::sort(const QString &criteria)
{
    checkOpen();
    struct Key
    {
        int field;
        bool descending;
    };
    QList<Key> keys;
    // "Name DESC, Code" gives two keys, the first descending. An unknown column throws here, while
    // the current order and cursor are still untouched.
    for (const QString &part : criteria.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || words.first().isEmpty())
            continue;
        bool desc = false;
        if (words.size() > 1)
            desc = words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        keys.append({requireField(words.first()), desc});
    }
    if (keys.isEmpty()) {
        m_sorted = false;
        m_order.clear();
        m_position = 0;
        return;
    }
    // Starting from the natural order, not the previous sort, makes ties keep the order in which
    // the rows were added.
    QList<int> order(m_data->rows.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto &rows = m_data->rows;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const Key &k : keys) {
            const int c = compareValues(rows.at(a).at(k.field), rows.at(b).at(k.field));
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
    m_order = order;
    m_sorted = true;
    m_position = 0;
}

RecordsetPtr Recordset::clone() const
{
    checkOpen();
    // The private constructor shares m_data, and make_shared could not reach it. The clone starts
    // open and unsorted, even when this object is sorted.
    RecordsetPtr copy(new Recordset(m_data));
    copy->m_position = 0;
    return copy;
}
