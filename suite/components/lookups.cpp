// The lookup component and the data side of the master-lookup object. A list is
// described by its kind; rows are read when asked for, so that loading a large
// master costs nothing until the reference window shows it.
#include "suite/components/areaschema.h"
#include "suite/components/componentfactory.h"
#include "suite/components/lookupskinds.h"
#include "suite/components/sqlitecomponents.h"

#include "suite/schema/comerror.h"

namespace {

using KindInfo = LookupKind;

// Null for a number that has no description. The pointer leads into the static list of
// lookupskinds.cpp, so it may be kept.
const KindInfo *kindInfo(qint32 kind)
{
    return FindLookupKind(kind);
}

} // namespace

// The interface name goes into each ComError thrown here, so that a failure names the component
// the caller used: ILookup or CQMX88Master2.
MasterList::MasterList(const QString &databasePath, const QString &interfaceName)
    : m_db(databasePath, interfaceName)
    , m_interface(interfaceName)
{}

// Chooses the list and its period without reading a row. Filters are left alone, so those added
// before the load still apply after it.
void MasterList::load(qint32 kind, qint32 firstDate, qint32 lastDate)
{
    // Checked before anything is stored: after an unknown kind the list chosen earlier stays
    // usable.
    if (!kindInfo(kind))
        throw ComError(ComCode::E_INVALIDARG,
                       m_interface,
                       QStringLiteral("参照リストの種類 %1 はありません。").arg(kind));
    m_kind = kind;
    // Zero or less leaves that side of the period open, as querySql() then omits its condition.
    m_first = firstDate;
    m_last = lastDate;
}

// Filters add up and a row must match them all. The field name is not checked here, since the kind
// may be loaded later.
void MasterList::addFilter(const QString &fieldName, qint32 comparison, const Variant &value)
{
    m_filters.append({fieldName, comparison, value});
}

void MasterList::clearFilters()
{
    m_filters.clear();
}

// Applied to rows already read, after the SQL conditions. Without filters each row passes.
bool MasterList::passes(const Recordset &rs, const QList<Variant> &row) const
{
    for (const Filter &f : m_filters) {
        const int index = rs.fieldIndex(f.field);
        // A filter on a field this kind does not have is skipped and rejects nothing.
        if (index < 0)
            continue;
        // Comparison 0: equal (as text, so that "130" matches 130 as well).
        if (row.at(index).toString() != f.value.toString())
            return false;
    }
    return true;
}

// The kind's rows with the key (field kind 2: code, 3: id), valid at the date and within
// the list's period, in code order.
QByteArray MasterList::querySql(const KindInfo &info, qint32 fieldKind, qint32 date) const
{
    QByteArray sql = info.select;
    // An always true condition, so that each condition after it can start with AND whichever of
    // them are present.
    sql += " WHERE 1 = 1";
    if (fieldKind == 2)
        sql += QByteArray(" AND ") + info.codeColumn + " = :key";
    else if (fieldKind == 3)
        sql += QByteArray(" AND ") + info.idColumn + " = :key";
    // A mark is passed only for a date above zero. With date 0 and m_first set, the statement
    // holds :first but no :date.
    sql += PeriodConditions(info,
                            date > 0 ? ":date" : nullptr,
                            m_first > 0 ? ":first" : nullptr,
                            m_last > 0 ? ":last" : nullptr);
    sql += AreaSchema::inCodeOrder(m_db.dialect(), info.orderBy);
    return sql;
}

// Builds the statement, binds what it contains, and copies the rows that pass the filters. A field
// kind other than 2 or 3 ignores the key and returns the whole list.
RecordsetPtr MasterList::query(qint32 fieldKind, const Variant &key, qint32 date) const
{
    // load() stores known kinds only, so null here means that no list was loaded yet.
    const KindInfo *info = kindInfo(m_kind);
    if (!info)
        throw ComError(ComCode::E_UNEXPECTED,
                       m_interface,
                       QStringLiteral("参照リストが読み込まれていません。"));
    auto rs = Recordset::create(info->fields);
    Statement st = m_db.prepare(querySql(*info, fieldKind, date).constData());
    // Binds a parameter only if the statement has it, so the calls below need not repeat the
    // conditions of querySql().
    auto bindKey = [&](const char *name, auto v) {
        if (const int index = st.parameterIndex(name))
            st.bind(index, v);
    };
    if (fieldKind == 2 || fieldKind == 3) {
        // The column's type decides how the key is bound, not the field kind: in kind 53 the code
        // is a number, in kind 4 the id is a text. The code and id columns must therefore be among
        // the kind's fields, or the index passed to at() is invalid.
        const int keyType = info->fields
                                .at(rs->fieldIndex(QString::fromLatin1(
                                    fieldKind == 2 ? info->codeColumn : info->idColumn)))
                                .type;
        if (keyType == AdoType::WChar)
            bindKey(":key", key.toString());
        else
            bindKey(":key", qint64(key.toInt32()));
    }
    bindKey(":date", qint64(date));
    bindKey(":first", qint64(m_first));
    bindKey(":last", qint64(m_last));
    // Columns are read by position, so the kind's field list must have the order of its SELECT.
    // Whatever is not text is stored as a 32-bit integer, 16-bit fields included.
    while (st.step()) {
        QList<Variant> row;
        for (int c = 0; c < info->fields.size(); ++c)
            row.append(info->fields.at(c).type == AdoType::WChar ? Variant(st.text(c))
                                                                 : Variant(qint32(st.int64(c))));
        if (passes(*rs, row))
            rs->appendRow(row);
    }
    // Appending is over, so the caller starts reading at the first row.
    rs->moveFirst();
    return rs;
}

