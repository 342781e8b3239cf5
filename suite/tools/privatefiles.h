#pragma once

#include <QString>

// Employee data are personal: the data folder is the owner's alone and the database files are
// readable by their owner only, whatever the umask of the process that made them.
namespace QmxTools {

// Creates the folder (and missing parents) when it is missing; the folder itself gets mode
// 0700. An existing folder keeps its mode. False when it cannot be created.
bool MakePrivateFolder(const QString &path);

// The file gets mode 0600: created empty when missing and create is set; an existing file of
// this user loses the group's and others' rights. SQLite gives the database's mode to its
// journal, WAL and shared-memory files. Returns false (errno set) when the file is missing
// and create is not set, or cannot be created.
bool KeepFilePrivate(const QString &path, bool create);

// open(2) of a file that is made 0600 when created (the lock files beside the database).
int OpenPrivateFile(const QString &path, int flags);

} // namespace QmxTools
