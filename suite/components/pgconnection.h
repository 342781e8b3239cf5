#pragma once

#include "suite/components/dbconnection.h"

#include <QHash>
#include <QStringList>

#include <memory>

struct pg_conn;

// A data area on a PostgreSQL server, through libpq. The area is named by a libpq service
// name ("service=hr"), a URI ("postgresql://db.example/hr?sslmode=verify-full") or key=value
// connection parameters; a password in them is refused, since passwords come only from
// libpq's own files (~/.pgpass, PGPASSFILE, the service file). Waits are bounded: a connect
// timeout and TCP keepalives unless the location sets its own.
//
// Statements are prepared once per connection under names of their own; ?N, ? and :name
// parameters become $N. Writers of one area take one transaction-level advisory lock, so
// that writes are serialised as on the embedded file and a check made inside a transaction
// holds until its commit.
//
// Within one thread the components of one area share one connection (shared()).
class PgConnection : public DbConnection
{
public:
    // Throws ComError when the location carries a password, the server cannot be reached,
    // refuses the login or (create: false) lacks the schema.
    PgConnection(const QString &location, const QString &interfaceName, bool create);
    ~PgConnection() override;
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    // The thread's open connection to the location, or a new one.
    static std::shared_ptr<PgConnection> shared(const QString &location,
                                                const QString &interfaceName);

    // Whether text names a server rather than a file.
    static bool isServerLocation(const QString &location);
    // Refuses (ComError E_INVALIDARG) a location that libpq cannot read or that holds a
    // password; the message never repeats the location's text.
    static void checkLocation(const QString &location, const QString &interfaceName);
    // "host:port/database" as the user reads it in messages.
    static QString describeLocation(const QString &location);

    pg_conn *handle() const { return m_conn; }
    // Bumped whenever the session was lost and opened again (its advisory locks are gone).
    int session() const { return m_session; }

    SqlDialect dialect() const override { return SqlDialect::Postgres; }
    QString placeText() const override { return m_place; }
    DbStatement *prepare(const char *sql, const QString &interfaceName) override;
    void release(DbStatement *statement) noexcept override;
    DbStatement *prepareStream(const char *sql, const QString &interfaceName) override;
    void exec(const char *sql, const QString &interfaceName) override;
    qint64 lastInsertId(const QString &interfaceName) override;
    int changes() const override { return m_changes; }
    void begin(const QString &interfaceName) override;
    void commit(const QString &interfaceName) override;
    void rollback() noexcept override;
    void setBulkLoad(bool on, const QString &interfaceName) override;

    // The prepared form of one statement text.
    struct Prepared
    {
        QByteArray name;
        int parameterCount = 0;
        QHash<QByteArray, int> named;           // ":name" -> index
        QHash<QByteArray, QString> columnNames; // lower case -> the spelling of the SQL
        bool writes = false;                    // INSERT, UPDATE or DELETE
        QList<unsigned> types;                  // per parameter: 0 (the server infers it) or text
    };
    bool inTransaction() const { return m_depth > 0; }

    // Runs a prepared statement; throws ComError on failure. The result is the caller's.
    struct pg_result *run(const Prepared &prepared,
                          const QList<QByteArray> &values,
                          const QList<bool> &nulls,
                          const QList<int> &formats,
                          const QString &interfaceName);
    // Sends a prepared read whose rows then come one by one (PQgetResult); throws ComError.
    void send(const Prepared &prepared,
              const QList<QByteArray> &values,
              const QList<bool> &nulls,
              const QList<int> &formats,
              const QString &interfaceName);
    [[noreturn]] void fail(struct pg_result *result, const QString &interfaceName) const;

    // The statement text with $N parameters (exposed for tests).
    static QByteArray translate(const char *sql, Prepared &prepared);

private:
    void connect(const QString &interfaceName);
    void ensureOpen(const QString &interfaceName);
    void setLockTimeout(const QString &interfaceName);
    void checkSchema(bool create, const QString &interfaceName);
    int schemaVersion(const QString &interfaceName);
    void upgradeSchema(const QString &interfaceName);
    void command(const char *sql, const QString &interfaceName);
    const Prepared &preparedFor(const char *sql, const QString &interfaceName);

    QString m_location;
    QString m_place;
    pg_conn *m_conn = nullptr;
    QHash<QByteArray, Prepared> m_prepared;
    int m_nextName = 0;
    int m_changes = 0;
    int m_depth = 0;
    int m_session = 0;
};
