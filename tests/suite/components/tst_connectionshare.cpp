/*
 * Checks when databases opened on the same file use one SQLite connection and when they must not.
 * A Use makes a share current for its scope, and the AreaDatabase objects built meanwhile on that
 * thread are compared by their handles. The connection's lifetime is watched from outside, by
 * counting the process's open files, and by swapping or removing the file while a handle is still
 * open. The last test leaves handles aside and checks that separate factories keep separate edit
 * rights.
 */
#include "componentfixture.h"

#include "suite/schema/comerror.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <sqlite3.h>

namespace {

class ConnectionShareTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        QMX_EMBEDDED_ONLY();
    }

    // Reads the process's descriptor table from /proc, so it works on Linux only. The number
    // includes files that have nothing to do with the test; only the comparison of two counts
    // tells anything.
    static qsizetype openFiles()
    {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
    }
};

TEST_F(ConnectionShareTest, TheDatabasesOfAThreadUnderOneShareUseOneConnection)
{
    ConnectionShare share;
    ConnectionShare other;
    // The Use needs a name: an unnamed temporary would end with this statement, before any
    // database is opened.
    const ConnectionShare::Use use(share);
    AreaDatabase first(m_path, QStringLiteral("IFirst"));
    AreaDatabase second(m_path, QStringLiteral("ISecond"));
    EXPECT_EQ(first.handle(), second.handle());
    {
        // An inner Use takes over until the block ends, so the third database belongs to the other
        // share although the thread and the path are the same.
        const ConnectionShare::Use otherDesk(other);
        AreaDatabase third(m_path, QStringLiteral("IThird"));
        EXPECT_NE(third.handle(), first.handle());
    }
    sqlite3 *elsewhere = nullptr;
    QThread *thread = QThread::create([&] {
        // The same share is named again inside the thread, so the thread is the only difference
        // left between this database and the first.
        const ConnectionShare::Use sameShare(share);
        AreaDatabase db(m_path, QStringLiteral("IThread"));
        elsewhere = db.handle();
    });
    thread->start();
    ASSERT_TRUE(thread->wait(30000));
    delete thread;
    EXPECT_NE(elsewhere, nullptr);
    // The thread's database is already closed, so its handle may be compared but not used. The
    // comparison is sound because first stayed open throughout, and its address could not have
    // been given out again.
    EXPECT_NE(elsewhere, first.handle());
}

TEST_F(ConnectionShareTest, EachDatabaseNamesItsOwnInterfaceInErrors)
{
    ConnectionShare share;
    const ConnectionShare::Use use(share);
    AreaDatabase first(m_path, QStringLiteral("IFirst"));
    AreaDatabase second(m_path, QStringLiteral("ISecond"));
    try {
        // Both databases sit on one connection, so the name in the error has to come from the
        // database that was asked and not from the one that opened the connection.
        second.prepare("SELECT * FROM NoSuchTable");
        ADD_FAILURE() << "no error";
    } catch (const ComError &e) {
        EXPECT_EQ(e.interfaceName(), QStringLiteral("ISecond"));
    }
}

TEST_F(ConnectionShareTest, TheConnectionClosesWithItsLastUserAndOpensAgain)
{
    ConnectionShare share;
    const ConnectionShare::Use use(share);
    const auto before = openFiles();
    {
        AreaDatabase first(m_path, QStringLiteral("IFirst"));
        AreaDatabase second(m_path, QStringLiteral("ISecond"));
        // Only growth is asked for, not a number, because SQLite may hold log files open beside
        // the database itself.
        EXPECT_GT(openFiles(), before);
    }
    EXPECT_EQ(openFiles(), before);
    AreaDatabase again(m_path, QStringLiteral("IAgain"));
    Statement st = again.prepare("SELECT count(*) FROM sqlite_schema");
    ASSERT_TRUE(st.step());
    EXPECT_GT(st.int64(0), 0);
}

TEST_F(ConnectionShareTest, AFileReplacedOrRemovedMeanwhileIsNeverUsedThroughTheOldHandle)
{
    ConnectionShare share;
    const ConnectionShare::Use use(share);
    AreaDatabase holder(m_path, QStringLiteral("IHolder"));
    holder.exec("PRAGMA wal_checkpoint(TRUNCATE)"); // nothing of the old file left in its log
    const QString copy = m_path + QStringLiteral(".restored");
    MasterWriter::CreateDatabase(copy);
    // The plain rename replaces an existing target, which QFile::rename refuses to do. The holder
    // keeps the old file open, though the path now leads to the new one.
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(m_path).constData()),
              0);
    // Share, thread and path all match the holder's, so only a look at the file itself can tell
    // that the open connection no longer fits.
    AreaDatabase restored(m_path, QStringLiteral("IRestored"));
    EXPECT_NE(restored.handle(), holder.handle());
    Statement st = restored.prepare("SELECT count(*) FROM Soshiki");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.int64(0), 0); // the restored, empty file, not the one with four
    ASSERT_TRUE(QFile::remove(m_path));
    try {
        AreaDatabase gone(m_path, QStringLiteral("IGone"));
        ADD_FAILURE() << "opened a removed file";
    } catch (const ComError &e) {
        EXPECT_EQ(e.interfaceName(), QStringLiteral("IGone"));
        EXPECT_TRUE(e.description().contains(QStringLiteral("ありません")))
            << e.description().toStdString();
    }
}

// Two factories are two desks: the edit right of one still shuts the other out.
TEST_F(ConnectionShareTest, TwoFactoriesStillExcludeEachOtherFromAnEmployee)
{
    SqliteComponentFactory otherDesk(m_path);
    auto mine = m_factory->CreateExclusiveUse();
    auto theirs = otherDesk.CreateExclusiveUse();
    mine->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
    theirs->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
    // The order decides the outcome: the first to lock 42 holds it, and the second call returns
    // without the right instead of throwing.
    mine->Lock(42);
    theirs->Lock(42);
    EXPECT_TRUE(mine->IsHeld());
    EXPECT_FALSE(theirs->IsHeld());
}

} // namespace
