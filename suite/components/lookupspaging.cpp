// The reference window's view of a list: keyset pages in code or reading order, so
// that a master of a million rows is never read whole. Each list keeps its own
// connection, so that it stays usable when the lookup that made it is gone.
#include "suite/components/areaschema.h"
#include "suite/components/lookupskinds.h"
#include "suite/components/sqlitecomponents.h"

#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"

namespace {

// Splits a comma-separated column list and adds rowid as the last key column, so that rows with
// equal codes or readings still have one fixed order and a page can resume between them. "A, B"
// gives A, B, rowid; a null list gives an empty key, which is how the methods below recognise a
// kind without a reading order.
QList<QByteArray> splitColumns(const char *list)
{
    QList<QByteArray> columns;
    if (!list)
        return columns;
    for (const QByteArray &c : QByteArray(list).split(','))
        columns.append(c.trimmed());
    columns.append("rowid");
    return columns;
}

// Keeps no cursor between calls: each call builds and runs its own statement, and the place in the
// list travels in the rows, which carry their key values after the fields.
class ReferenceList : public IReferenceList
{
public:
    struct Condition
    {
        // The name goes into the SQL text as it stands, while the value is bound to a parameter
        // mark.
        QByteArray column;
        bool text;
        Variant value;
    };

    ReferenceList(const QString &path,
                  const LookupKind &kind,
                  qint32 first,
                  qint32 last,
                  qint32 validDate,
                  QList<Condition> conditions);

    qint32 Kind() const override { return m_kind.kind; }
    QList<FieldInfo> Fields() const override { return m_kind.fields; }
    QString CodeField() const override { return QString::fromLatin1(m_kind.codeColumn); }
    QString NameField() const override { return QString::fromLatin1(m_kind.nameColumn); }
    QString ReadingField() const override;

    bool IsEmpty() override;
    QList<Row> Page(Order order, const Row &from, bool backward, int count) override;
    QList<Row> Seek(Order order, const QString &text, int count) override;
    Row Find(qint32 fieldKind, const Variant &key) override;

private:
    // The reading key falls back to the code key when the kind has no reading order.
    const QList<QByteArray> &keyOf(Order order) const;
    int keyOffset(Order order) const;
    int fieldType(const char *column) const;
    static QByteArray keyCondition(SqlDialect dialect,
                                   const QList<QByteArray> &key,
                                   bool hasFrom,
                                   bool backward);
    Statement prepare(const QByteArray &extra, Order order, bool backward, bool limited);
    // Returns the number of the last parameter it bound; callers go on counting from there.
    int bindConditions(Statement &st);
    static void bindValue(Statement &st, int index, const Variant &v);
    QList<Row> readRows(Statement &st);

