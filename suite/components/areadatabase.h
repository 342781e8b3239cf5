#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class AreaDatabase;

// One prepared statement taken from the connection's cache; reset when it goes. A cached
// statement has one user at a time: preparing the same text again while it lives is refused.
class Statement
{
public:
    Statement(AreaDatabase *db, sqlite3_stmt *stmt);
    Statement(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    Statement &bind(int index, qint64 value);
    Statement &bind(int index, int value) { return bind(index, qint64(value)); }
    Statement &bind(int index, double value);
    Statement &bind(int index, const QString &value);
    Statement &bindBlob(int index, const QByteArray &value);
    Statement &bindNull(int index);

    int parameterIndex(const char *name) const; // 0 when the statement has none

    bool step(); // true: a row is there
    void run();  // steps to the end
    void reset();

    bool isNull(int column) const;
    qint64 int64(int column) const;
    int int32(int column) const { return int(int64(column)); }
    double real(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;
    int columnCount() const;
    QString columnName(int column) const;

private:
    AreaDatabase *m_db;
    sqlite3_stmt *m_stmt;
};

// The connection to the database of one data area: <DataFolder>/area<NNNN>.sqlite.
// A connection belongs to the thread that uses it (each component opens its own).
// The file is created only by create(); opening a missing file is a ComError, so a
// wrong suite home or a lost file never turns silently into an empty database.
class AreaDatabase
{
public:
    static constexpr int SchemaVersion = 1;

    static QString fileName(int area);    // "area0001.sqlite"
    static QString pathForArea(int area); // <DataFolder>/area0001.sqlite
    // The data area in use: "QMX88.CFG" [AREA] LastUsedAreaID (0 when unset).
    static int currentArea();

    // Creates the file (and its folder) with the current schema; an existing
    // database is only migrated.
    static void create(const QString &path);

    // How long a statement waits for another writer before it fails (milliseconds).
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();

    AreaDatabase(const QString &path, const QString &interfaceName);
    ~AreaDatabase();
    AreaDatabase(const AreaDatabase &) = delete;
    AreaDatabase &operator=(const AreaDatabase &) = delete;

    const QString &path() const { return m_path; }
    const QString &interfaceName() const { return m_interface; }
    sqlite3 *handle() const { return m_db; }

    Statement prepare(const char *sql);
    void exec(const char *sql);
    qint64 lastInsertId() const;
    int changes() const;

    // Throws the ComError that fits the SQLite result code.
    [[noreturn]] void fail(int resultCode) const;

    // BEGIN IMMEDIATE ... COMMIT; rolled back when left without commit().
    class Transaction
    {
    public:
        explicit Transaction(AreaDatabase &db);
        ~Transaction();
        void commit();

    private:
        AreaDatabase &m_db;
        bool m_done = false;
    };

private:
    void open(bool create);
    void close();
    void configure();
    void migrate();

    friend class Statement;
    void release(sqlite3_stmt *stmt) { m_live.remove(stmt); }

    QString m_path;
    QString m_interface;
    sqlite3 *m_db = nullptr;
    QHash<QByteArray, sqlite3_stmt *> m_cache;
    QSet<sqlite3_stmt *> m_live; // cached statements a Statement holds now
};
