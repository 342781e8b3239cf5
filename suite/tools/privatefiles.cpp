#include "suite/tools/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QmxTools {

namespace {

constexpr mode_t PrivateFileMode = S_IRUSR | S_IWUSR;

// fchmod, not the mode of open(2): the umask can neither loosen nor tighten it. A file of
// this user that others may read loses their rights and keeps the owner's.
void tighten(int fd, bool created)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())
        return;
    const mode_t mode = created ? PrivateFileMode : (st.st_mode & 07777 & ~mode_t(077));
    if ((st.st_mode & 07777) != mode)
        ::fchmod(fd, mode);
}

} // namespace

bool MakePrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (!QDir().mkpath(path))
        return false;
    return ::chmod(QFile::encodeName(path).constData(), S_IRWXU) == 0;
}

int OpenPrivateFile(const QString &path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    if (flags & O_CREAT) {
        const int fd = ::open(name.constData(), flags | O_EXCL | O_CLOEXEC, PrivateFileMode);
        if (fd >= 0 || errno != EEXIST) {
            if (fd >= 0)
                tighten(fd, true);
            return fd;
        }
    }
    const int fd = ::open(name.constData(), (flags & ~O_CREAT) | O_CLOEXEC);
    if (fd >= 0)
        tighten(fd, false);
    return fd;
}

bool KeepFilePrivate(const QString &path, bool create)
{
    // O_NOFOLLOW is not used: a data area may be a link to a database elsewhere.
    const int fd = OpenPrivateFile(path, O_RDONLY | (create ? O_CREAT : 0));
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace QmxTools