    AreaDatabase m_db;
    // A reference, not a copy: the LookupKind must outlive the list.
    const LookupKind &m_kind;
    // The dates count only when above zero; zero or less means that no such condition is wanted.
    qint32 m_first;
    qint32 m_last;
    qint32 m_valid;
    QList<Condition> m_conditions;
    QList<QByteArray> m_codeKey;
    QList<QByteArray> m_readingKey;
    // One flag for each key column in select order, the code key before the reading key;
    // readRows() uses them to type the values after the fields.
    QList<bool> m_textKey;
};

ReferenceList::ReferenceList(const QString &path,
                             const LookupKind &kind,
                             qint32 first,
                             qint32 last,
                             qint32 validDate,
                             QList<Condition> conditions)
    : m_db(path, QStringLiteral("IReferenceList"))
    , m_kind(kind)
    , m_first(first)
    , m_last(last)
    , m_valid(validDate)
    , m_conditions(std::move(conditions))
    , m_codeKey(splitColumns(kind.codeKey))
    , m_readingKey(splitColumns(kind.readingKey))
{
    // Key columns after the fields: the code and the reading are text.
    for (const QList<QByteArray> *key : {&m_codeKey, &m_readingKey}) {
        // With code column A, code key "A" and reading key "K, A", the flags are true, false for
        // A, rowid and then true, true, false for K, A, rowid.
        for (const QByteArray &c : *key)
            m_textKey.append(c == m_kind.codeColumn
                             || (!m_readingKey.isEmpty() && c == m_readingKey.first()));
    }
}

QString ReferenceList::ReadingField() const
{
    return m_readingKey.isEmpty() ? QString() : QString::fromLatin1(m_readingKey.first());
}

bool ReferenceList::IsEmpty()
{
    // An unlimited statement ends in a literal LIMIT 1, so there is no count to bind and one step
    // answers the question.
    Statement st = prepare(QByteArray(), OrderCode, false, false);
    bindConditions(st);
    return !st.step();
}

// The from row is one that an earlier call returned, and the page starts strictly past it. A row
// too short to hold the key, such as an empty one, starts at the first row, or at the last when
// going backward.
QList<IReferenceList::Row> ReferenceList::Page(Order order,
                                               const Row &from,
                                               bool backward,
                                               int count)
{
    const QList<QByteArray> &key = keyOf(order);
    const int offset = keyOffset(order);
    const bool hasFrom = from.size() >= offset + key.size();
    Statement st = prepare(keyCondition(m_db.dialect(), key, hasFrom, backward),
                           order,
                           backward,
                           true);
    // Marks are numbered by their place in the SQL text: list conditions first, then the key
    // values, then the limit. The binding must keep that order.
    int n = bindConditions(st);
    if (hasFrom) {
        for (int i = 0; i < key.size(); ++i)
            bindValue(st, ++n, from.at(offset + i));
    }
    st.bind(++n, qint64(count));
    QList<Row> rows = readRows(st);
    // A backward query sorts descending so that the limit keeps the rows nearest to the from row;
    // reversing them hands every page out in ascending order.
    if (backward)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

QList<IReferenceList::Row> ReferenceList::Seek(Order order, const QString &text, int count)
{
    const QList<QByteArray> &key = keyOf(order);
    const SqlDialect dialect = m_db.dialect();
    // Only the first key column is compared, and with >=, so the result begins at the first of
    // several rows with an equal code or reading. A text past the last row gives an empty list.
    const QByteArray where = " AND " + AreaSchema::orderKey(dialect, key.first())
                             + " >= " + AreaSchema::orderValue(dialect, key.first(), "?");
    Statement st = prepare(where, order, false, true);
    int n = bindConditions(st);
    // In code order the text is compared as given; only a reading goes through ConvertKana.
    st.bind(++n, order == OrderReading ? QmxTools::ConvertKana(text, 1) : text);
    st.bind(++n, qint64(count));
    return readRows(st);
}

// Looks a row up by code (field kind 2) or by id (3); other kinds give an empty row. The list's
// filters and period still apply, so a key outside them is not found, and of several matching rows
// the first in code order is returned.
IReferenceList::Row ReferenceList::Find(qint32 fieldKind, const Variant &key)
{
    if (fieldKind != 2 && fieldKind != 3)
        return {};
    const char *column = fieldKind == 2 ? m_kind.codeColumn : m_kind.idColumn;
    Statement st = prepare(QByteArray(" AND ") + column + " = ?", OrderCode, false, true);
    int n = bindConditions(st);
    // The column's declared type decides how the key is bound; a column missing from the fields
    // counts as text.
    const bool text = fieldType(column) == AdoType::WChar;
    if (text)
        st.bind(++n, key.toString());
    else
        st.bind(++n, qint64(key.toInt32()));
    st.bind(++n, qint64(1));
    const QList<Row> rows = readRows(st);
    return rows.isEmpty() ? Row() : rows.first();
}

const QList<QByteArray> &ReferenceList::keyOf(Order order) const
{
    return order == OrderReading && !m_readingKey.isEmpty() ? m_readingKey : m_codeKey;
}

// Rows carry both keys after their fields: code key, then reading key.
int ReferenceList::keyOffset(Order order) const
{
    // With 4 fields, a code key of 2 columns and a reading key of 3, the code key starts at 4 and
    // the reading key at 6.
    const int base = int(m_kind.fields.size());
    return order == OrderReading && !m_readingKey.isEmpty() ? base + int(m_codeKey.size()) : base;
}

int ReferenceList::fieldType(const char *column) const
{
    for (const FieldInfo &f : m_kind.fields) {
        if (f.name == QLatin1String(column))
            return f.type;
    }
    return AdoType::WChar;
}

QByteArray ReferenceList::keyCondition(SqlDialect dialect,
                                       const QList<QByteArray> &key,
                                       bool hasFrom,
                                       bool backward)
{
    if (!hasFrom)
        return QByteArray();
    // Builds a row comparison such as (A, rowid) > (?, ?), which goes on to rowid only when A is
    // equal. Being strict, it leaves out the from row itself. Columns go through orderKey() as in
    // the ORDER BY, because a different comparison would skip or repeat rows.
    QByteArray columns;
    QByteArray marks;
    for (int i = 0; i < key.size(); ++i) {
        columns += (i ? ", " : "") + AreaSchema::orderKey(dialect, key.at(i));
        marks += (i ? ", " : "") + AreaSchema::orderValue(dialect, key.at(i), "?");
    }
    return " AND (" + columns + ") " + (backward ? "<" : ">") + " (" + marks + ")";
}

// SELECT fields, code key, reading key FROM ... WHERE <list conditions> <extra> ORDER BY.
Statement ReferenceList::prepare(const QByteArray &extra, Order order, bool backward, bool limited)
{
    QByteArray sql = m_kind.select;
    // The key columns are put in before FROM, so they follow the fields in the result; keyOffset()
    // and readRows() count on this.
    const int from = sql.indexOf(" FROM ");
    QByteArray keys;
    for (const QByteArray &c : m_codeKey)
        keys += ", " + c;
    for (const QByteArray &c : m_readingKey)
        keys += ", " + c;
    sql.insert(from, keys);
    // A condition that holds for every row, so that whatever follows can start with AND.
    sql += " WHERE 1 = 1";
    for (const Condition &c : m_conditions)
        sql += " AND " + c.column + " = ?";
    // The tests for a wanted date must match those in bindConditions(), or marks and values would
    // no longer pair up.
    sql += PeriodConditions(m_kind,
                            m_valid > 0 ? "?" : nullptr,
                            m_first > 0 ? "?" : nullptr,
                            m_last > 0 ? "?" : nullptr);
    sql += extra;
    const QList<QByteArray> &key = keyOf(order);
    sql += " ORDER BY ";
    // DESC is repeated for each column, since SQL applies it to one column only and the whole key
    // must run backward.
    for (int i = 0; i < key.size(); ++i)
        sql += (i ? ", " : "") + AreaSchema::orderKey(m_db.dialect(), key.at(i))
               + (backward ? " DESC" : "");
    sql += limited ? " LIMIT ?" : " LIMIT 1";
    return m_db.prepare(sql.constData());
}

int ReferenceList::bindConditions(Statement &st)
{
    int n = 0;
    for (const Condition &c : m_conditions) {
        if (c.text)
            st.bind(++n, c.value.toString());
        else
            st.bind(++n, qint64(c.value.toInt32()));
    }
    // A kind without periods gets no period conditions, so its dates must not be bound either.
    if (m_kind.startColumn) {
        // The valid date fills two marks, as it is compared with both ends of the period.
        if (m_valid > 0) {
            st.bind(++n, qint64(m_valid));
            st.bind(++n, qint64(m_valid));
        }
        if (m_first > 0)
            st.bind(++n, qint64(m_first));
        if (m_last > 0)
            st.bind(++n, qint64(m_last));
    }
    return n;
}

void ReferenceList::bindValue(Statement &st, int index, const Variant &v)
{
    if (v.type() == Variant::String)
        st.bind(index, v.toString());
    else
        st.bind(index, qint64(v.toInt32()));
}

QList<IReferenceList::Row> ReferenceList::readRows(Statement &st)
{
    QList<Row> rows;
    const int fields = int(m_kind.fields.size());
    const int total = st.columnCount();
    while (st.step()) {
        Row row;
        row.reserve(total);
        for (int c = 0; c < total; ++c) {
            // Columns past the fields are key columns: text where the flag says so, otherwise
            // integers such as rowid.
            const int type = c < fields                 ? m_kind.fields.at(c).type
                             : m_textKey.at(c - fields) ? int(AdoType::WChar)
                                                        : int(AdoType::Integer);
            if (type == AdoType::WChar)
                row.append(Variant(st.text(c)));
            else if (type == AdoType::SmallInt)
                row.append(Variant(qint16(st.int64(c))));
            else
                row.append(Variant(qint32(st.int64(c))));
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

std::shared_ptr<IReferenceList> MasterList::referenceList(qint32 validDate) const
{
    const LookupKind *kind = FindLookupKind(m_kind);
    if (!kind)
        throw ComError(ComCode::E_UNEXPECTED,
                       m_interface,
                       QStringLiteral("参照リストが読み込まれていません。"));
    // A filter whose field is not among the kind's columns is left out and does not narrow the
    // list. Names are matched without regard to case.
    QList<ReferenceList::Condition> conditions;
    for (const Filter &f : m_filters) {
        for (const FieldInfo &field : kind->fields) {
            // Only the kind's own columns: a filter never names SQL of its own.
            if (field.name.compare(f.field, Qt::CaseInsensitive) == 0) {
                conditions.append({field.name.toLatin1(), field.type == AdoType::WChar, f.value});
                break;
            }
        }
    }
    return std::make_shared<ReferenceList>(m_db.path(),
                                           *kind,
                                           m_first,
                                           m_last,
                                           validDate,
                                           std::move(conditions));
}
