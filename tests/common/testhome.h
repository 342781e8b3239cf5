#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace QmxTest {

// A throw-away suite home: BIN/ with the default era table, an empty registry file,
// and QMX_HOME / QMX_REGISTRY pointing at them for the life of the object.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

    QString path() const;
    QString binPath() const;
    QString registryPath() const;
    QString filePath(const QString &relative) const;

    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;
    // Writes the registry file as UTF-8 text (REGEDIT5 header added).
    void writeRegistry(const QString &body) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    QByteArray m_oldRegistry;
    bool m_hadHome = false;
    bool m_hadRegistry = false;
};

} // namespace QmxTest
