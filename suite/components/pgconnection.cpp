/*
 * Keeps one libpq session to an area's PostgreSQL database and runs SQL on it. Opening sets the
 * lock timeout, then compares the schema version and upgrades an older schema inside a
 * transaction. Statement text is translated and prepared once per session; run executes it whole,
 * send starts it for reading row by row. m_depth counts nested begins: the outermost is a real
 * transaction holding the writer lock, inner ones are savepoints. ensureOpen replaces a lost
 * session only while m_depth is 0.
 */
#include "suite/components/pgconnection.h"

#include "suite/components/areaschema.h"
#include "suite/components/pgfailures.h"
#include "suite/components/pgstatement.h"
#include "suite/components/sqliteconnection.h"
#include "suite/schema/comerror.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <vector>

namespace {

// The one lock every writer of an area holds for its transaction (the single-key space of
// advisory locks; the edit right uses the two-key space).
constexpr const char *WriterLock = "SELECT pg_advisory_xact_lock(5859921740)";

// What the user can do about a refused connection, from libpq's words.
QString connectAdvice(const QString &detail)
{
    // Tested first on purpose: a message such as role "x" does not exist also matches the next
    // test, but has to give the login advice.
    if (detail.contains(QLatin1String("password"))
        || detail.contains(QLatin1String("authentication"))
        || detail.contains(QLatin1String("role")) || detail.contains(QLatin1String("pg_hba")))
        return QStringLiteral("サーバーがログインを拒否しました。ユーザー名と ~/.pgpass の"
                              "パスワードを確かめてください。");
    if (detail.contains(QLatin1String("does not exist")))
        return QStringLiteral("サーバーにそのデータベースがありません。データ領域の設定を"
                              "確かめてください。");
    return QStringLiteral("サーバーの名前とポート、サーバーが動いていること、"
                          "ネットワークを確かめてください。");
}

// libpq's arrays of parameter values and lengths (nullptr for NULL).
struct Parameters
{
    // Copies no bytes: the pointers lead into values, which must outlive this object. A null entry
    // keeps nullptr, while an empty text gets a non-null pointer with length 0, so the server can
    // tell '' from NULL.
    Parameters(const QList<QByteArray> &values, const QList<bool> &nulls)
        : data(size_t(values.size()), nullptr)
        , lengths(size_t(values.size()), 0)
    {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (!nulls.at(i)) {
                data[size_t(i)] = values.at(i).constData();
                lengths[size_t(i)] = int(values.at(i).size());
            }
        }
    }
    std::vector<const char *> data;
    std::vector<int> lengths;
};

} // namespace

// ---- Connection ------------------------------------------------------------------

std::shared_ptr<PgConnection> PgConnection::shared(const QString &location,
                                                   const QString &interfaceName)
{
    // One table per thread, since two threads must not use a libpq connection at once. The weak
    // pointers leave ownership with the callers: after the last one lets go, lock() yields null
    // and a new session is opened.
    thread_local QHash<QString, std::weak_ptr<PgConnection>> open;
    if (std::shared_ptr<PgConnection> c = open.value(location).lock()) {
        c->ensureOpen(interfaceName);
        return c;
    }
    auto c = std::make_shared<PgConnection>(location, interfaceName, false);
    open.insert(location, c);
    return c;
}

PgConnection::PgConnection(const QString &location, const QString &interfaceName, bool create)
    : m_location(location)
    , m_place(describeLocation(location))
{
    checkLocation(location, interfaceName);
    // No destructor runs for an object whose constructor throws, so a session opened before
    // checkSchema failed has to be finished here.
    try {
        connect(interfaceName);
        checkSchema(create, interfaceName);
    } catch (...) {
        if (m_conn)
            PQfinish(m_conn);
        m_conn = nullptr;
        throw;
    }
}

PgConnection::~PgConnection()
{
    if (m_conn)
        PQfinish(m_conn);
}

