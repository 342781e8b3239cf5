/*
 * Runs the era table installer and uninstaller in-process against a temporary world and checks the
 * files, messages and failure lists they leave. A test builds a SetupWorld, registers home folders
 * and writes Version.cfg revisions, then opens a GengoSetup and calls run(). Folders and revisions
 * are read when the setup is opened, so the registry and revision files must be in place before
 * that, while changes made between opening and run() play the part of a disk that moved on. The
 * registry location and the default system folder come from environment variables, which the tests
 * in this process share.
 */
#include "platform/messagebox.h"
#include "platform/registryfile.h"
#include "setup/gengosetup.h"
#include "setup/setupfolders.h"
#include "tests/setup/setupworld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using SetupTest::SetupWorld;

namespace {

// Compared with SetupResult::message() as whole strings, so a change of wording in the program has
// to be repeated here. The message depends on two things, the direction of the run and whether it
// succeeded, which gives these four texts.
const QString kSuccessInstall = QStringLiteral("インストールが正常に終了しました。");
const QString kFailureInstall = QStringLiteral("インストールが失敗しました。");
const QString kSuccessUninstall = QStringLiteral("アンインストールが正常に終了しました。");
const QString kFailureUninstall = QStringLiteral("アンインストールが失敗しました。");

QString eraIn(const QString &folder)
{
    return folder + QStringLiteral("/GENGO.cfg");
}
QString moduleIn(const QString &folder)
{
    return folder + QStringLiteral("/libM7310.so");
}

// True only for a byte-for-byte match with the world's era table. A target that still holds the
// older table therefore counts as not installed, and tests that must tell "old file" from "no
// file" also check for existence.
bool installed(const QString &folder)
{
    return SetupWorld::readFile(eraIn(folder)) == SetupWorld::eraTable();
}

// Names in a folder other than the ones expected: leftovers of an interrupted copy show here.
QStringList entries(const QString &folder)
{
    // Hidden is needed because a temporary copy may have a name starting with a dot, and System
    // because on Unix it adds broken links to the list. QDir::Name without IgnoreCase puts
    // capitals first, so "Version.cfg" comes before "libM7310.so" in the expected lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                      | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

unsigned modeOf(const QString &path)
{
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky,
    // so a plain file gives 0644 rather than 0100644. A failed stat gives 0, which no test
    // expects, so a missing file shows as a mismatch.
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// ASSERT_EQ returns from the function it stands in, which must be void. A failed chmod marks the
// test as failed but leaves only this helper, and the calling test goes on.
void makeReadOnly(const QString &path)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
}

// ---- Revision comparison -------------------------------------------------------

struct CompareCase
{
    const char *a;
    const char *b;
    // Expected order of a against b: -1 for below, 0 for equal, 1 for above.
    int sign;
};

class RevisionCompareTest : public ::testing::TestWithParam<CompareCase>
{};

TEST_P(RevisionCompareTest, IsOrdinal)
{
    const CompareCase &c = GetParam();
    const int result = SetupFolders::compareRevisions(QString::fromUtf8(c.a),
                                                      QString::fromUtf8(c.b));
    // Reduces the result to its sign, since a comparison may return any magnitude: -4 becomes 0 -
    // 1 = -1 and 75 becomes 1 - 0 = 1.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
}

// Characters are compared by code from the left, and a string that runs out first is the lower
// one. "3.6" is above "3.51K" because '6' beats '5' at the third character, "3.51" is below
// "3.51K" as its prefix, and 'k' (0x6B) is above 'K' (0x4B), so case counts. The empty revision
// sorts below the others, which matters for folders without a Version.cfg.
INSTANTIATE_TEST_SUITE_P(Revisions,
                         RevisionCompareTest,
                         ::testing::Values(CompareCase{"3.51", "3.51K", -1},
                                           CompareCase{"3.6", "3.51K", 1},
                                           CompareCase{"", "3.40", -1},
                                           CompareCase{"3.48", "3.48", 0},
                                           CompareCase{"3.48a", "3.48", 1},
                                           // Not numeric: "3.100" sorts below "3.40".
                                           CompareCase{"3.100", "3.40", -1},
                                           CompareCase{"3.51k", "3.51K", 1}));

// ---- Revision gate, seen through what an install writes ----------------------------

struct GateCase
{
    const char *home;
    const char *payroll; // nullptr: no Version.cfg in the payroll folder
    // Whether the era table is expected in the payroll folder, in the system folder, and whether
    // the module is expected in the suite folder. The suite and rzn folders have no flag because
    // they get the era table in every row.
    bool payrollTarget;
    bool systemTarget;
    bool module;
};

// GoogleTest finds this by argument type and uses it to name a failing row; without it the struct
// would be shown as raw bytes. The null check is needed because streaming a null char pointer is
// undefined behaviour.
void PrintTo(const GateCase &c, std::ostream *out)
{
    *out << "home " << c.home << ", payroll " << (c.payroll ? c.payroll : "(none)");
}

class RevisionGateTest : public ::testing::TestWithParam<GateCase>
{};

TEST_P(RevisionGateTest, InstallsWhereTheRevisionsAllow)
{
    const GateCase &c = GetParam();
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QStringLiteral("kyu"), QStringLiteral("rzn"));
    world.writeRevision(world.bin(QStringLiteral("suite")), QString::fromUtf8(c.home));
    // A null pointer leaves the payroll folder without a Version.cfg, while "" writes one with an
    // empty revision. The row with "3.49" and "" covers the second case and expects the payroll
    // folder to be updated just the same.
    if (c.payroll)
        world.writeRevision(world.bin(QStringLiteral("kyu")), QString::fromUtf8(c.payroll));

    const GengoSetup setup = world.open(false);
    // Checked before run(), so the revision has to be known as soon as the setup is open, not
    // first read during the copying.
    EXPECT_EQ(setup.folders().m_homeRevision, QString::fromUtf8(c.home));
    const SetupResult result = setup.run();

    EXPECT_TRUE(result.success) << result.failures.join(u'\n').toStdString();
    EXPECT_EQ(result.message(), kSuccessInstall);
    EXPECT_TRUE(installed(world.bin(QStringLiteral("suite"))));
    EXPECT_TRUE(installed(world.bin(QStringLiteral("rzn"))));
    // Content and existence are checked as a pair. For a blocked target, installed() alone would
    // also be false if a damaged or partial table had been written, and only the existence check
    // shows that nothing was put there at all.
    EXPECT_EQ(installed(world.bin(QStringLiteral("kyu"))), c.payrollTarget);
    EXPECT_EQ(QFileInfo::exists(eraIn(world.bin(QStringLiteral("kyu")))), c.payrollTarget);
    EXPECT_EQ(installed(world.systemFolder()), c.systemTarget);
    EXPECT_EQ(QFileInfo::exists(eraIn(world.systemFolder())), c.systemTarget);
    EXPECT_EQ(SetupWorld::readFile(moduleIn(world.bin(QStringLiteral("suite"))))
                  == SetupWorld::moduleBytes(),
              c.module);
    EXPECT_EQ(QFileInfo::exists(moduleIn(world.bin(QStringLiteral("suite")))), c.module);
    // The module goes only to the suite's program folder.
    EXPECT_FALSE(QFileInfo::exists(moduleIn(world.bin(QStringLiteral("kyu")))));
    EXPECT_FALSE(QFileInfo::exists(moduleIn(world.bin(QStringLiteral("rzn")))));
    EXPECT_FALSE(QFileInfo::exists(moduleIn(world.systemFolder())));
}

// The rows pin the gate from both sides. The payroll folder drops out once its revision is above
// "3.51": "3.51" passes, "3.51K" and "3.6" do not. The system folder drops out only when the home
// revision is high as well: with payroll "3.51K" it is still written at home "3.45" but not at
// "3.48" or "3.49". The module depends on the home revision alone, present from "3.40" through
// "3.48" and absent at "3.39", "3.49", "3.6" and the empty revision.
INSTANTIATE_TEST_SUITE_P(Revisions,
                         RevisionGateTest,
                         ::testing::Values(GateCase{"3.39", nullptr, true, true, false},
                                           GateCase{"3.40", nullptr, true, true, true},
                                           GateCase{"3.45", nullptr, true, true, true},
                                           GateCase{"3.48", nullptr, true, true, true},
                                           GateCase{"3.49", "", true, true, false},
                                           GateCase{"3.48", "3.51", true, true, true},
                                           GateCase{"3.48", "3.51K", false, false, true},
                                           GateCase{"3.48", "3.6", false, false, true},
                                           GateCase{"3.45", "3.51K", false, true, true},
                                           GateCase{"3.39", "3.6", false, true, false},
                                           GateCase{"3.49", "3.51K", false, false, false},
                                           GateCase{"3.6", "3.51", true, true, false},
                                           GateCase{"", nullptr, true, true, false}));

// ---- Folder discovery ------------------------------------------------------------

struct DiscoveryCase
{
    const char *name;
    const char *body;       // %1 = the temporary root
    // Also the expected module folder, since the test requires both to be equal.
    const char *homeFolder; // relative to the root, "" = none
    const char *payrollFolder;
};

// Prints the short name instead of the registry body, whose line breaks and placeholders would be
// hard to read in a failure report.
void PrintTo(const DiscoveryCase &c, std::ostream *out)
{
    *out << c.name;
}

class DiscoveryTest : public ::testing::TestWithParam<DiscoveryCase>
{};

TEST_P(DiscoveryTest, FindsTheProgramFolders)
{
    const DiscoveryCase &c = GetParam();
    SetupWorld world;
    world.bin(QStringLiteral("client"));
    world.bin(QStringLiteral("server"));
    // A folder that exists but has no BIN below it, so the row using it fails for the missing BIN
    // and not for a missing home.
    QDir(world.root()).mkpath(QStringLiteral("nobin"));
    world.writeRegistry(
        QString::fromUtf8(c.body).replace(QStringLiteral("%1"), SetupTest::regPath(world.root())));

    // Opened for uninstalling, where the folders are listed without the revision gate, so the
    // result depends on the registry and the disk alone.
    const SetupFolders folders = world.open(true).folders();
    const auto expected = [&](const char *relative) {
        // An empty expectation becomes an empty QString, not the root with a trailing slash;
        // "client/BIN" becomes root + "/client/BIN".
        return *relative ? world.root() + u'/' + QString::fromUtf8(relative) : QString();
    };
    EXPECT_EQ(folders.m_homeFolder, expected(c.homeFolder));
    EXPECT_EQ(folders.m_moduleFolder, folders.m_homeFolder);
    EXPECT_EQ(folders.m_payrollFolder, expected(c.payrollFolder));
}

// Macros rather than constants because the compiler joins adjacent string literals only, and the
// rows and a QStringLiteral below build their registry bodies that way.
#define CLIENT "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT]\r\n"
#define SERVER "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\SERVER]\r\n"

// The client key is asked first and the server key only when the client has no text value under
// that name. An empty text still counts as an answer, so "empty home" finds nothing although the
// server has a good path, while a dword is passed over and the server is used. A relative home is
// refused even though a folder of that name exists under the root. "Home" leads to the suite
// folder and "HomeKyu" to the payroll folder, each looked up by itself.
INSTANTIATE_TEST_SUITE_P(
    Registry,
    DiscoveryTest,
    ::testing::Values(
        DiscoveryCase{"client first",
                      CLIENT "\"Home\"=\"%1/client\"\r\n\"HomeKyu\"=\"%1/client\"\r\n" SERVER
                             "\"Home\"=\"%1/server\"\r\n\"HomeKyu\"=\"%1/server\"\r\n",
                      "client/BIN",
                      "client/BIN"},
        DiscoveryCase{"server when the client lacks the value",
                      CLIENT "\"Other\"=\"x\"\r\n" SERVER
                             "\"Home\"=\"%1/server\"\r\n\"HomeKyu\"=\"%1/server\"\r\n",
                      "server/BIN",
                      "server/BIN"},
        DiscoveryCase{"a number is no text value",
                      CLIENT "\"Home\"=dword:00000001\r\n" SERVER "\"Home\"=\"%1/server\"\r\n",
                      "server/BIN",
                      ""},
        // The client's value is taken even when its BIN is missing; the server is not asked.
        DiscoveryCase{"client without BIN",
                      CLIENT "\"Home\"=\"%1/nobin\"\r\n" SERVER "\"Home\"=\"%1/server\"\r\n",
                      "",
                      ""},
        DiscoveryCase{"trailing separator", CLIENT "\"Home\"=\"%1/client/\"\r\n", "client/BIN", ""},
        DiscoveryCase{"relative home", CLIENT "\"Home\"=\"client\"\r\n", "", ""},
        DiscoveryCase{"empty home",
                      CLIENT "\"Home\"=\"\"\r\n" SERVER "\"Home\"=\"%1/server\"\r\n",
                      "",
                      ""},
        DiscoveryCase{"no keys", "", "", ""}));

// The RZN key also holds a "Home" value, and the empty m_homeFolder shows that it is not taken for
// the suite's home. The client has only "HomeKyu", so nothing else could supply one.
TEST(Discovery, RznOnlyFromItsOwnKeyAndSystemFolderOnlyWhenPresent)
{
    SetupWorld world;
    world.bin(QStringLiteral("rzn"));
    world.writeRegistry(QStringLiteral(CLIENT "\"HomeKyu\"=\"%1/rzn\"\r\n"
                                              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\RZN]\r\n"
                                              "\"HomeKyu\"=\"%1/rzn\"\r\n\"Home\"=\"%1/rzn\"\r\n")
                            .arg(world.root()));
    const SetupFolders found = world.open(false).folders();
    EXPECT_EQ(found.m_rznFolder, world.bin(QStringLiteral("rzn")));
    EXPECT_EQ(found.m_homeFolder, QString());
    EXPECT_EQ(found.m_systemFolder, world.systemFolder());

