// The edit right on a record, held by one holder at a time.
// On the embedded file: an open-file-description lock on the byte at offset = key of one
// lock file per table: the kernel frees it when the holder unlocks, closes, ends or dies,
// so no stale lock can stay behind. Two handles in one process exclude each other too.
// On a server: a session-level advisory lock on (table, key), which the server frees when
// the session ends for any reason. The components of one thread share a session, in which
// such a lock could be taken twice; a table of this process's holders keeps two handles
// apart there too.
#include "suite/components/sqlitecomponents.h"

#include "suite/components/pgconnection.h"
#include "suite/schema/comerror.h"
#include "suite/tools/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString &iface()
{
    static const QString name = QStringLiteral("IExclusiveUse");
    return name;
}

bool setLock(int fd, short type, qint32 key)
{
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(key);
    lock.l_len = 1;
    lock.l_pid = 0;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The edit rights this process holds on servers: session, table, key.
struct HeldRight
{
    const void *session;
    QString table;
    qint32 key;
    bool operator==(const HeldRight &o) const
    {
        return session == o.session && table == o.table && key == o.key;
    }
};

size_t qHash(const HeldRight &r, size_t seed = 0)
{
    return qHashMulti(seed, r.session, r.table, r.key);
}

QMutex &heldMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<HeldRight> &held()
{
    static QSet<HeldRight> rights;
    return rights;
}

} // namespace

SqliteExclusiveUse::SqliteExclusiveUse(const QString &databasePath)
    : m_databasePath(databasePath)
{}

SqliteExclusiveUse::~SqliteExclusiveUse()
{
    if (m_server) {
        try {
            unlockOnServer();
        } catch (...) {
            // The session goes with the connection; the server frees what it held.
        }
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SqliteExclusiveUse::lockFilePath(const QString &databasePath)
{
    return databasePath + QStringLiteral(".locks");
}

void SqliteExclusiveUse::Open(const QString &, const QString &tableName)
{
    QString table;
    for (QChar c : tableName) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'))
            table.append(c);
    }
    if (table.isEmpty() || table.size() > 64)
        throw ComError(ComCode::E_INVALIDARG,
                       iface(),
                       QStringLiteral("排他制御の対象「%1」が正しくありません。")
                           .arg(tableName.left(20)));
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        m_held = false;
    }
    m_table = table;
    if (AreaDatabase::isServer(m_databasePath)) {
        if (m_server && m_held)
            unlockOnServer();
        m_server = std::make_unique<AreaDatabase>(m_databasePath, iface());
        m_held = false;
        return;
    }
    const QString path = lockFilePath(m_databasePath) + QLatin1Char('.') + table;
    m_fd = QmxTools::OpenPrivateFile(path, O_RDWR | O_CREAT, m_databasePath);
    if (m_fd < 0) {
        const int error = errno;
        throw ComError(
            error == EACCES || error == EROFS ? ComCode::E_ACCESSDENIED : ComCode::E_FAIL,
            iface(),
            QStringLiteral(
                "排他制御ファイル「%1」を開けません。データフォルダーがあり、書き込めることを"
                "確かめてください。（%2）")
                .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error))));
    }
}

qint16 SqliteExclusiveUse::Lock(qint32 key)
{
    if (m_fd < 0 && !m_server)
        throw ComError(ComCode::E_UNEXPECTED,
                       iface(),
                       QStringLiteral("排他制御が開かれていません。"));
    if (key <= 0)
        throw ComError(ComCode::E_INVALIDARG,
                       iface(),
                       QStringLiteral("排他制御の対象（%1）が正しくありません。").arg(key));
    if (m_held && m_key == key && IsHeld())
        return 1;
    Unlock();
    if (m_server)
        return lockOnServer(key) ? 1 : 0;
    if (setLock(m_fd, F_WRLCK, key)) {
        m_key = key;
        m_held = true;
        return 1;
    }
    const int error = errno;
    if (error == EAGAIN || error == EACCES)
        return 0; // another process (or handle) holds it
    throw ComError(ComCode::E_FAIL,
                   iface(),
                   QStringLiteral("排他制御に失敗しました。（%1）")
                       .arg(QString::fromLocal8Bit(std::strerror(error))));
}

void SqliteExclusiveUse::Unlock()
{
    if (m_server) {
        unlockOnServer();
        return;
    }
    if (m_held && m_fd >= 0)
        setLock(m_fd, F_UNLCK, m_key);
    m_held = false;
    m_key = 0;
}

qint16 SqliteExclusiveUse::IsHeld()
{
    if (m_server && m_held) {
        // A session lost and opened again holds nothing any more.
        auto *pg = static_cast<PgConnection *>(&m_server->connection());
        if (pg->session() != m_session) {
            QMutexLocker lock(&heldMutex());
            held().remove({pg, m_table, m_key});
            m_held = false;
            m_key = 0;
        } else if (!heldByServer()) {
            // The session ended under us (terminated, server restarted, network gone): the
            // server has freed the lock, and another desk may hold it by now.
            QMutexLocker lock(&heldMutex());
            held().remove({pg, m_table, m_key});
            m_held = false;
            m_key = 0;
        }
    }
    return m_held ? 1 : 0;
}

bool SqliteExclusiveUse::heldByServer()
{
    try {
        Statement st = m_server->prepare(
            "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted"
            " AND pid = pg_backend_pid() AND classid = hashtext(?1)::oid"
            " AND objid = ?2::integer::oid AND objsubid = 2");
        st.bind(1, m_table).bind(2, m_key);
        return st.step() && st.int64(0) > 0;
    } catch (const ComError &) {
        return false; // no session, no lock
    }
}

bool SqliteExclusiveUse::lockOnServer(qint32 key)
{
    auto *pg = static_cast<PgConnection *>(&m_server->connection());
    const HeldRight right{pg, m_table, key};
    QMutexLocker lock(&heldMutex());
    if (held().contains(right))
        return false; // another handle of this session holds it
    Statement st = m_server->prepare("SELECT pg_try_advisory_lock(hashtext(?1), ?2)");
    st.bind(1, m_table).bind(2, key);
    if (!st.step() || st.int64(0) == 0)
        return false;
    held().insert(right);
    m_key = key;
    m_held = true;
    m_session = pg->session();
    return true;
}

void SqliteExclusiveUse::unlockOnServer()
{
    if (!m_held)
        return;
    auto *pg = static_cast<PgConnection *>(&m_server->connection());
    const HeldRight right{pg, m_table, m_key};
    {
        QMutexLocker lock(&heldMutex());
        held().remove(right);
    }
    const qint32 key = m_key;
    m_held = false;
    m_key = 0;
    if (pg->session() != m_session)
        return;
    m_server->prepare("SELECT pg_advisory_unlock(hashtext(?1), ?2)")
        .bind(1, m_table)
        .bind(2, key)
        .run();
}
