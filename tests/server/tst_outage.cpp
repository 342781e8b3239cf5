// The server goes away under a desk that has an employee open, and comes back: the next
// action is a clear error naming the server, not a hang; nothing is half-written; the edit
// right is not believed held; the first action after the server is back reconnects by
// itself. A cluster of the test's own is stopped and started (the shared one is not).
#include "tests/server/clerkprocess.h"
#include "tests/server/privatecluster.h"

#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"
#include "suite/components/masterwriter.h"
#include "suite/schema/comerror.h"
#include "suite/schema/qmxschema.h"
#include "tests/common/screenregistration.h"
#include "tests/common/testhome.h"
#include "tests/common/testserver.h"

#include <QElapsedTimer>
#include <QSet>
#include <gtest/gtest.h>

#include <atomic>
#include <libpq-fe.h>
#include <mutex>
#include <thread>

namespace {

using QmxTest::PrivateCluster;

// Far above the connection's own bounds (connect timeout, TCP user timeout): only an
// endless wait fails it.
constexpr qint64 NoEndlessWait = 60000;

struct Registration
{
    RecordsetPtr employee = QmxSchema::CreateEmployeeRecordset();
    RecordsetPtr partner = QmxSchema::CreatePartnerRecordset();
    RecordsetPtr dependents = QmxSchema::CreateDependentsRecordset();

    Registration(const QString &code, const QString &name, qint32 key, const Variant &time)
    {
        employee->addNew();
        employee->setValue(QStringLiteral("EmployeeGroupCode"), Variant("130"));
        employee->setValue(QStringLiteral("EmployeeCode"), Variant(code));
        employee->setValue(QStringLiteral("EmployeeName"), Variant(name));
        if (key > 0) {
            employee->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
            employee->setValue(QStringLiteral("EmployeeUpdateTime"), time);
        }
        employee->update();
        partner->addNew();
        partner->setValue(QStringLiteral("MatchPersonLastName"), Variant(name));
        partner->update();
        for (int d = 0; d < 3; ++d) {
            dependents->addNew();
            dependents->setValue(QStringLiteral("FuyoName"),
                                 Variant(QStringLiteral("扶養%1").arg(d)));
            dependents->update();
        }
    }
    EmployeeRegistration registration() const
    {
        return screenRegistration(employee, partner, 20200101, nullptr, dependents);
    }
    qint32 registerNew(IEmployeeMaster &master)
    {
        Variant key;
        master.RegisterNewEmployee(registration(), key);
        return key.toInt32();
    }
    void registerUpdate(IEmployeeMaster &master)
    {
        Variant out;
        master.RegisterEmployeeUpdate(registration(), out);
    }
};

qint64 scalar(const QString &location, const char *sql)
{
    AreaDatabase db(location, QStringLiteral("test"));
    Statement st = db.prepare(sql);
    return st.step() ? st.int64(0) : -1;
}

class ServerOutage : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QmxTest::OnServer())
            return;
        s_cluster = new PrivateCluster;
        if (!s_cluster->start(&s_reason))
            return;
        const QString location = s_cluster->location();
        AreaDatabase::create(location);
        MasterWriter w(location);
        w.SetCodeSetting(1, QStringLiteral("130"), 19890401, 40001231, 4);
    }
    static void TearDownTestSuite()
    {
        delete s_cluster;
        s_cluster = nullptr;
    }
    void SetUp() override
    {
        if (!QmxTest::OnServer())
            GTEST_SKIP() << "a server stopped and started (the Server/ instance)";
        if (!s_reason.isEmpty() && PrivateCluster::required())
            FAIL() << s_reason.toStdString();
        if (!s_reason.isEmpty())
            GTEST_SKIP() << s_reason.toStdString();
        m_location = s_cluster->location();
        m_factory = std::make_unique<SqliteComponentFactory>(m_location);
    }
    void TearDown() override
    {
        if (s_cluster)
            s_cluster->resume(); // whatever the test left, the next one finds it running
    }

    static PrivateCluster *s_cluster;
    static QString s_reason;
    QmxTest::TestHome m_home;
    QString m_location;
    std::unique_ptr<SqliteComponentFactory> m_factory;
};

PrivateCluster *ServerOutage::s_cluster = nullptr;
QString ServerOutage::s_reason;

