/*
 * Gives each component test its own suite home and area database, and helpers that write and read
 * employees through the employee master. SetUp creates the database, builds the factory on its
 * path and adds the master data; the keys it stores are what tests pass as organisation and post.
 * The register helpers spread one Person over the employee, partner and contact recordsets and
 * hand these over as one registration, and the read helpers fetch periods and names back through
 * the same master. That master is made on first use from the factory, so SetUp must have got
 * through before a helper runs.
 */
#pragma once

#include "suite/components/componentfactory.h"
#include "suite/components/masterwriter.h"
#include "suite/components/sqlitecomponents.h"
#include "suite/schema/qmxschema.h"
#include "tests/common/screenregistration.h"
#include "tests/common/serverarea.h"
#include "tests/common/testhome.h"
#include "tests/common/testserver.h"

#include <gtest/gtest.h>

#include <memory>

// A temporary suite home with a fresh area database: 4-digit employee codes from
// 19890401 (6 digits from 20300101), two organisations under a root and two posts. The
// database is the embedded file, or a database of its own on the test server when the
// tests run there (the "Server/" instances).
// What only the embedded file has (its files, SQLite's own settings): skipped on a server.
#define QMX_EMBEDDED_ONLY() \
    do { \
        if (QmxTest::OnServer()) \
            GTEST_SKIP() << "the embedded file's own behaviour"; \
    } while (false)

