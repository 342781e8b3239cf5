#pragma once

#include <QString>
#include <QTemporaryDir>

namespace QmxTest {

// A PostgreSQL cluster of one test's own (scripts/localserver), for what must not happen to
// the shared test server: stopping it under a running desk and starting it again.
class PrivateCluster
{
public:
    PrivateCluster();
    ~PrivateCluster();
    PrivateCluster(const PrivateCluster &) = delete;
    PrivateCluster &operator=(const PrivateCluster &) = delete;

    // Creates and starts it; false with the reason (no server programs, ...).
    bool start(QString *reason);
    // Set in CI, where a cluster that cannot start is a fault, not a reason to skip.
    static bool required() { return qEnvironmentVariableIsSet("QMX_SERVER_REQUIRED"); }
    bool pause();  // the server goes away; the cluster stays
    bool resume(); // and comes back
    // The data area's location on it.
    QString location() const;

private:
    bool script(const char *command, QString *output = nullptr);

    QString m_dir;
    bool m_started = false;
};

} // namespace QmxTest