    // Built directly instead of through world.open() in order to pass a system folder that does
    // not exist. Such a path is dropped to an empty string, which later means "no target" rather
    // than a failed copy.
    const GengoSetup missingSystem(false,
                                   world.programFolder(),
                                   world.root() + QStringLiteral("/none"),
                                   Platform::RegistryFile(qEnvironmentVariable("QMX_REGISTRY")));
    EXPECT_EQ(missingSystem.folders().m_systemFolder, QString());
}

// Separates three states: a set variable is used as it stands without looking at the disk, a set
// but empty one gives an empty folder, and only an unset one falls back to the built-in path. The
// unset step comes last, so the variable is not left behind for later tests in the same process.
TEST(Discovery, SystemFolderComesFromTheEnvironment)
{
    qputenv("QMX_SYSTEM_FOLDER", "/some/where");
    EXPECT_EQ(SetupFolders::defaultSystemFolder(), QStringLiteral("/some/where"));
    qputenv("QMX_SYSTEM_FOLDER", "");
    EXPECT_EQ(SetupFolders::defaultSystemFolder(), QString());
    qunsetenv("QMX_SYSTEM_FOLDER");
    EXPECT_EQ(SetupFolders::defaultSystemFolder(), QStringLiteral("/usr/local/share/qmx88"));
}

