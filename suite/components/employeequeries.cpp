#include "suite/components/employeequeries.h"

#include "suite/components/employeecolumns.h"

#include <QByteArray>

namespace EmployeeQueries {

const char *findCode()
{
    return "SELECT EmployeeOldID, EmployeeID, EmployeeCode FROM Employee"
           " WHERE EmployeeCode = ?1 AND EmployeeStartDate <= ?2 AND EmployeeEndDate > ?2";
}

const char *readVersion()
{
    static const QByteArray sql = [] {
        const QByteArray bank = joinColumns(BankTransferColumns(), 1, "b").names;
        return "SELECT e.*, k.EmployeeUpdateTime, s.SoshikiID AS EmployeeSoshikiID,"
               " s.SoshikiCode AS EmployeeSoshikiCode, s.SoshikiName AS EmployeeSoshikiName,"
               " s.SoshikiShortName AS EmployeeSoshikiShortName, p.PostCode AS EmployeePostCode,"
               " p.PostName AS EmployeePostName, a.AccountCode AS EmployeeAccCode,"
               " a.AccountName AS EmployeeAccName, a.AccountLongName AS EmployeeAccLongName, b.FmID"
               + bank
               + " FROM Employee e JOIN EmployeeKey k ON k.EmployeeOldID = e.EmployeeOldID"
                 " LEFT JOIN Soshiki s ON s.SoshikiOldID = e.EmployeeSoshikiOldID"
                 "  AND s.SoshikiStartDate <= ?2 AND s.SoshikiEndDate > ?2"
                 " LEFT JOIN Post p ON p.PostOldID = e.EmployeePostOldID"
                 "  AND p.PostStartDate <= ?2 AND p.PostEndDate > ?2"
                 " LEFT JOIN HandlingAccount a ON a.AccountOldID = e.EmployeeAccountOldID"
                 "  AND a.AccountStartDate <= ?2 AND a.AccountEndDate > ?2"
                 " LEFT JOIN BankTransfer b ON b.EmployeeID = e.EmployeeID"
                 " WHERE e.EmployeeOldID = ?1 AND e.EmployeeStartDate <= ?2"
                 " AND e.EmployeeEndDate > ?2";
    }();
    return sql.constData();
}

const char *readDependents()
{
    static const QByteArray sql = "SELECT d.FuyoID, d.EmployeeID"
                                  + joinColumns(DependentColumns(), 1, "d").names
                                  + ", d.FuyoUpdateTime FROM Dependent d"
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
    return "UPDATE Employee SET EmployeeLeft = 0 WHERE EmployeeOldID = ?1 AND EmployeeLeft <> 0";
}

const char *markLeft()
{
    return "UPDATE Employee SET EmployeeLeft = 1 WHERE EmployeeOldID = ?1"
           " AND EmployeeEndDate < 40001231 AND NOT EXISTS (SELECT 1 FROM Employee n WHERE n.EmployeeOldID = ?1"
           " AND n.EmployeeStartDate >= Employee.EmployeeEndDate)";
}

} // namespace EmployeeQueries
