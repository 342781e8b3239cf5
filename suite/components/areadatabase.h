#pragma once

#include "suite/components/dbconnection.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

struct sqlite3;

class AreaDatabase;

// One prepared statement of a data area's connection; reset and handed back when it goes.
// Parameters are written ?1, ?NNN, ? or :name and counted from 1; columns from 0. A
// statement text has one user at a time: preparing the same text again while it lives is
// refused.
class Statement
{
public:
    Statement(DbConnection *connection, DbStatement *statement);
    Statement(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    Statement &bind(int index, qint64 value)
    {
        m_stmt->bindInt(index, value);
        return *this;
    }
    Statement &bind(int index, int value) { return bind(index, qint64(value)); }
    Statement &bind(int index, double value)
    {
        m_stmt->bindReal(index, value);
        return *this;
    }
    Statement &bind(int index, const QString &value)
    {
        m_stmt->bindText(index, value);
        return *this;
    }
    Statement &bindBlob(int index, const QByteArray &value)
    {
        m_stmt->bindBlob(index, value);
        return *this;
    }
    Statement &bindNull(int index)
    {
        m_stmt->bindNull(index);
        return *this;
    }

    // 0 when the statement has no parameter of that name (":name").
    int parameterIndex(const char *name) const { return m_stmt->parameterIndex(name); }

    bool step() { return m_stmt->step(); } // true: a row is there
    void run();                            // steps to the end
    void reset() { m_stmt->reset(); }

    bool isNull(int column) const { return m_stmt->isNull(column); }
    qint64 int64(int column) const { return m_stmt->int64(column); }
    int int32(int column) const { return int(int64(column)); }
    double real(int column) const { return m_stmt->real(column); }
    QString text(int column) const { return m_stmt->text(column); }
    QByteArray blob(int column) const { return m_stmt->blob(column); }
    int columnCount() const { return m_stmt->columnCount(); }
    QString columnName(int column) const { return m_stmt->columnName(column); }

private:
    DbConnection *m_conn;
    DbStatement *m_stmt;
};

// Text of a statement where the engines' dialects differ, both beside each other.
struct SqlText
{
    const char *sqlite;
    const char *server;
};

// The connections that the components of one factory share: one per location and thread, open
// while any of them lives, so that a file's schema is read once instead of by every component.
// An AreaDatabase made while a Use of a share is alive on its thread takes its connection from
// the share. A file that was removed or replaced since is opened anew, never written through
// the old handle.
class ConnectionShare
{
public:
    ConnectionShare();
    ~ConnectionShare();
    ConnectionShare(const ConnectionShare &) = delete;
    ConnectionShare &operator=(const ConnectionShare &) = delete;

    // The share the thread's AreaDatabases use while it lives.
    class Use
    {
    public:
        explicit Use(ConnectionShare &share);
        ~Use();
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;

    private:
        ConnectionShare *m_previous;
    };
    static ConnectionShare *current();

    std::shared_ptr<DbConnection> connect(const QString &location, const QString &interfaceName);

private:
    struct Open
    {
        std::weak_ptr<DbConnection> connection;
        quint64 device = 0;
        quint64 inode = 0;
    };
    QMutex m_mutex;
    QHash<std::pair<Qt::HANDLE, QString>, Open> m_open;
};

// The connection to the database of one data area, the one door of the components to
// their data. The location names the area: a file path (the embedded SQLite file
// <DataFolder>/area<NNNN>.sqlite) or a server database (a libpq service name
// "service=NAME", a URI "postgresql://host/db?sslmode=verify-full" or key=value parameters,
// never with a password; see pgconnection.h). The engine behind it is a DbConnection
// (dbconnection.h). A connection belongs to the thread that uses it; on a server the
// AreaDatabases of one thread and location share one session. Opening a missing file or a
// server database without the schema is a ComError, so a wrong setting or a lost file
// never turns silently into an empty database.
class AreaDatabase
{
public:
    static constexpr int SchemaVersion = 5;

    static QString fileName(int area);    // "area0001.sqlite"
    static QString pathForArea(int area); // <DataFolder>/area0001.sqlite
    // The data area in use: "QMX88.CFG" [AREA] LastUsedAreaID (0 when unset).
    static int currentArea();
    // Where a data area lives: "QMX88.CFG" [AREA] Server<NNNN> names its server database
    // (e.g. Server0001=service=hr); unset or empty, the area is the embedded file
    // pathForArea(area). A setting that holds a password is refused (ComError naming the
    // area, never the setting's text).
    static QString serverSettingKey(int area); // "Server0001"
    static QString locationForArea(int area);
    static QString currentLocation() { return locationForArea(currentArea()); }

    // Creates the database with the current schema; an existing database is only migrated.
    static void create(const QString &path);
    // Whether a location names a server database rather than a file.
    static bool isServer(const QString &location);
    // The location as a message shows it: the file, or host:port/database (never a password).
    static QString placeText(const QString &location);

    // How long a statement waits for another writer before it fails (milliseconds).
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();

    // Own: a connection of its own instead of the thread's shared one, for a streamed read
    // that other components may use the area beside (see prepareStream).
    enum class Session { Shared, Own };
    AreaDatabase(const QString &path,
                 const QString &interfaceName,
                 Session session = Session::Shared);
    ~AreaDatabase();
    AreaDatabase(const AreaDatabase &) = delete;
    AreaDatabase &operator=(const AreaDatabase &) = delete;

    const QString &path() const { return m_path; }
    const QString &interfaceName() const { return m_interface; }
    SqlDialect dialect() const { return m_conn->dialect(); }
    // The SQLite handle of the embedded file (nullptr on any other engine).
    sqlite3 *handle() const;

    Statement prepare(const char *sql)
    {
        return Statement(m_conn.get(), m_conn->prepare(sql, m_interface));
    }
    Statement prepare(const SqlText &sql)
    {
        return prepare(dialect() == SqlDialect::Sqlite ? sql.sqlite : sql.server);
    }
    // Rows fetched as they are stepped (see DbConnection::prepareStream).
    Statement prepareStream(const char *sql)
    {
        return Statement(m_conn.get(), m_conn->prepareStream(sql, m_interface));
    }
    void exec(const char *sql) { m_conn->exec(sql, m_interface); }
    DbConnection &connection() const { return *m_conn; }
    qint64 lastInsertId() const { return m_conn->lastInsertId(m_interface); }
    int changes() const { return m_conn->changes(); }

    // Loading masters in bulk: durability relaxed until it is switched off again.
    void setBulkLoad(bool on) { m_conn->setBulkLoad(on, m_interface); }

    // A write transaction (one writer of the area at a time); rolled back when left
    // without commit(). Transactions nest.
    class Transaction
    {
    public:
        explicit Transaction(AreaDatabase &db);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        AreaDatabase &m_db;
        bool m_done = false;
    };
    void begin() { m_conn->begin(m_interface); }
    void commit() { m_conn->commit(m_interface); }
    void rollback() noexcept { m_conn->rollback(); }

private:
    QString m_path;
    QString m_interface;
    std::shared_ptr<DbConnection> m_conn;
};
