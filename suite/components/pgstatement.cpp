/*
 * Runs one prepared statement on the server and reads its rows. Bindings are collected as bytes
 * with a null flag and a format each; the first step() sends them, and later steps move along the
 * rows. A normal run holds the complete result in memory, while a stream holds one row at a time
 * and occupies the session until its end has been read. Column reads work on the current row of
 * whichever result is held. reset() drops the result, ends an unfinished stream and keeps the
 * bindings, so the statement can run again.
 */
#include "suite/components/pgstatement.h"

#include "suite/components/pgstatementtext.h"
#include "suite/schema/comerror.h"

#include <libpq-fe.h>

#include <cstdlib>

// Each parameter starts as null in text format, so one that is never bound is sent as NULL. The
// connection is held by plain pointer and must outlive the statement.
PgStatement::PgStatement(PgConnection *db,
                         const PgConnection::Prepared &prepared,
                         const QString &iface,
                         bool stream)
    : m_db(db)
    , m_prepared(prepared)
    , m_interface(iface)
    , m_stream(stream)
{
    const int n = prepared.parameterCount;
    m_values.resize(n);
    m_nulls.fill(true, n);
    m_formats.fill(0, n);
}

PgStatement::~PgStatement()
{
    clearResult();
}

// ---- Bindings ----------------------------------------------------------------------

void PgStatement::bindInt(int index, qint64 value)
{
    set(index, QByteArray::number(value), 0);
}

// 17 significant digits are enough for any double to come back with exactly the same value.
void PgStatement::bindReal(int index, double value)
{
    set(index, QByteArray::number(value, 'g', 17), 0);
}

void PgStatement::bindText(int index, const QString &value)
{
    // The server keeps UTF-8 without NUL: such text is refused, never stored altered.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Characters beyond U+FFFF take two units: D83D DE00 passes as a pair and both units are
        // skipped, whereas D83D alone is refused as U+D83D.
        const bool pair = c.isHighSurrogate() && i + 1 < value.size()
                          && value.at(i + 1).isLowSurrogate();
        if (pair) {
            ++i;
            continue;
        }
        if (c.unicode() == 0 || c.isSurrogate())
            throw ComError(ComCode::E_INVALIDARG,
                           m_interface,
                           QStringLiteral("サーバーのデータベースに格納できない文字"
                                          "（U+%1）が含まれています。その文字を除いてください。")
                               .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                               .toUpper());
    }
    set(index, value.toUtf8(), 0);
}

// Format 1 sends the bytes in binary, so they need no escaping and may contain NUL.
void PgStatement::bindBlob(int index, const QByteArray &value)
{
    set(index, value, 1);
}

// Only raises the flag; an index out of range is ignored here, whereas set() throws for it.
void PgStatement::bindNull(int index)
{
    if (index >= 1 && index <= m_values.size())
        m_nulls[index - 1] = true;
}

// The name is looked up with its colon, as ":name". An unknown name gives 0, which set() refuses
// because indexes start at 1.
int PgStatement::parameterIndex(const char *name) const
{
    return m_prepared.named.value(QByteArray(name), 0);
}

void PgStatement::set(int index, QByteArray value, int format)
{
    if (index < 1 || index > m_values.size())
        throw ComError(ComCode::E_INVALIDARG,
                       m_interface,
                       QStringLiteral("SQL文のパラメーター %1 がありません。").arg(index));
    m_values[index - 1] = std::move(value);
    m_nulls[index - 1] = false;
    m_formats[index - 1] = format;
}

// ---- Running -----------------------------------------------------------------------

bool PgStatement::step()
{
    if (m_stream)
        return stepStream();
    // Only the first step after a reset runs the statement. A write outside a transaction gets its
    // own through runWrite(); inside one, the caller's commit decides. A result without rows gives
    // false at once, and steps past the last row keep giving false.
    if (!m_result && m_prepared.writes && !m_db->inTransaction()) {
        runWrite();
    } else if (!m_result) {
        m_result = m_db->run(m_prepared, m_values, m_nulls, m_formats, m_interface);
        m_rows = PQntuples(m_result);
        m_row = 0;
    } else {
        ++m_row;
    }
    return m_row < m_rows;
}

// A lone write is a transaction of its own, as on the file: one writer at a time.
void PgStatement::runWrite()
{
    // Stands outside the try block, so a begin that fails is not followed by a rollback.
    m_db->begin(m_interface);
    try {
        m_result = m_db->run(m_prepared, m_values, m_nulls, m_formats, m_interface);
        // The commit comes before the first row is handed out; rows returned by the write are
        // already in memory and stay readable.
        m_db->commit(m_interface);
    } catch (...) {
        m_db->rollback();
        // After a failed commit the result of the undone write must not remain, or the next step
        // would read it instead of running again.
        clearResult();
        throw;
    }
    m_rows = PQntuples(m_result);
    m_row = 0;
}

void PgStatement::reset()
{
    clearResult();
}

void PgStatement::clearResult()
{
    if (m_result)
        PQclear(m_result);
    m_result = nullptr;
    m_rows = 0;
    m_row = 0;
    // Only a stream still under way needs cancelling; one that is Done has already been drained.
    if (m_state == Streaming)
        abandonStream();
    m_state = Unsent;
}

