/*
 * Finds where a data area lives, opens the connection to it and ties statements and transactions
 * to object lifetimes. The form of the location picks the engine: a server location goes to
 * PgConnection, anything else is opened as a SQLite file. A shared session takes the thread's
 * server session, or for a file the connection of the thread's current ConnectionShare if there is
 * one; an own session bypasses both. Statement and Transaction point back to their connection or
 * database without owning it, so they must be gone before it is.
 */
#include "suite/components/areadatabase.h"

#include "suite/components/areaschema.h"
#include "suite/components/pgconnection.h"
#include "suite/components/sqliteconnection.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <sys/stat.h>

// The version number stands in two headers; the build stops when only one of them is changed.
static_assert(AreaDatabase::SchemaVersion == AreaSchema::Version);

// ---- Statement ------------------------------------------------------------------

Statement::Statement(DbConnection *connection, DbStatement *statement)
    : m_conn(connection)
    , m_stmt(statement)
{}

Statement::Statement(Statement &&other) noexcept
    : m_conn(other.m_conn)
    , m_stmt(other.m_stmt)
{
    // Leaves the release to the new owner, so the statement is handed back once. A moved-from
    // statement can only be destroyed, as its other methods use the pointer unchecked.
    other.m_stmt = nullptr;
}

Statement::~Statement()
{
    if (m_stmt)
        m_conn->release(m_stmt);
}

void Statement::run()
{
    // Rows are stepped over and dropped, so this suits statements run for their effect.
    while (step()) {
    }
}

// ---- AreaDatabase ------------------------------------------------------------------

QString AreaDatabase::fileName(int area)
{
    // Four digits is the least width, not a limit: 1 gives "area0001.sqlite", 12345 gives
    // "area12345.sqlite".
    return QStringLiteral("area%1.sqlite").arg(area, 4, 10, QLatin1Char('0'));
}

QString AreaDatabase::pathForArea(int area)
{
    return QmxTools::JoinPath(QmxTools::DataFolder(), fileName(area));
}

int AreaDatabase::currentArea()
{
    int area = 0;
    QmxTools::ReadSettingInt(QStringLiteral("AREA"),
                             QStringLiteral("LastUsedAreaID"),
                             0,
                             &area,
                             QStringLiteral("QMX88.CFG"),
                             0);
    return area;
}

QString AreaDatabase::serverSettingKey(int area)
{
    return QStringLiteral("Server%1").arg(area, 4, 10, QLatin1Char('0'));
}

QString AreaDatabase::locationForArea(int area)
{
    QString server;
    QmxTools::ReadSettingString(QStringLiteral("AREA"),
                                serverSettingKey(area),
                                QString(),
                                &server,
                                QStringLiteral("QMX88.CFG"),
                                0);
    server = server.trimmed();
    // After trimming, a setting of blanks alone counts as unset and leads to the embedded file.
    if (server.isEmpty())
        return pathForArea(area);
    try {
        PgConnection::checkLocation(server, QStringLiteral("IAreaDatabase"));
    } catch (const ComError &e) {
        // The code and interface name are passed on unchanged; only the text gains the area and
        // the setting's key, so that the reader knows which entry to correct.
        throw ComError(e.code(),
                       e.interfaceName(),
                       QStringLiteral("データ領域 %1 の設定（QMX88.CFG [AREA] %2）: %3")
                           .arg(area, 4, 10, QLatin1Char('0'))
                           .arg(serverSettingKey(area), e.description()));
    }
    // Without this check a mistyped setting would pass for a file path in connectTo and be opened
    // with SQLite. The message gives the key but not the value.
    if (!PgConnection::isServerLocation(server))
        throw ComError(ComCode::E_INVALIDARG,
                       QStringLiteral("IAreaDatabase"),
                       QStringLiteral("データ領域 %1 の設定（QMX88.CFG [AREA] %2）はサーバーの"
                                      "指定ではありません。service=名前 か postgresql:// で始まる"
                                      "URIを設定してください。")
                           .arg(area, 4, 10, QLatin1Char('0'))
                           .arg(serverSettingKey(area)));
    return server;
}

void AreaDatabase::setBusyTimeout(int milliseconds)
{
    SqliteConnection::setBusyTimeout(milliseconds);
}

int AreaDatabase::busyTimeout()
{
    return SqliteConnection::busyTimeout();
}

bool AreaDatabase::isServer(const QString &location)
{
    return PgConnection::isServerLocation(location);
}

