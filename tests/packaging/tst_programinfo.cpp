// Every program answers --help and --version on stdout with exit status 0, also where there is
// no display to open.
#include "platform/programinfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// One run of one program: its file name in the build folder and the single option it is given.
struct InfoCase
{
    const char *program;
    const char *option;
};

// GoogleTest finds this by argument type and shows a case as "setup --help" rather than as raw
// bytes.
void PrintTo(const InfoCase &c, std::ostream *os)
{
    *os << c.program << ' ' << c.option;
}

class ProgramInfo : public ::testing::TestWithParam<InfoCase>
{};

TEST_P(ProgramInfo, AnswersOnStdoutWithoutADisplay)
{
    const InfoCase &c = GetParam();
    const QString path = QCoreApplication::applicationDirPath() + u'/'
                         + QString::fromLatin1(c.program);
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << c.program << " is not built";
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a value such as "offscreen" set for the test run would let a
    // program that opens a display pass.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.start(path, {QString::fromLatin1(c.option)});
    // Also false when the program could not be started.
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    // The exit code below means something only if the program did not crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    const QString option = QString::fromLatin1(c.option);
    if (option == u"--version" || option == u"-v") {
        // The whole output must match: for qmxhost, "qmxhost", a space, the version and one
        // newline.
        EXPECT_EQ(out.toStdString(),
                  (QString::fromLatin1(c.program) + u' ' + Platform::programVersion() + u'\n')
                      .toStdString());
    } else {
        EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: "))) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("--version"))) << out.toStdString();
    }
}

// Eight programs with three options each give 24 cases.
std::vector<InfoCase> cases()
{
    std::vector<InfoCase> all;
    for (const char *program : {"qmxhost",
                                "qmxadmin",
                                "setup",
                                "qmxgallery",
                                "qmxdialoggallery",
                                "qmxzipbankgallery",
                                "qmxauxgallery",
                                "qmxlistsgallery"}) {
        for (const char *option : {"--help", "--version", "-h"})
            all.push_back({program, option});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Programs,
                         ProgramInfo,
                         ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<InfoCase> &info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // dashes are dropped: "qmxhost" with "--help" becomes qmxhost_help
                             // and with "-h" qmxhost_h, which stay distinct.
                             std::string name = std::string(info.param.program) + "_";
                             for (const char *p = info.param.option; *p; ++p)
                                 if (*p != '-')
                                     name += *p;
                             return name;
                         });

// Starts no process. The version checks above compare against this same value, so they would not
// notice if it were empty or not a number.
TEST(ProgramInfo, TheVersionIsTheBuildsOwn)
{
    EXPECT_FALSE(Platform::programVersion().isEmpty());
    EXPECT_TRUE(Platform::programVersion().front().isDigit());
}

} // namespace