// GoogleTest constructs a new fixture object for each test, so the members below start from their
// initial values each time.
class ComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CreateEmptyArea also fills m_path, which the rest of SetUp depends on. After a false
        // result there is no factory and the keys stay 0, so master() and the helpers built on it
        // cannot be used.
        if (!QmxTest::CreateEmptyArea(m_server, AreaDatabase::pathForArea(0), &m_path))
            return;
        m_factory = std::make_unique<SqliteComponentFactory>(m_path);
        MasterWriter w(m_path);
        // The first setting ends on the date the second one starts, 20300101, so the two adjoin
        // without a gap. A test that writes "0001" from 20200101 falls under the 4-digit setting.
        w.SetCodeSetting(1, QStringLiteral("130"), 19890401, 20300101, 4);
        w.SetCodeSetting(1, QStringLiteral("130"), 20300101, 40001231, 6);
        // Added before its departments, because the key returned here is the parent key the next
        // two calls pass. Parent 0 puts an organisation at the top of a tree.
        m_root = w.AddOrganisation(QStringLiteral("100"),
                                   QStringLiteral("本社"),
                                   QStringLiteral("本社"),
                                   0,
                                   19890401);
        m_sales = w.AddOrganisation(QStringLiteral("110"),
                                    QStringLiteral("営業部"),
                                    QStringLiteral("営業"),
                                    m_root,
                                    19890401);
        m_dev = w.AddOrganisation(QStringLiteral("120"),
                                  QStringLiteral("開発部"),
                                  QStringLiteral("開発"),
                                  m_root,
                                  19890401);
        // A second top organisation: its parent is 0 and not m_root, so it lies outside the tree
        // that holds m_sales and m_dev.
        m_other = w.AddOrganisation(QStringLiteral("200"),
                                    QStringLiteral("支社"),
                                    QStringLiteral("支社"),
                                    0,
                                    19890401);
        m_chief = w.AddPost(QStringLiteral("01"), QStringLiteral("部長"));
        m_staff = w.AddPost(QStringLiteral("02"), QStringLiteral("担当"));
    }

    struct Person
    {
        // A code and a last name are enough, as in {"0001", name}. The kana and phone are then
        // empty, the organisation and post 0, and the gender and condition 1.
        Person(const QString &code,
               const QString &lastName,
               const QString &lastKana = QString(),
               qint32 soshiki = 0,
               qint32 post = 0,
               qint16 gender = 1,
               qint16 condition = 1,
               const QString &tel = QString())
            : code(code)
            , lastName(lastName)
            , lastKana(lastKana)
            , soshiki(soshiki)
            , post(post)
            , gender(gender)
            , condition(condition)
            , tel(tel)
        {}
        QString code;
        QString lastName;
        QString lastKana;
        qint32 soshiki = 0;
        qint32 post = 0;
        qint16 gender = 1;
        qint16 condition = 1;
        QString tel;
    };

    // Adds one row to each of the three recordsets and leaves it current, so a caller can still
    // set fields such as EmployeeOldID on it. The last name goes into both the employee and the
    // partner row. The organisation is not written here: callers pass p.soshiki to
    // screenRegistration.
    static void fill(const RecordsetPtr &emp,
                     const RecordsetPtr &partner,
                     const RecordsetPtr &contact,
                     const Person &p)
    {
        emp->addNew();
        emp->setValue(QStringLiteral("EmployeeGroupCode"), Variant("130"));
        emp->setValue(QStringLiteral("EmployeeCode"), Variant(p.code));
        emp->setValue(QStringLiteral("EmployeeName"), Variant(p.lastName));
        emp->setValue(QStringLiteral("EmployeeGender"), Variant(p.gender));
        emp->setValue(QStringLiteral("EmployeeCondition"), Variant(p.condition));
        emp->setValue(QStringLiteral("EmployeePostOldID"), Variant(p.post));
        emp->update();
        partner->addNew();
        partner->setValue(QStringLiteral("MatchPersonLastName"), Variant(p.lastName));
        partner->setValue(QStringLiteral("MatchPersonLastNameKana"), Variant(p.lastKana));
        partner->update();
        contact->addNew();
        contact->setValue(QStringLiteral("ContactTel"), Variant(p.tel));
        contact->update();
    }

    // Registers p as a new employee from start on and returns the key the component puts into
    // result. Neither EmployeeOldID nor EmployeeUpdateTime is set, which is the difference from
    // registerUpdate. A ComError passes through to the test.
    qint32 registerNew(const Person &p, qint32 start)
    {
        auto emp = QmxSchema::CreateEmployeeRecordset();
        auto partner = QmxSchema::CreatePartnerRecordset();
        auto contact = QmxSchema::CreateContactRecordset();
        fill(emp, partner, contact, p);
        Variant result;
        master()->RegisterNewEmployee(screenRegistration(emp,
                                                         partner,
                                                         start,
                                                         contact,
                                                         QmxSchema::CreateDependentsRecordset(),
                                                         nullptr,
                                                         p.soshiki),
                                      result);
        return result.toInt32();
    }

    // Registers a change from `start` on, with the update time read at `readDate`.
    void registerUpdate(qint32 key, const Person &p, qint32 start, qint32 readDate)
    {
        auto version = master()->ReadVersion(key, readDate);
        // ASSERT_FALSE needs a function returning void and leaves this helper alone: the failure
        // is recorded, but the calling test carries on after the call.
        ASSERT_FALSE(version->isEmpty());
        auto emp = QmxSchema::CreateEmployeeRecordset();
        auto partner = QmxSchema::CreatePartnerRecordset();
        auto contact = QmxSchema::CreateContactRecordset();
        fill(emp, partner, contact, p);
        emp->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
        // The time is handed back as it was read, since the component refuses a change whose
        // update time is stale.
        emp->setValue(QStringLiteral("EmployeeUpdateTime"),
                      version->value(QStringLiteral("EmployeeUpdateTime")));
        Variant result;
        master()->RegisterEmployeeUpdate(
            screenRegistration(emp, partner, start, contact, nullptr, nullptr, p.soshiki), result);
    }

    // Returns (start, end) date pairs in the order ReadPeriods lists them. An employee without
    // periods gives an empty list, because the loop then begins at eof.
    QList<std::pair<qint32, qint32>> periodsOf(qint32 key)
    {
        QList<std::pair<qint32, qint32>> list;
        auto rs = master()->ReadPeriods(key);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            list.append({rs->value(QStringLiteral("HMstStartDate")).toInt32(),
                         rs->value(QStringLiteral("HMstEndDate")).toInt32()});
        return list;
    }

    // Returns "(none)" when no version covers the date, so a test can tell a missing version from
    // an empty name.
    QString nameAt(qint32 key, qint32 date)
    {
        auto rs = master()->ReadVersion(key, date);
        return rs->isEmpty() ? QStringLiteral("(none)")
                             : rs->value(QStringLiteral("EmployeeLastName")).toString();
    }

    // Creates the master on the first call and returns the same one afterwards. The fixture keeps
    // ownership, so callers must not delete the pointer or use it after m_master is reset.
    IEmployeeMaster *master()
    {
        if (!m_master)
            m_master = m_factory->CreateEmployeeMaster();
        return m_master.get();
    }

    // Members are destroyed in reverse order of declaration, so the home, which holds the embedded
    // database file, goes last, after the components that use it.
    QmxTest::TestHome m_home;
    QmxTest::ServerDatabase m_server; // goes after the components below
    QString m_path;
    std::unique_ptr<SqliteComponentFactory> m_factory;
    // Declared after m_factory so that it is destroyed before the factory that made it.
    std::unique_ptr<IEmployeeMaster> m_master;
    qint32 m_root = 0, m_sales = 0, m_dev = 0, m_other = 0, m_chief = 0, m_staff = 0;
};
