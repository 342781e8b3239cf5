#include "componentfixture.h"
#include "suite/components/areadatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <signal.h>

namespace {

QString helperPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tst_components_helper");
}

// Starts the helper and waits for its first answer line.
QString startAndRead(QProcess &process, const QStringList &args)
{
    process.start(helperPath(), args);
    EXPECT_TRUE(process.waitForStarted(10000));
    // qWaitFor keeps the event loop running, so QProcess can collect the output while this waits.
    // A whole line has to be there before readLine, or a partial answer might be compared. A
    // timeout records a failure but still returns, with whatever text there was.
    EXPECT_TRUE(QTest::qWaitFor([&] { return process.canReadLine(); }, 10000));
    return QString::fromUtf8(process.readLine()).trimmed();
}

// SIGKILL cannot be caught, so the helper runs no destructor or exit handler and its locks are
// freed only by the operating system. The wait makes sure the process is really gone before the
// caller tests what its death left behind.
void killNow(QProcess &process)
{
    ::kill(pid_t(process.processId()), SIGKILL);
    EXPECT_TRUE(process.waitForFinished(10000));
}

TEST_F(ComponentTest, EditRightIsRefusedToASecondProcessAndFreedWhenTheHolderDies)
{
    QProcess holder;
    ASSERT_EQ(startAndRead(holder, {QStringLiteral("lock"), m_path, QStringLiteral("42")}),
              QStringLiteral("held"));

    auto mine = m_factory->CreateExclusiveUse();
    mine->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
    mine->Lock(42);
    EXPECT_EQ(mine->IsHeld(), 0);
    mine->Lock(43); // another employee is free
    EXPECT_EQ(mine->IsHeld(), 1);

    QProcess second;
    EXPECT_EQ(startAndRead(second, {QStringLiteral("lock"), m_path, QStringLiteral("42")}),
              QStringLiteral("refused"));
    killNow(second);

    killNow(holder);
    // A server frees it as soon as it sees the session gone, a moment after the kill.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mine->Lock(42);
            return mine->IsHeld() == 1;
        },
        10000));

    // Now this process holds it: a child is refused until the handle goes.
    QProcess third;
    EXPECT_EQ(startAndRead(third, {QStringLiteral("lock"), m_path, QStringLiteral("42")}),
              QStringLiteral("refused"));
    killNow(third);
    mine.reset();
    QProcess fourth;
    EXPECT_EQ(startAndRead(fourth, {QStringLiteral("lock"), m_path, QStringLiteral("42")}),
              QStringLiteral("held"));
    killNow(fourth);
}

TEST_F(ComponentTest, TwoHandlesInOneProcessExcludeEachOther)
{
    auto a = m_factory->CreateExclusiveUse();
    auto b = m_factory->CreateExclusiveUse();
    a->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
    b->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
    a->Lock(7);
    // Locks owned by a process, such as POSIX fcntl record locks, never conflict within that
    // process and would let b in. The exclusion therefore has to work per handle.
    b->Lock(7);
    EXPECT_EQ(a->IsHeld(), 1);
    EXPECT_EQ(b->IsHeld(), 0);
    a->Unlock();
    b->Lock(7);
    EXPECT_EQ(b->IsHeld(), 1);
}

// Runs a query that yields one number. No count(*) can be -1, so a query without a row cannot pass
// for the 0 that the checks expect.
qint64 count(AreaDatabase &db, const char *sql)
{
    Statement st = db.prepare(sql);
    return st.step() ? st.int64(0) : -1;
}

