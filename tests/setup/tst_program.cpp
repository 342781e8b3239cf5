/*
 * Starts the built setup program as a separate process and checks its exit status, its output and
 * the files it leaves. One test goes through install, failed install, failed uninstall and clean
 * uninstall on the same world, so each run begins with the files of the one before and the order
 * of the steps matters.
 */
#include "tests/setup/setupworld.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/stat.h>

using SetupTest::SetupWorld;

namespace {

struct ProgramRun
{
    // Stays -1 when the program does not start, crashes or runs out of time, which keeps these
    // apart from its own statuses 0 and 1.
    int exitCode = -1;
    QString out;
};

// The built program with --yes, on the temporary registry and system folder of the world.
ProgramRun runProgram(const SetupWorld &world, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QMX_REGISTRY"), qEnvironmentVariable("QMX_REGISTRY"));
    environment.insert(QStringLiteral("QMX_SYSTEM_FOLDER"), world.systemFolder());
    // Without a display the scripted run cannot depend on opening an X11 window.
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SETUP_PROGRAM), arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

QByteArray builtPayload()
{
    // The program installs the payload lying beside its own executable, not the files of the test
    // world.
    return SetupWorld::readFile(QFileInfo(QStringLiteral(SETUP_PROGRAM)).absolutePath()
                                + QStringLiteral("/files/GENGO.cfg"));
}

TEST(Program, ScriptedInstallAndUninstallReportThroughExitStatus)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QStringLiteral("kyu"), QString());
    const QString suite = world.bin(QStringLiteral("suite"));
    const QString kyu = world.bin(QStringLiteral("kyu"));
    world.writeRevision(suite, QStringLiteral("3.45"));
    // Without this check, two empty reads could compare as equal below.
    ASSERT_FALSE(builtPayload().isEmpty());

    ProgramRun run = runProgram(world, {QStringLiteral("--yes")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("インストールが正常に終了しました。\n"));
    EXPECT_EQ(SetupWorld::readFile(suite + QStringLiteral("/GENGO.cfg")), builtPayload());
    EXPECT_EQ(SetupWorld::readFile(kyu + QStringLiteral("/GENGO.cfg")), builtPayload());
    EXPECT_EQ(SetupWorld::readFile(world.systemFolder() + QStringLiteral("/GENGO.cfg")),
              builtPayload());

    ASSERT_EQ(::chmod(QFile::encodeName(kyu + QStringLiteral("/GENGO.cfg")).constData(), 0444), 0);
    run = runProgram(world, {QStringLiteral("--yes")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringLiteral("インストールが失敗しました。\n"));

    // The table made read-only above is still there, so this run fails too, yet removes the other
    // two.
    run = runProgram(world, {QStringLiteral("-Remove"), QStringLiteral("--yes")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringLiteral("アンインストールが失敗しました。\n"));
    EXPECT_FALSE(QFileInfo::exists(suite + QStringLiteral("/GENGO.cfg")));
    EXPECT_TRUE(QFileInfo::exists(kyu + QStringLiteral("/GENGO.cfg")));
    EXPECT_FALSE(QFileInfo::exists(world.systemFolder() + QStringLiteral("/GENGO.cfg")));

    ASSERT_TRUE(QFile::remove(kyu + QStringLiteral("/GENGO.cfg")));
    // The switch is accepted in another spelling and after --yes. No era table is left by now, and
    // absent ones are skipped, hence status 0.
    run = runProgram(world, {QStringLiteral("--yes"), QStringLiteral("/r")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("アンインストールが正常に終了しました。\n"));
}

} // namespace
