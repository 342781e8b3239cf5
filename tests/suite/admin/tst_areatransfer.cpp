#include "suite/admin/areatransfer.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/admin/tableshapes.h"
#include "suite/components/areadatabase.h"
#include "suite/components/masterwriter.h"
#include "suite/schema/comerror.h"
#include "tests/common/testhome.h"
#include "tests/common/testserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A small demo company in the embedded file of the home, and an empty target database: a file
// beside it, or a database of its own on the test server.
class AreaTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString targetLocation = m_home.filePath(QStringLiteral("data/target.sqlite"));
        if (QmxTest::OnServer()) {
            QString reason;
            if (!m_server.create(&reason))
                GTEST_SKIP() << reason.toStdString();
            targetLocation = m_server.location();
        }
        DemoCompany::Options options;
        options.employees = 25;
        options.photos = 2;
        m_sourcePath = m_home.filePath(QStringLiteral("data/source.sqlite"));
        SuiteHomeSetup::CreateDemoDatabase(m_sourcePath, options, [](const QString &) {});
        AreaDatabase::create(targetLocation);
        m_source = std::make_unique<AreaDatabase>(m_sourcePath, QStringLiteral("test"));
        m_target = std::make_unique<AreaDatabase>(targetLocation, QStringLiteral("test"));
    }

    // A trigger on the target: on the file in SQLite's words, on the server as a function.
    void addTrigger(const char *table, const char *sqliteBody, const char *serverBody)
    {
        if (m_target->dialect() == SqlDialect::Sqlite) {
            m_target->exec(QByteArray("CREATE TRIGGER Test BEFORE INSERT ON ")
                               .append(table)
                               .append(" BEGIN ")
                               .append(sqliteBody)
                               .append(" END")
                               .constData());
            return;
        }
        m_target->exec(QByteArray("CREATE FUNCTION test_trigger() RETURNS trigger LANGUAGE plpgsql"
                                  " AS $$ BEGIN ")
                           .append(serverBody)
                           .append(" END $$")
                           .constData());
        m_target->exec(QByteArray("CREATE TRIGGER test BEFORE INSERT ON ")
                           .append(table)
                           .append(" FOR EACH ROW EXECUTE FUNCTION test_trigger()")
                           .constData());
    }

    qint64 count(AreaDatabase &db, const char *table)
    {
        const QByteArray sql = QByteArray("SELECT count(*) FROM ") + table;
        Statement st = db.prepare(sql.constData());
        return st.step() ? st.int64(0) : -1;
    }

    AreaTransfer::Report move(bool replace = false)
    {
        AreaTransfer::Options options;
        options.replace = replace;
        return AreaTransfer::Move(*m_source, *m_target, options);
    }

    QmxTest::TestHome m_home;
    QmxTest::ServerDatabase m_server;
    QString m_sourcePath;
    std::unique_ptr<AreaDatabase> m_source;
    std::unique_ptr<AreaDatabase> m_target;
};

} // namespace

TEST_F(AreaTransferTest, CopiesEveryTableAndProvesIt)
{
    const AreaTransfer::Report report = move();
    EXPECT_TRUE(report.committed);
    ASSERT_EQ(report.tables.size(), TableShapes::Read(*m_source).size());
    for (const AreaTransfer::TableProof &t : report.tables) {
        EXPECT_TRUE(t.matches()) << t.table.toStdString();
        EXPECT_EQ(t.target.rows, count(*m_target, t.table.toUtf8().constData()));
    }
    EXPECT_EQ(count(*m_target, "EmployeeKey"), 26); // with the catch-all record
    EXPECT_GT(count(*m_target, "Image"), 0);
    EXPECT_GT(report.rows(), 100);
}

TEST_F(AreaTransferTest, ParentsComeBeforeTheTablesReferringToThem)
{
    QStringList order;
    for (const TableShape &t : TableShapes::Read(*m_source))
        order.append(t.name);
    EXPECT_LT(order.indexOf(QStringLiteral("EmployeeKey")),
              order.indexOf(QStringLiteral("Employee")));
    EXPECT_LT(order.indexOf(QStringLiteral("Employee")), order.indexOf(QStringLiteral("Dependent")));
    EXPECT_LT(order.indexOf(QStringLiteral("Employee")),
              order.indexOf(QStringLiteral("BankTransfer")));
    EXPECT_LT(order.indexOf(QStringLiteral("Bank")), order.indexOf(QStringLiteral("BankBranch")));
}

TEST_F(AreaTransferTest, RefusesATargetHoldingRowsAndLeavesItAlone)
{
    ASSERT_TRUE(move().committed);
    m_target->exec(
        "UPDATE Setting SET Value = 'changed on the target' WHERE Name = 'SysCompanyName'");
    try {
        move();
        FAIL() << "a second move overwrote the target";
    } catch (const ComError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("--force"))) << e.what();
        EXPECT_TRUE(e.description().contains(QStringLiteral("EmployeeKey"))) << e.what();
    }
    Statement st = m_target->prepare("SELECT Value FROM Setting WHERE Name = 'SysCompanyName'");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), QStringLiteral("changed on the target"));
}

TEST_F(AreaTransferTest, ReplacesATargetHoldingRowsWhenTold)
{
    ASSERT_TRUE(move().committed);
    m_target->exec("DELETE FROM Dependent");
    const AreaTransfer::Report report = move(true);
    EXPECT_TRUE(report.committed);
    EXPECT_EQ(count(*m_target, "Dependent"), count(*m_source, "Dependent"));
    EXPECT_EQ(count(*m_target, "EmployeeKey"), 26);
}

