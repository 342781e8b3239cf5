#pragma once

#include <QString>

// Employee data are personal: the data folder and the database files this program creates are
// their owner's alone, whatever the umask of the process that made them, and no file of the data
// is left readable by every local user.
namespace QmxTools {

// Creates the folder (and missing parents) when it is missing; the folder itself gets mode
// 0700. An existing folder keeps its mode. False when it cannot be created.
bool MakePrivateFolder(const QString &path);

// A file created here gets mode 0600; an existing file of this user loses others' rights and
// keeps its group's (a company may share the data area with a group on purpose). SQLite gives
// the database's mode to its journal, WAL and shared-memory files. Returns false (errno set)
// when the file is missing and create is not set, or cannot be created.
bool KeepFilePrivate(const QString &path, bool create);

// open(2), for files beside the database (the lock files): a file created here gets the
// owner's and group's rights of likeFile (0600 without one), whatever the umask; an existing
// one loses others' rights.
int OpenPrivateFile(const QString &path, int flags, const QString &likeFile = QString());

} // namespace QmxTools
