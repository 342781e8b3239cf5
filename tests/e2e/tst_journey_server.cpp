// The screen on a server data area, as clerks at two desks meet it: another desk's host holds
// the employee and this one is refused until that desk's session is terminated or its process
// killed; and the server stopped and started under an open screen with a change on it. Only
// the Server/ instances run (the data area is a server database).
#include "tests/e2e/hostjourney.h"
#include "tests/server/clerkprocess.h"
#include "tests/server/privatecluster.h"

#include "suite/components/areadatabase.h"
#include "suite/host/hostwindow.h"
#include "tests/common/testserver.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <libpq-fe.h>

namespace {

using QmxTest::EmployeeKey;
using QmxTest::HostJourney;

// The server session holding the edit right on the employee in the database, or 0.
qint64 editRightHolder(const QString &database, qint64 key)
{
    PGconn *c = PQconnectdb("connect_timeout=10");
    const QByteArray k = QByteArray::number(key);
    const QByteArray db = database.toUtf8();
    const char *values[] = {k.constData(), db.constData()};
    PGresult *r = PQexecParams(c,
                               "SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND granted"
                               " AND classid = hashtext('Employee')::oid"
                               " AND objid = $1::integer::oid AND objsubid = 2 AND database ="
                               " (SELECT oid FROM pg_database WHERE datname = $2)",
                               2,
                               nullptr,
                               values,
                               nullptr,
                               nullptr,
                               0);
    const qint64 pid = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1
                           ? QByteArray(PQgetvalue(r, 0, 0)).toLongLong()
                           : 0;
    PQclear(r);
    PQfinish(c);
    return pid;
}

// Puts the journey's data area on the server database and the demo company into it.
bool onServer(HostJourney &j, const QString &location, QString *error)
{
    const QString area = j.runAdmin({QStringLiteral("area"), QStringLiteral("--server"), location});
    const QString init = area.isNull() ? QString() : j.runAdmin({QStringLiteral("init")});
    if (init.isNull())
        *error = QStringLiteral("qmxadmin area --server / init failed");
    return !init.isNull();
}

enum class LetGo { Killed, SessionTerminated };

struct LetGoCase
{
    const char *name;
    LetGo how;
};

class JourneyOnServer : public ::testing::TestWithParam<LetGoCase>
{
protected:
    void SetUp() override
    {
        if (!QmxTest::OnServer())
            GTEST_SKIP() << "the screen on a server data area (the Server/ instance)";
        const QString why = QmxTest::ServerUnavailableReason();
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(j.homeReady()) << j.error().toStdString();
        QString reason;
        ASSERT_TRUE(m_db.create(&reason)) << reason.toStdString();
        ASSERT_TRUE(onServer(j, m_db.location(), &reason)) << reason.toStdString();
        key = EmployeeKey(m_db.location(), code);
        ASSERT_GT(key, 0);
    }
    void TearDown() override
    {
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished();
        }
        j.closeHost();
    }

    // A second host process on the same home opens the employee; waits until it holds the
    // edit right on the server.
    qint64 startOtherHost()
    {
        qint64 holder = 0;
        const bool held = QmxTest::StartHostHolding(other, code, [&] {
            return (holder = editRightHolder(m_db.name(), key)) != 0;
        });
        return held ? holder : 0;
    }

    const QString code = QStringLiteral("000003");
    qint64 key = 0;
    HostJourney j;
    QmxTest::ServerDatabase m_db;
    QProcess other;
};

