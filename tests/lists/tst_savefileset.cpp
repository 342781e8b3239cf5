#include "lists/output/savefileset.h"
#include "tests/common/folderfiles.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Two files of before, "a.csv" and "a-2.csv", written again as one set.
class SaveFileSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        paths = {dir.filePath(QStringLiteral("a.csv")), dir.filePath(QStringLiteral("a-2.csv"))};
        for (const QString &p : paths)
            QmxTest::writeBytes(p, "old " + p.toUtf8());
    }

    std::string names() const { return QmxTest::namesIn(dir.path()); }
    // Both files added and written with new contents.
    void writeNew(SaveFileSet &set) const
    {
        for (const QString &p : paths) {
            QIODevice *device = set.add(p);
            ASSERT_NE(device, nullptr) << set.errorString().toStdString();
            device->write("new " + p.toUtf8());
        }
    }
    void expectOld() const
    {
        for (const QString &p : paths)
            EXPECT_EQ(QmxTest::bytesOf(p), "old " + p.toUtf8());
    }

    QTemporaryDir dir;
    QStringList paths;
};

TEST_F(SaveFileSetTest, CommitReplacesEveryFileAndLeavesNothingElse)
{
    const std::string before = names();
    SaveFileSet set;
    writeNew(set);
    expectOld(); // nothing is replaced before the commit
    ASSERT_TRUE(set.commit()) << set.errorString().toStdString();
    for (const QString &p : paths)
        EXPECT_EQ(QmxTest::bytesOf(p), "new " + p.toUtf8());
    EXPECT_EQ(names(), before);
}

TEST_F(SaveFileSetTest, CancelledOrDroppedTheSetReplacesNothing)
{
    const std::string before = names();
    {
        SaveFileSet set;
        writeNew(set);
        set.cancel();
        EXPECT_TRUE(set.failedPath().isEmpty()); // nothing failed: the user cancelled
    }
    {
        SaveFileSet set;
        writeNew(set);
    }
    expectOld();
    EXPECT_EQ(names(), before);
}

TEST_F(SaveFileSetTest, ThroughALinkTheLinksTargetIsReplacedAndTheLinkKept)
{
    const QString link = dir.filePath(QStringLiteral("link.csv"));
    ASSERT_TRUE(QFile::link(paths.at(0), link));
    SaveFileSet set;
    QIODevice *device = set.add(link);
    ASSERT_NE(device, nullptr);
    device->write("through the link");
    ASSERT_TRUE(set.commit());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QmxTest::bytesOf(paths.at(0)), "through the link");
}

// A write that fails half way (the file outgrows what the process may write, as on a full
// disk) replaces nothing, whichever file it is.
class SaveFileSetWriteFails
    : public SaveFileSetTest
    , public ::testing::WithParamInterface<int>
{};

TEST_P(SaveFileSetWriteFails, ReplacesNothingAndNamesTheFile)
{
    const int failing = GetParam();
    const std::string before = names();
    SaveFileSet set;
    std::vector<QIODevice *> devices;
    for (const QString &p : paths)
        devices.push_back(set.add(p));
    ASSERT_TRUE(devices.at(0) && devices.at(1));
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64 * 1024;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The writers check what the device takes; the set knows it too.
    for (int i = 0; i < 2; ++i) {
        for (int chunk = 0; chunk < (i == failing ? 8 : 1); ++chunk)
            devices.at(i)->write(QByteArray(32 * 1024, 'x'));
    }
    const bool committed = set.commit();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(committed);
    EXPECT_EQ(set.failedPath(), paths.at(failing));
    EXPECT_FALSE(set.errorString().isEmpty());
    expectOld();
    EXPECT_EQ(names(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFileSetWriteFails, ::testing::Values(0, 1), [](const auto &info) {
    return std::string(info.param == 0 ? "First" : "Second");
});

// A folder that takes a file's place after the files were written: the files placed before
// it give way to what they replaced.
class SaveFileSetFolderAtCommit
    : public SaveFileSetTest
    , public ::testing::WithParamInterface<int>
{};

TEST_P(SaveFileSetFolderAtCommit, PutsBackWhatWasReplacedAndLeavesTheFolder)
{
    const int taken = GetParam();
    const std::string before = names(); // the folder takes the file's name
    SaveFileSet set;
    writeNew(set);
    const QString folder = paths.at(taken);
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkdir(folder));
    QmxTest::writeBytes(folder + QStringLiteral("/inside"), "inside");

    EXPECT_FALSE(set.commit());
    EXPECT_EQ(set.failedPath(), folder);
    EXPECT_FALSE(set.errorString().isEmpty());
    const QString other = paths.at(1 - taken);
    EXPECT_EQ(QmxTest::bytesOf(other), "old " + other.toUtf8());
    EXPECT_EQ(QmxTest::bytesOf(folder + QStringLiteral("/inside")), "inside");
    EXPECT_EQ(names(), before);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         SaveFileSetFolderAtCommit,
                         ::testing::Values(0, 1),
                         [](const auto &info) {
                             return std::string(info.param == 0 ? "First" : "Second");
                         });

} // namespace
