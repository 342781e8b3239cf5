/*
 * Opens one SQLite file, brings its schema up to date and then serves statements and transactions
 * on it. Construction runs open(), configure() and migrate() in that order, and SQLite errors go
 * to fail(), which throws. prepare() hands out statements from a cache that the connection owns;
 * each stays marked as in use until release(). begin(), commit() and rollback() share a depth
 * counter that turns inner transactions into savepoints.
 */
#include "suite/components/sqliteconnection.h"

#include "suite/components/areaschema.h"
#include "suite/components/sqlitefunctions.h"
#include "suite/schema/comerror.h"
#include "suite/tools/privatefiles.h"
#include "suite/tools/qmxtools.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>

namespace {

// In milliseconds. Atomic because threads may set it while others open connections; configure()
// reads it once per connection, so a change affects only connections opened later.
std::atomic<int> g_busyTimeout{5000};

} // namespace

// ---- Statement ------------------------------------------------------------------

// Kept by its connection for the next user of the same text.
class SqliteConnection::CachedStatement : public DbStatement
{
public:
    CachedStatement(SqliteConnection *db, sqlite3_stmt *stmt)
        : m_db(db)
        , m_stmt(stmt)
    {}
    // Runs from close(), while the database handle is still open.
    ~CachedStatement() override { sqlite3_finalize(m_stmt); }

    // Set anew at each handout, so that an error names the component using the statement now, not
    // the one that first prepared it.
    void useFor(const QString &interfaceName) { m_interface = interfaceName; }
    void clear();

    void bindInt(int index, qint64 value) override;
    void bindReal(int index, double value) override;
    void bindText(int index, const QString &value) override;
    void bindBlob(int index, const QByteArray &value) override;
    void bindNull(int index) override { check(sqlite3_bind_null(m_stmt, index)); }
    int parameterIndex(const char *name) const override;

    bool step() override;
    // Keeps the bindings, so a loop need only bind what changes. The result is ignored because it
    // merely repeats an error step() has already thrown.
    void reset() override { sqlite3_reset(m_stmt); }

    bool isNull(int column) const override;
    // SQL NULL reads as 0 here and in real(); ask isNull() where the difference matters.
    qint64 int64(int column) const override { return sqlite3_column_int64(m_stmt, column); }
    double real(int column) const override { return sqlite3_column_double(m_stmt, column); }
    QString text(int column) const override;
    QByteArray blob(int column) const override;
    int columnCount() const override { return sqlite3_column_count(m_stmt); }
    QString columnName(int column) const override;

private:
    void check(int rc);

    SqliteConnection *m_db;
    sqlite3_stmt *m_stmt;
    QString m_interface;
};

// The reset ends a read that would otherwise keep its snapshot open. It leaves bindings alone, so
// they are cleared separately; the next user then starts with NULL in every parameter.
void SqliteConnection::CachedStatement::clear()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

// Only for calls that answer SQLITE_OK. step() can't use it, since SQLITE_ROW and SQLITE_DONE
// would count as errors.
void SqliteConnection::CachedStatement::check(int rc)
{
    if (rc != SQLITE_OK)
        m_db->fail(rc, m_interface);
}

// Parameter indexes start at 1, whereas the column indexes of the readers start at 0.
void SqliteConnection::CachedStatement::bindInt(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, index, value));
}

void SqliteConnection::CachedStatement::bindReal(int index, double value)
{
    check(sqlite3_bind_double(m_stmt, index, value));
}

void SqliteConnection::CachedStatement::bindText(int index, const QString &value)
{
    // Bound as UTF-16 with its length: embedded NULs and lone surrogates are kept.
    static const char16_t empty = 0;
    // A null pointer would bind SQL NULL; a real address with length 0 stores an empty string.
    const void *data = value.isEmpty() ? static_cast<const void *>(&empty) : value.utf16();
    // The length is in bytes: three UTF-16 units give 6. SQLITE_TRANSIENT makes SQLite copy the
    // data, so the caller's string may go away before step().
    check(sqlite3_bind_text16(m_stmt, index, data, int(value.size() * 2), SQLITE_TRANSIENT));
}

void SqliteConnection::CachedStatement::bindBlob(int index, const QByteArray &value)
{
    check(sqlite3_bind_blob64(m_stmt,
                              index,
                              value.isEmpty() ? "" : value.constData(),
                              sqlite3_uint64(value.size()),
                              SQLITE_TRANSIENT));
}

// Stop at false: another step() after the end would run the statement again from the beginning.
bool SqliteConnection::CachedStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The code is already in rc. Resetting before the throw leaves no half-run statement pending
    // when the caller rolls back.
    sqlite3_reset(m_stmt);
    m_db->fail(rc, m_interface);
}

// The name includes its prefix, as in ":date". An unknown name gives 0, and binding to index 0
// then fails with a range error.
int SqliteConnection::CachedStatement::parameterIndex(const char *name) const
{
    return sqlite3_bind_parameter_index(m_stmt, name);
}

