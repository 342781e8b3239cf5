#pragma once

#include <QList>
#include <QString>

// One clerk's load: until the deadline, picks an employee of the shared pool, reads its
// version, steps to the next employee (次コード) and registers the version back with its
// counter (the family name "c<n>") raised by one, with the update time it read. Writes one
// line per action on stdout: "ack <key> <ms>", "refused <key> <ms>", "step <ms>",
// "error <text>".
namespace ClerkLoad {

struct PoolEntry
{
    qint32 key = 0;
    QString code;
};

// The pool: the first count employees valid at the date, by key.
QList<PoolEntry> Pool(const QString &location, qint32 date, int count);
// The counter an employee's version carries now (0 before any clerk touched it).
int Counter(const QString &location, qint32 key, qint32 date);

// Runs one clerk from startAtMs (epoch milliseconds) for seconds; returns the exit status.
int RunClerk(
    const QString &location, const QList<PoolEntry> &pool, qint64 startAtMs, int seconds, int seed);

} // namespace ClerkLoad
