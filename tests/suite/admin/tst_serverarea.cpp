#include "suite/admin/homelisting.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/components/areadatabase.h"
#include "tests/common/testhome.h"
#include "tests/common/testserver.h"

#include <QProcess>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

void quiet(const QString &) {}

// The listing of every employee without its first line (the database's place).
QStringList listing(const QString &location)
{
    QString text;
    QTextStream out(&text);
    HomeListing::Print(out, location, 1000, 20250401);
    QStringList lines = text.split(u'\n');
    lines.removeFirst();
    return lines;
}

qint64 employees(const QString &location)
{
    AreaDatabase db(location, QStringLiteral("test"));
    Statement st = db.prepare("SELECT count(*) FROM EmployeeKey");
    return st.step() ? st.int64(0) : -1;
}

// A data area put on another database by init (a database of its own on the test server, or
// a file beside the home's) beside the embedded demo company.
class ServerInitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_target = m_home.filePath(QStringLiteral("data/target.sqlite"));
        if (QmxTest::OnServer()) {
            QString reason;
            if (!m_server.create(&reason))
                GTEST_SKIP() << reason.toStdString();
            m_target = m_server.location();
        }
    }
    QString target() const { return m_target; }
    QString embedded() const { return m_home.filePath(QStringLiteral("data/embedded.sqlite")); }

    QmxTest::TestHome m_home;
    QmxTest::ServerDatabase m_server;
    QString m_target;
};

} // namespace

TEST_F(ServerInitTest, InitPutsTheDemoCompanyThereAndListsTheSameEmployees)
{
    const DemoCompany::Options options;
    ASSERT_TRUE(SuiteHomeSetup::SeedServer(target(), options, quiet));
    SuiteHomeSetup::CreateDemoDatabase(embedded(), options, quiet);
    const QStringList onTarget = listing(target());
    const QStringList onFile = listing(embedded());
    ASSERT_EQ(onTarget.size(), onFile.size());
    for (qsizetype i = 0; i < onFile.size(); ++i)
        EXPECT_EQ(onTarget.at(i).toStdString(), onFile.at(i).toStdString());
    EXPECT_EQ(employees(target()), 301);
    // Every employee of the listing is there: one line each after the counts.
    EXPECT_GE(onTarget.filter(QStringLiteral("  期間 ")).size(), 300);
}

TEST_F(ServerInitTest, ASecondInitReusesWhatTheDatabaseHolds)
{
    DemoCompany::Options options;
    options.employees = 20;
    ASSERT_TRUE(SuiteHomeSetup::SeedServer(target(), options, quiet));
    {
        AreaDatabase db(target(), QStringLiteral("test"));
        db.exec("DELETE FROM Dependent");
    }
    options.employees = 40;
    EXPECT_FALSE(SuiteHomeSetup::SeedServer(target(), options, quiet));
    EXPECT_EQ(employees(target()), 21);
}

TEST_F(ServerInitTest, ADatabaseHoldingAnythingGetsNoDemoCompany)
{
    AreaDatabase::create(target());
    {
        AreaDatabase db(target(), QStringLiteral("test"));
        db.exec("INSERT INTO Setting (Name, Value) VALUES ('SysCompanyName', '本番')");
    }
    EXPECT_FALSE(SuiteHomeSetup::SeedServer(target(), DemoCompany::Options(), quiet));
    EXPECT_EQ(employees(target()), 0);
}

namespace {

// Runs the administration tool on the home of the environment; its standard output.
QString admin(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(QMX_ADMIN_BINARY), arguments);
    EXPECT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QStringList withoutPlace(const QString &listing)
{
    QStringList lines = listing.split(u'\n');
    lines.removeIf([](const QString &l) { return l.startsWith(QStringLiteral("データベース: ")); });
    return lines;
}

} // namespace

// The tool as a clerk runs it: a home whose area names the server gets the demo company there,
// and its listing of every employee is the embedded home's.
TEST(AdminTool, ListsTheSameEmployeesOnTheServerAreaAsOnTheEmbeddedOne)
{
    QmxTest::ServerDatabase server;
    if (QmxTest::OnServer()) {
        QString reason;
        if (!server.create(&reason))
            GTEST_SKIP() << reason.toStdString();
    }
    const QStringList list{QStringLiteral("list"),
                           QStringLiteral("--first"),
                           QStringLiteral("400"),
                           QStringLiteral("--date"),
                           QStringLiteral("20250401")};
    QString embedded;
    {
        QmxTest::TestHome home;
        admin({QStringLiteral("init")});
        embedded = admin(list);
    }
    QmxTest::TestHome home;
    if (QmxTest::OnServer())
        EXPECT_TRUE(admin({QStringLiteral("area"), QStringLiteral("--server"), server.location()})
                        .contains(QStringLiteral("サーバー")));
    admin({QStringLiteral("init")});
    const QString onArea = admin(list);
    EXPECT_EQ(withoutPlace(onArea).join(u'\n').toStdString(),
              withoutPlace(embedded).join(u'\n').toStdString());
    EXPECT_TRUE(onArea.contains(QStringLiteral("従業員: 301 人"))) << onArea.toStdString();
    EXPECT_EQ(onArea.count(QStringLiteral("  期間 ")), 301);
}