// ---- Install ------------------------------------------------------------------------

TEST(Install, FirstExampleHomeOnlyWithSystemFolder)
{
    SetupWorld world;
    // Empty names leave the payroll and rzn homes unregistered, so the suite and system folders
    // are the only era table targets here.
    world.registerHomes(QStringLiteral("suite"), QString(), QString());
    const QString suite = world.bin(QStringLiteral("suite"));
    world.writeRevision(suite, QStringLiteral("3.45"));

    const SetupResult result = world.open(false).run();

    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.message(), kSuccessInstall);
    EXPECT_EQ(result.style(), 64u);
    EXPECT_TRUE(installed(suite));
    EXPECT_TRUE(installed(world.systemFolder()));
    EXPECT_EQ(SetupWorld::readFile(moduleIn(suite)), SetupWorld::moduleBytes());
    EXPECT_EQ(entries(suite), (QStringList{"GENGO.cfg", "Version.cfg", "libM7310.so"}));
    EXPECT_EQ(entries(world.systemFolder()), QStringList{"GENGO.cfg"});
    // Plain files readable by everyone, as a copy would make them.
    EXPECT_EQ(modeOf(eraIn(suite)), 0644u);
}

// Existing files are replaced in full, the module as well as the era tables. Revision "3.40" is
// the lowest in the gate table at which the module is still expected.
TEST(Install, OverwritesWhatTheTargetsHeld)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QStringLiteral("kyu"), QString());
    const QString suite = world.bin(QStringLiteral("suite"));
    world.writeRevision(suite, QStringLiteral("3.40"));
    SetupWorld::writeFile(eraIn(suite), SetupWorld::oldEraTable());
    SetupWorld::writeFile(moduleIn(suite), "old module");
    SetupWorld::writeFile(eraIn(world.bin(QStringLiteral("kyu"))), SetupWorld::oldEraTable());

    EXPECT_TRUE(world.open(false).run().success);
    EXPECT_TRUE(installed(suite));
    EXPECT_TRUE(installed(world.bin(QStringLiteral("kyu"))));
    EXPECT_EQ(SetupWorld::readFile(moduleIn(suite)), SetupWorld::moduleBytes());
}

