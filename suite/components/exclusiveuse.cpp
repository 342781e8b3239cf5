// The edit right on a record, held by one process at a time on this machine.
// An open-file-description lock on the byte at offset = key of one lock file per
// table: the kernel frees it when the holder unlocks, closes, ends or dies, so no
// stale lock can stay behind. Two handles in one process exclude each other too.
#include "suite/components/sqlitecomponents.h"

#include "suite/schema/comerror.h"
#include "suite/tools/privatefiles.h"

#include <QDir>
#include <QFile>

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

} // namespace

SqliteExclusiveUse::SqliteExclusiveUse(const QString &databasePath)
    : m_databasePath(databasePath)
{}

SqliteExclusiveUse::~SqliteExclusiveUse()
{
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
    const QString path = lockFilePath(m_databasePath) + QLatin1Char('.') + table;
    m_fd = QmxTools::OpenPrivateFile(path, O_RDWR | O_CREAT);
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
    if (m_fd < 0)
        throw ComError(ComCode::E_UNEXPECTED,
                       iface(),
                       QStringLiteral("排他制御が開かれていません。"));
    if (key <= 0)
        throw ComError(ComCode::E_INVALIDARG,
                       iface(),
                       QStringLiteral("排他制御の対象（%1）が正しくありません。").arg(key));
    if (m_held && m_key == key)
        return 1;
    Unlock();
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
    if (m_held && m_fd >= 0)
        setLock(m_fd, F_UNLCK, m_key);
    m_held = false;
    m_key = 0;
}

qint16 SqliteExclusiveUse::IsHeld()
{
    return m_held ? 1 : 0;
}