TEST_F(AreaTransferTest, ARowTheTargetRefusesLeavesTheTargetEmpty)
{
    // Bank transfer rows come after the employees and most masters were copied.
    addTrigger("BankTransfer", "SELECT RAISE(ABORT, 'refused');", "RAISE EXCEPTION 'refused';");
    EXPECT_THROW(move(), ComError);
    for (const TableShape &t : TableShapes::Read(*m_source))
        EXPECT_EQ(count(*m_target, t.name.toUtf8().constData()), 0) << t.name.toStdString();
}

TEST_F(AreaTransferTest, ATargetWithoutTheSchemaIsNamedAndNothingIsWritten)
{
    m_target->exec("DROP TABLE UsageLog");
    try {
        move();
        FAIL() << "moved into a target without the schema";
    } catch (const ComError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("UsageLog"))) << e.what();
    }
    EXPECT_EQ(count(*m_target, "EmployeeKey"), 0);
}

TEST_F(AreaTransferTest, TheProofFailsWhenTheTargetChangesWhatItStores)
{
    // A target that rewrites a value on the way in: counts agree, the digest does not.
    if (m_target->dialect() == SqlDialect::Sqlite)
        m_target->exec("CREATE TRIGGER Rewrite AFTER INSERT ON Post BEGIN UPDATE Post"
                       " SET PostName = PostName || '*' WHERE PostID = NEW.PostID; END");
    else
        addTrigger("Post", "", "NEW.PostName := NEW.PostName || '*'; RETURN NEW;");
    const AreaTransfer::Report report = move();
    EXPECT_FALSE(report.committed);
    bool postDiffers = false;
    for (const AreaTransfer::TableProof &t : report.tables) {
        EXPECT_EQ(t.source.rows, t.target.rows);
        if (t.table == QStringLiteral("Post"))
            postDiffers = !t.matches();
        else
            EXPECT_TRUE(t.matches()) << t.table.toStdString();
    }
    EXPECT_TRUE(postDiffers);
    EXPECT_EQ(count(*m_target, "Post"), 0);
}

TEST(TableDigest, SumsRowsInAnyOrderAndTellsValuesApart)
{
    using TableDigest::Cell;
    const QList<QList<Cell>> rows = {{Cell(qint64(1)), Cell(QStringLiteral("a"))},
                                     {Cell(qint64(2)), Cell(QString())},
                                     {Cell(qint64(3)), Cell(std::monostate())}};
    TableDigest::Accumulator forward;
    TableDigest::Accumulator backward;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        forward.addRow(rows.at(i));
        backward.addRow(rows.at(rows.size() - 1 - i));
    }
    EXPECT_EQ(forward.summary(), backward.summary());
    EXPECT_EQ(forward.summary().rows, 3);

    // An empty text and no value, a number and its text, differ.
    const QList<QList<Cell>> pairs = {{Cell(QString()), Cell(std::monostate())},
                                      {Cell(qint64(1)), Cell(QStringLiteral("1"))},
                                      {Cell(QStringLiteral("ab")), Cell(QByteArray("ab"))},
                                      {Cell(1.0), Cell(qint64(1))}};
    for (const QList<Cell> &pair : pairs) {
        TableDigest::Accumulator a;
        TableDigest::Accumulator b;
        a.addRow({pair.at(0)});
        b.addRow({pair.at(1)});
        EXPECT_NE(a.summary().digest, b.summary().digest);
    }
}

TEST(TableDigest, ATableWithAnIntegerKeyIsReadInPagesWithoutLosingARow)
{
    QmxTest::TestHome home;
    const QString path = home.filePath(QStringLiteral("data/big.sqlite"));
    AreaDatabase::create(path);
    AreaDatabase db(path, QStringLiteral("test"));
    db.exec("CREATE TABLE Big (BigID INTEGER PRIMARY KEY, Label TEXT)");
    db.exec("CREATE TABLE Pairs (A TEXT, B INTEGER, PRIMARY KEY (A, B))");
    db.exec("WITH RECURSIVE n(i) AS (SELECT -3 UNION ALL SELECT i + 1 FROM n WHERE i < 12000)"
            " INSERT INTO Big SELECT i, 'row ' || i FROM n");
    QList<TableShape> tables = TableShapes::Read(db);
    const auto big = std::find_if(tables.begin(), tables.end(), [](const TableShape &t) {
        return t.name == QStringLiteral("Big");
    });
    const auto pairs = std::find_if(tables.begin(), tables.end(), [](const TableShape &t) {
        return t.name == QStringLiteral("Pairs");
    });
    ASSERT_NE(big, tables.end());
    ASSERT_NE(pairs, tables.end());
    EXPECT_EQ(big->pagingKey, QStringLiteral("BigID"));
    EXPECT_TRUE(pairs->pagingKey.isEmpty());
    const TableDigest::Summary paged = TableDigest::Of(db, *big);
    EXPECT_EQ(paged.rows, 12004);
    TableShape whole = *big;
    whole.pagingKey.clear();
    EXPECT_EQ(TableDigest::Of(db, whole), paged);
}

TEST_F(AreaTransferTest, TheTargetGivesTheNextEmployeeANewKey)
{
    ASSERT_TRUE(move().committed);
    qint64 largest = 0;
    {
        Statement st = m_source->prepare("SELECT max(EmployeeOldID) FROM EmployeeKey");
        ASSERT_TRUE(st.step());
        largest = st.int64(0);
    }
    MasterWriter writer(m_target->path());
    MasterWriter::Period period;
    period.start = 20250401;
    period.code = QStringLiteral("990001");
    period.values.insert(QStringLiteral("EmployeeLastName"), Variant(QStringLiteral("新規")));
    const qint32 key = writer.AddEmployee({period});
    EXPECT_GT(key, largest);
    EXPECT_EQ(count(*m_target, "EmployeeKey"), 27);
}
