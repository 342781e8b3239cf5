/*
 * Holds one installer run: the constructor finds the folders, run() passes them to the install or
 * uninstall action, and the intro text follows the same mode flag.
 */
#include "setup/gengosetup.h"

#include "suite/tools/qmxtools.h"

GengoSetup::GengoSetup(bool uninstall,
                       const QString &programFolder,
                       const QString &systemFolder,
                       const Platform::RegistryFile &registry)
    : m_uninstall(uninstall)
    , m_programFolder(programFolder)
    , m_folders(SetupFolders::find(registry, systemFolder))
{
    // The gate empties targets according to the installed revisions. Uninstalling skips it, so the
    // era table is deleted from each folder that was found, whatever its revision.
    if (!m_uninstall)
        m_folders.applyRevisionGate();
}

QString GengoSetup::caption()
{
    return QStringLiteral("QMX Orvella 元号対応プログラム");
}

QString GengoSetup::introText() const
{
    return m_uninstall ? QStringLiteral("QMX Orvella 元号対応プログラムをアンインストールします。")
                       : QStringLiteral("QMX Orvella 元号対応プログラムをインストールします。");
}

SetupResult GengoSetup::run() const
{
    if (m_uninstall)
        return SetupActions::uninstall(m_folders);
    // Without a program folder there is no payload: every copy of the era table fails.
    const QString payload = m_programFolder.isEmpty()
                                ? QString()
                                : QmxTools::JoinPath(m_programFolder,
                                                     QString::fromUtf16(
                                                         SetupFolders::PayloadFolderName));
    return SetupActions::install(m_folders, payload);
}
