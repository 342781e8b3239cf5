// The usage log's rows, written by a thread of their own: in order, none lost, failures told.
#include "componentfixture.h"

#include "suite/components/usagelogwriter.h"
#include "suite/schema/comerror.h"
#include "tests/common/withoutnewthreads.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

#include <thread>
#include <vector>

namespace {

// The tests log through m_factory or a writer of their own and read the table back over a separate
// connection, so they compare what reached the database and not what is still waiting in a queue.
class UsageLog : public ComponentTest
{
protected:
    void TearDown() override
    {
        // A test's handler may capture its locals by reference, so it is removed before the base
        // class takes the rest down; a failure told later must not call into a finished test.
        SetBackgroundFailureHandler({});
        ComponentTest::TearDown();
    }
    QStringList rows() const { return rowsOf(m_path); }
    static QStringList rowsOf(const QString &path)
    {
        AreaDatabase db(path, QStringLiteral("test"));
        Statement st = db.prepare(
            "SELECT Event, ComputerName, ModuleName, VendorType, Extra FROM UsageLog ORDER BY LogID");
        QStringList list;
        while (st.step()) {
            // Each arg() call fills the lowest markers left, so the calls must keep the order of
            // the selected columns: event 34 with extra 0 becomes "34 PC01 M7310 999 0".
            list << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(st.int32(0))
                        .arg(st.text(1), st.text(2))
                        .arg(st.int32(3))
                        .arg(st.int32(4));
        }
        return list;
    }
    void log(qint32 event, qint32 extra = 0)
    {
        m_factory->CreateUsageLog()->LogEvent(event,
                                              QStringLiteral("PC01"),
                                              QStringLiteral("M7310"),
                                              999,
                                              extra);
    }
    void breakTheLog()
    {
        AreaDatabase db(m_path, QStringLiteral("test"));
        db.exec("DROP TABLE UsageLog");
    }
};

TEST_F(UsageLog, RowsArriveInTheOrderTheyWereLogged)
{
    QStringList expected;
    for (int i = 0; i < 60; ++i) {
        // The alternating event and the running extra make each row different, so a lost or
        // swapped row shows: i = 3 gives "35 PC01 M7310 999 3".
        const qint32 event = i % 2 == 0 ? 34 : 35;
        log(event, i);
        expected << QStringLiteral("%1 PC01 M7310 999 %2").arg(event).arg(i);
    }
    // The rows are written on another thread; without the flush the read could come before the
    // last of them.
    m_factory->FlushUsageLog();
    EXPECT_EQ(rows(), expected);
}

TEST_F(UsageLog, TheFactoryGoingWritesWhatIsStillQueued)
{
    log(34);
    log(35);
    // No flush here: destroying the factory has to write both rows before it returns.
    m_factory.reset();
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("34 PC01 M7310 999 0"),
                           QStringLiteral("35 PC01 M7310 999 0")}));
}

TEST_F(UsageLog, RowsPostedFromSeveralThreadsAtOnceAllArrive)
{
    constexpr int Threads = 6;
    constexpr int Rows = 40;
    {
        UsageLogWriter writer;
        std::vector<std::thread> posting;
        for (int t = 0; t < Threads; ++t) {
            posting.emplace_back([&writer, t, this] {
                for (int i = 0; i < Rows; ++i) {
                    writer.post({m_path,
                                 QStringLiteral("2020-01-01T00:00:00.000Z"),
                                 34,
                                 QStringLiteral("PC%1").arg(t),
                                 QStringLiteral("M7310"),
                                 999,
                                 i});
                    // Every few rows the writer is let run dry, so that its thread ends and the
                    // next post starts another while others post.
                    if (i % 8 == 7)
                        writer.drain();
                }
            });
        }
        // The last drain counts only once no thread can post any more, and a std::thread destroyed
        // while still joinable would end the program.
        for (std::thread &t : posting)
            t.join();
        writer.drain();
    }
    const QStringList all = rows();
    EXPECT_EQ(all.size(), Threads * Rows);
    for (int t = 0; t < Threads; ++t) {
        // Rows of different threads may mix in any order, so order is checked per thread; the
        // spaces keep PC1 from matching a name such as PC10.
        const QStringList own = all.filter(QStringLiteral(" PC%1 ").arg(t));
        ASSERT_EQ(own.size(), Rows) << t;
        for (int i = 0; i < Rows; ++i)
            EXPECT_TRUE(own.at(i).endsWith(QStringLiteral(" %1").arg(i)))
                << own.at(i).toStdString();
    }
}

