/*
 * Builds a throwaway installation for the setup tests on disk. The constructor lays down a system
 * folder and the payload under the program folder; tests then register homes and place files, and
 * open() hands those folders and the registry file to a GengoSetup. File helpers are static, so
 * tests can also use them on paths they compose themselves.
 */
#include "tests/setup/setupworld.h"

#include "platform/registryfile.h"
#include "suite/tools/qmxtools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SetupTest {

SetupWorld::SetupWorld()
{
    QDir(m_root.path()).mkpath(QStringLiteral("system"));
    writeFile(payload(QStringLiteral("GENGO.cfg")), eraTable());
    writeFile(payload(QStringLiteral("libM7310.so")), moduleBytes());
}

QString SetupWorld::bin(const QString &name) const
{
    const QString folder = m_root.filePath(name + QStringLiteral("/BIN"));
    QDir().mkpath(folder);
    return folder;
}

QString SetupWorld::payload(const QString &file) const
{
    return m_root.filePath(QStringLiteral("program/files/") + file);
}

QString regPath(const QString &path)
{
    QString escaped = path;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    return escaped;
}

// Each non-empty name becomes a folder with a BIN subfolder as well as a registry value, so a
// registered home exists on disk. An empty name leaves its value out entirely, and for RZN the
// whole key.
void SetupWorld::registerHomes(const QString &client, const QString &clientKyu, const QString &rzn)
{
    const auto home = [this](const QString &name) {
        bin(name);
        return regPath(m_root.filePath(name));
    };
    QString body = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT]\r\n");
    if (!client.isEmpty())
        body += QStringLiteral("\"Home\"=\"%1\"\r\n").arg(home(client));
    if (!clientKyu.isEmpty())
        body += QStringLiteral("\"HomeKyu\"=\"%1\"\r\n").arg(home(clientKyu));
    if (!rzn.isEmpty())
        body += QStringLiteral(
                    "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\RZN]\r\n\"Home\"=\"%1\"\r\n")
                    .arg(home(rzn));
    m_home.writeRegistry(body);
}

void SetupWorld::writeRevision(const QString &binFolder, const QString &revision) const
{
    writeFile(binFolder + QStringLiteral("/Version.cfg"),
              QStringLiteral("[Version]\r\nRevision=%1\r\n").arg(revision).toUtf8());
}

void SetupWorld::writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// A file that can't be opened yields an empty array, the same result as an empty file.
QByteArray SetupWorld::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

GengoSetup SetupWorld::open(bool uninstall) const
{
    return GengoSetup(uninstall,
                      programFolder(),
                      systemFolder(),
                      Platform::RegistryFile(m_home.registryPath()));
}

QByteArray SetupWorld::eraTable()
{
    // The extra trailing comment makes the payload differ from the plain default table, so the two
    // can be told apart by their bytes.
    return QmxTools::DefaultEraTable() + "\r\n; updated\r\n";
}

QByteArray SetupWorld::moduleBytes()
{
    // The literal is split because a hex escape takes every hex digit that follows: joined, the E
    // of ELF would be read as part of the escape.
    return QByteArrayLiteral("\x7f"
                             "ELF module of this update");
}

QByteArray SetupWorld::oldEraTable()
{
    return QByteArrayLiteral("[GENGO]\r\nCount=0\r\n");
}

} // namespace SetupTest
