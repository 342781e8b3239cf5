#include "lists/output/savefileset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// The temporary file, unbuffered (its writers buffer): a write it takes only in part, as a full
// disk first does without an error, counts as failed.
class PartFile : public QFile
{
public:
    bool failed() const { return error() != QFileDevice::NoError || !m_failure.isEmpty(); }
    QString failure() const { return m_failure.isEmpty() ? errorString() : m_failure; }

protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        errno = 0;
        const qint64 written = QFile::writeData(data, size);
        if (written != size && m_failure.isEmpty())
            m_failure = errno != 0 ? qt_error_string(errno) : errorString();
        return written;
    }

private:
    QString m_failure;
};

} // namespace

struct SaveFileSet::Member
{
    QString shown;  // the path as added
    QString target; // where it goes (a link's target)
    PartFile temp;
    QString backup; // the file it replaced, kept under this name until the whole set is placed
    bool placed = false;
};

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// ".NAME.xxxxxxSUFFIX" beside the target: hidden, and never a name the user chose.
QString nameBeside(const QString &target, const char *suffix)
{
    const QFileInfo info(target);
    const QString random = QString::number(QRandomGenerator::global()->generate(), 36);
    return info.dir().filePath(
        QStringLiteral(".%1.%2%3").arg(info.fileName(), random, QLatin1String(suffix)));
}

bool isFileOrAbsent(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() || (!info.exists() && !info.isSymLink());
}

// Qt's own texts for these, as a single saved file says them.
QString notAFile()
{
    return QCoreApplication::translate("QSaveFile", "Filename refers to a directory");
}

QString notWritable(const QString &path)
{
    return QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(path);
}

// Keeps the file reachable under a new name: a second link where the file system has them,
// else the file moved there.
bool keepAside(const QString &target, QString &backup)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        backup = nameBeside(target, ".old");
        if (::link(native(target).constData(), native(backup).constData()) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        if (::rename(native(target).constData(), native(backup).constData()) == 0)
            return true;
        break;
    }
    backup.clear();
    return false;
}

} // namespace

SaveFileSet::SaveFileSet() = default;

SaveFileSet::~SaveFileSet()
{
    discard();
}

QIODevice *SaveFileSet::add(const QString &path)
{
    const QFileInfo info(path);
    auto member = std::make_unique<Member>();
    member->shown = path;
    member->target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const QFileInfo existing(member->target);
    QString refusal;
    if (!isFileOrAbsent(member->target))
        refusal = notAFile();
    else if (existing.exists() && !existing.isWritable())
        refusal = notWritable(path);
    else if (!openBeside(*member))
        refusal = member->temp.errorString();
    if (!refusal.isEmpty()) {
        refuse(path, refusal);
        return nullptr;
    }
    if (existing.exists())
        member->temp.setPermissions(existing.permissions());
    m_members.push_back(std::move(member));
    return &m_members.back()->temp;
}

// A new file of a name of its own beside the target, with the permissions the user's umask
// gives a new file.
bool SaveFileSet::openBeside(Member &member)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        member.temp.setFileName(nameBeside(member.target, ".part"));
        if (member.temp.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (!QFileInfo::exists(member.temp.fileName()))
            return false;
    }
    return false;
}

QString SaveFileSet::path(int index) const
{
    return index >= 0 && index < int(m_members.size()) ? m_members.at(index)->shown : QString();
}

bool SaveFileSet::refuse(const QString &path, const QString &reason)
{
    m_failedPath = path;
    m_error = reason;
    return false;
}

bool SaveFileSet::commit()
{
    if (!m_failedPath.isEmpty())
        return false;
    for (const auto &m : m_members) {
        const bool written = m->temp.flush() && !m->temp.failed();
        if (!written || ::fsync(m->temp.handle()) != 0) {
            refuse(m->shown, written ? qt_error_string(errno) : m->temp.failure());
            discard();
            return false;
        }
        m->temp.close();
    }
    if (!placeAll()) {
        restorePlaced();
        discard();
        return false;
    }
    for (const auto &m : m_members) {
        if (!m->backup.isEmpty())
            ::unlink(native(m->backup).constData());
    }
    m_members.clear();
    return true;
}

bool SaveFileSet::placeAll()
{
    for (const auto &m : m_members) {
        // Something other than a file may have come meanwhile: it is never moved aside.
        if (!isFileOrAbsent(m->target))
            return refuse(m->shown, notAFile());
        if (QFileInfo::exists(m->target) && !keepAside(m->target, m->backup))
            return refuse(m->shown, qt_error_string(errno));
        if (::rename(native(m->temp.fileName()).constData(), native(m->target).constData()) != 0) {
            const int error = errno;
            // A file moved aside goes back at once; a second link is dropped.
            if (!m->backup.isEmpty() && QFileInfo::exists(m->target))
                ::unlink(native(m->backup).constData());
            else if (!m->backup.isEmpty())
                ::rename(native(m->backup).constData(), native(m->target).constData());
            m->backup.clear();
            return refuse(m->shown, qt_error_string(error));
        }
        m->placed = true;
    }
    return true;
}

// The files already placed give way to what they replaced (or to nothing), last first.
void SaveFileSet::restorePlaced()
{
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it) {
        Member &m = **it;
        if (!m.placed)
            continue;
        if (!m.backup.isEmpty())
            ::rename(native(m.backup).constData(), native(m.target).constData());
        else
            ::unlink(native(m.target).constData());
        m.placed = false;
        m.backup.clear();
    }
}

void SaveFileSet::cancel()
{
    noteWriteError();
    discard();
}

void SaveFileSet::noteWriteError()
{
    if (!m_failedPath.isEmpty())
        return;
    for (const auto &m : m_members) {
        if (m->temp.failed()) {
            refuse(m->shown, m->temp.failure());
            return;
        }
    }
}

void SaveFileSet::discard()
{
    for (const auto &m : m_members) {
        if (m->placed)
            continue;
        m->temp.close();
        QFile::remove(m->temp.fileName());
    }
    m_members.clear();
}

QString SaveFileSet::failedPath() const
{
    return m_failedPath;
}

QString SaveFileSet::errorString() const
{
    if (!m_error.isEmpty() || !m_failedPath.isEmpty())
        return m_error;
    for (const auto &m : m_members) {
        if (m->temp.failed())
            return m->temp.failure();
    }
    return {};
}
