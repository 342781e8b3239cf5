#pragma once

#include "setup/setupfolders.h"

#include <QString>
#include <QStringList>

// The outcome of one run: success or failure of the whole action, plus what failed (for logs;
// the user sees only the result message).
struct SetupResult
{
    bool uninstall = false;
    bool success = true;
    QStringList failures; // "path: reason"

    void fail(const QString &path, const QString &reason);

    // "インストールが正常に終了しました。" and the like.
    QString message() const;
    // Message-box style: information on success, warning on failure.
    unsigned style() const;
};

// The file work of the installer. Copies are atomic (a temporary file in the target folder
// renamed over the old one) and never go through a symbolic link at the target name.
class SetupActions
{
public:
    // payloadFolder: the folder "files" beside the program.
    static SetupResult install(const SetupFolders &folders, const QString &payloadFolder);
    static SetupResult uninstall(const SetupFolders &folders);

    // Copies source to targetFolder/name; on failure returns false and sets *reason.
    static bool replaceFile(const QString &source,
                            const QString &targetFolder,
                            const QString &name,
                            QString *reason);
    // Deletes targetFolder/name when it is there; a missing file is no failure.
    static bool removeFile(const QString &targetFolder, const QString &name, QString *reason);
};