void PgConnection::connect(const QString &interfaceName)
{
    const QByteArray location = m_location.toUtf8();
    // Defaults first: what the location itself sets wins. A clerk's next action after the
    // network went away fails within seconds, not at the kernel's retransmission limit of
    // a quarter of an hour: sent data unacknowledged for 5 s ends the connection (TCP user
    // timeout), and an idle connection to a vanished server is found by keepalives (~20 s).
    const char *keys[] = {"connect_timeout",
                          "keepalives",
                          "keepalives_idle",
                          "keepalives_interval",
                          "keepalives_count",
                          "tcp_user_timeout",
                          "application_name",
                          "dbname",
                          "client_encoding",
                          nullptr};
    // libpq expands the location given as dbname, and a later keyword wins. Entries before it are
    // defaults the location may override; client_encoding comes after it and stays UTF8. The
    // keepalives add up to 10 + 3 * 3 = 19 s.
    const char *values[]
        = {"5", "1", "10", "3", "3", "5000", "qmx88", location.constData(), "UTF8", nullptr};
    m_conn = PQconnectdbParams(keys, values, 1);
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        const QString detail = m_conn ? fromServer(PQerrorMessage(m_conn)) : QString();
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral("データ領域のサーバー「%1」に接続できません。%2（%3）")
                           .arg(m_place, connectAdvice(detail), detail));
    }
    // Server notices are not the user's business.
    PQsetNoticeProcessor(
        m_conn, [](void *, const char *) {}, nullptr);
    m_place = QStringLiteral("%1:%2/%3")
                  .arg(fromServer(PQhost(m_conn)),
                       fromServer(PQport(m_conn)),
                       fromServer(PQdb(m_conn)));
    setLockTimeout(interfaceName);
}

void PgConnection::ensureOpen(const QString &interfaceName)
{
    if (PQstatus(m_conn) == CONNECTION_OK)
        return;
    // A new session would lack the transaction's earlier steps, so the rest must not run in it.
    // This error repeats until rollback has brought m_depth back to 0.
    if (m_depth > 0)
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral("データ領域のサーバー「%1」との接続が処理の途中で切れました。"
                                      "処理は登録されていません。もう一度実行してください。")
                           .arg(m_place));
    // The new session knows none of the old prepared names or SET values, so the cache is emptied
    // and the lock timeout set again below. A failed reset keeps m_conn, and a later call tries
    // again.
    PQreset(m_conn);
    m_prepared.clear();
    ++m_session;
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral("データ領域のサーバー「%1」との接続が切れ、つなぎ直せません。"
                                      "ネットワークとサーバーを確かめてください。（%2）")
                           .arg(m_place, fromServer(PQerrorMessage(m_conn))));
    setLockTimeout(interfaceName);
}

// Waits for a lock as long as the embedded file's writers do.
void PgConnection::setLockTimeout(const QString &interfaceName)
{
    // PostgreSQL counts lock_timeout in milliseconds and takes 0 as no limit, so a busy timeout of
    // 0 becomes 1 ms instead of an endless wait.
    const QByteArray wait = QByteArray::number(qMax(1, SqliteConnection::busyTimeout()));
    command(QByteArray("SET lock_timeout = " + wait).constData(), interfaceName);
}

void PgConnection::command(const char *sql, const QString &interfaceName)
{
    PGresult *r = PQexec(m_conn, sql);
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(r, interfaceName);
    m_changes = std::atoi(PQcmdTuples(r));
    PQclear(r);
}

// ---- Schema ----------------------------------------------------------------------

void PgConnection::checkSchema(bool create, const QString &interfaceName)
{
    const int v = schemaVersion(interfaceName);
    if (v == AreaSchema::Version)
        return;
    if (v > AreaSchema::Version)
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral(
                           "サーバー「%1」のデータベースは新しい版のプログラムで作成されて"
                           "います。プログラムを更新してください。")
                           .arg(m_place));
    // Only a database without the schema (-1) needs create. A version from 0 up to one below the
    // current goes on to the upgrade even without it.
    if (v < 0 && !create)
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral(
                           "サーバー「%1」のデータベースにこのシステムのデータがありません。"
                           "データ領域の設定を確かめるか、管理ツール（qmxadmin init）で"
                           "データベースを作成してください。")
                           .arg(m_place));
    withTransaction(interfaceName, [&] { upgradeSchema(interfaceName); });
}

