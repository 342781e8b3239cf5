#include "tests/common/editrightprobe.h"

#include "suite/components/areadatabase.h"

#include <QFile>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace QmxTest {

EditRightProbe::EditRightProbe(const QString &location, const QString &table)
    : m_location(location)
    , m_table(table)
{
    if (AreaDatabase::isServer(location))
        m_server = std::make_unique<AreaDatabase>(location, QStringLiteral("probe"));
}

EditRightProbe::~EditRightProbe() = default;

bool EditRightProbe::taken(qint32 key) const
{
    if (m_server) {
        Statement st = m_server->prepare(
            "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted"
            " AND classid = hashtext(?1)::oid AND objid = ?2::integer::oid AND objsubid = 2"
            " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())");
        st.bind(1, m_table).bind(2, key);
        return st.step() && st.int64(0) > 0;
    }
    // An open-file-description lock test from a description of our own sees every holder,
    // this process's included.
    const QByteArray path = QFile::encodeName(m_location + QStringLiteral(".locks.") + m_table);
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(key);
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace QmxTest
