#pragma once

#include <QByteArray>

class QString;

// The statements that read one employee, built from the column tables. The employee master
// runs them; the benchmark's baseline runs the very same text without the components.
namespace EmployeeQueries {

// ?1 code, ?2 date: EmployeeOldID, EmployeeID, EmployeeCode of the period valid then.
const char *findCode();
// ?1 employee key, ?2 date: the version valid then with the names of its organisation,
// post and handling account and its transfer account (columns named as the recordset's).
const char *readVersion();
// The tables a version is read with (after "FROM Employee e"): its key row, the organisation,
// post and handling account valid at the date (an expression), its transfer account.
QByteArray versionSources(const char *date);
// The expression over those tables that gives readVersion()'s column of that recordset name
// ("EmployeeSoshikiCode": "s.SoshikiCode"); empty for a name readVersion() does not give.
QByteArray versionColumn(const QString &field);
// The columns of a dependents row over Dependent d, as ReadDependentRow reads them.
QByteArray dependentColumns();
// ?1 employee key, ?2 date: the dependents of the version valid then, in their order.
const char *readDependents();
// ?1 employee key: EmployeeID, start, end and code of every period, in order.
const char *readPeriods();

// ?1 employee key: the marker of a last period that has ended (an employee deleted from a
// date), cleared on every period and set again on the one that ends last, if it ends.
const char *clearLeft();
const char *markLeft();

} // namespace EmployeeQueries