// A missing module in the payload is no failure, even at a revision that would take it. The era
// table is treated differently, as the next test shows.
TEST(Install, PayloadWithoutTheModuleStillSucceeds)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QString(), QString());
    const QString suite = world.bin(QStringLiteral("suite"));
    world.writeRevision(suite, QStringLiteral("3.45"));
    QFile::remove(world.payload(QStringLiteral("libM7310.so")));

    const SetupResult result = world.open(false).run();

    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.message(), kSuccessInstall);
    EXPECT_TRUE(installed(suite));
    EXPECT_TRUE(installed(world.systemFolder()));
    EXPECT_FALSE(QFileInfo::exists(moduleIn(suite)));
}

TEST(Install, PayloadWithoutTheEraTableFailsEveryCopyButStillPlacesTheModule)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QString(), QString());
    const QString suite = world.bin(QStringLiteral("suite"));
    world.writeRevision(suite, QStringLiteral("3.45"));
    QFile::remove(world.payload(QStringLiteral("GENGO.cfg")));

    const SetupResult result = world.open(false).run();

    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message(), kFailureInstall);
    EXPECT_EQ(result.style(), 48u);
    // One failure for each era table target, the suite folder and the system folder. The module
    // copy does not depend on them and still goes through.
    EXPECT_EQ(result.failures.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(eraIn(suite)));
    EXPECT_EQ(SetupWorld::readFile(moduleIn(suite)), SetupWorld::moduleBytes());
}

