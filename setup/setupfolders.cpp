/*
 * Works out where the installer writes. find() reads the registry homes, keeps only BIN folders
 * that exist, and takes the home and payroll revisions from Version.cfg in them.
 * applyRevisionGate() may then empty some folders because of those revisions, and
 * eraTableTargets() lists the result for the copy and delete loops. An empty string stands for a
 * missing folder or revision throughout.
 */
#include "setup/setupfolders.h"

#include "platform/registryfile.h"
#include "suite/tools/qmxtools.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

const QString &clientKey()
{
    static const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT");
    return key;
}

const QString &serverKey()
{
    static const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\SERVER");
    return key;
}

const QString &rznKey()
{
    static const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\RZN");
    return key;
}

// "BIN" under a registry home, or "" when the home is unusable or has no such folder.
// An empty or relative home would name a folder under whatever the current directory is.
QString binFolder(const std::optional<QString> &home)
{
    if (!home || home->isEmpty())
        return QString();
    const QString folder = QmxTools::JoinPath(*home, QStringLiteral("BIN"));
    const QFileInfo info(folder);
    return info.isAbsolute() && info.isDir() ? folder : QString();
}

QString revisionIn(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    return QmxTools::ReadProfileString(QmxTools::JoinPath(folder, QStringLiteral("Version.cfg")),
                                       QStringLiteral("Version"),
                                       QStringLiteral("Revision"),
                                       QString());
}

} // namespace

QString SetupFolders::defaultSystemFolder()
{
    if (qEnvironmentVariableIsSet("QMX_SYSTEM_FOLDER"))
        return qEnvironmentVariable("QMX_SYSTEM_FOLDER");
    return QStringLiteral("/usr/local/share/qmx88");
}

SetupFolders SetupFolders::find(const Platform::RegistryFile &registry, const QString &systemFolder)
{
    SetupFolders folders;
    const QString home = QStringLiteral("Home");
    const QString homeKyu = QStringLiteral("HomeKyu");

    // SERVER is asked only when CLIENT has no such value. A CLIENT value that is empty or names no
    // usable folder still wins, and leaves the target empty.
    std::optional<QString> value = registry.value(clientKey(), home);
    if (!value)
        value = registry.value(serverKey(), home);
    folders.m_homeFolder = binFolder(value);
    // A separate copy, because the gate may empty the module folder while the home folder stays a
    // target.
    folders.m_moduleFolder = folders.m_homeFolder;

    value = registry.value(clientKey(), homeKyu);
    if (!value)
        value = registry.value(serverKey(), homeKyu);
    folders.m_payrollFolder = binFolder(value);

    folders.m_rznFolder = binFolder(registry.value(rznKey(), home));

    if (!systemFolder.isEmpty() && QFileInfo(systemFolder).isDir())
        folders.m_systemFolder = systemFolder;

    folders.m_homeRevision = revisionIn(folders.m_homeFolder);
    folders.m_payrollRevision = revisionIn(folders.m_payrollFolder);
    return folders;
}

int SetupFolders::compareRevisions(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

void SetupFolders::applyRevisionGate()
{
    const QString home348 = QStringLiteral("3.48");
    const QString payroll351K = QStringLiteral("3.51K");
    // Home 3.48 with payroll 3.51K drops the system and payroll folders and keeps the module. Home
    // 3.50 without a payroll revision keeps the system folder, since an empty revision sorts below
    // 3.51K, but drops the module.
    const bool payrollHasTable = compareRevisions(m_payrollRevision, payroll351K) >= 0;

    if (compareRevisions(m_homeRevision, home348) >= 0 && payrollHasTable)
        m_systemFolder.clear();
    if (payrollHasTable)
        m_payrollFolder.clear();
    // The module goes to home revisions from 3.40 to 3.48 inclusive; 3.48A or an empty revision
    // falls outside.
    if (compareRevisions(m_homeRevision, QStringLiteral("3.40")) < 0
        || compareRevisions(m_homeRevision, home348) > 0)
        m_moduleFolder.clear();
}

QStringList SetupFolders::eraTableTargets() const
{
    return {m_homeFolder, m_payrollFolder, m_rznFolder, m_systemFolder};
}
