#pragma once

#include <QByteArray>
#include <QString>

// The seam between the components' statement API (AreaDatabase and Statement in
// areadatabase.h) and one database engine. Two engines stand behind it: the embedded
// SQLite file (sqliteconnection) and a PostgreSQL server through libpq (pgconnection).
// Components never use these classes directly.
//
// Contract of every implementation:
// - SQL comes as the components write it: parameters ?1, ?NNN, ? or :name, every value
//   bound, never spliced into the text. Where the engines' dialects differ, the caller
//   picks the text by dialect() (see SqlText in areadatabase.h).
// - Every failure throws ComError{code, interface, description}; the description names the
//   data area (file, or server host/port/database) and never carries a password.
// - A connection belongs to one thread.

enum class SqlDialect { Sqlite, Postgres };

// One prepared statement with its bindings and its current row. Column and parameter
// indexes are those of SQLite: parameters from 1, columns from 0.
class DbStatement
{
public:
    virtual ~DbStatement() = default;

    virtual void bindInt(int index, qint64 value) = 0;
    virtual void bindReal(int index, double value) = 0;
    virtual void bindText(int index, const QString &value) = 0;
    virtual void bindBlob(int index, const QByteArray &value) = 0;
    virtual void bindNull(int index) = 0;
    virtual int parameterIndex(const char *name) const = 0; // 0: no such parameter

    virtual bool step() = 0;  // true: a row is there
    virtual void reset() = 0; // back before the first row; bindings stay

    virtual bool isNull(int column) const = 0;
    virtual qint64 int64(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual QString text(int column) const = 0;
    virtual QByteArray blob(int column) const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
};

class DbConnection
{
public:
    virtual ~DbConnection() = default;

    virtual SqlDialect dialect() const = 0;
    // What the user reads as the data area's place in messages: a file or a server.
    virtual QString placeText() const = 0;

    // The statement stays the connection's; hand it back with release(), which resets it
    // and clears its bindings. interfaceName goes into the errors it raises.
    virtual DbStatement *prepare(const char *sql, const QString &interfaceName) = 0;
    virtual void release(DbStatement *statement) noexcept = 0;
    // A read whose rows come from the engine as they are stepped, not all at once, so that
    // memory stays flat over every employee. On a server the session runs nothing else until
    // the statement is released: give such a read a connection of its own.
    virtual DbStatement *prepareStream(const char *sql, const QString &interfaceName)
    {
        return prepare(sql, interfaceName);
    }
    // Statements without parameters or rows (DDL, settings).
    virtual void exec(const char *sql, const QString &interfaceName) = 0;

    // The key the last INSERT of this connection gave its row, and the rows the last
    // INSERT, UPDATE or DELETE touched.
    virtual qint64 lastInsertId(const QString &interfaceName) = 0;
    virtual int changes() const = 0;

    // A write transaction: one writer of the data area at a time, as the embedded file has
    // it, so a check made inside holds until commit. Nested calls nest.
    virtual void begin(const QString &interfaceName) = 0;
    virtual void commit(const QString &interfaceName) = 0;
    virtual void rollback() noexcept = 0;
    // Work in one such transaction: committed when it returns, rolled back when it throws.
    template<typename Work>
    void withTransaction(const QString &interfaceName, Work &&work)
    {
        begin(interfaceName);
        try {
            work();
            commit(interfaceName);
        } catch (...) {
            rollback();
            throw;
        }
    }

    // Loading masters in bulk: durability may be relaxed until it ends.
    virtual void setBulkLoad(bool on, const QString &interfaceName) = 0;
};
