#pragma once

#include "setup/gengosetup.h"
#include "tests/common/testhome.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace SetupTest {

// A suite home, a payroll home, an RZN home, a system folder and the installer's own folder
// with its payload, all temporary, plus a temporary registry file that names what a test asks.
class SetupWorld
{
public:
    SetupWorld();

    // Folder "<name>/BIN" (created), e.g. home("suite").
    QString bin(const QString &name) const;
    QString systemFolder() const { return m_root.filePath(QStringLiteral("system")); }
    QString programFolder() const { return m_root.filePath(QStringLiteral("program")); }
    QString payload(const QString &file) const;
    QString root() const { return m_root.path(); }

    // Registry: CLIENT Home / HomeKyu and RZN Home naming the "<name>" folders ("" = absent).
    void registerHomes(const QString &client, const QString &clientKyu, const QString &rzn);
    void writeRegistry(const QString &body) const { m_home.writeRegistry(body); }

    void writeRevision(const QString &binFolder, const QString &revision) const;
    static void writeFile(const QString &path, const QByteArray &bytes);
    static QByteArray readFile(const QString &path);

    GengoSetup open(bool uninstall) const;

    static QByteArray eraTable();    // the payload's GENGO.cfg
    static QByteArray moduleBytes(); // the payload's libM7310.so
    static QByteArray oldEraTable(); // what targets held before

private:
    QmxTest::TestHome m_home;
    QTemporaryDir m_root;
};

QString regPath(const QString &path); // a path as a .reg string literal body

} // namespace SetupTest
