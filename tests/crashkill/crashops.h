#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class IEmployeeMaster;

// The registrations of the crash-kill test. Operation n of a seed is a function of the
// seed, n and what the database holds: a writer that resumes at n after a kill does what
// an undisturbed run does, so the database can be compared with a reference run.
namespace CrashOps {

// A fresh area database with 4-digit employee codes, one organisation and one post.
void CreateDatabase(const QString &path);

// Runs operation n: a new employee, an update of a period, a history split, a
// continuation after the end, a code change or a deletion. Returns what it did
// ("new 0003 20040501", "refused: ..."); a refusal of the component is an outcome too.
QString Run(IEmployeeMaster &master, std::uint64_t seed, int n);

// The employee data of the database (employees, periods, dependents, bank transfers)
// without update times, as one digest.
QByteArray Digest(const QString &path);

// Broken rules of a database after a kill: integrity, foreign keys, periods that overlap
// or leave a gap, codes held twice at once. Empty when sound.
QStringList Problems(const QString &path);

} // namespace CrashOps
