#pragma once

#include "suite/components/areadatabase.h"

#include <QList>
#include <QString>

#include <vector>

struct sqlite3_stmt;

// The least work the data need for opening an employee: the product's own statements
// (EmployeeQueries) prepared once and read into plain values, no components, no recordsets.
class PreparedBaseline
{
public:
    explicit PreparedBaseline(const QString &databasePath);
    ~PreparedBaseline();

    struct Value
    {
        qint64 number = 0;
        QString text;
    };
    struct Employee
    {
        qint32 key = 0;
        std::vector<Value> version;
        std::vector<std::vector<Value>> dependents;
        std::vector<std::vector<Value>> periods;
    };

    // FindCode + ReadVersion + ReadDependents + ReadPeriods.
    bool Open(const QString &code, qint32 date, Employee &out);

private:
    static void readRow(sqlite3_stmt *st, std::vector<Value> &row);

    AreaDatabase m_db; // same connection set-up (collations) as the components
    sqlite3_stmt *m_find = nullptr;
    sqlite3_stmt *m_version = nullptr;
    sqlite3_stmt *m_dependents = nullptr;
    sqlite3_stmt *m_periods = nullptr;
};
