// The host's early start work: which libraries a module names, that they are loaded on another
// thread while the module itself is not (its start stays on the main thread), that Qt's image
// plug-ins are loaded by one picture, and which module file a command line names. This program
// links none of the module's libraries itself.
#include "suite/host/startprefetch.h"
#include "tests/common/withoutnewthreads.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds the full path of a file beside the test program. ModuleFileFor's results are compared
// with it as text, so both must write the path the same way.
QString binFile(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

// NeededLibraries takes the path as bytes, so the name is put into the encoding the file system
// uses.
std::string local(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Searches the process's own memory map. The slash ties the match to the start of a file or folder
// name, while the end stays open, so "imageformats/" finds any library in that folder.
bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QByteArray("/") + library);
}

// Compares whole names, so a versioned library has to be given with its version, as in
// libQt6Widgets.so.6.
bool contains(const std::vector<std::string> &names, const char *name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(NeededLibraries, AreTheFilesDynamicEntries)
{
    const auto module = StartPrefetch::NeededLibraries(local(binFile("libM7310.so")));
    EXPECT_TRUE(contains(module, "libQmxDialogs.so"));
    EXPECT_TRUE(contains(module, "libQmxControls.so"));
    EXPECT_TRUE(contains(module, "libQt6Widgets.so.6"));
    // The list holds what the file depends on, not the file itself.
    EXPECT_FALSE(contains(module, "libM7310.so"));
    const auto host = StartPrefetch::NeededLibraries(local(binFile("qmxhost")));
    EXPECT_TRUE(contains(host, "libQmxPlatform.so"));
}

struct BrokenCase
{
    const char *name;
    qint64 keptBytes; // of the module, -1: a text instead
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// BrokenCase; without it, failures would show the raw bytes of the struct.
void PrintTo(const BrokenCase &c, std::ostream *os)
{
    *os << c.name;
}

class NeededOfBrokenFile : public ::testing::TestWithParam<BrokenCase>
{};

// Whatever lies where a module is expected is read without a fault and names nothing.
TEST_P(NeededOfBrokenFile, IsEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("libBroken.so"));
    QFile module(binFile("libM7310.so"));
    ASSERT_TRUE(module.open(QIODevice::ReadOnly));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (GetParam().keptBytes < 0)
        file.write("INPUT(libQmxDialogs.so)\n");
    else
        file.write(module.read(GetParam().keptBytes));
    // The reader opens the file by its path, so the buffered bytes must be on disk first.
    file.close();
    EXPECT_TRUE(StartPrefetch::NeededLibraries(local(path)).empty());
}

// 64 bytes hold a complete 64-bit ELF header whose tables lie beyond the end of the file, so
// offsets read from a file have to be checked against its size.
INSTANTIATE_TEST_SUITE_P(Files,
                         NeededOfBrokenFile,
                         ::testing::Values(BrokenCase{"Text", -1},
                                           BrokenCase{"Empty", 0},
                                           BrokenCase{"HeaderOnly", 64},
                                           BrokenCase{"CutBeforeTheDynamicSection", 4096}));

TEST(NeededLibraries, OfAMissingFileIsEmpty)
{
    EXPECT_TRUE(StartPrefetch::NeededLibraries("/nonexistent/libM7310.so").empty());
}

TEST(StartPrefetch, LoadsTheModulesLibrariesButNotTheModule)
{
    // Needs a process in which nothing has loaded these libraries yet; otherwise the checks below
    // would pass without the prefetch doing anything.
    ASSERT_FALSE(mapped("libQmxDialogs.so")) << "the test must not link the module's libraries";
    StartPrefetch prefetch;
    prefetch.LoadLibrariesOf(binFile("libM7310.so"));
    prefetch.WaitForFonts();
    // The loading runs on another thread, so looking at the memory map before this wait would be a
    // race.
    prefetch.WaitForLibraries();
    EXPECT_TRUE(mapped("libQmxDialogs.so"));
    EXPECT_TRUE(mapped("libQmxControls.so"));
    EXPECT_TRUE(mapped("libQmxComponents.so"));
    EXPECT_FALSE(mapped("libM7310.so"));
    prefetch.ReleaseLibraries();
    prefetch.ReleaseLibraries(); // once is enough; again changes nothing
}

TEST(StartPrefetch, LoadsNoLibrariesWithoutAModule)
{
    StartPrefetch prefetch;
    // An empty path stands for no module. Waiting and releasing must still return when no library
    // work was started.
    prefetch.LoadLibrariesOf(QString());
    prefetch.WaitForFonts();
    prefetch.ReleaseLibraries();
    EXPECT_FALSE(mapped("libM7310.so"));
}

TEST(StartPrefetch, WithoutThreadsLeavesTheWorkToTheMainThread)
{
    // The outcome comes back as a code: 0 when every call returned, 3 when the limit could not be
    // set, which skips the test. No library is checked, since without threads the prefetch may
    // leave them all unloaded.
    const int code = QmxTest::runWithoutNewThreads([] {
        StartPrefetch prefetch;
        prefetch.LoadLibrariesOf(binFile("libM7310.so"));
        prefetch.WaitForFonts();
        prefetch.ReleaseLibraries();
    });
    if (code == 3)
        GTEST_SKIP() << "no thread limit can be set here: SKIPPED";
    EXPECT_EQ(code, 0) << "2: thrown, above 128: ended by a signal";
}

TEST(StartPrefetch, OnePictureLoadsQtsImagePlugins)
{
    // Qt can be installed without image plug-ins; the check would then fail for a reason that has
    // nothing to do with the prefetch.
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath)
                       + QStringLiteral("/imageformats"));
    if (plugins.entryList({QStringLiteral("*.so")}, QDir::Files).isEmpty())
        GTEST_SKIP() << "Qt has no image plug-ins here: SKIPPED";
    StartPrefetch::LoadImagePlugins();
    EXPECT_TRUE(mapped("imageformats/"));
}

