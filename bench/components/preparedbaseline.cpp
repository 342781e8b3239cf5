/*
 * Opens an employee with four statements prepared once in the constructor and reused for each
 * call. Open looks up the key by code and date, then binds it to the version, dependents and
 * periods statements, whose rows readRow copies into plain values. Each statement is reset after
 * use, ready for the next binding.
 */
#include "preparedbaseline.h"

#include "suite/components/employeequeries.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

// The caller owns the statement and has to finalize it. The flag tells SQLite that it will be kept
// and reused.
sqlite3_stmt *prepare(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v3(db, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return st;
}

} // namespace

PreparedBaseline::PreparedBaseline(const QString &databasePath)
    : m_db(databasePath, QStringLiteral("baseline"))
{
    // The product's own statements, run here without components or recordsets.
    sqlite3 *db = m_db.handle();
    m_find = prepare(db, EmployeeQueries::findCode());
    m_version = prepare(db, EmployeeQueries::readVersion());
    m_dependents = prepare(db, EmployeeQueries::readDependents());
    m_periods = prepare(db, EmployeeQueries::readPeriods());
}

PreparedBaseline::~PreparedBaseline()
{
    // Runs before m_db is destroyed, so the statements are gone when the connection closes.
    for (sqlite3_stmt *st : {m_find, m_version, m_dependents, m_periods})
        sqlite3_finalize(st);
}

void PreparedBaseline::readRow(sqlite3_stmt *st, std::vector<Value> &row)
{
    const int n = sqlite3_column_count(st);
    row.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        if (sqlite3_column_type(st, i) == SQLITE_TEXT) {
            // The text is fetched before its length, so that the bytes are counted in UTF-16; half
            // of them is the number of QChars.
            const void *data = sqlite3_column_text16(st, i);
            row[size_t(i)].text = QString(static_cast<const QChar *>(data),
                                          sqlite3_column_bytes16(st, i) / 2);
        } else {
            // NULL arrives here too and reads as 0.
            row[size_t(i)].number = sqlite3_column_int64(st, i);
        }
    }
}

bool PreparedBaseline::Open(const QString &code, qint32 date, Employee &out)
{
    // SQLITE_STATIC makes no copy: code has to stay unchanged while the statement is stepped.
    sqlite3_bind_text16(m_find, 1, code.utf16(), int(code.size() * 2), SQLITE_STATIC);
    sqlite3_bind_int(m_find, 2, date);
    const bool found = sqlite3_step(m_find) == SQLITE_ROW;
    // Copied before the reset, which ends access to the row.
    out.key = found ? sqlite3_column_int(m_find, 0) : 0;
    sqlite3_reset(m_find);
    if (!found)
        return false;

    sqlite3_bind_int(m_version, 1, out.key);
    sqlite3_bind_int(m_version, 2, date);
    if (sqlite3_step(m_version) == SQLITE_ROW)
        readRow(m_version, out.version);
    sqlite3_reset(m_version);

    out.dependents.clear();
    sqlite3_bind_int(m_dependents, 1, out.key);
    sqlite3_bind_int(m_dependents, 2, date);
    while (sqlite3_step(m_dependents) == SQLITE_ROW) {
        out.dependents.emplace_back();
        readRow(m_dependents, out.dependents.back());
    }
    sqlite3_reset(m_dependents);

    out.periods.clear();
    sqlite3_bind_int(m_periods, 1, out.key);
    while (sqlite3_step(m_periods) == SQLITE_ROW) {
        out.periods.emplace_back();
        readRow(m_periods, out.periods.back());
    }
    sqlite3_reset(m_periods);
    return true;
}
