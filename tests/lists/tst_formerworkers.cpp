// Employees deleted from a date on the employee screen are former workers: the register keeps
// them, under their last workplace, until the retention after their leaving has run out.
#include "lists/rules/registerrules.h"
#include "registerfixture.h"
#include "suite/components/areadatabase.h"
#include "suite/components/sqlitecomponents.h"
#include "suite/schema/qmxschema.h"
#include "tests/common/olderareas.h"
#include "tests/common/screenregistration.h"

namespace {

// 000003 (東京営業部, no retirement date) deleted from 20230401: the last day is 20230331.
constexpr qint32 DeletedFrom = 20230401;

} // namespace

// Adds the ways a worker can leave and come back. The changes go through a SqliteEmployeeMaster of
// their own on the same area, while the fixture's register stays open and must show them at its
// next read.
class FormerWorkerFixture : public RegisterFixture
{
protected:
    void deleteFrom(qint32 key, qint32 date);

    // Registers a continuation of the employee from the day its periods end.
    void continueFrom(qint32 key, const QString &code, qint32 date);

    int countOf(const QString &code, qint32 date, int years);
};

// The date is the first day the worker is no longer employed, so the last day, from which the
// retention runs, is the day before.
void FormerWorkerFixture::deleteFrom(qint32 key, qint32 date)
{
    SqliteEmployeeMaster master(m_path);
    master.DeleteEmployee(key, date, QStringLiteral("PC"), QStringLiteral("M7310"), 999);
}

// Registers the worker again from the given date under the same key, as the employee screen would.
// The name and the workplace 東京営業部 are fixed, so it suits 000003.
void FormerWorkerFixture::continueFrom(qint32 key, const QString &code, qint32 date)
{
    {
        // The setting for code 130 has to exist before the registration below uses it as the group
        // code. The block closes the writer before the employee master is opened.
        MasterWriter w(m_path);
        w.begin();
        w.SetCodeSetting(1, QStringLiteral("130"), 19890401, OpenEnd, 6);
        w.commit();
    }
    SqliteEmployeeMaster master(m_path);
    // The subtraction works on the plain number: 20230401 gives 20230400, which is no calendar day
    // but still sorts after 20230331 and before 20230401, so it falls into the period that has
    // just ended.
    const RecordsetPtr version = master.ReadVersion(key, date - 1);
    auto employee = QmxSchema::CreateEmployeeRecordset();
    auto partner = QmxSchema::CreatePartnerRecordset();
    employee->addNew();
    employee->setValue(QStringLiteral("EmployeeGroupCode"), Variant("130"));
    // The old key ties the new period to the existing employee; the tests go on using that key for
    // a later deletion.
    employee->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
    employee->setValue(QStringLiteral("EmployeeCode"), Variant(code));
    employee->setValue(QStringLiteral("EmployeeName"), Variant(QStringLiteral("上田 三郎")));
    // Taken from the stored version, which is why that version is read before the new record is
    // filled.
    employee->setValue(QStringLiteral("EmployeeUpdateTime"),
                       version->value(QStringLiteral("EmployeeUpdateTime")));
    employee->update();
    partner->addNew();
    partner->update();
    Variant result;
    master.RegisterEmployeeUpdate(
        screenRegistration(employee, partner, date, nullptr, nullptr, nullptr, tokyo), result);
}

// Counts the entries with this code over all workplaces. A result of 2 would show a worker listed
// twice, which entryOf cannot reveal.
int FormerWorkerFixture::countOf(const QString &code, qint32 date, int years)
{
    int n = 0;
    for (const RegisterWorkplace &w : m_register->Workplaces(date)) {
        m_register->ReadRegister(w.key, date, years, [&](const RegisterEntry &e) {
            n += e.code == code;
            return true;
        });
    }
    return n;
}

// A register date, the retention in years, and whether the worker deleted from 20230401 must still
// be listed then.
struct LeavingCase
{
    qint32 date;
    int years;
    bool listed;
};

class DeletedRetentionTest
    : public FormerWorkerFixture
    , public ::testing::WithParamInterface<LeavingCase>
{};