// Single-row mode: each step takes the next row from the session.
bool PgStatement::stepStream()
{
    if (m_state == Done)
        return false;
    if (m_state == Unsent) {
        m_db->send(m_prepared, m_values, m_nulls, m_formats, m_interface);
        // Set only once send() has succeeded: after a throw nothing is pending, and clearResult()
        // has no stream to cancel.
        m_state = Streaming;
    }
    if (m_result)
        PQclear(m_result);
    // Null means that the session has nothing more to give. Before the closing result that is
    // unexpected, so it counts as a failure.
    m_result = PQgetResult(m_db->handle());
    const ExecStatusType status = m_result ? PQresultStatus(m_result) : PGRES_FATAL_ERROR;
    if (status == PGRES_SINGLE_TUPLE) {
        m_rows = 1;
        m_row = 0;
        return true;
    }
    // A stream ends with a result of no rows (PGRES_TUPLES_OK) or an error. It is taken out of
    // m_result because fail() frees what it is given, and the session is drained before either way
    // out.
    PGresult *last = m_result;
    m_result = nullptr;
    m_rows = 0;
    drain();
    m_state = Done;
    if (status == PGRES_TUPLES_OK) {
        PQclear(last);
        return false;
    }
    m_db->fail(last, m_interface);
}

// Left before its last row: the server stops sending, the session is free again.
void PgStatement::abandonStream() noexcept
{
    // Cancelling is just a request, and the query may finish first. In both cases drain() must
    // read what is left, including the error of a cancelled query.
    if (PGcancel *cancel = PQgetCancel(m_db->handle())) {
        char error[256];
        PQcancel(cancel, error, int(sizeof error));
        PQfreeCancel(cancel);
    }
    drain();
}

// libpq accepts the next command on the connection only after PQgetResult has returned null.
void PgStatement::drain() noexcept
{
    while (PGresult *r = PQgetResult(m_db->handle()))
        PQclear(r);
}

// ---- Columns -----------------------------------------------------------------------

bool PgStatement::valid(int column) const
{
    // Before the first step and after the last row there is no current row; each column then reads
    // as null, as does a column number out of range.
    return m_result && m_row < m_rows && column >= 0 && column < PQnfields(m_result);
}

bool PgStatement::isNull(int column) const
{
    return !valid(column) || PQgetisnull(m_result, m_row, column);
}

qint64 PgStatement::int64(int column) const
{
    if (isNull(column))
        return 0;
    const char *v = PQgetvalue(m_result, m_row, column);
    // Booleans arrive as "t" or "f" and become 1 and 0; other values are read as decimal digits,
    // so "42" gives 42.
    if (*v == 't')
        return 1;
    if (*v == 'f')
        return 0;
    return std::strtoll(v, nullptr, 10);
}

double PgStatement::real(int column) const
{
    return isNull(column) ? 0.0 : std::strtod(PQgetvalue(m_result, m_row, column), nullptr);
}

QString PgStatement::text(int column) const
{
    if (isNull(column))
        return QString();
    return QString::fromUtf8(PQgetvalue(m_result, m_row, column),
                             PQgetlength(m_result, m_row, column));
}

QByteArray PgStatement::blob(int column) const
{
    if (isNull(column))
        return QByteArray();
    const char *v = PQgetvalue(m_result, m_row, column);
    const int length = PQgetlength(m_result, m_row, column);
    // In this text form the bytes follow \x as hex digits: \x4142 gives the two bytes "AB".
    // fromRawData avoids a copy, and fromHex returns bytes that no longer depend on the result.
    if (PQftype(m_result, column) == 17 && length >= 2 && v[0] == '\\' && v[1] == 'x')
        return QByteArray::fromHex(QByteArray::fromRawData(v + 2, length - 2));
    return QByteArray(v, length);
}

int PgStatement::columnCount() const
{
    if (!m_result)
        const_cast<PgStatement *>(this)->describe();
    return m_result ? PQnfields(m_result) : m_describedColumns;
}

QString PgStatement::columnName(int column) const
{
    QByteArray name;
    if (m_result)
        name = PQfname(m_result, column);
    else
        name = m_describedNames.value(column);
    // The server gives unquoted names in lower case. The spelling in this statement comes first,
    // then that of the schema, which helps with SELECT *, and last the server's own:
    // employeeimgid1 becomes EmployeeImgID1.
    if (const auto it = m_prepared.columnNames.constFind(name);
        it != m_prepared.columnNames.constEnd())
        return it.value();
    return PgStatementText::schemaIdentifiers().value(name, QString::fromUtf8(name));
}

// Column names before the first step, from the server's description of the statement.
void PgStatement::describe()
{
    if (m_described)
        return;
    // Set before asking, so a description that fails is not requested again; the column count then
    // stays 0.
    m_described = true;
    PGresult *d = PQdescribePrepared(m_db->handle(), m_prepared.name.constData());
    if (d && PQresultStatus(d) == PGRES_COMMAND_OK) {
        m_describedColumns = PQnfields(d);
        for (int i = 0; i < m_describedColumns; ++i)
            m_describedNames.append(QByteArray(PQfname(d, i)));
    }
    PQclear(d);
}
