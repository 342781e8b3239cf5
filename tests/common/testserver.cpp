/*
 * Gives each test a PostgreSQL database of its own by cloning a template that already holds the
 * schema. Creating a database first makes sure of the template, which one process builds under an
 * advisory lock while others wait, and then copies it under a name unique to the process and call.
 * Each step opens a short maintenance connection and closes it again. The destructor drops the
 * clone.
 */
#include "tests/common/testserver.h"

#include "suite/components/areadatabase.h"
#include "suite/components/areaschema.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <libpq-fe.h>

#include <atomic>

namespace QmxTest {

namespace {

// The maintenance connection: the PG* variables name server, user and database.
PGconn *connectMaintenance(QString *reason)
{
    // PQconnectdb takes whatever the string leaves out from the PG* variables. It returns an
    // object even on failure, so PQfinish is needed on that path too.
    PGconn *c = PQconnectdb("connect_timeout=10");
    if (PQstatus(c) != CONNECTION_OK) {
        if (reason)
            *reason = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        return nullptr;
    }
    // Without this, libpq prints notices to stderr, such as the one for DROP DATABASE IF EXISTS on
    // a missing database.
    PQsetNoticeProcessor(
        c, [](void *, const char *) {}, nullptr);
    return c;
}

// Accepts rows as success too, since the advisory lock calls are SELECTs. The reason is written
// only on failure.
bool run(PGconn *c, const QByteArray &sql, QString *reason)
{
    PGresult *r = PQexec(c, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok && reason)
        *reason = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    PQclear(r);
    return ok;
}

bool exists(PGconn *c, const QByteArray &name)
{
    const char *values[] = {name.constData()};
    PGresult *r = PQexecParams(c,
                               "SELECT 1 FROM pg_database WHERE datname = $1",
                               1,
                               nullptr,
                               values,
                               nullptr,
                               nullptr,
                               0);
    const bool found = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    PQclear(r);
    return found;
}

// Named after the schema it holds, so that a changed schema gets a template of its own.
QByteArray templateName()
{
    // Hashes the statements of every version from 1 up, so an edit to an old step changes the name
    // as well.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int v = 1; v <= AreaSchema::Version; ++v)
        hash.addData(AreaSchema::serverStatements(v).join(u'\n').toUtf8());
    return "qmx_template_" + hash.result().toHex().left(12);
}

bool ensureTemplate(PGconn *c, QString *reason)
{
    const QByteArray name = templateName();
    if (exists(c, name))
        return true;
    // One test process builds it; the others wait for the lock and find it there.
    if (!run(c, "SELECT pg_advisory_lock(7310001)", reason))
        return false;
    bool ok = true;
    // Looks again under the lock, as another process may have finished the template since the
    // first look.
    if (!exists(c, name)) {
        // Built under a name with the process id and renamed only when complete, so a half-made
        // template is never found under the final name.
        const QByteArray building = name + "_"
                                    + QByteArray::number(QCoreApplication::applicationPid());
        // template0 accepts no connections, so no other session can block the copy.
        ok = run(c, "DROP DATABASE IF EXISTS " + building, reason)
             && run(c, "CREATE DATABASE " + building + " TEMPLATE template0", reason);
        if (ok) {
            try {
                AreaDatabase::create(QStringLiteral("dbname=%1").arg(QString::fromLatin1(building)));
            } catch (const std::exception &e) {
                ok = false;
                if (reason)
                    *reason = QString::fromUtf8(e.what());
            }
        }
        ok = ok && run(c, "ALTER DATABASE " + building + " RENAME TO " + name, reason);
    }
    // Runs after a failed build too, and passes no reason so that the failure's text is kept.
    run(c, "SELECT pg_advisory_unlock(7310001)", nullptr);
    return ok;
}

} // namespace

bool OnServer()
{
    return qEnvironmentVariable("QMX_TEST_BACKEND") == QLatin1String("server");
}

QString ServerUnavailableReason()
{
    if (qEnvironmentVariableIsEmpty("PGHOST"))
        return QStringLiteral("no PostgreSQL test server: PGHOST is not set (scripts/test starts "
                              "a throw-away cluster and sets it)");
    QString reason;
    PGconn *c = connectMaintenance(&reason);
    if (!c)
        return QStringLiteral("the PostgreSQL test server cannot be reached: ") + reason;
    PQfinish(c);
    return QString();
}

ServerDatabase::ServerDatabase() = default;

ServerDatabase::~ServerDatabase()
{
    // The name is set only once create() has succeeded; otherwise there is nothing to drop.
    if (m_name.isEmpty())
        return;
    if (PGconn *c = connectMaintenance(nullptr)) {
        // FORCE ends sessions still connected, which would otherwise make the drop fail.
        run(c, "DROP DATABASE IF EXISTS " + m_name.toLatin1() + " WITH (FORCE)", nullptr);
        PQfinish(c);
    }
}

bool ServerDatabase::create(QString *reason)
{
    static std::atomic<int> counter{0};
    PGconn *c = connectMaintenance(reason);
    if (!c)
        return false;
    // Process 4711 gets qmx_test_4711_1, then qmx_test_4711_2. The drop below clears a leftover
    // from an earlier process with the same id.
    const QByteArray name = "qmx_test_" + QByteArray::number(QCoreApplication::applicationPid())
                            + "_" + QByteArray::number(++counter);
    const bool ok = ensureTemplate(c, reason) && run(c, "DROP DATABASE IF EXISTS " + name, reason)
                    && run(c, "CREATE DATABASE " + name + " TEMPLATE " + templateName(), reason);
    PQfinish(c);
    if (!ok)
        return false;
    m_name = QString::fromLatin1(name);
    // Names only the database; server and user still come from the PG* variables.
    m_location = QStringLiteral("dbname=%1").arg(m_name);
    return true;
}

} // namespace QmxTest
