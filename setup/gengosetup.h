#pragma once

#include "setup/setupactions.h"
#include "setup/setupfolders.h"

#include <QString>

namespace Platform {
class RegistryFile;
}

// One run of the installer, independent of how it is shown: the mode, the folders and the
// gate are fixed at construction; run() does the copies or deletions once.
class GengoSetup
{
public:
    GengoSetup(bool uninstall,
               const QString &programFolder,
               const QString &systemFolder,
               const Platform::RegistryFile &registry);

    static QString caption();  // the dialog's caption
    QString introText() const; // text 1000

    bool isUninstall() const { return m_uninstall; }
    const QString &programFolder() const { return m_programFolder; }
    const SetupFolders &folders() const { return m_folders; }

    SetupResult run() const;

private:
    bool m_uninstall = false;
    QString m_programFolder;
    SetupFolders m_folders;
};