// The version of the area's schema; -1 where the database has none.
int PgConnection::schemaVersion(const QString &interfaceName)
{
    auto number = [&](const char *sql) {
        PGresult *r = PQexec(m_conn, sql);
        if (!r || PQresultStatus(r) != PGRES_TUPLES_OK)
            fail(r, interfaceName);
        const int v = PQntuples(r) > 0 ? std::atoi(PQgetvalue(r, 0, 0)) : 0;
        PQclear(r);
        return v;
    };
    // Asks the catalogue first, because selecting from a missing table is an error and would abort
    // the transaction in which upgradeSchema calls this.
    if (number("SELECT count(*) FROM pg_catalog.pg_tables WHERE tablename = 'qmx_schema'"
               " AND schemaname = current_schema()")
        == 0)
        return -1;
    return number("SELECT coalesce(max(version), 0) FROM qmx_schema");
}

// Inside the writers' transaction: the steps from the version found then to this one.
void PgConnection::upgradeSchema(const QString &interfaceName)
{
    int v = schemaVersion(interfaceName); // another desk may have done it meanwhile
    if (v < 0) {
        command("CREATE TABLE qmx_schema (version integer NOT NULL)", interfaceName);
        // The UPDATE at the end needs a row to change; version 0 makes the loop start at step 1.
        command("INSERT INTO qmx_schema VALUES (0)", interfaceName);
        v = 0;
    }
    // From version 2 to a current version 4 this runs the statements of 3, then of 4. PostgreSQL
    // rolls back table changes too, so a failing step need not leave a half-upgraded schema.
    for (int next = v + 1; next <= AreaSchema::Version; ++next) {
        for (const QString &sql : AreaSchema::serverStatements(next))
            command(sql.toUtf8().constData(), interfaceName);
    }
    const QByteArray set = "UPDATE qmx_schema SET version = "
                           + QByteArray::number(AreaSchema::Version);
    command(set.constData(), interfaceName);
}

// ---- Statements --------------------------------------------------------------------

DbStatement *PgConnection::prepare(const char *sql, const QString &interfaceName)
{
    return new PgStatement(this, preparedFor(sql, interfaceName), interfaceName);
}

const PgConnection::Prepared &PgConnection::preparedFor(const char *sql,
                                                        const QString &interfaceName)
{
    // Must come before the lookup: a reconnect empties m_prepared, and an entry found earlier
    // would name a statement the new session does not have.
    ensureOpen(interfaceName);
    const QByteArray key = QByteArray::fromRawData(sql, qstrlen(sql));
    auto it = m_prepared.constFind(key);
    if (it == m_prepared.constEnd()) {
        Prepared p;
        const QByteArray text = translate(sql, p);
        p.name = "qmx" + QByteArray::number(++m_nextName);
        PGresult *r = PQprepare(m_conn,
                                p.name.constData(),
                                text.constData(),
                                p.parameterCount,
                                p.types.constData());
        if (!r || PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(r, interfaceName);
        PQclear(r);
        // Stored only after the server accepted it, so a refused text is prepared anew next time.
        // The key is a copy here, because the lookup key merely borrows the caller's text.
        it = m_prepared.insert(QByteArray(sql), p);
    }
    return it.value();
}

DbStatement *PgConnection::prepareStream(const char *sql, const QString &interfaceName)
{
    const Prepared &p = preparedFor(sql, interfaceName);
    if (p.writes)
        throw ComError(ComCode::E_INVALIDARG,
                       interfaceName,
                       QStringLiteral("書き込む SQL 文は一行ずつ読めません。"));
    return new PgStatement(this, p, interfaceName, true);
}

void PgConnection::release(DbStatement *statement) noexcept
{
    delete statement;
}

void PgConnection::send(const Prepared &prepared,
                        const QList<QByteArray> &values,
                        const QList<bool> &nulls,
                        const QList<int> &formats,
                        const QString &interfaceName)
{
    const Parameters p(values, nulls);
    // Returns without waiting for rows. Single-row mode must be requested right after the send,
    // before a result is fetched, and the results must be read to the end before the connection
    // takes another command.
    if (!PQsendQueryPrepared(m_conn,
                             prepared.name.constData(),
                             prepared.parameterCount,
                             p.data.data(),
                             p.lengths.data(),
                             formats.constData(),
                             0)
        || !PQsetSingleRowMode(m_conn))
        fail(nullptr, interfaceName);
}

PGresult *PgConnection::run(const Prepared &prepared,
                            const QList<QByteArray> &values,
                            const QList<bool> &nulls,
                            const QList<int> &formats,
                            const QString &interfaceName)
{
    const Parameters p(values, nulls);
    PGresult *r = PQexecPrepared(m_conn,
                                 prepared.name.constData(),
                                 prepared.parameterCount,
                                 p.data.data(),
                                 p.lengths.data(),
                                 formats.constData(),
                                 0);
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        fail(r, interfaceName);
    // After a SELECT this is the number of rows returned. The result itself passes to the caller,
    // who must clear it.
    m_changes = std::atoi(PQcmdTuples(r));
    return r;
}

void PgConnection::exec(const char *sql, const QString &interfaceName)
{
    ensureOpen(interfaceName);
    command(sql, interfaceName);
}

qint64 PgConnection::lastInsertId(const QString &interfaceName)
{
    // The second argument makes an unset variable NULL instead of an error; PQgetvalue gives an
    // empty text for it, and the method returns 0.
    PGresult *r = PQexec(m_conn, "SELECT current_setting('qmx.lastkey', true)");
    if (!r || PQresultStatus(r) != PGRES_TUPLES_OK)
        fail(r, interfaceName);
    const qint64 id = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10);
    PQclear(r);
    return id;
}

