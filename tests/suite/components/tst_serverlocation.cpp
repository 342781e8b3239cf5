// Where a data area lives and what the user reads when its server cannot serve it.
#include "componentfixture.h"

#include "suite/components/pgconnection.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"

#include <libpq-fe.h>

namespace {

struct LocationCase
{
    const char *name;
    const char *location;
    bool server;
};

class Locations : public ::testing::TestWithParam<LocationCase>
{};

TEST_P(Locations, AServerIsNamedByAUriOrConnectionParameters)
{
    EXPECT_EQ(AreaDatabase::isServer(QString::fromUtf8(GetParam().location)), GetParam().server);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    Locations,
    ::testing::Values(
        LocationCase{"Uri", "postgresql://db.example/hr?sslmode=verify-full", true},
        LocationCase{"ShortUri", "postgres:///hr", true},
        LocationCase{"Service", "service=hr", true},
        LocationCase{"Parameters", "host=db.example dbname=hr", true},
        LocationCase{"File", "/home/clerk/.local/share/qmx88/data/area0001.sqlite", false},
        LocationCase{"RelativeFile", "data/area0001.sqlite", false}),
    [](const auto &info) { return std::string(info.param.name); });

struct SecretCase
{
    const char *name;
    const char *location;
};

class Secrets : public ::testing::TestWithParam<SecretCase>
{};

// A password never goes into the suite's settings: refused, and never repeated.
TEST_P(Secrets, ALocationWithAPasswordIsRefusedWithoutShowingIt)
{
    const QString location = QString::fromUtf8(GetParam().location);
    try {
        AreaDatabase db(location, QStringLiteral("test"));
        ADD_FAILURE() << "opened";
    } catch (const ComError &e) {
        EXPECT_EQ(e.code(), ComCode::E_INVALIDARG);
        EXPECT_TRUE(e.description().contains(QStringLiteral("パスワード")));
        EXPECT_FALSE(e.description().contains(QStringLiteral("s3cret")));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("s3cret")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    Secrets,
    ::testing::Values(SecretCase{"UriUserInfo", "postgresql://clerk:s3cret@db.example/hr"},
                      SecretCase{"UriQuery", "postgresql://db.example/hr?password=s3cret"},
                      SecretCase{"Parameters", "host=db.example dbname=hr password=s3cret"}),
    [](const auto &info) { return std::string(info.param.name); });

class AreaSetting : public ::testing::Test
{
protected:
    QmxTest::TestHome m_home;
};

TEST_F(AreaSetting, WithoutASettingTheAreaIsTheEmbeddedFile)
{
    EXPECT_EQ(AreaDatabase::locationForArea(1), AreaDatabase::pathForArea(1));
}

TEST_F(AreaSetting, TheSettingNamesTheServerOfOneArea)
{
    ASSERT_TRUE(QmxTools::WriteSettingString(QStringLiteral("AREA"),
                                             QStringLiteral("Server0002"),
                                             QStringLiteral("service=hr"),
                                             QStringLiteral("QMX88.CFG"),
                                             0));
    EXPECT_EQ(AreaDatabase::locationForArea(2), QStringLiteral("service=hr"));
    EXPECT_EQ(AreaDatabase::locationForArea(1), AreaDatabase::pathForArea(1));
}

TEST_F(AreaSetting, ASettingWithAPasswordNamesTheAreaAndHidesThePassword)
{
    ASSERT_TRUE(QmxTools::WriteSettingString(QStringLiteral("AREA"),
                                             QStringLiteral("Server0001"),
                                             QStringLiteral("postgresql://clerk:s3cret@db/hr"),
                                             QStringLiteral("QMX88.CFG"),
                                             0));
    try {
        AreaDatabase::locationForArea(1);
        ADD_FAILURE() << "accepted";
    } catch (const ComError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("データ領域 0001")));
        EXPECT_FALSE(e.description().contains(QStringLiteral("s3cret")));
    }
}

