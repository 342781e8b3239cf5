/*
 * Builds a temporary suite home on disk and points the process at it through two environment
 * variables, which the destructor puts back. The environment is shared by the whole process, so
 * overlapping objects must be destroyed in reverse order of creation.
 */
#include "tests/common/testhome.h"

#include "suite/tools/qmxtools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace QmxTest {

TestHome::TestHome()
{
    // The flag is needed because qgetenv gives an empty array both for an unset and for an empty
    // variable.
    m_hadHome = qEnvironmentVariableIsSet("QMX_HOME");
    m_oldHome = qgetenv("QMX_HOME");
    m_hadRegistry = qEnvironmentVariableIsSet("QMX_REGISTRY");
    m_oldRegistry = qgetenv("QMX_REGISTRY");

    QDir(m_dir.path()).mkpath(QStringLiteral("BIN"));
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    writeFile(QStringLiteral("BIN/GENGO.cfg"), QmxTools::DefaultEraTable());
    writeRegistry(QString());
    qputenv("QMX_HOME", QFile::encodeName(m_dir.path()));
    qputenv("QMX_REGISTRY", QFile::encodeName(registryPath()));
}

TestHome::~TestHome()
{
    if (m_hadHome)
        qputenv("QMX_HOME", m_oldHome);
    else
        qunsetenv("QMX_HOME");
    if (m_hadRegistry)
        qputenv("QMX_REGISTRY", m_oldRegistry);
    else
        qunsetenv("QMX_REGISTRY");
}

QString TestHome::path() const
{
    return m_dir.path();
}
QString TestHome::binPath() const
{
    return filePath(QStringLiteral("BIN"));
}
QString TestHome::registryPath() const
{
    return filePath(QStringLiteral("registry.reg"));
}
QString TestHome::filePath(const QString &relative) const
{
    return m_dir.filePath(relative);
}

void TestHome::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString target = filePath(relative);
    // QFile doesn't create missing folders, so the parents are made first.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray TestHome::readFile(const QString &relative) const
{
    QFile file(filePath(relative));
    // A file that can't be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestHome::writeRegistry(const QString &body) const
{
    writeFile(QStringLiteral("registry.reg"),
              QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n%1").arg(body).toUtf8());
}

} // namespace QmxTest
