// What a desk meets when the server's database is not what this program wrote: a schema of
// another version, a table missing, a login without the right to write. Each is one clear
// message naming the server, and nothing is written.
#include "tests/server/clerkprocess.h"
#include "tests/suite/components/componentfixture.h"

#include "suite/schema/comerror.h"
#include "tests/common/screenregistration.h"

#include <libpq-fe.h>

namespace {

// The test server's superuser on the test's database, for what only an administrator does.
bool administer(const QString &database, const QByteArray &sql)
{
    const QByteArray conninfo = "connect_timeout=10 dbname=" + database.toLatin1();
    PGconn *c = PQconnectdb(conninfo.constData());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult *r = PQexec(c, sql.constData());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok)
            ADD_FAILURE() << PQerrorMessage(c);
        PQclear(r);
    }
    PQfinish(c);
    return ok;
}

qint64 countOf(const QString &database, const char *table)
{
    const QByteArray conninfo = "connect_timeout=10 dbname=" + database.toLatin1();
    PGconn *c = PQconnectdb(conninfo.constData());
    qint64 n = -1;
    PGresult *r = PQexec(c, QByteArray("SELECT count(*) FROM ").append(table).constData());
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
        n = QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
    PQclear(r);
    PQfinish(c);
    return n;
}

enum class Fault { NewerSchema, MissingTable, ReadOnlyLogin };

struct FaultCase
{
    const char *name;
    Fault fault;
    const char *message; // what the user reads, besides the server's name
};

class ServerSideFaults
    : public ComponentTest
    , public ::testing::WithParamInterface<FaultCase>
{
protected:
    void SetUp() override
    {
        if (!QmxTest::OnServer())
            GTEST_SKIP() << "a server's database and logins (the Server/ instance)";
        ComponentTest::SetUp();
    }
    void TearDown() override
    {
        if (!m_role.isEmpty())
            administer(m_server.name(),
                       "DROP OWNED BY " + m_role + "; DROP ROLE IF EXISTS " + m_role);
    }

    // Another desk's view of the area: a session of its own, as another login when given.
    QString deskLocation(const QByteArray &user = QByteArray()) const
    {
        QString location = m_path + QStringLiteral(" application_name=desk2");
        if (!user.isEmpty())
            location += QStringLiteral(" user=") + QString::fromLatin1(user);
        return location;
    }

    QByteArray m_role;
};

TEST_P(ServerSideFaults, OneClearMessageNamingTheServerAndNothingWritten)
{
    const FaultCase &c = GetParam();
    registerNew({QStringLiteral("0001"), QStringLiteral("既存")}, 20200101);
    m_master.reset();
    const QString db = m_server.name();
    QString location = deskLocation();
    switch (c.fault) {
    case Fault::NewerSchema:
        ASSERT_TRUE(administer(db, "UPDATE qmx_schema SET version = version + 1"));
        break;
    case Fault::MissingTable:
        ASSERT_TRUE(administer(db, "DROP TABLE Dependent CASCADE"));
        break;
    case Fault::ReadOnlyLogin:
        m_role = "qmx_reader_" + db.toLatin1().right(12);
        ASSERT_TRUE(administer(db,
                               "CREATE ROLE " + m_role + " LOGIN; GRANT USAGE ON SCHEMA public TO "
                                   + m_role + "; GRANT SELECT ON ALL TABLES IN SCHEMA public TO "
                                   + m_role));
        location = deskLocation(m_role);
        break;
    }
    const qint64 employees = countOf(db, "Employee");
    const qint64 keys = countOf(db, "EmployeeKey");

    SqliteComponentFactory desk(location);
    QString message;
    try {
        auto master = desk.CreateEmployeeMaster();
        if (c.fault == Fault::ReadOnlyLogin) {
            // Reading is what this login may do.
            EXPECT_EQ(master->FindCode(4, 0, QStringLiteral("0001"), 20200101)->recordCount(), 1);
        }
        auto emp = QmxSchema::CreateEmployeeRecordset();
        auto partner = QmxSchema::CreatePartnerRecordset();
        auto contact = QmxSchema::CreateContactRecordset();
        fill(emp, partner, contact, {QStringLiteral("0002"), QStringLiteral("新規")});
        auto deps = QmxSchema::CreateDependentsRecordset();
        deps->addNew();
        deps->setValue(QStringLiteral("FuyoName"), Variant(QStringLiteral("扶養")));
        deps->update();
        Variant result;
        master->RegisterNewEmployee(screenRegistration(emp, partner, 20200101, contact, deps),
                                    result);
        ADD_FAILURE() << "registered";
    } catch (const ComError &e) {
        message = e.description();
    }
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    EXPECT_TRUE(message.contains(db)) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("password"))) << message.toStdString();
    EXPECT_EQ(countOf(db, "Employee"), employees);
    EXPECT_EQ(countOf(db, "EmployeeKey"), keys);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    ServerSideFaults,
    ::testing::Values(
        FaultCase{"NewerSchema", Fault::NewerSchema, "新しい版のプログラム"},
        FaultCase{"MissingTable", Fault::MissingTable, "このシステムのデータがありません"},
        FaultCase{"ReadOnlyLogin", Fault::ReadOnlyLogin, "権限がありません"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