// Nothing listens on port 1: the message names the area's server, at once.
TEST_F(AreaSetting, AnUnreachableServerIsOneClearMessageNamingTheServer)
{
    ASSERT_TRUE(QmxTools::WriteSettingString(QStringLiteral("AREA"),
                                             QStringLiteral("Server0000"),
                                             QStringLiteral("host=127.0.0.1 port=1 dbname=hr"),
                                             QStringLiteral("QMX88.CFG"),
                                             0));
    SqliteComponentFactory factory;
    try {
        factory.CreateEmployeeMaster();
        ADD_FAILURE() << "connected";
    } catch (const ComError &e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("データ領域 0000 のサーバー")))
            << e.what();
        EXPECT_FALSE(e.description().contains(u'\n')) << e.what();
        EXPECT_TRUE(e.description().contains(QStringLiteral("127.0.0.1:1/hr"))) << e.what();
        EXPECT_TRUE(e.description().contains(QStringLiteral("接続できません"))) << e.what();
    }
}

// ---- On the test server ----------------------------------------------------------

class ServerArea : public ComponentTest
{
protected:
    void SetUp() override
    {
        if (!QmxTest::OnServer())
            GTEST_SKIP() << "needs the test server (the Server/ instance)";
        ComponentTest::SetUp();
    }

    qint64 sessions(AreaDatabase &db)
    {
        Statement st = db.prepare("SELECT count(*) FROM pg_stat_activity"
                                  " WHERE datname = current_database()");
        return st.step() ? st.int64(0) : -1;
    }
};

TEST_F(ServerArea, TheComponentsOfOneThreadShareOneSession)
{
    auto master = m_factory->CreateEmployeeMaster();
    auto basic = m_factory->CreateBasicInfo();
    auto images = m_factory->CreateImageStore();
    auto lock = m_factory->CreateExclusiveUse();
    lock->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
    AreaDatabase db(m_path, QStringLiteral("test"));
    EXPECT_EQ(sessions(db), 1);
}

TEST_F(ServerArea, ADatabaseWithoutTheSchemaSaysSoAndNamesTheServer)
{
    QmxTest::ServerDatabase empty;
    ASSERT_TRUE(empty.create());
    {
        AreaDatabase db(empty.location(), QStringLiteral("test"));
        db.exec("DROP TABLE qmx_schema");
    }
    try {
        AreaDatabase db(empty.location(), QStringLiteral("test"));
        ADD_FAILURE() << "opened";
    } catch (const ComError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("このシステムのデータがありません")))
            << e.what();
        EXPECT_TRUE(e.description().contains(empty.name())) << e.what();
    }
}

TEST_F(ServerArea, ARefusedLoginIsOneClearMessage)
{
    try {
        AreaDatabase db(m_path + QStringLiteral(" user=no_such_clerk"), QStringLiteral("test"));
        ADD_FAILURE() << "logged in";
    } catch (const ComError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("ログインを拒否しました"))) << e.what();
    }
}