TEST(Install, WithoutAProgramFolderNothingIsTakenFromTheCurrentFolder)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QString(), QString());
    const QString suite = world.bin(QStringLiteral("suite"));
    world.writeRevision(suite, QStringLiteral("3.45"));
    const QString previous = QDir::currentPath();
    // The current folder now holds files with the very names the installer looks for, so an empty
    // program folder treated as a relative path would find them and wrongly succeed.
    ASSERT_TRUE(QDir::setCurrent(world.programFolder() + QStringLiteral("/files")));

    const SetupResult result = GengoSetup(false,
                                          QString(),
                                          world.systemFolder(),
                                          Platform::RegistryFile(
                                              qEnvironmentVariable("QMX_REGISTRY")))
                                   .run();
    // Restored before the checks because the working directory belongs to the whole process, and
    // the current one is inside this test's world.
    QDir::setCurrent(previous);

    EXPECT_FALSE(result.success);
    EXPECT_FALSE(QFileInfo::exists(eraIn(suite)));
    EXPECT_FALSE(QFileInfo::exists(moduleIn(suite)));
}

TEST(Install, ReadOnlyTargetFailsWhileTheOthersAreUpdated)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QStringLiteral("kyu"), QStringLiteral("rzn"));
    const QString suite = world.bin(QStringLiteral("suite"));
    const QString kyu = world.bin(QStringLiteral("kyu"));
    world.writeRevision(suite, QStringLiteral("3.45"));
    SetupWorld::writeFile(eraIn(kyu), SetupWorld::oldEraTable());
    // The folder stays writable. On Unix a rename over a file needs permission on the folder only,
    // so the old table survives here just because the mode of the file itself is respected.
    makeReadOnly(eraIn(kyu));

    const SetupResult result = world.open(false).run();

    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message(), kFailureInstall);
    EXPECT_EQ(result.style(), 48u);
    ASSERT_EQ(result.failures.size(), 1);
    // A failure entry begins with the full path of the file concerned, so the user can tell which
    // target was left as it was.
    EXPECT_TRUE(result.failures.front().startsWith(eraIn(kyu)));
    EXPECT_EQ(SetupWorld::readFile(eraIn(kyu)), SetupWorld::oldEraTable());
    EXPECT_TRUE(installed(suite));
    EXPECT_TRUE(installed(world.bin(QStringLiteral("rzn"))));
    EXPECT_TRUE(installed(world.systemFolder()));
    EXPECT_EQ(SetupWorld::readFile(moduleIn(suite)), SetupWorld::moduleBytes());
    // A refused copy must not leave a temporary file beside the target.
    EXPECT_EQ(entries(kyu), QStringList{"GENGO.cfg"});
}

