#include "suite/components/workerregisterqueries.h"

#include "suite/components/areaschema.h"
#include "suite/components/employeequeries.h"

namespace WorkerRegisterQueries {

namespace {

// The version valid at the date with its supplement.
const char EntryColumns[]
    = "e.EmployeeOldID, e.EmployeeCode, e.EmployeeName, e.EmployeeKana, e.EmployeeGender,"
      " e.EmployeeBirthday, e.EmployeeCondition, e.EmployeeEnterDate, e.EmployeeRetireDate,"
      " e.EmployeeZipCode, e.EmployeeAdoj, e.EmployeeTav, e.EmployeeAddress, e.EmployeeBuilding,"
      " o.SoshikiCode, o.SoshikiName, pc.PostCode, pc.PostName,"
      " coalesce(s.LeaveReason, ''), coalesce(s.DeathDate, 0), coalesce(s.DeathCause, ''),"
      " coalesce(s.WorkKind, '')";

// An employee deleted from a date (the last period ended by ?2) is a former worker.
const char Ended[] = "(e.EmployeeLeft = 1 AND e.EmployeeEndDate <= ?2)";

// The version valid at the date, or the last period of a former worker. One term over the
// workplace index's columns, so that the periods that fail it cost no row read.
const char VersionOfEntry[] = " ((e.EmployeeStartDate <= ?2 AND e.EmployeeEndDate > ?2)"
                              " OR (e.EmployeeLeft = 1 AND e.EmployeeEndDate <= ?2))";

// The day of leaving: the retirement date, else for an employee deleted from a date the day
// before the deletion as end - 1 (day 0 of a month at worst, which compares with dates and
// retention years as the last day of the month before does).
QByteArray leaving()
{
    const QByteArray retired = QByteArray(
                                   "(CASE WHEN e.EmployeeRetireDate > 0 THEN e.EmployeeRetireDate"
                                   " WHEN ")
                               + Ended + " THEN e.EmployeeEndDate - 1 ELSE 0 END)";
    // The earlier of that and death; 0 when neither is known.
    return "(CASE WHEN coalesce(s.DeathDate, 0) > 0 AND (" + retired + " = 0 OR s.DeathDate < "
           + retired + ") THEN s.DeathDate ELSE " + retired + " END)";
}

// The catch-all record of other employees (a code of zeros only) is nobody's entry.
const char NotCatchAll[] = " AND ltrim(e.EmployeeCode, '0') <> ''";

QByteArray atDate(const char *alias, const char *table, const char *date)
{
    return QByteArray(" ") + alias + '.' + table + "StartDate <= " + date + " AND " + alias + '.'
           + table + "EndDate > " + date;
}

// Code and kana order: the column's collation on the file, its order key on a server.
QByteArray inCodeOrder(SqlDialect dialect, const char *column)
{
    return AreaSchema::orderKey(dialect, QByteArray(column));
}

QByteArray entrySources(const char *date)
{
    return QByteArray(" FROM Employee e"
                      " LEFT JOIN RegisterSupplement s ON s.EmployeeOldID = e.EmployeeOldID"
                      " LEFT JOIN Soshiki o ON o.SoshikiOldID = e.EmployeeSoshikiOldID AND")
           + atDate("o", "Soshiki", date)
           + " LEFT JOIN Post pc ON pc.PostOldID = e.EmployeePostOldID AND"
           + atDate("pc", "Post", date);
}

QByteArray registerText(SqlDialect dialect, const char *workplaceCondition)
{
    const QByteArray leavingDay = leaving();
    return "SELECT " + QByteArray(EntryColumns)
           + ", p.EmployeeStartDate, po.SoshikiName, pp.PostName, CASE WHEN " + Ended
           + " THEN e.EmployeeEndDate ELSE 0 END" + entrySources("?2")
           + " JOIN Employee p ON p.EmployeeOldID = e.EmployeeOldID AND p.EmployeeStartDate <= ?2"
             " LEFT JOIN Soshiki po ON po.SoshikiOldID = p.EmployeeSoshikiOldID"
             " AND po.SoshikiStartDate <= p.EmployeeStartDate"
             " AND po.SoshikiEndDate > p.EmployeeStartDate"
             " LEFT JOIN Post pp ON pp.PostOldID = p.EmployeePostOldID"
             " AND pp.PostStartDate <= p.EmployeeStartDate AND pp.PostEndDate > p.EmployeeStartDate"
             " WHERE "
           + workplaceCondition + " AND" + VersionOfEntry + " AND e.EmployeeEnterDate <= ?2"
           + NotCatchAll + " AND (" + leavingDay + " = 0 OR " + leavingDay
           + " + ?3 >= ?2) ORDER BY " + inCodeOrder(dialect, "e.EmployeeCode")
           + ", e.EmployeeOldID";
}

// One text per dialect, made once: the connection keeps its prepared statements by text.
template<typename Make>
const char *cached(SqlDialect dialect, Make make)
{
    static const QByteArray file = make(SqlDialect::Sqlite);
    static const QByteArray server = make(SqlDialect::Postgres);
    return (dialect == SqlDialect::Sqlite ? file : server).constData();
}

} // namespace

const char *workplaces(SqlDialect dialect)
{
    return cached(dialect, [](SqlDialect d) {
        return "SELECT SoshikiOldID, SoshikiCode, SoshikiName FROM Soshiki s WHERE"
               + atDate("s", "Soshiki", "?1") + " ORDER BY " + inCodeOrder(d, "SoshikiCode")
               + ", SoshikiOldID";
    });
}

const char *registerOfWorkplace(SqlDialect dialect)
{
    return cached(dialect,
                  [](SqlDialect d) { return registerText(d, "e.EmployeeSoshikiOldID = ?1"); });
}

const char *registerUnassigned(SqlDialect dialect)
{
    return cached(dialect, [](SqlDialect d) {
        return registerText(d, "?1 = -1 AND o.SoshikiOldID IS NULL");
    });
}

namespace {

// A count joins only what its conditions compare (the supplement is one row or none, and the
// organisation and post valid at a date one or none): a third of the time over every employee.
QByteArray countSources(const EmployeeListConditions &c, const char *date)
{
    QByteArray sources = " FROM Employee e";
    if (!c.organisationFrom.isEmpty() || !c.organisationTo.isEmpty())
        sources += " LEFT JOIN Soshiki o ON o.SoshikiOldID = e.EmployeeSoshikiOldID AND"
                   + atDate("o", "Soshiki", date);
    if (!c.postFrom.isEmpty() || !c.postTo.isEmpty())
        sources += " LEFT JOIN Post pc ON pc.PostOldID = e.EmployeePostOldID AND"
                   + atDate("pc", "Post", date);
    return sources;
}

} // namespace

QByteArray list(SqlDialect dialect, const EmployeeListConditions &c, bool count)
{
    QByteArray sql = count ? "SELECT count(*)" + countSources(c, ":d")
                           : "SELECT " + QByteArray(EntryColumns) + entrySources(":d");
    sql += " WHERE" + atDate("e", "Employee", ":d") + NotCatchAll;
    if (!c.organisationFrom.isEmpty())
        sql += " AND qmx_codecmp(o.SoshikiCode, :of) >= 0";
    if (!c.organisationTo.isEmpty())
        sql += " AND qmx_codecmp(o.SoshikiCode, :ot) <= 0";
    if (!c.postFrom.isEmpty())
        sql += " AND qmx_codecmp(pc.PostCode, :pf) >= 0";
    if (!c.postTo.isEmpty())
        sql += " AND qmx_codecmp(pc.PostCode, :pt) <= 0";
    if (c.condition > 0)
        sql += " AND e.EmployeeCondition = :c";
    if (!c.kanaPrefix.isEmpty())
        sql += " AND qmx_prefix(e.EmployeeKana, :k)";
    if (count)
        return sql;
    const QByteArray code = inCodeOrder(dialect, "e.EmployeeCode");
    const QByteArray kana = inCodeOrder(dialect, "e.EmployeeSortKana");
    const QByteArray organisation = "o.SoshikiCode IS NULL, "
                                    + inCodeOrder(dialect, "o.SoshikiCode");
    switch (c.order) {
    case EmployeeListConditions::ByKana:
        sql += " ORDER BY " + kana + ", " + code;
        break;
    case EmployeeListConditions::ByOrganisationCode:
        sql += " ORDER BY " + organisation + ", " + code;
        break;
    case EmployeeListConditions::ByOrganisationKana:
        sql += " ORDER BY " + organisation + ", " + kana + ", " + code;
        break;
    case EmployeeListConditions::ByPostCode:
        sql += " ORDER BY pc.PostCode IS NULL, " + inCodeOrder(dialect, "pc.PostCode") + ", "
               + code;
        break;
    case EmployeeListConditions::ByCode:
        sql += " ORDER BY " + code;
        break;
    }
    sql += ", e.EmployeeOldID";
    return sql;
}

QByteArray versions(SqlDialect dialect,
                    const QList<QByteArray> &expressions,
                    bool everyPeriod,
                    bool dependents)
{
    QByteArray sql = everyPeriod ? "SELECT c.EmployeeOldID, e.EmployeeStartDate"
                                 : "SELECT e.EmployeeOldID, e.EmployeeStartDate";
    for (const QByteArray &e : expressions)
        sql += ", " + e;
    if (dependents)
        sql += ", " + EmployeeQueries::dependentColumns();
    // c: the period valid at the date, which says who is read and in which order.
    const char *chosen = everyPeriod ? "c" : "e";
    if (everyPeriod)
        sql += " FROM Employee c JOIN Employee e ON e.EmployeeOldID = c.EmployeeOldID"
               + EmployeeQueries::versionSources("e.EmployeeStartDate");
    else
        sql += " FROM Employee e" + EmployeeQueries::versionSources("?1");
    if (dependents)
        sql += " LEFT JOIN Dependent d ON d.EmployeeID = e.EmployeeID";
    const QByteArray code = QByteArray(chosen) + ".EmployeeCode";
    sql += " WHERE" + atDate(chosen, "Employee", "?1") + " AND ltrim(" + code
           + ", '0') <> '' ORDER BY " + inCodeOrder(dialect, code.constData()) + ", " + chosen
           + ".EmployeeOldID";
    if (everyPeriod)
        sql += ", e.EmployeeStartDate";
    return sql;
}

const char *countAt()
{
    return "SELECT count(*) FROM Employee e WHERE e.EmployeeStartDate <= ?1"
           " AND e.EmployeeEndDate > ?1";
}

const char *readSupplement()
{
    return "SELECT LeaveReason, DeathDate, DeathCause, WorkKind FROM RegisterSupplement"
           " WHERE EmployeeOldID = ?1";
}

const char *storeSupplement()
{
    return "INSERT INTO RegisterSupplement (EmployeeOldID, LeaveReason, DeathDate, DeathCause,"
           " WorkKind) VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (EmployeeOldID) DO UPDATE SET"
           " LeaveReason = excluded.LeaveReason, DeathDate = excluded.DeathDate,"
           " DeathCause = excluded.DeathCause, WorkKind = excluded.WorkKind";
}

const char *deleteSupplement()
{
    return "DELETE FROM RegisterSupplement WHERE EmployeeOldID = ?1";
}

} // namespace WorkerRegisterQueries
