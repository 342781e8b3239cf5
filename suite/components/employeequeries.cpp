/*
 * Builds the SQL that reads one employee as of a date and the two updates that maintain the
 * EmployeeLeft marker. Validity is tested the same way throughout, with the start included and the
 * end excluded, so adjoining periods never both match one date. The version query and the lookup
 * of single expressions share the table aliases set in versionSources(), and a changed alias has
 * to be changed in all of them. Statements returned as plain pointers are literals or texts built
 * once and kept, so callers may hold on to them.
 */
#include "suite/components/employeequeries.h"

#include "suite/components/employeecolumns.h"

#include <QByteArray>
#include <QString>

namespace EmployeeQueries {

namespace {

// Columns of table Employee before its data columns, and the marker after them.
const char *const OwnColumns[] = {"EmployeeID",
                                  "EmployeeOldID",
                                  "EmployeeStartDate",
                                  "EmployeeEndDate",
                                  "EmployeeCode",
                                  "EmployeeSortKana",
                                  "EmployeeSoshikiOldID",
                                  "EmployeeComputerName",
                                  "EmployeeLeft"};

// readVersion's columns that come from the tables beside the period, by the recordset's names.
struct Joined
{
    const char *field;
    const char *expression;
};
// Has to be kept in step with the select list of readVersion(). Two names are not in that list:
// EmployeeFmID is selected as FmID and renamed while reading, and MatchID is filled from
// EmployeeID afterwards.
const Joined JoinedColumns[] = {
    {"EmployeeUpdateTime", "k.EmployeeUpdateTime"},
    {"EmployeeSoshikiID", "s.SoshikiID"},
    {"EmployeeSoshikiCode", "s.SoshikiCode"},
    {"EmployeeSoshikiName", "s.SoshikiName"},
    {"EmployeeSoshikiShortName", "s.SoshikiShortName"},
    {"EmployeePostCode", "p.PostCode"},
    {"EmployeePostName", "p.PostName"},
    {"EmployeeAccCode", "a.AccountCode"},
    {"EmployeeAccName", "a.AccountName"},
    {"EmployeeAccLongName", "a.AccountLongName"},
    {"EmployeeFmID", "b.FmID"},
    {"MatchID", "e.EmployeeID"},
};

} // namespace

QByteArray versionSources(const char *date)
{
    // The date is pasted into the text six times, so it must be an expression that may be
    // repeated, such as the numbered parameter ?2. The key row is required, while the other tables
    // are outer joins: an employee whose post has expired by the date is still found, with the
    // post's columns null.
    const QByteArray d(date);
    return " JOIN EmployeeKey k ON k.EmployeeOldID = e.EmployeeOldID"
           " LEFT JOIN Soshiki s ON s.SoshikiOldID = e.EmployeeSoshikiOldID"
           "  AND s.SoshikiStartDate <= "
           + d + " AND s.SoshikiEndDate > " + d
           + " LEFT JOIN Post p ON p.PostOldID = e.EmployeePostOldID"
             "  AND p.PostStartDate <= "
           + d + " AND p.PostEndDate > " + d
           + " LEFT JOIN HandlingAccount a ON a.AccountOldID = e.EmployeeAccountOldID"
             "  AND a.AccountStartDate <= "
           + d + " AND a.AccountEndDate > " + d
           + " LEFT JOIN BankTransfer b ON b.EmployeeID = e.EmployeeID";
}

QByteArray versionColumn(const QString &field)
{
    const auto is = [&field](const char *name) {
        return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    // The tables are searched in turn and the first match wins, without regard to case.
    // "employeeid" passes the joined names and gives "e.EmployeeID".
    for (const Joined &j : JoinedColumns) {
        if (is(j.field))
            return j.expression;
    }
    for (const char *name : OwnColumns) {
        if (is(name))
            return QByteArray("e.") + name;
    }
    for (const EmployeeColumn &c : EmployeeDataColumns()) {
        if (is(c.name))
            return QByteArray("e.") + c.name;
    }
    for (const BankColumn &c : BankTransferColumns()) {
        // The bank table's columns lack the prefix that their recordset names carry, so it is
        // added for the comparison only.
        if (is(QByteArray("Employee") + c.name))
            return QByteArray("b.") + c.name;
    }
    return {};
}

const char *findCode()
{
    return "SELECT EmployeeOldID, EmployeeID, EmployeeCode FROM Employee"
           " WHERE EmployeeCode = ?1 AND EmployeeStartDate <= ?2 AND EmployeeEndDate > ?2";
}

const char *readVersion()
{
    static const QByteArray sql = [] {
        const QByteArray bank = joinColumns(BankTransferColumns(), 1, "b").names;
        // Since e.* takes the columns as the table has them, positions are not fixed here, and the
        // reader maps them by name.
        return "SELECT e.*, k.EmployeeUpdateTime, s.SoshikiID AS EmployeeSoshikiID,"
               " s.SoshikiCode AS EmployeeSoshikiCode, s.SoshikiName AS EmployeeSoshikiName,"
               " s.SoshikiShortName AS EmployeeSoshikiShortName, p.PostCode AS EmployeePostCode,"
               " p.PostName AS EmployeePostName, a.AccountCode AS EmployeeAccCode,"
               " a.AccountName AS EmployeeAccName, a.AccountLongName AS EmployeeAccLongName, b.FmID"
               + bank + " FROM Employee e" + versionSources("?2")
               + " WHERE e.EmployeeOldID = ?1 AND e.EmployeeStartDate <= ?2"
                 " AND e.EmployeeEndDate > ?2";
    }();
    return sql.constData();
}

QByteArray dependentColumns()
{
    // These are read by position, so the order matters as much as the names.
    return "d.FuyoID, d.EmployeeID" + joinColumns(DependentColumns(), 1, "d").names
           + ", d.FuyoUpdateTime";
}

const char *readDependents()
{
    // FuyoID settles the order of dependents with equal FuyoSeq, so repeated reads list them
    // alike.
    static const QByteArray sql = "SELECT " + dependentColumns()
                                  + " FROM Dependent d"
                                    " JOIN Employee e ON e.EmployeeID = d.EmployeeID"
                                    " WHERE e.EmployeeOldID = ?1 AND e.EmployeeStartDate <= ?2"
                                    " AND e.EmployeeEndDate > ?2 ORDER BY d.FuyoSeq, d.FuyoID";
    return sql.constData();
}

const char *readPeriods()
{
    return "SELECT EmployeeID, EmployeeStartDate, EmployeeEndDate, EmployeeCode"
           " FROM Employee WHERE EmployeeOldID = ?1 ORDER BY EmployeeStartDate";
}

const char *clearLeft()
{
    // The last condition leaves rows alone whose marker is already 0.
    return "UPDATE Employee SET EmployeeLeft = 0 WHERE EmployeeOldID = ?1 AND EmployeeLeft <> 0";
}

const char *markLeft()
{
    // A period is last when none of the same employee starts on or after its end. With 20200101 to
    // 20210401 and 20210401 to 20230401, the first is passed over because the second starts on its
    // end date, and the second is marked. If the second ended at 40001231, neither would be.
    return "UPDATE Employee SET EmployeeLeft = 1 WHERE EmployeeOldID = ?1"
           " AND EmployeeEndDate < 40001231 AND NOT EXISTS (SELECT 1 FROM Employee n WHERE n.EmployeeOldID = ?1"
           " AND n.EmployeeStartDate >= Employee.EmployeeEndDate)";
}

} // namespace EmployeeQueries
