#pragma once

#include "lists/exchange/employeeimport.h"

#include <memory>

class IEmployeeMaster;
class IExclusiveUse;
class Recordset;

// An imported row as the employee master's registration operations take it.
namespace RegistrationRows {

// Every column of a version read, by name.
QHash<QString, Variant> ValuesOf(const Recordset &version);
// The values of an employee not yet registered (every column empty or 0).
QHash<QString, Variant> NewEmployeeValues();

// Registers the row: a new employee, or an update of the period starting at the row's start
// date (the component makes a new period when no period starts there). An update takes the
// edit right first and refuses at once when another desk holds it; the update time read by
// the dry run travels with it, so a change made since is refused by the component.
// rights: the edit rights of this import, opened on the employee table (OpenRights).
void Register(const EmployeeImport::RowPlan &row,
              IEmployeeMaster &master,
              IExclusiveUse &right,
              const QString &computerName);
std::unique_ptr<IExclusiveUse> OpenRights(ComponentFactory &factory);

} // namespace RegistrationRows
