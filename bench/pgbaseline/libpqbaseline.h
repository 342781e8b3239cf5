#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

struct pg_conn;
struct pg_result;

// The least work a server needs for opening an employee and for 次コード: the product's own
// statements (EmployeeQueries, the navigation's step in code order), prepared once on a
// libpq connection of its own and read into plain values; no components, no recordsets.
class LibpqBaseline
{
public:
    explicit LibpqBaseline(const QString &location);
    ~LibpqBaseline();

    struct Value
    {
        qint64 number = 0;
        QString text;
    };
    using Row = std::vector<Value>;

    // FindCode + ReadVersion + ReadDependents + ReadPeriods; rows read into out.
    bool Open(const QString &code, qint32 date, std::vector<Row> &out);
    // The next employee's code in code order, no conditions; empty at the end.
    QString Next(const QString &code, qint32 date);

private:
    struct Prepared
    {
        QByteArray name;
        QHash<QByteArray, int> named;
        int count = 0;
    };
    Prepared prepare(const char *sql);
    pg_result *run(const Prepared &p, const std::vector<QByteArray> &values);
    static void readRows(pg_result *r, std::vector<Row> &out);

    pg_conn *m_conn = nullptr;
    Prepared m_find, m_version, m_dependents, m_periods, m_position, m_step;
    int m_names = 0;
};
