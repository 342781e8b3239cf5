#pragma once

#include <QProcess>
#include <QString>

namespace QmxTest {

// The edit-right helper of this folder (clerkhelper) as a second desk: started on a data
// area and an employee, asked line by line.
class ClerkProcess
{
public:
    ~ClerkProcess();
    // Starts it; its first answer ("held <backend>" or "refused <backend>").
    QString start(const QString &location, qint32 key);
    // Sends one command, returns its answer line (empty when it gave none in time).
    QString ask(const QString &command);
    // SIGKILL, and waits until it is gone.
    void kill();
    // The server session's process id it reported (0 on the embedded file).
    qint64 backend() const { return m_backend; }

private:
    QString readLine();

    QProcess m_process;
    qint64 m_backend = 0;
};

// Ends a server session as an administrator would (pg_terminate_backend), through the test
// server's maintenance connection; false when that was not possible.
bool TerminateSession(qint64 backend);

// Waits until the server has ended the session (a killed client's session ends when the
// server reads the closed socket, a moment after the kill); false when it never did.
bool WaitSessionEnded(qint64 backend);

} // namespace QmxTest