TEST_P(DeletedRetentionTest, ADeletedWorkerIsKeptForTheRetentionAfterTheLastDay)
{
    // Each case starts from a newly built area, so the deletion is made again for every one of
    // them.
    deleteFrom(noAddress, DeletedFrom);
    const LeavingCase c = GetParam();
    EXPECT_EQ(countOf(QStringLiteral("000003"), c.date, c.years), c.listed ? 1 : 0)
        << c.date << " " << c.years;
}

// The retention counts from the last day, 20230331, and includes its anniversary: three years keep
// the worker through 20260331, five years through 20280331, and the day after is the first without
// an entry.
INSTANTIATE_TEST_SUITE_P(Register,
                         DeletedRetentionTest,
                         ::testing::Values(LeavingCase{20230331, 5, true}, // still employed
                                           LeavingCase{20230401, 5, true}, // the day after
                                           LeavingCase{20230401, 3, true},
                                           LeavingCase{20260331, 3, true},
                                           LeavingCase{20260401, 3, false},
                                           LeavingCase{20280331, 5, true},
                                           LeavingCase{20280401, 5, false}));

TEST_F(FormerWorkerFixture, TheDeletedWorkerStandsUnderTheLastWorkplaceWithTheLastDay)
{
    deleteFrom(noAddress, DeletedFrom);
    const QList<QPair<QString, QStringList>>
        expected{{QStringLiteral("100"), {QStringLiteral("000001"), QStringLiteral("000002")}},
                 {QStringLiteral("200"), {QStringLiteral("000003")}},
                 {QStringLiteral("-"), {QStringLiteral("000005")}}};
    // 000003 keeps its place under 200 although its period ended a year earlier. It is not moved
    // to the unassigned group, where 000005 stands because its organisation closed.
    EXPECT_EQ(sections(20240331, 5), expected);
    const RegisterEntry e = entryOf(QStringLiteral("000003"), 20240331);
    EXPECT_EQ(e.retireDate, 20230331);
    EXPECT_EQ(e.organisationName, QStringLiteral("東京営業部"));
    const QStringList row = RegisterRules::rowTexts(e,
                                                    {tokyo,
                                                     QStringLiteral("200"),
                                                     QStringLiteral("東京営業部")},
                                                    0,
                                                    5);
    // The 0 passed above selects Western years, and the 5 moves the end of the keeping to the same
    // day five years on.
    EXPECT_EQ(row[RegisterRules::LeaveDate], QStringLiteral("2023年3月31日"));
    EXPECT_EQ(row[RegisterRules::KeepUntil], QStringLiteral("2028年3月31日"));
    QStringList items;
    for (const RegisterRules::Gap &g :
         RegisterRules::gapsOf(e, {tokyo, QStringLiteral("200"), QStringLiteral("東京営業部")}))
        items.append(g.item);
    // The missing address was there before; the missing reason is new, because the deletion makes
    // the worker a leaver and records no reason.
    EXPECT_EQ(items, (QStringList{QStringLiteral("住所"), QStringLiteral("退職等の事由")}));
    // Before the deletion's day the worker was employed and had not left.
    EXPECT_EQ(entryOf(QStringLiteral("000003"), 20230331).retireDate, 0);
}

TEST_F(FormerWorkerFixture, ARetirementDateCountsBeforeTheDeletion)
{
    // 000002 retired on 20210331 and was deleted from 20220401: the retirement counts.
    deleteFrom(retired, 20220401);
    EXPECT_EQ(entryOf(QStringLiteral("000002"), 20260331).retireDate, 20210331);
    // Five years from 20210331 end on 20260331. Counted from the deletion, with 20220331 as the
    // last day, the worker would still be listed here.
    EXPECT_EQ(countOf(QStringLiteral("000002"), 20260401, 5), 0);
}

TEST_F(FormerWorkerFixture, TheDeletedWorkersCareerKeepsEveryPeriod)
{
    // This ends the second, open period; the first had already ended with the move. Both must stay
    // in the career, and the entry stands under the workplace of the later one.
    deleteFrom(moved, 20250101);
    const RegisterEntry e = entryOf(QStringLiteral("000001"), 20250101);
    EXPECT_EQ(e.organisationName, QStringLiteral("大阪支店"));
    EXPECT_EQ(RegisterRules::careerLines(e, 1),
              (QStringList{QStringLiteral("平成 27年4月1日 本社 一般"),
                           QStringLiteral("令和 6年4月1日 大阪支店 主任")}));
    // The day before 20250101 is found by the calendar, across the end of the year.
    EXPECT_EQ(e.retireDate, 20241231);
}

