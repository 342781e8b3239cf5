#pragma once

#include "suite/components/dbconnection.h"

#include <QHash>
#include <QSet>

struct sqlite3;
struct sqlite3_stmt;

// The embedded data area: one SQLite file (WAL), created only by create() so that a wrong
// suite home or a lost file never turns silently into an empty database. Statements are
// cached by their text; a cached statement has one user at a time.
class SqliteConnection : public DbConnection
{
public:
    // Opens (create: creates) the file and brings its schema to the current version.
    SqliteConnection(const QString &path, const QString &interfaceName, bool create);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();

    sqlite3 *handle() const { return m_db; }

    SqlDialect dialect() const override { return SqlDialect::Sqlite; }
    QString placeText() const override;
    DbStatement *prepare(const char *sql, const QString &interfaceName) override;
    void release(DbStatement *statement) noexcept override;
    void exec(const char *sql, const QString &interfaceName) override;
    qint64 lastInsertId(const QString &interfaceName) override;
    int changes() const override;
    void begin(const QString &interfaceName) override;
    void commit(const QString &interfaceName) override;
    void rollback() noexcept override;
    void setBulkLoad(bool on, const QString &interfaceName) override;

    // Throws the ComError that fits the SQLite result code.
    [[noreturn]] void fail(int resultCode, const QString &interfaceName) const;

private:
    class CachedStatement;

    void open(bool create, const QString &interfaceName);
    void close() noexcept;
    void configure(const QString &interfaceName);
    void migrate(const QString &interfaceName);
    int userVersion(const QString &interfaceName);
    void startNewFile(const QString &interfaceName);
    void upgradeSchema(const QString &interfaceName);

    QString m_path;
    sqlite3 *m_db = nullptr;
    QHash<QByteArray, CachedStatement *> m_cache;
    QSet<CachedStatement *> m_live; // cached statements handed out now
    int m_depth = 0;                // nested begin() calls
};
