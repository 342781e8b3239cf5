/*
 * Raises the employee master's errors under one interface name and reads single values from
 * recordsets that may be null, closed, empty or without the column asked for.
 */
#include "suite/components/employeemastercommon.h"

#include "suite/components/employeecolumns.h"

namespace EmployeeMasterCommon {

const QString &iface()
{
    static const QString name = QStringLiteral("IEmployeeMaster");
    return name;
}

[[noreturn]] void refuse(const QString &description, qint32 code)
{
    throw ComError(code, iface(), description);
}

bool hasRow(const RecordsetPtr &rs)
{
    return rs && rs->isOpen() && !rs->isEmpty();
}

Variant columnOf(const RecordsetPtr &rs, const char *name)
{
    if (!hasRow(rs))
        return Variant();
    const QString column = QString::fromLatin1(name);
    if (!rs->hasField(column))
        return Variant();
    // A cursor that stands off a row is moved to the first one, and this moves the caller's
    // recordset too.
    if (rs->bof() || rs->eof())
        rs->moveFirst();
    return rs->value(column);
}

int columnIndex(const char *name)
{
    const auto &columns = EmployeeDataColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (qstrcmp(columns.at(i).name, name) == 0)
            return i;
    }
    return -1;
}

} // namespace EmployeeMasterCommon