TEST_F(FormerWorkerFixture, AContinuationMakesTheWorkerEmployedAgainOnce)
{
    deleteFrom(noAddress, DeletedFrom);
    // The continuation starts on the very day the deletion took effect, so there is no gap in the
    // employment.
    continueFrom(noAddress, QStringLiteral("000003"), DeletedFrom);
    // By 2030 the five years after the deletion are over, so one entry here can come only from the
    // new employment. On 20230401 the worker must not appear both as former and as employed.
    EXPECT_EQ(countOf(QStringLiteral("000003"), 20300401, 5), 1);
    EXPECT_EQ(countOf(QStringLiteral("000003"), 20230401, 5), 1);
    EXPECT_EQ(entryOf(QStringLiteral("000003"), 20300401).retireDate, 0);
    // Deleted again later: the new last day counts.
    deleteFrom(noAddress, 20250401);
    // The retention now runs from 20250331: the worker is listed through 20300331 and gone the
    // next day. The earlier last day of 20230331 plays no part any more.
    EXPECT_EQ(entryOf(QStringLiteral("000003"), 20300331).retireDate, 20250331);
    EXPECT_EQ(countOf(QStringLiteral("000003"), 20300401, 5), 0);
}

TEST_F(FormerWorkerFixture, AWholeDeletionLeavesNothingOnTheRegister)
{
    // This is the first day of the worker's first period, so no day of employment remains from
    // which a last day or a last workplace could be taken.
    deleteFrom(noAddress, 20200401);
    EXPECT_EQ(countOf(QStringLiteral("000003"), 20240331, 5), 0);
}

// A data area written before the marker: its employees deleted from a date are found once
// it has been brought up to date (on the file and on a server).
TEST_F(FormerWorkerFixture, AnOlderAreaMarksItsDeletedWorkersWhenItIsOpened)
{
    // The register is closed before the schema is changed beneath it, and it is opened again once
    // the older state is complete.
    m_register.reset();
    {
        AreaDatabase db(m_path, QStringLiteral("test"));
        const bool file = db.dialect() == SqlDialect::Sqlite;
        db.exec("DROP INDEX IF EXISTS EmployeeBySoshikiOrder");
        // SQLite refuses to drop a column that an index still uses, so the indexes go first. This
        // one is then created again without EmployeeLeft.
        db.exec("DROP INDEX EmployeeBySoshiki");
        db.exec("CREATE INDEX EmployeeBySoshiki ON Employee(EmployeeSoshikiOldID, EmployeeCode,"
                " EmployeeOldID, EmployeeStartDate, EmployeeEndDate)");
        db.exec("ALTER TABLE Employee DROP COLUMN EmployeeLeft");
        // What the earlier program did on a deletion from a date.
        db.prepare("UPDATE Employee SET EmployeeEndDate = ?2 WHERE EmployeeOldID = ?1")
            .bind(1, noAddress)
            .bind(2, DeletedFrom)
            .run();
        QmxTest::HistoryAsInVersion4(db);
        // The lower version number is what makes the next opening bring the area up to date. It is
        // set after the other changes, so number and tables agree when the block closes the
        // database.
        db.exec(file ? "PRAGMA user_version = 3" : "UPDATE qmx_schema SET version = 3");
    }
    // Opening the register upgrades the area; the checks below depend on the marker being filled
    // in by that.
    m_register = std::make_unique<SqliteWorkerRegister>(m_path);
    EXPECT_EQ(entryOf(QStringLiteral("000003"), 20240331).retireDate, 20230331);
    // 000001 also has a period that ended, on 20240401, but another one follows it. The upgrade
    // must not take such a move for a leaving.
    EXPECT_EQ(countOf(QStringLiteral("000001"), 20240331, 5), 1); // the moved one once
    QmxTest::ExpectCurrentSchema(m_path);
}
