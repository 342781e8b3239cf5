#include "setup/setupactions.h"

#include "platform/messagebox.h"
#include "suite/tools/qmxtools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The target name as it is, without following a link there.
struct TargetState
{
    bool exists = false;
    bool symlink = false;
    bool readOnly = false;
};

// The W_OK test adds files whose owner bit is set but which this user may not write. A link is
// never marked read-only, so the reason reported for it is that it is a link.
TargetState inspect(const QString &path)
{
    TargetState state;
    struct stat info;
    // lstat() looks at the link itself, so a dangling link counts as existing. For a name that is
    // not there the default state is returned, which refused() lets through.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return state;
    state.exists = true;
    state.symlink = S_ISLNK(info.st_mode);
    // The owner's write bit stands for the read-only attribute; it holds even for root.
    state.readOnly = !state.symlink
                     && ((info.st_mode & S_IWUSR) == 0
                         || ::access(QFile::encodeName(path).constData(), W_OK) != 0);
    return state;
}

bool refused(const TargetState &state, QString *reason)
{
    if (state.symlink) {
        *reason = QStringLiteral("is a symbolic link");
        return true;
    }
    if (state.readOnly) {
        *reason = QStringLiteral("is read-only");
        return true;
    }
    return false;
}

// The input's bytes into the open temporary file, with the input's executable bit, on the disk.
bool writeCopy(QFile &input, const QString &source, QTemporaryFile &output, QString *reason)
{
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(1 << 16);
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError) {
            *reason = source + QStringLiteral(": ") + input.errorString();
            return false;
        }
        if (output.write(chunk) != chunk.size()) {
            *reason = output.errorString();
            return false;
        }
    }
    const bool executable = input.permissions() & QFileDevice::ExeOwner;
    if (!output.flush() || ::fchmod(output.handle(), executable ? 0755 : 0644) != 0
        || ::fsync(output.handle()) != 0) {
        *reason = output.errorString().isEmpty() ? systemError(errno) : output.errorString();
        return false;
    }
    return true;
}

} // namespace

void SetupResult::fail(const QString &path, const QString &reason)
{
    // One failure makes the whole run a failure; nothing here sets success back to true.
    success = false;
    failures.append(path + QStringLiteral(": ") + reason);
}

QString SetupResult::message() const
{
    const QString action = uninstall ? QStringLiteral("アンインストール")
                                     : QStringLiteral("インストール");
    return (success ? QStringLiteral("%1が正常に終了しました。")
                    : QStringLiteral("%1が失敗しました。"))
        .arg(action);
}

unsigned SetupResult::style() const
{
    return Platform::MB_OK | (success ? Platform::MB_ICONASTERISK : Platform::MB_ICONEXCLAMATION);
}

bool SetupActions::replaceFile(const QString &source,
                               const QString &targetFolder,
                               const QString &name,
                               QString *reason)
{
    const QString target = QmxTools::JoinPath(targetFolder, name);
    if (refused(inspect(target), reason))
        return false;

    if (source.isEmpty()) {
        *reason = QStringLiteral("no payload folder");
        return false;
    }
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        *reason = source + QStringLiteral(": ") + input.errorString();
        return false;
    }
    if (!QFileInfo(targetFolder).isDir()) {
        *reason = QStringLiteral("folder is missing");
        return false;
    }

    // A temporary file beside the target, renamed over it: readers see the old or the new file.
    QTemporaryFile output(QmxTools::JoinPath(targetFolder, QStringLiteral(".%1.XXXXXX").arg(name)));
    if (!output.open()) {
        *reason = output.errorString();
        return false;
    }
    if (!writeCopy(input, source, output, reason))
        return false;

    // rename() replaces the name itself; a link that appeared meanwhile is replaced, not followed.
    if (::rename(QFile::encodeName(output.fileName()).constData(),
                 QFile::encodeName(target).constData())
        != 0) {
        *reason = systemError(errno);
        return false;
    }
    output.setAutoRemove(false);
    return true;
}

bool SetupActions::removeFile(const QString &targetFolder, const QString &name, QString *reason)
{
    const QString target = QmxTools::JoinPath(targetFolder, name);
    const TargetState state = inspect(target);
    if (!state.exists)
        return true;
    if (refused(state, reason))
        return false;
    // unlink() is meant for files; a folder of that name gets a reason of its own.
    if (QFileInfo(target).isDir()) {
        *reason = QStringLiteral("is a folder");
        return false;
    }
    if (::unlink(QFile::encodeName(target).constData()) != 0) {
        *reason = systemError(errno);
        return false;
    }
    return true;
}

SetupResult SetupActions::install(const SetupFolders &folders, const QString &payloadFolder)
{
    SetupResult result;
    const QString eraTable = QString::fromUtf16(SetupFolders::EraTableName);
    // No payload folder means no source at all, not a file of that name in the current folder.
    const QString source = payloadFolder.isEmpty() ? QString()
                                                   : QmxTools::JoinPath(payloadFolder, eraTable);
    for (const QString &folder : folders.eraTableTargets()) {
        // Empty entries are targets that were not found or that the revision gate dropped.
        if (folder.isEmpty())
            continue;
        QString reason;
        if (!replaceFile(source, folder, eraTable, &reason))
            result.fail(QmxTools::JoinPath(folder, eraTable), reason);
    }

    const QString module = QString::fromUtf16(SetupFolders::ModuleFileName);
    const QString moduleSource = payloadFolder.isEmpty()
                                     ? QString()
                                     : QmxTools::JoinPath(payloadFolder, module);
    // An update without the module is still a complete era update.
    if (!folders.m_moduleFolder.isEmpty() && !moduleSource.isEmpty()
        && QFileInfo::exists(moduleSource)) {
        QString reason;
        if (!replaceFile(moduleSource, folders.m_moduleFolder, module, &reason))
            result.fail(QmxTools::JoinPath(folders.m_moduleFolder, module), reason);
    }
    return result;
}

SetupResult SetupActions::uninstall(const SetupFolders &folders)
{
    SetupResult result;
    // Selects the uninstall wording in message().
    result.uninstall = true;
    const QString eraTable = QString::fromUtf16(SetupFolders::EraTableName);
    for (const QString &folder : folders.eraTableTargets()) {
        if (folder.isEmpty())
            continue;
        QString reason;
        if (!removeFile(folder, eraTable, &reason))
            result.fail(QmxTools::JoinPath(folder, eraTable), reason);
    }
    return result;
}