QString AreaDatabase::placeText(const QString &location)
{
    return isServer(location) ? PgConnection::describeLocation(location)
                              : QDir::toNativeSeparators(location);
}

void AreaDatabase::create(const QString &path)
{
    // The connection is a temporary: its constructor does the work, and it is gone at the end of
    // the statement.
    if (isServer(path))
        PgConnection(path, QStringLiteral("IAreaDatabase"), true);
    else
        SqliteConnection(path, QStringLiteral("IAreaDatabase"), true);
}

// ---- ConnectionShare ---------------------------------------------------------------

namespace {

// Set by ConnectionShare::Use. Being per thread, a share in use on one thread does not affect
// connections made on another.
thread_local ConnectionShare *t_share = nullptr;

// The file a path names now (device and inode; zeros when there is none).
std::pair<quint64, quint64> fileIdentity(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, 0};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

std::shared_ptr<DbConnection> connectTo(const QString &location, const QString &interfaceName)
{
    // Servers are tested first, so a ConnectionShare gets file locations only and can open each of
    // them with SQLite.
    if (PgConnection::isServerLocation(location))
        return PgConnection::shared(location, interfaceName);
    if (ConnectionShare *share = ConnectionShare::current())
        return share->connect(location, interfaceName);
    return std::make_shared<SqliteConnection>(location, interfaceName, false);
}

std::shared_ptr<DbConnection> connectOwn(const QString &location, const QString &interfaceName)
{
    if (PgConnection::isServerLocation(location))
        return std::make_shared<PgConnection>(location, interfaceName, false);
    return std::make_shared<SqliteConnection>(location, interfaceName, false);
}

} // namespace

ConnectionShare::ConnectionShare() = default;
ConnectionShare::~ConnectionShare() = default;

// Remembers the share in use before, so that nested Uses restore it. They must end in reverse
// order, on the thread that made them, and before the share itself.
ConnectionShare::Use::Use(ConnectionShare &share)
    : m_previous(t_share)
{
    t_share = &share;
}

ConnectionShare::Use::~Use()
{
    t_share = m_previous;
}

ConnectionShare *ConnectionShare::current()
{
    return t_share;
}

std::shared_ptr<DbConnection> ConnectionShare::connect(const QString &location,
                                                       const QString &interfaceName)
{
    // The thread is part of the key, so two threads with the same location get a connection each.
    const std::pair<Qt::HANDLE, QString> key{QThread::currentThreadId(), location};
    const auto [device, inode] = fileIdentity(location);
    QMutexLocker lock(&m_mutex);
    auto it = m_open.find(key);
    // Path alone is not enough, since the file may have been replaced under the same name. An
    // inode of 0 means no file was found, and two such results must not count as the same file.
    if (it != m_open.end() && it->device == device && it->inode == inode && inode != 0) {
        // The entry holds a weak pointer, so this fails once the last user has let go, and a new
        // connection is opened below.
        if (std::shared_ptr<DbConnection> open = it->connection.lock())
            return open;
    }
    auto connection = std::make_shared<SqliteConnection>(location, interfaceName, false);
    // The identity is read again after opening because the file may have changed since the first
    // look. The insert replaces an older entry under the key; whoever still holds the old
    // connection keeps it.
    const auto [openedDevice, openedInode] = fileIdentity(location);
    m_open.insert(key, Open{connection, openedDevice, openedInode});
    // Forget the connections that nobody uses any more.
    for (auto e = m_open.begin(); e != m_open.end();)
        e = e->connection.expired() ? m_open.erase(e) : std::next(e);
    return connection;
}

AreaDatabase::AreaDatabase(const QString &path, const QString &interfaceName, Session session)
    : m_path(path)
    , m_interface(interfaceName)
    , m_conn(session == Session::Shared ? connectTo(path, interfaceName)
                                        : connectOwn(path, interfaceName))
{}

AreaDatabase::~AreaDatabase() = default;

sqlite3 *AreaDatabase::handle() const
{
    // The dialect check is what makes the cast valid.
    return m_conn->dialect() == SqlDialect::Sqlite
               ? static_cast<SqliteConnection *>(m_conn.get())->handle()
               : nullptr;
}

AreaDatabase::Transaction::Transaction(AreaDatabase &db)
    : m_db(db)
{
    // If begin throws, the object was never constructed, so its destructor does not run and
    // nothing is rolled back.
    m_db.begin();
}

AreaDatabase::Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void AreaDatabase::Transaction::commit()
{
    m_db.commit();
    // Set only after commit has returned: if commit throws, the destructor still rolls back.
    m_done = true;
}