TEST(Install, SymlinkAtTheTargetIsRefusedAndNotFollowed)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QStringLiteral("kyu"), QString());
    const QString suite = world.bin(QStringLiteral("suite"));
    const QString kyu = world.bin(QStringLiteral("kyu"));
    world.writeRevision(suite, QStringLiteral("3.45"));
    const QString elsewhere = world.root() + QStringLiteral("/elsewhere.cfg");
    SetupWorld::writeFile(elsewhere, "keep me");
    // QFile::link takes the existing file first and the name of the link second, so the target in
    // the payroll folder points to elsewhere.cfg. Writing through it would change "keep me";
    // replacing it would make isSymLink() false.
    ASSERT_TRUE(QFile::link(elsewhere, eraIn(kyu)));

    const SetupResult result = world.open(false).run();

    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message(), kFailureInstall);
    EXPECT_EQ(SetupWorld::readFile(elsewhere), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo(eraIn(kyu)).isSymLink());
    EXPECT_TRUE(installed(suite));
    EXPECT_TRUE(installed(world.systemFolder()));
}

// QFileInfo::exists follows links and says false for a dangling one, so a check by existence alone
// would take the target for free and the write would create nowhere.cfg. The suite has no
// Version.cfg, which by the gate table still allows the era table.
TEST(Install, DanglingSymlinkAtTheTargetIsRefusedToo)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QString(), QString());
    const QString suite = world.bin(QStringLiteral("suite"));
    const QString nowhere = world.root() + QStringLiteral("/nowhere.cfg");
    ASSERT_TRUE(QFile::link(nowhere, eraIn(suite)));

    EXPECT_FALSE(world.open(false).run().success);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_TRUE(installed(world.systemFolder()));
}

TEST(Install, VanishedOrUnusableTargetFailsForThatTargetOnly)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QStringLiteral("kyu"), QStringLiteral("rzn"));
    const QString suite = world.bin(QStringLiteral("suite"));
    world.writeRevision(suite, QStringLiteral("3.45"));
    // The folders are fixed here, and run() works with that list. It must meet both changes below
    // as failures of single targets and carry on with the rest.
    const GengoSetup setup = world.open(false);
    // After the dialog opened: the payroll folder goes away, RZN's era table becomes a folder.
    ASSERT_TRUE(QDir(world.bin(QStringLiteral("kyu"))).removeRecursively());
    // A folder with the name of the target file cannot be overwritten by a file. The last check
    // finds it as the sole entry, so no half-made copy was left next to it.
    QDir().mkpath(eraIn(world.bin(QStringLiteral("rzn"))));

    const SetupResult result = setup.run();

    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.failures.size(), 2);
    EXPECT_TRUE(installed(suite));
    EXPECT_TRUE(installed(world.systemFolder()));
    EXPECT_EQ(SetupWorld::readFile(moduleIn(suite)), SetupWorld::moduleBytes());
    EXPECT_EQ(entries(world.bin(QStringLiteral("rzn"))), QStringList{"GENGO.cfg"});
}

// No target is no failure, in either direction. The missing system folder must not be created on
// the way, which the comparison of the root's entries before and after would show, and the payload
// has to stay complete.
TEST(Install, NoTargetsSucceedsAndTouchesNothing)
{
    SetupWorld world; // empty registry
    const QString missingSystem = world.root() + QStringLiteral("/nosystem");
    const QStringList before = entries(world.root());

    for (bool uninstall : {false, true}) {
        const GengoSetup setup(uninstall,
                               world.programFolder(),
                               missingSystem,
                               Platform::RegistryFile(qEnvironmentVariable("QMX_REGISTRY")));
        const SetupResult result = setup.run();
        EXPECT_TRUE(result.success);
        EXPECT_EQ(result.message(), uninstall ? kSuccessUninstall : kSuccessInstall);
        EXPECT_EQ(result.style(), 64u);
    }
    EXPECT_EQ(entries(world.root()), before);
    EXPECT_EQ(entries(world.systemFolder()), QStringList());
    EXPECT_EQ(entries(world.programFolder() + QStringLiteral("/files")),
              (QStringList{"GENGO.cfg", "libM7310.so"}));
}

// ---- Uninstall ------------------------------------------------------------------------