TEST_F(UsageLog, WithoutAThreadTheRowsAreWrittenByThePost)
{
    QMX_EMBEDDED_ONLY();
    // The child runs as another user: its area lies where that user may write.
    QTemporaryDir dir(QStringLiteral("/tmp/qmx-usagelog-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString area = dir.filePath(QStringLiteral("area.sqlite"));
    MasterWriter::CreateDatabase(area);
    // SQLite creates its journal files beside the database, so the directory must be writable too;
    // chmod, unlike a creation mode, is not narrowed by the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(name)).constData(), 0666), 0);
    // Only the exit code comes back from the child, so the rows are read from the file by the
    // parent afterwards.
    const int code = QmxTest::runWithoutNewThreads([&area] {
        UsageLogWriter writer;
        for (qint32 event : {34, 35})
            writer.post({area,
                         QStringLiteral("2020-01-01T00:00:00.000Z"),
                         event,
                         QStringLiteral("PC01"),
                         QStringLiteral("M7310"),
                         999,
                         0});
        writer.drain();
    });
    if (code == 3)
        GTEST_SKIP() << "no thread limit can be set here: SKIPPED";
    ASSERT_EQ(code, 0) << "2: thrown, above 128: ended by a signal";
    EXPECT_EQ(rowsOf(area),
              (QStringList{QStringLiteral("34 PC01 M7310 999 0"),
                           QStringLiteral("35 PC01 M7310 999 0")}));
}

TEST_F(UsageLog, LongNamesAreCutToTheirColumns)
{
    // 80 characters go in and 64 are kept; the rest of the row is written as given.
    m_factory->CreateUsageLog()->LogEvent(34,
                                          QString(80, QLatin1Char('P')),
                                          QStringLiteral("M7310"),
                                          1,
                                          2);
    m_factory->FlushUsageLog();
    EXPECT_EQ(rows(),
              QStringList{QStringLiteral("34 %1 M7310 1 2").arg(QString(64, QLatin1Char('P')))});
}

TEST_F(UsageLog, AFailedWriteIsThrownByTheFlushOnce)
{
    breakTheLog();
    // The write fails later on the other thread, so logging itself does not throw. The first flush
    // reports the failure and clears it, so the second has nothing to tell.
    EXPECT_NO_THROW(log(34));
    EXPECT_THROW(m_factory->FlushUsageLog(), ComError);
    EXPECT_NO_THROW(m_factory->FlushUsageLog());
}

TEST_F(UsageLog, AFailedWriteReachesTheHandlerOnTheLoggingThread)
{
    QList<ComError> told;
    bool onThisThread = false;
    const Qt::HANDLE thread = QThread::currentThreadId();
    QEventLoop loop;
    SetBackgroundFailureHandler([&](const ComError &error) {
        told << error;
        onThisThread = QThread::currentThreadId() == thread;
        loop.quit();
    });
    breakTheLog();
    log(34);
    // The failure comes as an event; the guard only keeps a broken build from hanging.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    // The handler runs from this loop; if the timer ends it instead, told stays empty and the next
    // check fails.
    loop.exec();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(onThisThread);
    EXPECT_EQ(told.front().interfaceName(), QStringLiteral("IUsageLog"));
    EXPECT_NO_THROW(m_factory->FlushUsageLog()); // told already
}

TEST_F(UsageLog, RowsAfterAFailureAreStillWritten)
{
    AreaDatabase db(m_path, QStringLiteral("test"));
    // Renaming makes the insert fail yet keeps the table for later, which dropping it would not.
    db.exec("ALTER TABLE UsageLog RENAME TO UsageLogAside");
    log(34);
    EXPECT_THROW(m_factory->FlushUsageLog(), ComError);
    db.exec("ALTER TABLE UsageLogAside RENAME TO UsageLog");
    log(35);
    m_factory->FlushUsageLog();
    // Row 34 is gone for good: a failed row is not tried again once the table is back.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("35 PC01 M7310 999 0")});
}

// The writer's own connection is closed whenever it has nothing to write, so that the last
// connection of the area still folds the log into the file.
TEST_F(UsageLog, NoLogFileIsLeftBesideTheAreaAfterTheLastConnection)
{
    QMX_EMBEDDED_ONLY();
    {
        auto master = m_factory->CreateEmployeeMaster();
        log(34);
        log(35);
        m_factory->FlushUsageLog();
    }
    m_factory.reset();
    // SQLite removes the -wal file when the last connection closes. This comes before rows(),
    // which opens a new connection and could create the file again.
    EXPECT_FALSE(QFileInfo::exists(m_path + QStringLiteral("-wal")));
    EXPECT_EQ(rows().size(), 2);
}

} // namespace
