#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Test discovery runs the binary without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test may reach the user's suite home, registry or settings, even outside a TestHome.
    QTemporaryDir processHome;
    qputenv("QMX_HOME", QFile::encodeName(processHome.path()));
    qputenv("QMX_REGISTRY", QFile::encodeName(processHome.filePath(QStringLiteral("registry.reg"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(processHome.filePath(QStringLiteral("config"))));
    // Nor leave Qt's runtime folder in /tmp behind when the environment names none.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = processHome.filePath(QStringLiteral("runtime"));
        if (QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
