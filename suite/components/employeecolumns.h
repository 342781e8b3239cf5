#pragma once

#include <QList>

class Statement;
class Variant;

// The data columns of one usage period of an employee (table Employee). The
// partner and contact rows of a period live in the same row: a period has exactly
// one of each, and the search conditions need them beside the code.
struct EmployeeColumn
{
    const char *name;         // column of table Employee and of the employee recordset
    char kind;                // 'T' text, 'I' integer, 'M' currency (scaled by 10 000)
    char source;              // registration recordset: 'E' employee, 'P' partner, 'C' contact
    const char *sourceColumn; // column in that recordset
};

const QList<EmployeeColumn> &EmployeeDataColumns();

// Bank transfer columns (table BankTransfer, recordset column names "Fm...").
struct BankColumn
{
    const char *name;
    char kind; // 'T' or 'I'
};
const QList<BankColumn> &BankTransferColumns();

// Dependents columns after FuyoID / FuyoEmployeeID (table Dependent).
const QList<BankColumn> &DependentColumns();

// Binds a column value by its kind: 'T' text, 'M' currency, anything else a 32-bit integer.
void BindColumnValue(Statement &st, int index, char kind, const Variant &value);
