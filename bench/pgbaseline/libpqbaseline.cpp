/*
 * Runs the product's statements straight through libpq, as the lower bound the components are
 * measured against. The constructor connects and prepares six statements, and from then on Open
 * and Next just bind text values, execute and read the result. Statement texts come from the
 * product's own query and navigation code and pass through PgConnection::translate, so both sides
 * send comparable SQL. One connection is shared by the whole object, and the prepared statements
 * live in its session. Each successful run hands back a result that the calling method must clear.
 */
#include "libpqbaseline.h"

#include "suite/components/employeequeries.h"
#include "suite/components/navigationrules.h"
#include "suite/components/pgconnection.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace {

// The navigation's position statement, as the employee master runs it.
constexpr const char *PositionSql
    = "SELECT EmployeeOldID, EmployeeSortKana, EmployeeSoshikiOldID, EmployeePostOldID"
      " FROM Employee WHERE EmployeeCode = ?1"
      " ORDER BY (EmployeeStartDate <= ?2 AND EmployeeEndDate > ?2) DESC,"
      " EmployeeEndDate DESC LIMIT 1";

} // namespace

LibpqBaseline::LibpqBaseline(const QString &location)
{
    const QByteArray conninfo = location.toUtf8();
    m_conn = PQconnectdb(conninfo.constData());
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(m_conn));
    m_find = prepare(EmployeeQueries::findCode());
    m_version = prepare(EmployeeQueries::readVersion());
    m_dependents = prepare(EmployeeQueries::readDependents());
    m_periods = prepare(EmployeeQueries::readPeriods());
    // Picks one version of the employee: in descending order true sorts before false, so a version
    // covering the date comes first, and among equals the one that ends last. A code whose
    // versions all miss the date still yields its latest one.
    m_position = prepare(PositionSql);
    // The step of an unconditioned walk in code order, continued after the current employee.
    const NavigationRules::Conditions none;
    // The filter and the step are built from the same empty conditions by NavigationRules, so a
    // change to the navigation's SQL reaches this baseline without an edit here.
    const NavigationRules::Filter filter = NavigationRules::buildFilter(none, SqlDialect::Postgres);
    const QByteArray step
        = NavigationRules::stepSql(none, filter, 0, true, false, SqlDialect::Postgres);
    // The local text may go away after this call, because the server keeps the prepared statement
    // and later runs refer to it by name.
    m_step = prepare(step.constData());
}

LibpqBaseline::~LibpqBaseline()
{
    PQfinish(m_conn);
}

// translate rewrites the placeholders for PostgreSQL and reports the parameter count and the
// position of each named parameter, which Next needs for binding. The counter makes names unique
// within the session: base1, base2 and so on. No parameter types are given, so the server infers
// them from the statement.
LibpqBaseline::Prepared LibpqBaseline::prepare(const char *sql)
{
    PgConnection::Prepared translated;
    const QByteArray text = PgConnection::translate(sql, translated);
    Prepared p;
    p.name = "base" + QByteArray::number(++m_names);
    p.named = translated.named;
    p.count = translated.parameterCount;
    PGresult *r = PQprepare(m_conn, p.name.constData(), text.constData(), p.count, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        throw std::runtime_error(PQerrorMessage(m_conn));
    PQclear(r);
    return p;
}

// values must hold at least p.count entries, since libpq reads that many pointers. The pointers
// borrow from values, which outlives this blocking call. A null QByteArray is sent as SQL NULL, an
// empty non-null one as an empty string. Parameters and results travel as text, and the caller
// owns the returned result.
PGresult *LibpqBaseline::run(const Prepared &p, const std::vector<QByteArray> &values)
{
    std::vector<const char *> data;
    for (const QByteArray &v : values)
        data.push_back(v.isNull() ? nullptr : v.constData());
    PGresult *r
        = PQexecPrepared(m_conn, p.name.constData(), p.count, data.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(m_conn));
    return r;
}

// Appends to out without clearing it, so Open can collect several results in one vector.
void LibpqBaseline::readRows(PGresult *r, std::vector<Row> &out)
{
    const int columns = PQnfields(r);
    for (int row = 0; row < PQntuples(r); ++row) {
        Row values;
        values.resize(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            const char *v = PQgetvalue(r, row, c);
            const Oid type = PQftype(r, c);
            // Results arrive as text, so integer columns are parsed from decimal digits. A NULL
            // reads as an empty string from PQgetvalue and ends up as 0 or as empty text, not told
            // apart from a real 0.
            if (type == 20 || type == 21 || type == 23) // int8, int2, int4
                values[size_t(c)].number = std::strtoll(v, nullptr, 10);
            else
                values[size_t(c)].text = QString::fromUtf8(v, PQgetlength(r, row, c));
        }
        out.push_back(std::move(values));
    }
}

bool LibpqBaseline::Open(const QString &code, qint32 date, std::vector<Row> &out)
{
    out.clear();
    const QByteArray d = QByteArray::number(date);
    PGresult *r = run(m_find, {code.toUtf8(), d});
    const bool found = PQntuples(r) > 0;
    // Copied out before PQclear, which frees the memory PQgetvalue points into. The key stays text
    // and is bound again as it is.
    const QByteArray key = found ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
    PQclear(r);
    if (!found)
        return false;
    for (const Prepared *p : {&m_version, &m_dependents}) {
        r = run(*p, {key, d});
        readRows(r, out);
        PQclear(r);
    }
    r = run(m_periods, {key});
    readRows(r, out);
    PQclear(r);
    return true;
}

QString LibpqBaseline::Next(const QString &code, qint32 date)
{
    const QByteArray d = QByteArray::number(date);
    PGresult *r = run(m_position, {code.toUtf8(), d});
    // Start values for a code that has no row: the step then runs from key 0 and an empty kana
    // instead of failing.
    QByteArray key = "0", kana = "";
    if (PQntuples(r) > 0) {
        key = PQgetvalue(r, 0, 0);
        kana = PQgetvalue(r, 0, 1);
    }
    PQclear(r);
    // Entries start as null arrays, so a parameter that is not set below goes out as SQL NULL.
    std::vector<QByteArray> values(size_t(m_step.count));
    auto set = [&](const char *name, const QByteArray &value) {
        // Positions count from 1 and 0 means the statement has no such name, so unused names are
        // skipped. A parameter at position 3 lands in values[2].
        const int index = m_step.named.value(QByteArray(name), 0);
        if (index > 0)
            values[size_t(index - 1)] = value;
    };
    set(":d", d);
    set(":code", code.toUtf8());
    set(":key", key);
    set(":kana", kana);
    set(":gender", "0");
    set(":cond", "0");
    r = run(m_step, values);
    // Column 1 of the step's row is the employee code; no row means the walk is at its end and
    // gives a null string.
    const QString next = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 1)) : QString();
    PQclear(r);
    return next;
}