bool SqliteConnection::CachedStatement::isNull(int column) const
{
    // Ask before reading the value: once text() or blob() has converted a column, SQLite no longer
    // defines its reported type.
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QString SqliteConnection::CachedStatement::text(int column) const
{
    // The text call comes first because it does the conversion; the byte count then refers to the
    // UTF-16 form. Six bytes become three QChars, copied because SQLite's buffer lasts only until
    // the next step or reset.
    const void *data = sqlite3_column_text16(m_stmt, column);
    const int bytes = sqlite3_column_bytes16(m_stmt, column);
    if (!data || bytes <= 0)
        return QString();
    return QString(reinterpret_cast<const QChar *>(data), bytes / 2);
}

QByteArray SqliteConnection::CachedStatement::blob(int column) const
{
    const void *data = sqlite3_column_blob(m_stmt, column);
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    // SQLite returns a null pointer for an empty blob too, so both NULL and zero length come back
    // as an empty array.
    return data ? QByteArray(static_cast<const char *>(data), bytes) : QByteArray();
}

QString SqliteConnection::CachedStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

// ---- Connection ------------------------------------------------------------------

void SqliteConnection::setBusyTimeout(int milliseconds)
{
    // Negative values become 0, which makes a locked database fail at once instead of waiting.
    g_busyTimeout = qMax(0, milliseconds);
}

int SqliteConnection::busyTimeout()
{
    return g_busyTimeout;
}

SqliteConnection::SqliteConnection(const QString &path, const QString &interfaceName, bool create)
    : m_path(path)
{
    try {
        if (create)
            QmxTools::MakePrivateFolder(QFileInfo(path).absolutePath());
        open(create, interfaceName);
    } catch (...) {
        // No destructor runs for a constructor that throws.
        close();
        throw;
    }
}

SqliteConnection::~SqliteConnection()
{
    close();
}

QString SqliteConnection::placeText() const
{
    return QDir::toNativeSeparators(m_path);
}

// Statements are deleted before the handle they belong to. m_live holds only pointers also in
// m_cache, so it is just emptied. Pointers callers still hold are invalid afterwards; a second
// call finds nothing to do.
void SqliteConnection::close() noexcept
{
    qDeleteAll(m_cache);
    m_cache.clear();
    m_live.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteConnection::open(bool create, const QString &interfaceName)
{
    // SQLite would refuse a missing file as well, since the create flag is absent, but only with a
    // result code instead of a message naming the path.
    if (!create && !QFileInfo::exists(m_path)) {
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral(
                           "データベースファイル「%1」がありません。データ領域の設定と"
                           "データフォルダーを確かめるか、管理ツールでデータベースを作成してください。")
                           .arg(QDir::toNativeSeparators(m_path)));
    }
    // Without SQLite's own mutex, a connection must not be used by two threads at the same time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    // Personal data: the file is the owner's alone, and SQLite gives its mode to the WAL and
    // shared-memory files.
    QmxTools::KeepFilePrivate(m_path, create);
    const QByteArray file = QFile::encodeName(m_path);
    // SQLite normally sets m_db even when opening fails; the constructor's catch block closes it.
    const int rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, interfaceName);
    // Later codes carry detail above the low byte: a unique violation arrives as 2067, and 2067 &
    // 255 is the plain constraint code 19.
    sqlite3_extended_result_codes(m_db, 1);
    // Must precede migrate(), which takes the write lock and runs schema statements that need the
    // timeout and the functions in place.
    configure(interfaceName);
    migrate(interfaceName);
}

void SqliteConnection::configure(const QString &interfaceName)
{
    sqlite3_busy_timeout(m_db, g_busyTimeout);
    const int rc = SqliteFunctions::install(m_db);
    if (rc != SQLITE_OK)
        fail(rc, interfaceName);
    exec("PRAGMA foreign_keys = ON", interfaceName);
    // A value overwritten or deleted (an old account number) leaves no trace in the file.
    exec("PRAGMA secure_delete = ON", interfaceName);
}

void SqliteConnection::migrate(const QString &interfaceName)
{
    const int version = userVersion(interfaceName);
    if (version == AreaSchema::Version)
        return;
    if (version > AreaSchema::Version) {
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral(
                           "データベースファイル「%1」は新しい版のプログラムで作成されています。"
                           "プログラムを更新してください。")
                           .arg(QDir::toNativeSeparators(m_path)));
    }
    // Stays outside the transaction below, because the journal mode can't be switched to WAL
    // within one.
    if (version == 0)
        startNewFile(interfaceName);
    withTransaction(interfaceName, [&] { upgradeSchema(interfaceName); });
}

int SqliteConnection::userVersion(const QString &interfaceName)
{
    DbStatement *st = prepare("PRAGMA user_version", interfaceName);
    const int version = st->step() ? int(st->int64(0)) : 0;
    // Released at once because upgradeSchema() asks for the same text again, and prepare() refuses
    // a statement still in use.
    release(st);
    return version;
}