// The server ends the session (a lost network, a restart): the edit right is gone with it and
// said to be gone, the next operation connects again, and nothing stale is left behind.
TEST_F(ServerArea, ALostSessionLosesTheEditRightAndTheNextOperationConnectsAgain)
{
    const qint32 key = registerNew({QStringLiteral("0001"), QStringLiteral("甲")}, 20200101);
    auto lock = m_factory->CreateExclusiveUse();
    lock->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
    lock->Lock(key);
    ASSERT_EQ(lock->IsHeld(), 1);
    {
        PGconn *other = PQconnectdb(("dbname=" + m_server.name()).toUtf8().constData());
        ASSERT_EQ(PQstatus(other), CONNECTION_OK);
        PQclear(PQexec(other,
                       "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                       " WHERE datname = current_database() AND pid <> pg_backend_pid()"));
        PQfinish(other);
    }
    EXPECT_THROW(master()->ReadPeriods(key), ComError);
    EXPECT_EQ(master()->ReadPeriods(key)->recordCount(), 1);
    EXPECT_EQ(lock->IsHeld(), 0);
    auto second = m_factory->CreateExclusiveUse();
    second->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
    EXPECT_EQ(second->Lock(key), 1);
}

} // namespace

namespace {

// The server's order keys sort as the file's collations and compare as the suite does.
TEST_F(ServerArea, OrderKeysSortAsTheFileAndCompareAsTheSuite)
{
    const QStringList codes = {QStringLiteral("10"),
                               QStringLiteral("9"),
                               QStringLiteral("010"),
                               QStringLiteral("0010"),
                               QStringLiteral("A1"),
                               QStringLiteral("a"),
                               QStringLiteral(""),
                               QStringLiteral("0"),
                               QStringLiteral("000"),
                               QStringLiteral("1A"),
                               QString(QChar(0xFFFF)),
                               QStringLiteral("😀"),
                               QString(QChar(0xE000)),
                               QStringLiteral("ア")};
    QByteArray values;
    for (int i = 0; i < codes.size(); ++i)
        values += (i ? ", (?" : "(?") + QByteArray::number(i + 1) + ")";
    AreaDatabase db(m_path, QStringLiteral("test"));
    for (const char *key : {"qmx_codekey", "qmx_unitkey"}) {
        const QByteArray sql = "SELECT c FROM (VALUES " + values + ") v(c) ORDER BY " + key + "(c)";
        Statement st = db.prepare(sql.constData());
        for (int i = 0; i < codes.size(); ++i)
            st.bind(i + 1, codes.at(i));
        QStringList sorted;
        while (st.step())
            sorted.append(st.text(0));
        QStringList expected = codes;
        if (qstrcmp(key, "qmx_codekey") == 0)
            std::stable_sort(expected.begin(),
                             expected.end(),
                             [](const QString &a, const QString &b) {
                                 return ComponentSupport::CompareCodeOrder(a, b) < 0;
                             });
        else
            std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << key;
    }
    Statement cmp = db.prepare("SELECT qmx_codecmp(?1, ?2)");
    for (const QString &a : codes) {
        for (const QString &b : codes) {
            cmp.reset();
            cmp.bind(1, a).bind(2, b);
            ASSERT_TRUE(cmp.step());
            EXPECT_EQ(cmp.int32(0), QmxTools::CompareCodes(a, b))
                << a.toStdString() << " " << b.toStdString();
        }
    }
}

} // namespace

namespace {

struct TranslateCase
{
    const char *name;
    const char *sql;
    const char *server;
    int parameters;
};

class Translate : public ::testing::TestWithParam<TranslateCase>
{};

// The components' parameters as the server numbers them; literals and casts untouched.
TEST_P(Translate, ParametersBecomeNumbered)
{
    PgConnection::Prepared prepared;
    EXPECT_EQ(PgConnection::translate(GetParam().sql, prepared), QByteArray(GetParam().server));
    EXPECT_EQ(prepared.parameterCount, GetParam().parameters);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    Translate,
    ::testing::Values(
        TranslateCase{"Numbered",
                      "SELECT a FROM t WHERE b = ?2 AND c = ?1",
                      "SELECT a FROM t WHERE b = $2 AND c = $1",
                      2},
        TranslateCase{"Anonymous", "SELECT ? , ?", "SELECT $1 , $2", 2},
        TranslateCase{"AnonymousAfterNumbered", "SELECT ?3, ?", "SELECT $3, $4", 4},
        TranslateCase{"Named",
                      "WHERE a = :d AND b > :d OR c = :key",
                      "WHERE a = $1 AND b > $1 OR c = $2",
                      2},
        TranslateCase{"Literal",
                      "SELECT '?1 :d', \"a?\" FROM t WHERE x = ?1",
                      "SELECT '?1 :d', \"a?\" FROM t WHERE x = $1",
                      1},
        TranslateCase{"QuotedQuote", "SELECT 'it''s ?' , ?", "SELECT 'it''s ?' , $1", 1},
        TranslateCase{"Cast", "SELECT ?1::text", "SELECT $1::text", 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Translate, NamedParametersAreFoundByName)
{
    PgConnection::Prepared prepared;
    PgConnection::translate("SELECT :a, :b, :a", prepared);
    EXPECT_EQ(prepared.named.value(":a"), 1);
    EXPECT_EQ(prepared.named.value(":b"), 2);
    EXPECT_EQ(prepared.named.value(":c"), 0);
}

} // namespace

namespace {

// A number the statement skips, as SQLite allows, is known to the server as text.
TEST_F(ServerArea, AStatementMaySkipAParameterNumber)
{
    AreaDatabase db(m_path, QStringLiteral("test"));
    Statement st = db.prepare("SELECT CAST(?1 AS integer) + CAST(?3 AS integer)");
    st.bind(1, 2).bind(3, 5);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.int32(0), 7);
}

struct ServerFailureCase
{
    const char *name;
    const char *states[4]; // SQLSTATEs the server raises, all of one kind
    qint32 code;
    const char16_t *text; // a part of the description
    bool namesServer;
    bool givesDetail;
};

constexpr ServerFailureCase ServerFailureCases[] = {
    {"Integrity", {"23505", "23503"}, ComCode::E_FAIL, u"データの整合性が保てない", false, true},
    {"Busy", {"40001", "40P01", "55P03", "57014"}, ComCode::E_FAIL, u"他の処理が更新中", true, false},
    {"Refused", {"42501", "28000"}, ComCode::E_ACCESSDENIED, u"使う権限がありません", true, true},
    {"NoSchema", {"42P01"}, ComCode::E_FAIL, u"このシステムのデータがありません", true, true},
    {"Resources", {"53100", "53300"}, ComCode::E_OUTOFMEMORY, u"資源", true, true},
    {"BadValue", {"22001", "22P02"}, ComCode::E_INVALIDARG, u"格納できない値", false, true},
    {"Lost", {"57P01", "08006"}, ComCode::E_FAIL, u"接続が切れました", true, true},
    {"Other", {"XX000", "42601"}, ComCode::E_FAIL, u"処理に失敗しました", true, true},
};

class ServerFailure : public ::testing::TestWithParam<ServerFailureCase>
{
protected:
    void SetUp() override
    {
        if (!QmxTest::OnServer())
            GTEST_SKIP() << "needs the test server (the Server/ instance)";
        m_ready = QmxTest::CreateServerArea(m_server);
    }

    QmxTest::ServerDatabase m_server;
    bool m_ready = false;
};

// Each state the server reports, or its class, gives its code and its own text; the text names
// the server and repeats the server's words where it speaks of them.
TEST_P(ServerFailure, GivesItsCodeAndText)
{
    if (!m_ready)
        return;
    PgConnection connection(m_server.location(), QStringLiteral("ITest"), true);
    for (const char *state : GetParam().states) {
        if (!state)
            continue;
        SCOPED_TRACE(state);
        const QByteArray raise = "DO $$BEGIN RAISE EXCEPTION 'raised here' USING ERRCODE = '"
                                 + QByteArray(state) + "'; END$$";
        try {
            connection.exec(raise.constData(), QStringLiteral("ITest"));
            ADD_FAILURE() << "no error";
        } catch (const ComError &e) {
            const QString text = e.description();
            EXPECT_EQ(e.code(), GetParam().code) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf16(GetParam().text))) << text.toStdString();
            EXPECT_EQ(text.contains(connection.placeText()), GetParam().namesServer)
                << text.toStdString();
            EXPECT_EQ(text.contains(QLatin1String("raised here")), GetParam().givesDetail)
                << text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table,
                         ServerFailure,
                         ::testing::ValuesIn(ServerFailureCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
