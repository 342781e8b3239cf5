#include "suite/admin/areasetting.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/components/areadatabase.h"
#include "suite/schema/comerror.h"
#include "tests/common/testhome.h"
#include "tests/common/testserver.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace {

DemoCompany::Options small()
{
    DemoCompany::Options o;
    o.employees = 20;
    o.photos = 1;
    return o;
}

class RefusedLocation : public ::testing::TestWithParam<const char *>
{};

} // namespace

TEST_P(RefusedLocation, IsNeverWrittenNorRepeated)
{
    QmxTest::TestHome home;
    AreaSetting::UseServer(QStringLiteral("service=qmx88"));
    const QString location = QString::fromUtf8(GetParam());
    try {
        AreaSetting::UseServer(location);
        FAIL() << "taken: " << GetParam();
    } catch (const ComError &e) {
        EXPECT_FALSE(e.description().contains(QStringLiteral("s3cret"))) << e.what();
    }
    const QByteArray settings = home.readFile(QStringLiteral("QMX88.CFG"));
    EXPECT_FALSE(settings.contains("s3cret"));
    EXPECT_TRUE(settings.contains("Server0001=service=qmx88")) << settings.constData();
}

INSTANTIATE_TEST_SUITE_P(AreaCommand,
                         RefusedLocation,
                         ::testing::Values("postgresql://clerk:s3cret@db.example/qmx88",
                                           "host=db.example dbname=qmx88 password=s3cret",
                                           "postgresql://db.example/qmx88?password=s3cret",
                                           "/home/clerk/area0001.sqlite"));

TEST(AreaCommand, NamesTheServerAndGoesBackToTheFile)
{
    QmxTest::TestHome home;
    AreaSetting::UseServer(QStringLiteral("  service=qmx88 "));
    EXPECT_EQ(SuiteHomeSetup::DatabasePath(), QStringLiteral("service=qmx88"));
    QString text;
    QTextStream out(&text);
    AreaSetting::Print(out);
    EXPECT_TRUE(text.startsWith(QStringLiteral("データ領域 0001: サーバー ")))
        << text.toStdString();
    AreaSetting::UseEmbedded();
    EXPECT_EQ(SuiteHomeSetup::DatabasePath(), home.filePath(QStringLiteral("data/area0001.sqlite")));
}

// On the server: init on a home whose data area names the server puts the demo company there;
// on the file: init makes the file.
TEST(AreaCommand, InitFollowsTheSetting)
{
    QmxTest::TestHome home;
    QmxTest::ServerDatabase server;
    QString expected = home.filePath(QStringLiteral("data/area0001.sqlite"));
    if (QmxTest::OnServer()) {
        QString reason;
        if (!server.create(&reason))
            GTEST_SKIP() << reason.toStdString();
        AreaSetting::UseServer(server.location());
        expected = server.location();
    }
    const SuiteHomeSetup::Report first = SuiteHomeSetup::Init(small(), [](const QString &) {});
    EXPECT_EQ(first.database, expected);
    EXPECT_TRUE(first.createdDatabase);
    {
        AreaDatabase db(first.database, QStringLiteral("test"));
        Statement st = db.prepare("SELECT count(*) FROM EmployeeKey");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.int64(0), 21);
    }
    EXPECT_FALSE(SuiteHomeSetup::Init(small(), [](const QString &) {}).createdDatabase);
}
