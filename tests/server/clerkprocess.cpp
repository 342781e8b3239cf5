/*
 * Drives the clerkhelper program as a second desk, one line out and one line back, and ends or
 * watches server sessions over libpq connections of its own. start has to come first: it launches
 * the helper and keeps the session's process id from the first answer. That id is what the two
 * free functions take, so a test can end the helper's session or wait for it to go after a kill.
 */
#include "tests/server/clerkprocess.h"

#include <QCoreApplication>
#include <QTest>

#include <libpq-fe.h>
#include <signal.h>

namespace QmxTest {

ClerkProcess::~ClerkProcess()
{
    // A test that stops early must not leave a helper behind that still holds the right.
    if (m_process.state() != QProcess::NotRunning)
        kill();
}

QString ClerkProcess::start(const QString &location, qint32 key)
{
    m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/clerkhelper"),
                    {location, QString::number(key)});
    if (!m_process.waitForStarted(10000))
        return QString();
    const QString first = readLine();
    // "held 4711" gives 4711; an empty answer or one without a number gives 0.
    m_backend = first.section(u' ', 1, 1).toLongLong();
    return first;
}

QString ClerkProcess::ask(const QString &command)
{
    // The helper reads whole lines, so without the newline it would go on waiting.
    m_process.write(command.toUtf8() + '\n');
    return readLine();
}

void ClerkProcess::kill()
{
    ::kill(pid_t(m_process.processId()), SIGKILL);
    m_process.waitForFinished(10000);
}

QString ClerkProcess::readLine()
{
    // Waited for, not slept on: the wait ends as soon as the line is there.
    if (!QTest::qWaitFor([this] { return m_process.canReadLine(); }, 20000))
        return QString();
    // Read only once a whole line has arrived, so an answer is not cut in two.
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

bool TerminateSession(qint64 backend)
{
    // Only the timeout is given here; libpq takes host, user and database from its environment
    // variables or defaults.
    PGconn *c = PQconnectdb("connect_timeout=10");
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        const QByteArray pid = QByteArray::number(backend);
        const char *values[] = {pid.constData()};
        PGresult *r = PQexecParams(c,
                                   "SELECT pg_terminate_backend($1::integer, 10000)",
                                   1,
                                   nullptr,
                                   values,
                                   nullptr,
                                   nullptr,
                                   0);
        ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQgetvalue(r, 0, 0)[0] == 't';
        PQclear(r);
    }
    // Also needed after a failed connection, as libpq allocates the object either way.
    PQfinish(c);
    return ok;
}

bool WaitSessionEnded(qint64 backend)
{
    PGconn *c = PQconnectdb("connect_timeout=10");
    if (PQstatus(c) != CONNECTION_OK) {
        PQfinish(c);
        return false;
    }
    const QByteArray pid = QByteArray::number(backend);
    const char *values[] = {pid.constData()};
    auto alive = [&] {
        PGresult *r = PQexecParams(c,
                                   "SELECT count(*) FROM pg_stat_activity WHERE pid = $1::integer",
                                   1,
                                   nullptr,
                                   values,
                                   nullptr,
                                   nullptr,
                                   0);
        // A failed query counts as still alive, so a lost connection is not taken for an ended
        // session. A count starts with '0' only when it is 0.
        const bool found = PQresultStatus(r) != PGRES_TUPLES_OK || PQgetvalue(r, 0, 0)[0] != '0';
        PQclear(r);
        return found;
    };
    const bool ended = QTest::qWaitFor([&] { return !alive(); }, 20000);
    PQfinish(c);
    return ended;
}

} // namespace QmxTest
