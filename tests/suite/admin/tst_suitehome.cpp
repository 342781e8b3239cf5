/*
 * Sets up suite homes in test folders and checks what is created, what a later run leaves alone
 * and what a failed build leaves behind. Most tests call SuiteHomeSetup::Init with a small company
 * and then look at the database, the settings files and the registry file under the home. The
 * registry tests call EnsureRegistry directly: they write a file, run it once and read the file
 * again, both as bytes and through RegistryFile. The last test looks at the file modes of the data
 * folder.
 */
#include "platform/registryfile.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/components/areadatabase.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/testhome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString clientKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT");

// With 30 employees the EmployeeKey table holds 31 rows, the number the tests below expect.
DemoCompany::Options small(quint64 seed = 1)
{
    DemoCompany::Options o;
    o.seed = seed;
    o.employees = 30;
    o.photos = 2;
    return o;
}

void quiet(const QString &) {}

// count(*) gives a row even for an empty table, so an empty company answers 0, and -1 means that
// the query gave no row.
qint64 employeeCount(const QString &path)
{
    AreaDatabase db(path, QStringLiteral("test"));
    Statement st = db.prepare("SELECT count(*) FROM EmployeeKey");
    return st.step() ? st.int64(0) : -1;
}

} // namespace

TEST(SuiteHomeSetup, CreatesEveryPieceOfAFreshHome)
{
    QmxTest::TestHome home;
    // The registry file and the BIN folder are removed first, so that Init has to make both.
    QFile::remove(home.registryPath());
    QDir(home.binPath()).removeRecursively();
    const SuiteHomeSetup::Report report = SuiteHomeSetup::Init(small(), quiet);
    EXPECT_TRUE(report.createdDatabase);
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("BIN/GENGO.cfg"))));
    EXPECT_EQ(QmxTools::ReadProfileString(home.filePath(QStringLiteral("BIN/Version.cfg")),
                                          QStringLiteral("Version"),
                                          QStringLiteral("Revision")),
              QStringLiteral("3.60"));
    EXPECT_EQ(QmxTools::ReadProfileInt(home.filePath(QStringLiteral("QMX88.CFG")),
                                       QStringLiteral("AREA"),
                                       QStringLiteral("LastUsedAreaID"),
                                       0),
              1);
    EXPECT_EQ(report.database, home.filePath(QStringLiteral("data/area0001.sqlite")));
    EXPECT_EQ(employeeCount(report.database), 31); // with the catch-all record
    const Platform::RegistryFile registry(home.registryPath());
    // value() may hold nothing; value_or turns that into an empty string, so a missing entry fails
    // the comparison instead of being read as a value.
    EXPECT_EQ(registry.value(clientKey, QStringLiteral("Home")).value_or(QString()),
              QDir(home.path()).absolutePath());
    EXPECT_FALSE(QFileInfo::exists(report.database + QStringLiteral(".partial")));
}

TEST(SuiteHomeSetup, ASecondRunReusesTheHomeAndKeepsEdits)
{
    QmxTest::TestHome home;
    const SuiteHomeSetup::Report first = SuiteHomeSetup::Init(small(), quiet);
    // A fresh home gets revision 3.60, so 3.70 shows whether the second run writes the file again.
    home.writeFile(QStringLiteral("BIN/Version.cfg"), "[Version]\r\nRevision=3.70\r\n");
    QmxTools::WriteSettingInt(QStringLiteral("AREA"),
                              QStringLiteral("LastUsedAreaID"),
                              1,
                              QStringLiteral("QMX88.CFG"),
                              0);
    // Seeds 1 and 2 both give 31 people, so the count alone could not tell a rebuilt company from
    // the old one; createdDatabase does.
    const SuiteHomeSetup::Report second = SuiteHomeSetup::Init(small(2), quiet);
    EXPECT_FALSE(second.createdDatabase);
    EXPECT_EQ(second.database, first.database);
    EXPECT_EQ(employeeCount(second.database), 31);
    EXPECT_EQ(home.readFile(QStringLiteral("BIN/Version.cfg")),
              QByteArray("[Version]\r\nRevision=3.70\r\n"));
}

TEST(SuiteHomeSetup, TheAreaOfTheSettingsNamesTheDatabase)
{
    QmxTest::TestHome home;
    // The area number is padded to four digits in the file name: 7 gives area0007.sqlite.
    home.writeFile(QStringLiteral("QMX88.CFG"), "[AREA]\r\nLastUsedAreaID=7\r\n");
    const SuiteHomeSetup::Report report = SuiteHomeSetup::Init(small(), quiet);
    EXPECT_EQ(report.database, home.filePath(QStringLiteral("data/area0007.sqlite")));
}

TEST(SuiteHomeSetup, AnInterruptedBuildLeavesNoDatabase)
{
    QmxTest::TestHome home;
    const QString path = home.filePath(QStringLiteral("data/area0001.sqlite"));
    // The folder exists before the build, so a missing folder cannot be what makes it fail.
    QDir().mkpath(home.filePath(QStringLiteral("data")));
    DemoCompany::Options bad = small();
    bad.codeDigits = 14; // longer than a code may be
    EXPECT_ANY_THROW(SuiteHomeSetup::CreateDemoDatabase(path, bad, quiet));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".partial")));
}

