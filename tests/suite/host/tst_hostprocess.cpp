#include "suite/components/areadatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// The defaults describe a failure. If preparing the home fails or the host runs out of time, the
// caller sees CrashExit and -1, which match none of the expected results.
struct HostRun
{
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString errors;
};

// Runs the real host with its own home and settings, offscreen; prepare may change the home
// that qmxadmin made before the host starts.
HostRun runHost(const QTemporaryDir &dir,
                const QStringList &arguments,
                const std::function<void(const QString &home)> &prepare = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Home, registry and configuration all point into the test's directory, so a run neither reads
    // nor changes the settings of whoever starts the tests.
    env.insert(QStringLiteral("QMX_HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("QMX_REGISTRY"), dir.filePath(QStringLiteral("registry.reg")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // The rest of the system environment is inherited, so a value set there for this variable
    // would otherwise reach the host.
    env.remove(QStringLiteral("BIN_KYU"));
    // The same QProcess object runs both programs one after the other, so this environment applies
    // to qmxadmin as well as to the host.
    process.setProcessEnvironment(env);
    // A suite home as scripts/run prepares it.
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qmxadmin"),
                  {QStringLiteral("init")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    if (prepare)
        prepare(dir.filePath(QStringLiteral("home")));
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qmxhost"), arguments);
    HostRun run;
    // After a minute the host is killed and waited for, so no process is left behind when the
    // directory is removed. The run is returned with its failing defaults and without error text.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

struct HostCase
{
    // The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char *name;
    QStringList arguments;
    int exitCode;
};

class HostProcess : public ::testing::TestWithParam<HostCase>
{};

TEST_P(HostProcess, EndsAsExpectedWithoutCrashing)
{
    QTemporaryDir dir;
    const HostRun run = runHost(dir, GetParam().arguments);
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.errors.toStdString();
}

// Exit code 0 stands for a normal end, 1 for a module that cannot be found, and 2 for an option
// the host does not know. A code that no employee has yet, 999999, is not an error.
INSTANTIATE_TEST_SUITE_P(
    Options,
    HostProcess,
    ::testing::Values(HostCase{"QuitWithTheScreenOpen", {QStringLiteral("--quit")}, 0},
                      HostCase{"QuitWithoutScreen", {"--no-screen", "--quit"}, 0},
                      HostCase{"ModuleByName", {"--module", "M7310", "--quit"}, 0},
                      HostCase{"MissingModule", {"--module", "M9999", "--quit"}, 1},
                      HostCase{"QuitAfterANewCode", {"--code", "999999", "--quit"}, 0},
                      HostCase{"UnknownOption", {"--bogus"}, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HostProcessData, LeavesTheDataAreaWholeInItsFile)
{
    // The screen keeps a connection open through its start and close; the last close must
    // still fold the log into the file, so that copying the file alone copies everything.
    QTemporaryDir dir;
    const HostRun run = runHost(dir, {QStringLiteral("--quit")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString area = dir.filePath(QStringLiteral("home/data/area0001.sqlite"));
    EXPECT_TRUE(QFileInfo::exists(area));
    // In write-ahead mode SQLite keeps recent changes in the -wal file and its index in -shm. Both
    // go away when the last connection closes properly, so a leftover means that a connection
    // stayed open or the log was not folded in.
    EXPECT_FALSE(QFileInfo::exists(area + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(area + QStringLiteral("-shm")));
}

// The usage log's rows are written by a thread of their own; a host that quits as soon as the
// screen is ready still leaves both, the opening's first.
TEST(HostProcessData, QuittingAtOnceLeavesTheOpeningAndClosingRowsInOrder)
{
    QTemporaryDir dir;
    const HostRun run = runHost(dir, {QStringLiteral("--quit")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    AreaDatabase db(dir.filePath(QStringLiteral("home/data/area0001.sqlite")),
                    QStringLiteral("test"));
    Statement st = db.prepare("SELECT Event, ModuleName FROM UsageLog ORDER BY LogID");
    QStringList rows;
    while (st.step())
        rows << QStringLiteral("%1 %2").arg(st.int32(0)).arg(st.text(1));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("34 M7310"), QStringLiteral("35 M7310")}));
}

TEST(HostProcessScreenshot, WritesAPngOfTheMainWindowWithTheScreen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("host.png"));
    const HostRun run = runHost(dir, {QStringLiteral("--screenshot"), path});
    // The run is checked before the picture, so a host that failed is reported with its error text
    // and not merely as an image that will not load.
    ASSERT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QImage image;
    ASSERT_TRUE(image.load(path, "PNG"));
    EXPECT_GE(image.width(), 640);
    EXPECT_GE(image.height(), 480);
}

TEST(HostProcessScreenshot, OpensTheListsScreenOnTheTabAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lists.png"));
    const HostRun run = runHost(dir,
                                {QStringLiteral("--module"),
                                 QStringLiteral("M7320"),
                                 QStringLiteral("--tab"),
                                 QStringLiteral("2"),
                                 QStringLiteral("--screenshot"),
                                 path});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("no tab"))) << run.errors.toStdString();
    EXPECT_TRUE(QImage(path, "PNG").width() >= 640);
}

// A question box nobody can answer offscreen (here the broken database's) must not keep an
// unattended run open: it goes into the picture and is dismissed.
TEST(HostProcessScreenshot, PicturesAndDismissesAQuestionInsteadOfWaiting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("host.png"));
    // This runs after qmxadmin has made the database and before the host opens it. The side files
    // are removed too, so that nothing remains from which SQLite could restore the old content.
    // The file object closes when the lambda ends, so the new content is on disk by then.
    const auto breakDatabase = [](const QString &home) {
        QFile file(home + QStringLiteral("/data/area0001.sqlite"));
        // ASSERT_TRUE returns from the enclosing function without a value, so it can be used here
        // only because the lambda returns void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a database");
        QFile::remove(file.fileName() + QStringLiteral("-wal"));
        QFile::remove(file.fileName() + QStringLiteral("-shm"));
    };
    const HostRun run = runHost(dir,
                                {QStringLiteral("--code"),
                                 QStringLiteral("000003"),
                                 QStringLiteral("--screenshot"),
                                 path},
                                breakDatabase);
    ASSERT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The exit code and the picture would also be fine if no question had come up. This text in
    // the error output shows that one did appear and was dismissed.
    EXPECT_TRUE(run.errors.contains(QStringLiteral("dismissed"))) << run.errors.toStdString();
    QImage image;
    ASSERT_TRUE(image.load(path, "PNG"));
    EXPECT_GE(image.width(), 640);
}

} // namespace

// The real qmxadmin init and a real start and quit of the screen, under a umask that lets
// everyone read: the data stay the owner's alone.
TEST(HostProcess, TheDataAreTheOwnersAloneAfterInitAndAStartWhateverTheUmask)
{
    QTemporaryDir dir;
    const mode_t oldMask = ::umask(0);
    const HostRun run = runHost(dir, {QStringLiteral("--quit")});
    ::umask(oldMask);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const auto modeOf = [](const QString &path) {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    const QDir data(dir.filePath(QStringLiteral("home/data")));
    EXPECT_EQ(modeOf(data.path()), 0700u);
    const QStringList files = data.entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(files.contains(QStringLiteral("area0001.sqlite")));
    for (const QString &name : files)
        EXPECT_EQ(modeOf(data.filePath(name)), 0600u) << name.toStdString();
}
