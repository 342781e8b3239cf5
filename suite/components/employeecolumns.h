#pragma once

#include <QByteArray>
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

// A column list joined for SQL: each part starts with ", " so that it follows fixed columns.
struct JoinedColumns
{
    QByteArray names;       // ", q.A, q.B" (q the qualifier, when given)
    QByteArray params;      // ", ?n, ?n+1"
    QByteArray assignments; // ", A = ?n, B = ?n+1"
    int next = 0;           // the parameter number after the last
};

template<typename Column>
JoinedColumns joinColumns(const QList<Column> &columns,
                          int firstParameter,
                          const char *qualifier = nullptr)
{
    JoinedColumns j;
    int n = firstParameter;
    for (const Column &c : columns) {
        const QByteArray number = QByteArray::number(n++);
        j.names += ", ";
        if (qualifier) {
            j.names += qualifier;
            j.names += '.';
        }
        j.names += c.name;
        j.params += ", ?" + number;
        j.assignments += QByteArray(", ") + c.name + " = ?" + number;
    }
    j.next = n;
    return j;
}

// Binds a column value by its kind: 'T' text, 'M' currency, anything else a 32-bit integer.
void BindColumnValue(Statement &st, int index, char kind, const Variant &value);
// Reads a column as a recordset field of that ADO type takes it (before its conversion).
Variant ReadColumnValue(const Statement &st, int column, int adoType);
// A dependents recordset's row (FuyoID, its EmployeeID, DependentColumns(), FuyoUpdateTime) from
// the statement's columns that begin at first.
QList<Variant> ReadDependentRow(const Statement &st, int first);