// A new file: text in UTF-16 so that what is bound comes back unit for unit. A file with
// tables but no version is someone else's and stays untouched.
void SqliteConnection::startNewFile(const QString &interfaceName)
{
    DbStatement *count = prepare("SELECT count(*) FROM sqlite_schema", interfaceName);
    const bool empty = count->step() && count->int64(0) == 0;
    release(count);
    if (!empty) {
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral("ファイル「%1」はこのシステムのデータベースではありません。"
                                      "データフォルダーの内容を確かめてください。")
                           .arg(QDir::toNativeSeparators(m_path)));
    }
    // Takes effect only while the file has no content, hence before the first table.
    exec("PRAGMA encoding = 'UTF-16le'", interfaceName);
    exec("PRAGMA journal_mode = WAL", interfaceName);
}

// Inside the write lock: the steps from the version found then to this one.
void SqliteConnection::upgradeSchema(const QString &interfaceName)
{
    const int now = userVersion(interfaceName); // another process may have migrated meanwhile
    // With version 1 found and 3 current, steps 2 and 3 run; if another process has finished
    // already, none do.
    for (int v = now + 1; v <= AreaSchema::Version; ++v) {
        for (const QString &sql : AreaSchema::statements(v))
            exec(sql.toUtf8().constData(), interfaceName);
    }
    if (now != AreaSchema::Version)
        exec(QByteArray("PRAGMA user_version = ")
                 .append(QByteArray::number(AreaSchema::Version))
                 .constData(),
             interfaceName);
}

DbStatement *SqliteConnection::prepare(const char *sql, const QString &interfaceName)
{
    // Wraps the caller's text without copying, for the lookup only; the entry stored below gets
    // its own copy.
    const QByteArray key = QByteArray::fromRawData(sql, qstrlen(sql));
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd()) {
        // A second user would reset the first one's rows and bindings under it.
        Q_ASSERT_X(!m_live.contains(it.value()), "AreaDatabase::prepare", sql);
        // The assertion vanishes in release builds; this check remains.
        if (m_live.contains(it.value()))
            throw ComError(ComCode::E_UNEXPECTED,
                           interfaceName,
                           QStringLiteral("SQL文が使用中です: %1").arg(QString::fromUtf8(sql)));
        m_live.insert(it.value());
        it.value()->useFor(interfaceName);
        return it.value();
    }
    sqlite3_stmt *stmt = nullptr;
    // Only the first statement in the text is compiled, and anything after it is silently ignored.
    // Use exec() for several.
    const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, interfaceName);
    auto *cached = new CachedStatement(this, stmt);
    m_cache.insert(QByteArray(sql), cached);
    m_live.insert(cached);
    cached->useFor(interfaceName);
    return cached;
}

// The statement goes back to the cache and is not deleted. It must come from this connection, as
// the cast isn't checked.
void SqliteConnection::release(DbStatement *statement) noexcept
{
    auto *cached = static_cast<CachedStatement *>(statement);
    cached->clear();
    m_live.remove(cached);
}

void SqliteConnection::exec(const char *sql, const QString &interfaceName)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        fail(rc, interfaceName);
}

// Read it straight after the insert: the next insert on this connection replaces the value.
qint64 SqliteConnection::lastInsertId(const QString &)
{
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteConnection::changes() const
{
    return sqlite3_changes(m_db);
}

void SqliteConnection::begin(const QString &interfaceName)
{
    // The write lock is taken at once: a check made inside cannot go stale before commit.
    exec(m_depth == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT nested", interfaceName);
    // Raised only after success, so a failed BEGIN leaves nothing to roll back. Two calls go from
    // 0 to 1 with BEGIN IMMEDIATE, then to 2 with a savepoint; savepoints may share a name because
    // SQLite picks the newest.
    ++m_depth;
}

void SqliteConnection::commit(const QString &interfaceName)
{
    // An inner commit only merges into the outer transaction, whose rollback still undoes it. If
    // COMMIT throws, the depth stays at 1 and rollback() can still act.
    exec(m_depth == 1 ? "COMMIT" : "RELEASE nested", interfaceName);
    --m_depth;
}

// Calls SQLite directly and ignores the results, because exec() may throw and this runs during
// error handling.
void SqliteConnection::rollback() noexcept
{
    if (m_depth == 0)
        return;
    if (m_depth == 1) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; the release
        // removes it.
        sqlite3_exec(m_db, "ROLLBACK TO nested", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "RELEASE nested", nullptr, nullptr, nullptr);
    }
    --m_depth;
}

// Call it outside a transaction, where SQLite refuses to change the synchronous setting. While it
// is on, a power failure can damage the file.
void SqliteConnection::setBulkLoad(bool on, const QString &interfaceName)
{
    if (on) {
        exec("PRAGMA synchronous = OFF", interfaceName);
        // A negative size is in KiB: 262144 / 1024 gives 256 MiB, against about 2 MB when switched
        // back.
        exec("PRAGMA cache_size = -262144", interfaceName);
    } else {
        // Restored before the checkpoint, so that moving the log into the database file is synced
        // to disk again.
        exec("PRAGMA synchronous = FULL", interfaceName);
        exec("PRAGMA cache_size = -2000", interfaceName);
        exec("PRAGMA wal_checkpoint(TRUNCATE)", interfaceName);
    }
}
