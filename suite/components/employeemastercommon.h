#pragma once

#include "suite/schema/comerror.h"
#include "suite/schema/recordset.h"

// What the employee master's files share: its errors and the reading of the rows it is given.
namespace EmployeeMasterCommon {

const QString &iface();

[[noreturn]] void refuse(const QString &description, qint32 code = ComCode::E_FAIL);

bool hasRow(const RecordsetPtr &rs);

// The named column of the current (or first) row; empty where there is none.
Variant columnOf(const RecordsetPtr &rs, const char *name);

// The position of a column in EmployeeDataColumns(), -1 for none.
int columnIndex(const char *name);

} // namespace EmployeeMasterCommon