TEST_F(ServerOutage, NextActionIsAClearErrorAndTheFirstAfterItsReturnReconnects)
{
    auto master = m_factory->CreateEmployeeMaster();
    const qint32 key = Registration(QStringLiteral("0001"), QStringLiteral("初版"), 0, {})
                           .registerNew(*master);
    auto right = m_factory->CreateExclusiveUse();
    right->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
    right->Lock(key);
    ASSERT_EQ(right->IsHeld(), 1);
    // The clerk has the employee on screen, read at this update time.
    const Variant readTime = master->ReadVersion(key, 20200101)
                                 ->value(QStringLiteral("EmployeeUpdateTime"));

    ASSERT_TRUE(s_cluster->pause());
    QElapsedTimer clock;
    clock.start();
    QString message;
    try {
        master->FindCode(4, 0, QStringLiteral("0001"), 20200101);
        ADD_FAILURE() << "read from a stopped server";
    } catch (const ComError &e) {
        message = e.description();
    }
    EXPECT_LT(clock.elapsed(), NoEndlessWait);
    EXPECT_TRUE(message.contains(QStringLiteral("サーバー"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("/socket"))) << message.toStdString();
    // Registering while it is away: refused, and the right is not believed held.
    EXPECT_THROW(Registration(QStringLiteral("0001"), QStringLiteral("不在中"), key, readTime)
                     .registerUpdate(*master),
                 ComError);
    EXPECT_EQ(right->IsHeld(), 0);

    ASSERT_TRUE(s_cluster->resume());
    // The first action reconnects by itself; the change on the screen registers with the
    // update time it was read with, so nothing of the refused attempt was written.
    EXPECT_EQ(master->FindCode(4, 0, QStringLiteral("0001"), 20200101)->recordCount(), 1);
    Registration(QStringLiteral("0001"), QStringLiteral("復帰後"), key, readTime)
        .registerUpdate(*master);
    EXPECT_EQ(master->ReadVersion(key, 20200101)
                  ->value(QStringLiteral("EmployeeLastName"))
                  .toString(),
              QStringLiteral("復帰後"));
    EXPECT_EQ(master->ReadPeriods(key)->recordCount(), 1);
    right->Lock(key);
    EXPECT_EQ(right->IsHeld(), 1);
}

TEST_F(ServerOutage, RegistrationsUnderARestartAreWholeOrNotThereAndNoneAcknowledgedIsLost)
{
    std::atomic<bool> stop{false};
    std::atomic<int> acknowledged{0};
    std::atomic<int> refused{0};
    std::mutex mutex;
    QSet<QString> stored;
    std::thread clerk([&] {
        SqliteComponentFactory factory(m_location);
        std::unique_ptr<IEmployeeMaster> master;
        for (int n = 100; !stop && n < 9999; ++n) {
            const QString code = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            try {
                if (!master)
                    master = factory.CreateEmployeeMaster();
                Registration(code, QStringLiteral("社員%1").arg(n), 0, {}).registerNew(*master);
                std::lock_guard lock(mutex);
                stored.insert(code);
                ++acknowledged;
            } catch (const ComError &) {
                ++refused;
            }
        }
    });
    auto waitFor = [&](auto done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < NoEndlessWait)
            std::this_thread::yield();
        return done();
    };
    EXPECT_TRUE(waitFor([&] { return acknowledged >= 20; }));
    ASSERT_TRUE(s_cluster->pause());
    EXPECT_TRUE(waitFor([&] { return refused >= 3; }));
    ASSERT_TRUE(s_cluster->resume());
    const int before = acknowledged;
    EXPECT_TRUE(waitFor([&] { return acknowledged >= before + 20; }));
    stop = true;
    clerk.join();

    // Every acknowledged registration is there; every employee whole: a period, its three
    // dependents, no key without a period.
    auto master = m_factory->CreateEmployeeMaster();
    for (const QString &code : stored)
        EXPECT_EQ(master->FindCode(4, 0, code, 20200101)->recordCount(), 1) << code.toStdString();
    EXPECT_EQ(scalar(m_location,
                     "SELECT count(*) FROM EmployeeKey k WHERE NOT EXISTS"
                     " (SELECT 1 FROM Employee e WHERE e.EmployeeOldID = k.EmployeeOldID)"),
              0);
    EXPECT_EQ(scalar(m_location,
                     "SELECT count(*) FROM Employee e WHERE"
                     " (SELECT count(*) FROM Dependent d WHERE d.EmployeeID = e.EmployeeID) <> 3"),
              0);
    EXPECT_GE(scalar(m_location, "SELECT count(*) FROM Employee"), qint64(stored.size()));
}

} // namespace