// One registry file as found on disk and what EnsureRegistry must make of it.
struct RegistryCase
{
    const char *name;
    // Written here in UTF-8, also when utf16 is set; the test then encodes it as UTF-16LE with a
    // byte order mark.
    QByteArray before;
    bool utf16;
    // Only the beginning of the returned text is compared with this word.
    const char *answer;
    const char *otherValue; // a value of the user's that must survive
};

class RegistrySetup : public ::testing::TestWithParam<RegistryCase>
{};

TEST_P(RegistrySetup, NamesTheHomeWithoutLosingTheUsersValues)
{
    const RegistryCase &c = GetParam();
    QmxTest::TestHome home;
    QByteArray bytes = c.before;
    if (c.utf16) {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        bytes = encoder(QString::fromUtf8(c.before));
    }
    QFile file(home.registryPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out the buffered bytes before EnsureRegistry opens the same path.
    file.close();

    const QString answer = SuiteHomeSetup::EnsureRegistry(home.registryPath(),
                                                          QStringLiteral("/srv/qmx"));
    EXPECT_TRUE(answer.startsWith(QString::fromLatin1(c.answer))) << answer.toStdString();
    const Platform::RegistryFile registry(home.registryPath());
    ASSERT_TRUE(registry.isValid());
    // A null otherValue means that the case has no second value to look for.
    if (c.otherValue) {
        EXPECT_EQ(registry.value(clientKey, QStringLiteral("Other")).value_or(QString()),
                  QString::fromUtf8(c.otherValue));
    }
    // With "kept" the file must be the same byte for byte, line ends and encoding included. With
    // any other answer Home must read back as the new path.
    if (QLatin1String(c.answer) == QLatin1String("kept")) {
        QFile again(home.registryPath());
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), bytes);
    } else {
        EXPECT_EQ(registry.value(clientKey, QStringLiteral("Home")).value_or(QString()),
                  QStringLiteral("/srv/qmx"));
    }
}

// HomeAlreadyThere names another path than the test passes in, and that path wins. OtherValuesOnly
// ends without a line break, so text simply appended would run into the last value. Regedit4 has
// the older header and no section, so the key itself has to be added along with Home.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RegistrySetup,
    ::testing::Values(
        RegistryCase{
            "HomeAlreadyThere",
            "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT]\r\n"
            "\"Home\"=\"/opt/mine\"\r\n\"Other\"=\"x\"\r\n",
            false,
            "kept",
            "x"},
        RegistryCase{
            "OtherValuesOnly",
            "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT]\r\n"
            "\"Other\"=\"日本語\"",
            false,
            "added",
            "日本語"},
        RegistryCase{
            "Utf16File",
            "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT]\r\n"
            "\"Other\"=\"y\"\r\n",
            true,
            "added",
            "y"},
        RegistryCase{"Regedit4", "REGEDIT4\r\n\r\n", false, "added", nullptr}),
    [](const ::testing::TestParamInfo<RegistryCase> &info) { return std::string(info.param.name); });

// Without a registry header the file is not extended. The answer begins with "kept", the same word
// as for a file that already names a home.
TEST(RegistrySetupFile, ANonRegistryFileIsLeftAlone)
{
    QmxTest::TestHome home;
    QFile file(home.registryPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("my notes\n");
    file.close();
    EXPECT_TRUE(SuiteHomeSetup::EnsureRegistry(home.registryPath(), QStringLiteral("/srv/qmx"))
                    .startsWith(QStringLiteral("kept")));
    QFile again(home.registryPath());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("my notes\n"));
}

TEST(RegistrySetupFile, QuotesAndBackslashesOfTheHomeSurvive)
{
    QmxTest::TestHome home;
    QFile::remove(home.registryPath());
    // Registry files put a backslash before quotes and backslashes inside a value. The path is
    // escaped on writing and restored on reading, so an error on one side alone would change it.
    const QString odd = QStringLiteral("/tmp/a \"b\" \\c");
    EXPECT_EQ(SuiteHomeSetup::EnsureRegistry(home.registryPath(), odd), QStringLiteral("created"));
    EXPECT_EQ(Platform::RegistryFile(home.registryPath())
                  .value(clientKey, QStringLiteral("Home"))
                  .value_or(QString()),
              odd);
}

TEST(SuiteHomeSetup, TheDataFolderAndDatabaseAreTheOwnersAloneWhateverTheUmask)
{
    QmxTest::TestHome home;
    QDir(home.filePath(QStringLiteral("data"))).removeRecursively();
    // A mask of 0 removes no permission bits, so the modes found below must come from Init itself
    // and not from the mask of whoever runs the test. The mask belongs to the whole process and is
    // put back right after Init for the tests that follow.
    const mode_t oldMask = ::umask(0);
    SuiteHomeSetup::Init(small(), quiet);
    ::umask(oldMask);
    // Returns the permission bits, or 0 if stat fails, which matches neither of the expected
    // modes.
    const auto modeOf = [](const QString &path) {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    EXPECT_EQ(modeOf(home.filePath(QStringLiteral("data"))), 0700u);
    const QDir data(home.filePath(QStringLiteral("data")));
    // Hidden files are listed too, so every file left beside the database is checked. The test for
    // area0001.sqlite makes sure that the loop does not pass on an empty list.
    const QStringList files = data.entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(files.contains(QStringLiteral("area0001.sqlite")));
    for (const QString &name : files)
        EXPECT_EQ(modeOf(data.filePath(name)), 0600u) << name.toStdString();
}
