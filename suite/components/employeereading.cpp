// Reading an employee: the code at a date, the version valid then, its dependents and
// its periods.
#include "suite/components/sqlitecomponents.h"

#include "suite/components/employeecolumns.h"
#include "suite/components/employeequeries.h"
#include "suite/schema/qmxschema.h"

// The two unnamed numbers take no part in the search.
RecordsetPtr SqliteEmployeeMaster::FindCode(qint32, qint32, const QString &code, qint32 date)
{
    auto rs = Recordset::create({{QStringLiteral("EmployeeOldID"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("EmployeeID"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("EmployeeCode"), AdoType::WChar, 13, 0x24}});
    Statement st = m_db.prepare(EmployeeQueries::findCode());
    st.bind(1, code).bind(2, date);
    // A code nobody holds at the date gives a recordset without rows, not a null pointer.
    while (st.step())
        rs->appendRow({Variant(st.int32(0)), Variant(st.int32(1)), Variant(st.text(2))});
    rs->moveFirst();
    return rs;
}

namespace {

// Statement column -> recordset field.
struct VersionTarget
{
    int index;
    int type;
};

// Resolved once per engine (the names never change, but the server's table has a column
// more, so the positions differ between the two).
template<SqlDialect Dialect>
const QList<VersionTarget> &versionTargets(const Statement &st, const Recordset &rs)
{
    // Each dialect instantiates its own copy of this function and so its own static list. The list
    // is built from the first statement and recordset passed in; later arguments are ignored, so
    // every call has to use readVersion() with the same field list.
    static const QList<VersionTarget> list = [&] {
        QList<VersionTarget> targets;
        for (int i = 0; i < st.columnCount(); ++i) {
            QString name = st.columnName(i);
            // Bank columns arrive under their table names: FmID becomes EmployeeFmID, the name
            // used in the recordset.
            if (name.startsWith(QLatin1String("Fm")))
                name.prepend(QLatin1String("Employee"));
            // A column the recordset has no field for is kept with index -1, so that list
            // positions still equal statement columns. Its type of 0 is not used, because
            // ReadVersion() skips the entry.
            const int index = rs.fieldIndex(name);
            targets.append({index, index < 0 ? 0 : int(rs.fields().at(index).type)});
        }
        return targets;
    }();
    return list;
}

} // namespace

RecordsetPtr SqliteEmployeeMaster::ReadVersion(qint32 employeeKey, qint32 date)
{
    // The schema is fixed: its field list is built once and shared by every result.
    static const QList<FieldInfo> fields = QmxSchema::EmployeeFields();
    auto rs = Recordset::create(fields);
    Statement st = m_db.prepare(EmployeeQueries::readVersion());
    st.bind(1, employeeKey).bind(2, date);
    // Without a version valid at the date, no row is added and the caller gets an empty recordset.
    if (st.step()) {
        const QList<VersionTarget> &targets = m_db.dialect() == SqlDialect::Sqlite
                                                  ? versionTargets<SqlDialect::Sqlite>(st, *rs)
                                                  : versionTargets<SqlDialect::Postgres>(st, *rs);
        rs->addNew();
        for (int i = 0; i < st.columnCount(); ++i) {
            const int index = targets.at(i).index;
            if (index < 0)
                continue;
            rs->setValue(index, ReadColumnValue(st, i, targets.at(i).type));
        }
        // MatchID is no column of the statement. It repeats EmployeeID, so it can only be set
        // after the loop has filled that field, and before the row is completed by update().
        rs->setValue(QStringLiteral("MatchID"),
                     Variant(rs->value(QStringLiteral("EmployeeID")).toInt32()));
        rs->update();
    }
    rs->moveFirst();
    return rs;
}

RecordsetPtr SqliteEmployeeMaster::ReadDependents(qint32 employeeKey, qint32 date)
{
    static const QList<FieldInfo> fields = QmxSchema::DependentsFields();
    auto rs = Recordset::create(fields);
    Statement st = m_db.prepare(EmployeeQueries::readDependents());
    st.bind(1, employeeKey).bind(2, date);
    // Rows are taken over in statement order, and the 0 says that the dependent's columns begin at
    // the first statement column.
    while (st.step())
        rs->appendRow(ReadDependentRow(st, 0));
    rs->moveFirst();
    return rs;
}

RecordsetPtr SqliteEmployeeMaster::ReadPeriods(qint32 employeeKey)
{
    // The period's EmployeeID goes out as HMstID, while EmployeeOldID repeats the requested key on
    // every row. An unknown key gives no rows.
    auto rs = Recordset::create({{QStringLiteral("HMstID"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("HMstStartDate"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("HMstEndDate"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("EmployeeOldID"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("EmployeeCode"), AdoType::WChar, 13, 0x24}});
    for (const Period &p : periods(employeeKey))
        rs->appendRow({Variant(qint32(p.id)),
                       Variant(p.start),
                       Variant(p.end),
                       Variant(employeeKey),
                       Variant(p.code)});
    rs->moveFirst();
    return rs;
}

QList<SqliteEmployeeMaster::Period> SqliteEmployeeMaster::periods(qint32 key)
{
    QList<Period> list;
    Statement st = m_db.prepare(EmployeeQueries::readPeriods());
    st.bind(1, key);
    // The values are listed by position, so the select list of readPeriods() and the members of
    // Period have to keep the same order.
    while (st.step())
        list.append({st.int64(0), st.int32(1), st.int32(2), st.text(3)});
    return list;
}