RecordsetPtr MasterList::rows(qint32 validDate) const
{
    return query(0, Variant(), validDate);
}

// validDate limits the rows of the list; date is only handed on to the opener. The window gets a
// list it can page through, not a finished recordset.
qint32 MasterList::openWindow(qint32 validDate,
                              qint32 kind,
                              const Variant &initialValue,
                              qint32 date,
                              void *notifyWindow,
                              void *openerWindow) const
{
    // The dialog library supplies the opener; until it has, opening fails with E_NOTIMPL while
    // queries still work.
    const ReferenceWindowOpener opener = CurrentReferenceWindowOpener();
    if (!opener)
        throw ComError(ComCode::E_NOTIMPL,
                       m_interface,
                       QStringLiteral("参照ウィンドウを表示できません。"));
    return opener(referenceList(validDate), kind, initialValue, date, notifyWindow, openerWindow);
}

// ---- Lookup component -------------------------------------------------------------------

SqliteLookup::SqliteLookup(const QString &databasePath)
    : m_list(databasePath, QStringLiteral("ILookup"))
{}

void SqliteLookup::AddListFilter(const QString &fieldName, qint32 comparison, const Variant &value)
{
    m_list.addFilter(fieldName, comparison, value);
}

void SqliteLookup::LoadList(qint32 kind, qint32 firstDate, qint32 lastDate)
{
    m_list.load(kind, firstDate, lastDate);
}

void SqliteLookup::SetListOption(qint32 option)
{
    m_option = option;
}

// The last argument is neither read nor changed.
RecordsetPtr SqliteLookup::QueryList(qint32 fieldKind, const Variant &key, qint32 date, Variant &)
{
    return m_list.query(fieldKind, key, date);
}

RecordsetPtr SqliteLookup::Rows()
{
    // 0 means no valid date: the rows of every period within the loaded span are returned, after
    // the filters.
    return m_list.rows(0);
}

qint32 SqliteLookup::OpenList(qint32 openType,
                              const Variant &initialValue,
                              qint32 date,
                              void *notifyWindow,
                              void *openerWindow)
{
    // The one date both limits the list and goes to the opener.
    return m_list.openWindow(date, openType, initialValue, date, notifyWindow, openerWindow);
}

// ---- Master-lookup object ------------------------------------------------------------------

SqliteMasterLookup::SqliteMasterLookup(const QString &databasePath, const QString &moduleName)
    : m_list(databasePath, QStringLiteral("CQMX88Master2"))
    , m_module(moduleName)
{}

void SqliteMasterLookup::LoadMaster(qint32 kind, qint32 firstDate, qint32 lastDate)
{
    m_list.load(kind, firstDate, lastDate);
}

// Used by Rows() and OpenRefWnd(); GetMaster() goes by its own date argument. 0 removes the limit.
void SqliteMasterLookup::SetRefWndValidDate(qint32 date)
{
    m_validDate = date;
}

void SqliteMasterLookup::ClearRefWndFilter()
{
    // Removes the filters only; the kind, its period and the valid date stay.
    m_list.clearFilters();
}

void SqliteMasterLookup::AddRefWndFilter(const QString &fieldName,
                                         qint32 comparison,
                                         const Variant &value)
{
    m_list.addFilter(fieldName, comparison, value);
}

RecordsetPtr SqliteMasterLookup::GetMaster(qint32 fieldKind, const Variant &key, qint32 date)
{
    return m_list.query(fieldKind, key, date);
}

RecordsetPtr SqliteMasterLookup::Rows()
{
    return m_list.rows(m_validDate);
}

qint32 SqliteMasterLookup::OpenRefWnd(qint32 fieldKind,
                                      const Variant &initialValue,
                                      qint32 date,
                                      void *notifyWindow,
                                      void *openerWindow)
{
    // A valid date set earlier takes precedence for the rows, while the opener still gets the date
    // passed. With 500 set and 300 passed, the list shows rows valid at 500 and the opener
    // receives 300; with 0 set, both use 300.
    return m_list.openWindow(m_validDate > 0 ? m_validDate : date,
                             fieldKind,
                             initialValue,
                             date,
                             notifyWindow,
                             openerWindow);
}