TEST(Uninstall, FindsTheSameFoldersWithoutTheGate)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QStringLiteral("kyu"), QStringLiteral("rzn"));
    const QString suite = world.bin(QStringLiteral("suite"));
    world.writeRevision(suite, QStringLiteral("3.49"));
    world.writeRevision(world.bin(QStringLiteral("kyu")), QStringLiteral("3.51K"));

    const GengoSetup install = world.open(false);
    const GengoSetup uninstall = world.open(true);
    EXPECT_EQ(install.introText(),
              QStringLiteral("QMX Orvella 元号対応プログラムをインストールします。"));
    EXPECT_EQ(uninstall.introText(),
              QStringLiteral("QMX Orvella 元号対応プログラムをアンインストールします。"));
    // The list has four fixed places: suite, payroll, rzn, system. A target closed by the gate or
    // not found stays as an empty string, so the positions do not shift. With home "3.49" and
    // payroll "3.51K" the install closes the payroll and system places, while the uninstall keeps
    // all four and can remove tables from an earlier install.
    EXPECT_EQ(install.folders().eraTableTargets(),
              (QStringList{suite, QString(), world.bin(QStringLiteral("rzn")), QString()}));
    EXPECT_EQ(uninstall.folders().eraTableTargets(),
              (QStringList{suite,
                           world.bin(QStringLiteral("kyu")),
                           world.bin(QStringLiteral("rzn")),
                           world.systemFolder()}));
    EXPECT_EQ(uninstall.folders().m_moduleFolder, suite);
}

TEST(Uninstall, DeletesOnlyTheEraTablesNeverTheModule)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QStringLiteral("kyu"), QStringLiteral("rzn"));
    const QStringList targets{world.bin(QStringLiteral("suite")),
                              world.bin(QStringLiteral("kyu")),
                              world.bin(QStringLiteral("rzn")),
                              world.systemFolder()};
    for (const QString &folder : targets) {
        SetupWorld::writeFile(eraIn(folder), SetupWorld::eraTable());
        // The module is put in all four folders, more than an install would do, so that deletion
        // by name in any of them would be noticed.
        SetupWorld::writeFile(moduleIn(folder), SetupWorld::moduleBytes());
        SetupWorld::writeFile(folder + QStringLiteral("/Version.cfg"),
                              "[Version]\r\nRevision=3.51K\r\n");
    }
    // The payroll folder has no era table: skipped, no failure.
    QFile::remove(eraIn(targets.at(1)));

    const SetupResult result = world.open(true).run();

    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.message(), kSuccessUninstall);
    EXPECT_EQ(result.style(), 64u);
    for (const QString &folder : targets)
        EXPECT_EQ(entries(folder), (QStringList{"Version.cfg", "libM7310.so"}))
            << folder.toStdString();
    EXPECT_EQ(entries(world.programFolder() + QStringLiteral("/files")),
              (QStringList{"GENGO.cfg", "libM7310.so"}));
}

// On Unix deleting also needs permission on the folder only, so the read-only table stays because
// its mode is checked first. For the linked table neither the link nor the file behind it may go.
// That makes two failures, payroll and rzn, while the suite and system tables are deleted.
TEST(Uninstall, ReadOnlyOrLinkedEraTableFailsWhileTheOthersAreDeleted)
{
    SetupWorld world;
    world.registerHomes(QStringLiteral("suite"), QStringLiteral("kyu"), QStringLiteral("rzn"));
    const QString suite = world.bin(QStringLiteral("suite"));
    const QString kyu = world.bin(QStringLiteral("kyu"));
    const QString rzn = world.bin(QStringLiteral("rzn"));
    SetupWorld::writeFile(eraIn(suite), SetupWorld::eraTable());
    SetupWorld::writeFile(eraIn(kyu), SetupWorld::eraTable());
    makeReadOnly(eraIn(kyu));
    const QString elsewhere = world.root() + QStringLiteral("/elsewhere.cfg");
    SetupWorld::writeFile(elsewhere, "keep me");
    ASSERT_TRUE(QFile::link(elsewhere, eraIn(rzn)));
    SetupWorld::writeFile(eraIn(world.systemFolder()), SetupWorld::eraTable());

    const SetupResult result = world.open(true).run();

    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message(), kFailureUninstall);
    EXPECT_EQ(result.style(), 48u);
    EXPECT_EQ(result.failures.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(eraIn(suite)));
    EXPECT_TRUE(installed(kyu));
    EXPECT_TRUE(QFileInfo(eraIn(rzn)).isSymLink());
    EXPECT_EQ(SetupWorld::readFile(elsewhere), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo::exists(eraIn(world.systemFolder())));
}

} // namespace