struct ArgumentsCase
{
    const char *name;
    std::vector<const char *> arguments;
    const char *moduleFile; // in the program folder; null: none
};

void PrintTo(const ArgumentsCase &c, std::ostream *os)
{
    *os << c.name;
}

class ModuleFileFor : public ::testing::TestWithParam<ArgumentsCase>
{};

TEST_P(ModuleFileFor, IsTheModuleTheHostWillLoad)
{
    // The cast only matches the type of main's argv. The strings are literals, so ModuleFileFor
    // must not write to them, and it must go by the count because no null entry ends this array.
    std::vector<char *> argv;
    for (const char *argument : GetParam().arguments)
        argv.push_back(const_cast<char *>(argument));
    const QString file = StartPrefetch::ModuleFileFor(int(argv.size()), argv.data());
    if (GetParam().moduleFile)
        EXPECT_EQ(file.toStdString(), binFile(GetParam().moduleFile).toStdString());
    else
        EXPECT_TRUE(file.isEmpty()) << file.toStdString();
}

// Without --module the answer is M7310's file. A command line with an option that is not
// understood, or one of Qt's own, gives no file instead of that default, and neither does a module
// such as M7399 that is not in the program folder.
INSTANTIATE_TEST_SUITE_P(
    CommandLines,
    ModuleFileFor,
    ::testing::Values(
        ArgumentsCase{"Default", {"qmxhost"}, "libM7310.so"},
        ArgumentsCase{"HostOptions", {"qmxhost", "--quit", "--ready-stamp"}, "libM7310.so"},
        ArgumentsCase{"AnotherModule", {"qmxhost", "--module", "M7320"}, "libM7320.so"},
        ArgumentsCase{"NotInstalled", {"qmxhost", "--module", "M7399"}, nullptr},
        ArgumentsCase{"QtsOwnOption", {"qmxhost", "-platform", "offscreen"}, nullptr},
        ArgumentsCase{"NotUnderstood", {"qmxhost", "--no-such-option"}, nullptr}));

} // namespace
