#pragma once

#include <QString>

namespace QmxTest {

// The back end a test runs on: the embedded file, or the PostgreSQL server that the test
// command started (QMX_TEST_BACKEND=server, the server found through the PG* variables).
bool OnServer();

// Why no server can be had (empty when one can): the reason a server test is skipped.
QString ServerUnavailableReason();

// A database of its own on the test server for one test, cloned from a template that holds
// the current schema (made once per schema by whichever test comes first), dropped again
// when this goes. location() is what AreaDatabase and the components take.
class ServerDatabase
{
public:
    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    // Clones the template; false (with the reason) when the server is not there.
    bool create(QString *reason = nullptr);
    const QString &location() const { return m_location; }
    const QString &name() const { return m_name; }

private:
    QString m_name;
    QString m_location;
};

} // namespace QmxTest
