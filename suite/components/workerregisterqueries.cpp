#include "suite/components/workerregisterqueries.h"

namespace WorkerRegisterQueries {

namespace {

// The version valid at the date with its supplement; `leaving` is the earlier of retirement
// and death (0 when neither).
#define QMX_ENTRY_COLUMNS \
    "e.EmployeeOldID, e.EmployeeCode, e.EmployeeName, e.EmployeeKana, e.EmployeeGender," \
    " e.EmployeeBirthday, e.EmployeeCondition, e.EmployeeEnterDate, e.EmployeeRetireDate," \
    " e.EmployeeZipCode, e.EmployeeAdoj, e.EmployeeTav, e.EmployeeAddress, e.EmployeeBuilding," \
    " o.SoshikiCode, o.SoshikiName, pc.PostCode, pc.PostName," \
    " coalesce(s.LeaveReason, ''), coalesce(s.DeathDate, 0), coalesce(s.DeathCause, '')," \
    " coalesce(s.WorkKind, '')"

#define QMX_AT_DATE(alias, table, date) \
    " " alias "." table "StartDate <= " date " AND " alias "." table "EndDate > " date

// The earlier of retirement and death; 0 when neither is known.
#define QMX_LEAVING \
    "(CASE WHEN coalesce(s.DeathDate, 0) > 0 AND (e.EmployeeRetireDate = 0" \
    " OR s.DeathDate < e.EmployeeRetireDate) THEN s.DeathDate ELSE e.EmployeeRetireDate END)"

#define QMX_REGISTER(workplaceCondition) \
    "SELECT " QMX_ENTRY_COLUMNS ", p.EmployeeStartDate, po.SoshikiName, pp.PostName" \
    " FROM Employee e" \
    " LEFT JOIN RegisterSupplement s ON s.EmployeeOldID = e.EmployeeOldID" \
    " LEFT JOIN Soshiki o ON o.SoshikiOldID = e.EmployeeSoshikiOldID AND" QMX_AT_DATE("o", "Soshiki", "?2") " LEFT JOIN Post pc ON pc.PostOldID = e.EmployeePostOldID AND" QMX_AT_DATE( \
        "pc", \
        "Post", \
        "?2") " JOIN Employee p ON p.EmployeeOldID = e.EmployeeOldID AND p.EmployeeStartDate <= ?2" \
              " LEFT JOIN Soshiki po ON po.SoshikiOldID = p.EmployeeSoshikiOldID" \
              "  AND po.SoshikiStartDate <= p.EmployeeStartDate AND po.SoshikiEndDate > p.EmployeeStartDate" \
              " LEFT JOIN Post pp ON pp.PostOldID = p.EmployeePostOldID" \
              "  AND pp.PostStartDate <= p.EmployeeStartDate AND pp.PostEndDate > p.EmployeeStartDate" \
              " WHERE " workplaceCondition " AND" QMX_AT_DATE( \
                  "e", \
                  "Employee", \
                  "?2") " AND e.EmployeeEnterDate <= ?2 AND ltrim(e.EmployeeCode, '0') <> ''" \
                        " AND (" QMX_LEAVING " = 0 OR " QMX_LEAVING " + ?3 >= ?2)" \
                        " ORDER BY e.EmployeeCode, e.EmployeeOldID, p.EmployeeStartDate"

} // namespace

const char *workplaces()
{
    return "SELECT SoshikiOldID, SoshikiCode, SoshikiName FROM Soshiki s WHERE" QMX_AT_DATE(
        "s", "Soshiki", "?1") " ORDER BY SoshikiCode, SoshikiOldID";
}

const char *registerOfWorkplace()
{
    return QMX_REGISTER("e.EmployeeSoshikiOldID = ?1");
}

const char *registerUnassigned()
{
    return QMX_REGISTER("?1 = -1 AND o.SoshikiOldID IS NULL");
}

QByteArray list(const EmployeeListConditions &c, bool count)
{
    QByteArray sql = count ? "SELECT count(*)" : "SELECT " QMX_ENTRY_COLUMNS;
    sql += " FROM Employee e"
           " LEFT JOIN RegisterSupplement s ON s.EmployeeOldID = e.EmployeeOldID"
           " LEFT JOIN Soshiki o ON o.SoshikiOldID = e.EmployeeSoshikiOldID AND" QMX_AT_DATE(
               "o",
               "Soshiki",
               ":d") " LEFT JOIN Post pc ON pc.PostOldID = e.EmployeePostOldID AND" QMX_AT_DATE("pc",
                                                                                                "Post",
                                                                                                ":d") " WHERE" QMX_AT_DATE("e",
                                                                                                                           "Employee",
                                                                                                                           ":d");
    // The catch-all record of other employees is nobody on a list.
    sql += " AND ltrim(e.EmployeeCode, '0') <> ''";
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
    switch (c.order) {
    case EmployeeListConditions::ByKana:
        sql += " ORDER BY e.EmployeeSortKana, e.EmployeeCode";
        break;
    case EmployeeListConditions::ByOrganisationCode:
        sql += " ORDER BY o.SoshikiCode IS NULL, o.SoshikiCode, e.EmployeeCode";
        break;
    case EmployeeListConditions::ByOrganisationKana:
        sql += " ORDER BY o.SoshikiCode IS NULL, o.SoshikiCode, e.EmployeeSortKana, e.EmployeeCode";
        break;
    case EmployeeListConditions::ByPostCode:
        sql += " ORDER BY pc.PostCode IS NULL, pc.PostCode, e.EmployeeCode";
        break;
    case EmployeeListConditions::ByCode:
        sql += " ORDER BY e.EmployeeCode";
        break;
    }
    sql += ", e.EmployeeOldID";
    return sql;
}

const char *countAt()
{
    return "SELECT count(*) FROM Employee e WHERE" QMX_AT_DATE("e", "Employee", "?1");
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