TEST_P(JourneyOnServer, OtherDeskHoldsTheEmployee_ReadOnlyHereUntilItLetsGo)
{
    const qint64 holder = startOtherHost();
    ASSERT_GT(holder, 0) << other.readAll().toStdString();
    ASSERT_TRUE(j.openHost()) << j.error().toStdString();

    j.enterCode(code);
    EXPECT_EQ(j.codeText(), code);
    EXPECT_EQ(j.state(), 2);
    ASSERT_EQ(j.focusName(), QStringLiteral("IDC_HISTORY"));
    j.tab(); // into the pages: refused while the other desk holds it
    HostJourney::flush();
    EXPECT_EQ(j.state(), 2);
    ASSERT_GE(j.boxes().count(), 1);
    EXPECT_EQ(j.boxes().texts().filter(QmxTest::NoEditRightMessage()).size(), j.boxes().count());
    const int refusals = j.boxes().count();
    EXPECT_EQ(editRightHolder(m_db.name(), key), holder);

    if (GetParam().how == LetGo::Killed) {
        other.kill();
        ASSERT_TRUE(other.waitForFinished(30000));
    } else {
        ASSERT_TRUE(QmxTest::TerminateSession(holder));
    }
    ASSERT_TRUE(QmxTest::WaitSessionEnded(holder));
    // The next move into the pages takes the right, with no message.
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_HISTORY"), 80, true));
    j.tab();
    HostJourney::flush();
    EXPECT_EQ(j.state(), 3);
    EXPECT_EQ(j.boxes().count(), refusals);
    const qint64 now = editRightHolder(m_db.name(), key);
    EXPECT_GT(now, 0);
    EXPECT_NE(now, holder);
    if (GetParam().how == LetGo::SessionTerminated) {
        // The desk whose session was ended lives on (it reconnects at its next action).
        EXPECT_EQ(other.state(), QProcess::Running) << other.readAll().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table,
                         JourneyOnServer,
                         ::testing::Values(LetGoCase{"Killed", LetGo::Killed},
                                           LetGoCase{"SessionTerminated", LetGo::SessionTerminated}),
                         [](const auto &info) { return std::string(info.param.name); });

// The server stops under an open screen with a change on it: 登録 shows the component error
// box naming the server and the change stays on the screen; once the server is back, 登録
// again stores it, with no message.
TEST(JourneyServerOutage, RegistrationWhileTheServerIsAwayKeepsTheEditAndSucceedsOnceItIsBack)
{
    if (!QmxTest::OnServer())
        GTEST_SKIP() << "the screen on a server data area (the Server/ instance)";
    QmxTest::PrivateCluster cluster;
    QString reason;
    if (!cluster.start(&reason) && QmxTest::PrivateCluster::required())
        FAIL() << reason.toStdString();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    HostJourney j;
    QMX_ASSERT_JOURNEY_READY(j);
    ASSERT_TRUE(onServer(j, cluster.location(), &reason)) << reason.toStdString();
    ASSERT_TRUE(j.openHost()) << j.error().toStdString();

    j.enterCode(QStringLiteral("000001"));
    ASSERT_EQ(j.state(), 3);
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_CAREER.POST")));
    j.key(Qt::Key_A, Qt::ControlModifier);
    j.type(QStringLiteral("06"));
    j.tab();
    ASSERT_EQ(j.pagesShown().value(QStringLiteral("IDC_CAREER.POSTNAME")), QStringLiteral("係長"));
    const auto edited = j.pagesShown();

    ASSERT_TRUE(cluster.pause());
    // 登録 from the menu: leaving the field and registering each meet the lost server; every
    // box says so, naming it.
    ASSERT_TRUE(j.command(QStringLiteral("登録")));
    HostJourney::flush();
    ASSERT_GE(j.boxes().count(), 1);
    for (const QString &text : j.boxes().texts()) {
        EXPECT_TRUE(text.contains(QStringLiteral("サーバー"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("/socket"))) << text.toStdString();
    }
    // The change is still on the screen, the employee still open for editing.
    EXPECT_EQ(j.state(), 3);
    EXPECT_EQ(j.pagesShown(), edited);

    ASSERT_TRUE(cluster.resume());
    const int boxes = j.boxes().count();
    HostJourney::activate(j.host());
    ASSERT_TRUE(j.command(QStringLiteral("登録")));
    HostJourney::flush();
    EXPECT_EQ(j.boxes().count(), boxes) << j.boxes().texts().join(u'\n').toStdString();
    EXPECT_EQ(j.state(), 0);
    j.enterCode(QStringLiteral("000001"));
    EXPECT_EQ(j.pagesShown().value(QStringLiteral("IDC_CAREER.POSTNAME")), QStringLiteral("係長"));
}

} // namespace