void PgConnection::begin(const QString &interfaceName)
{
    ensureOpen(interfaceName);
    if (m_depth == 0) {
        command("BEGIN", interfaceName);
        try {
            // If the wait for the lock times out, BEGIN has already taken effect but m_depth is
            // still 0, so rollback() would do nothing; ROLLBACK is therefore sent directly.
            command(WriterLock, interfaceName);
        } catch (...) {
            PQclear(PQexec(m_conn, "ROLLBACK"));
            throw;
        }
    } else {
        // The levels share one savepoint name: a newer savepoint hides the older one, and RELEASE
        // and ROLLBACK TO act on the newest.
        command("SAVEPOINT nested", interfaceName);
    }
    ++m_depth;
}

void PgConnection::commit(const QString &interfaceName)
{
    // An inner commit only drops its savepoint; its changes become final with the outermost COMMIT
    // and vanish if that transaction rolls back.
    if (m_depth > 1) {
        command("RELEASE nested", interfaceName);
        --m_depth;
        return;
    }
    PGresult *r = PQexec(m_conn, "COMMIT");
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK)
        fail(r, interfaceName);
    // A transaction that failed earlier ends in a rollback, not in an error of COMMIT.
    const bool rolledBack = qstrcmp(PQcmdStatus(r), "ROLLBACK") == 0;
    PQclear(r);
    // The transaction is over either way, so the depth is cleared before the throw and a
    // rollback() after it does nothing.
    m_depth = 0;
    if (rolledBack)
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral("サーバー「%1」のデータベースが処理を取り消しました。"
                                      "何も登録されていません。もう一度実行してください。")
                           .arg(m_place));
}

void PgConnection::rollback() noexcept
{
    if (m_depth == 0 || !m_conn)
        return;
    if (m_depth == 1) {
        PQclear(PQexec(m_conn, "ROLLBACK"));
    } else {
        PQclear(PQexec(m_conn, "ROLLBACK TO nested"));
        // ROLLBACK TO undoes the changes but keeps the savepoint. Left there, it would hide the
        // outer one: after a rollback at depth 3, the one at depth 2 would stop at it and keep
        // that level's earlier changes.
        PQclear(PQexec(m_conn, "RELEASE nested"));
    }
    // Counted down even when the server cannot be reached, since ensureOpen reconnects only at
    // depth 0.
    --m_depth;
}

void PgConnection::setBulkLoad(bool on, const QString &interfaceName)
{
    // With off, COMMIT returns before the log is on disk, so a server crash can lose the latest
    // commits but does not leave the database inconsistent. The setting belongs to the session and
    // is gone after a reconnect.
    exec(on ? "SET synchronous_commit = off" : "SET synchronous_commit = on", interfaceName);
}
