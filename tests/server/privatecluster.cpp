/*
 * Runs a throwaway PostgreSQL cluster by calling the localserver script with a command and the
 * cluster's directory. The random directory name keeps clusters apart, and location points into
 * it.
 */
#include "tests/server/privatecluster.h"

#include <QDir>
#include <QProcess>
#include <QUuid>

namespace QmxTest {

PrivateCluster::PrivateCluster()
    // Short: the socket's path must stay within 107 bytes.
    : m_dir(QDir::tempPath() + QStringLiteral("/qmx-pc-")
            + QUuid::createUuid().toString(QUuid::Id128).left(10))
{}

PrivateCluster::~PrivateCluster()
{
    // A cluster that did not start is not stopped.
    if (m_started)
        script("stop");
}

bool PrivateCluster::start(QString *reason)
{
    QString output;
    m_started = script("start", &output);
    if (!m_started && reason)
        *reason = QStringLiteral("no PostgreSQL cluster of its own could be started: ") + output;
    return m_started;
}

bool PrivateCluster::pause()
{
    return script("pause");
}

bool PrivateCluster::resume()
{
    return script("resume");
}

QString PrivateCluster::location() const
{
    return QStringLiteral("host=%1/socket dbname=qmx88 user=qmx88").arg(m_dir);
}

bool PrivateCluster::script(const char *command, QString *output)
{
    QProcess p;
    // Error output is merged in, so start can give it as the reason.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QMX_SOURCE_DIR "/scripts/localserver"),
            {QString::fromLatin1(command), m_dir});
    // False as well when the script cannot be launched, crashes or takes over 120 seconds.
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit
                    && p.exitCode() == 0;
    if (output)
        *output = QString::fromUtf8(p.readAll()).trimmed();
    return ok;
}

} // namespace QmxTest