// POSIX locks belong to the process: opening and closing the database file outside SQLite, as
// a second connection's set-up might, would drop the locks the first connection holds, and
// another desk's reader closing last would then fold in and remove the WAL under it.
TEST_F(ComponentTest, ASecondConnectionKeepsTheFirstOnesHoldOnTheFile)
{
    if (QmxTest::OnServer())
        GTEST_SKIP() << "locks of the embedded file";
    AreaDatabase first(m_path, QStringLiteral("IFirst"));
    const qint64 before = count(first, "SELECT count(*) FROM Employee");
    AreaDatabase second(m_path, QStringLiteral("ISecond"));

    QProcess reader;
    reader.start(helperPath(), {QStringLiteral("read"), m_path});
    ASSERT_TRUE(reader.waitForFinished(10000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();

    EXPECT_TRUE(QFileInfo::exists(m_path + QStringLiteral("-wal")));
    EXPECT_EQ(count(first, "SELECT count(*) FROM Employee"), before);
}

TEST_F(ComponentTest, RegistrationsKilledHalfWayLeaveTheDatabaseConsistent)
{
    auto *rng = QRandomGenerator::global();
    qint64 employeesSeen = 0;
    for (int round = 0; round < 6; ++round) {
        QProcess writer;
        writer.start(helperPath(), {QStringLiteral("register"), m_path});
        ASSERT_TRUE(writer.waitForStarted(10000));
        const int steps = int(rng->bounded(2, 25));
        int seen = 0;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                while (writer.canReadLine()) {
                    writer.readLine();
                    ++seen;
                }
                return seen >= steps;
            },
            30000));
        // A random moment inside the next registrations.
        QTest::qWait(int(rng->bounded(0, 5)));
        killNow(writer);

        AreaDatabase db(m_path, QStringLiteral("test"));
        if (db.dialect() == SqlDialect::Sqlite) {
            // The server checks its references itself; the file is checked here.
            Statement integrity = db.prepare("PRAGMA integrity_check");
            ASSERT_TRUE(integrity.step());
            EXPECT_EQ(integrity.text(0), QStringLiteral("ok"));
            EXPECT_EQ(count(db, "SELECT count(*) FROM pragma_foreign_key_check"), 0);
        }
        // Every employee has periods; none overlap, none leave a gap.
        EXPECT_EQ(count(db,
                        "SELECT count(*) FROM EmployeeKey k WHERE NOT EXISTS"
                        " (SELECT 1 FROM Employee e WHERE e.EmployeeOldID = k.EmployeeOldID)"),
                  0);
        EXPECT_EQ(
            count(db,
                  "SELECT count(*) FROM Employee a JOIN Employee b ON a.EmployeeOldID = b.EmployeeOldID"
                  " AND a.EmployeeID <> b.EmployeeID AND a.EmployeeStartDate < b.EmployeeEndDate"
                  " AND b.EmployeeStartDate < a.EmployeeEndDate"),
            0);
        EXPECT_EQ(
            count(db,
                  "SELECT count(*) FROM Employee a WHERE EXISTS (SELECT 1 FROM Employee b"
                  " WHERE b.EmployeeOldID = a.EmployeeOldID AND b.EmployeeStartDate > a.EmployeeStartDate)"
                  " AND NOT EXISTS (SELECT 1 FROM Employee b WHERE b.EmployeeOldID = a.EmployeeOldID"
                  " AND b.EmployeeStartDate = a.EmployeeEndDate)"),
            0);
        // No code held by two employees at once.
        EXPECT_EQ(
            count(db,
                  "SELECT count(*) FROM Employee a JOIN Employee b ON a.EmployeeCode = b.EmployeeCode"
                  " AND a.EmployeeOldID <> b.EmployeeOldID AND a.EmployeeStartDate < b.EmployeeEndDate"
                  " AND b.EmployeeStartDate < a.EmployeeEndDate"),
            0);
        // Every period carries its three dependents.
        EXPECT_EQ(count(db,
                        "SELECT count(*) FROM Employee e WHERE"
                        " (SELECT count(*) FROM Dependent d WHERE d.EmployeeID = e.EmployeeID) <> 3"),
                  0);
        employeesSeen = qMax(employeesSeen, count(db, "SELECT count(*) FROM Employee"));
    }
    EXPECT_GT(employeesSeen, 0);
}

// Desks registering a change to one employee read at the same moment: the first stores it,
// every other is refused by the update time, however their writes interleave.
TEST_F(ComponentTest, ChangesReadAtTheSameMomentStoreOnlyTheFirst)
{
    const qint32 key = registerNew({QStringLiteral("0001"), QStringLiteral("甲")}, 20200101);
    const double read = master()
                            ->ReadVersion(key, 20200101)
                            ->value(QStringLiteral("EmployeeUpdateTime"))
                            .toDouble();
    std::vector<std::unique_ptr<QProcess>> desks;
    for (int i = 0; i < 4; ++i) {
        desks.push_back(std::make_unique<QProcess>());
        EXPECT_EQ(startAndRead(*desks.back(),
                               {QStringLiteral("update"),
                                m_path,
                                QString::number(key),
                                QString::number(read, 'g', 17)}),
                  QStringLiteral("ready"));
    }
    for (auto &desk : desks)
        desk->write("go\n");
    int stored = 0;
    int refused = 0;
    for (auto &desk : desks) {
        ASSERT_TRUE(desk->waitForFinished(30000));
        const QString answer = QString::fromUtf8(desk->readAllStandardOutput()).trimmed();
        stored += answer == QLatin1String("stored");
        refused += answer.startsWith(QLatin1String("refused"));
    }
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(nameAt(key, 20200101), QStringLiteral("競合"));
}

} // namespace
