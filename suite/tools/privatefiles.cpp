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

// fchmod, not the mode of open(2): the umask can neither loosen nor tighten it. A file that
// existed loses only others' rights: its group's may be a company's deliberate sharing.
void tighten(int fd, mode_t createdMode, bool created)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())
        return;
    const mode_t mode = created ? createdMode : (st.st_mode & 07777 & ~mode_t(S_IRWXO));
    if ((st.st_mode & 07777) != mode)
        ::fchmod(fd, mode);
}

// The owner's and the group's rights of another file (as SQLite gives the database's mode to its
// WAL), or 0600.
mode_t createdModeLike(const QString &likeFile)
{
    struct stat st;
    if (likeFile.isEmpty() || ::stat(QFile::encodeName(likeFile).constData(), &st) != 0)
        return PrivateFileMode;
    return (st.st_mode & (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP)) | PrivateFileMode;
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

int OpenPrivateFile(const QString &path, int flags, const QString &likeFile)
{
    const QByteArray name = QFile::encodeName(path);
    if (flags & O_CREAT) {
        const mode_t mode = createdModeLike(likeFile);
        const int fd = ::open(name.constData(), flags | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            if (fd >= 0)
                tighten(fd, mode, true);
            return fd;
        }
    }
    const int fd = ::open(name.constData(), (flags & ~O_CREAT) | O_CLOEXEC);
    if (fd >= 0)
        tighten(fd, PrivateFileMode, false);
    return fd;
}

bool KeepFilePrivate(const QString &path, bool create)
{
    // An existing database is tightened by its name and never opened here: POSIX locks belong to
    // the process, so closing a descriptor of the file would drop the locks that this process's
    // SQLite connections hold on it, and another desk could then remove the WAL under them.
    // Links are followed: a data area may be a link to a database elsewhere.
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) == 0) {
        const mode_t mode = st.st_mode & 07777 & ~mode_t(S_IRWXO);
        if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != mode)
            ::chmod(name.constData(), mode);
        return true;
    }
    if (!create)
        return false;
    const int fd = OpenPrivateFile(path, O_RDONLY | O_CREAT);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace QmxTools
