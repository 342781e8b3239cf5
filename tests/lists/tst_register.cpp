/*
 * Checks which employees the register shows at a date, and the rules that turn an entry into
 * printed text and a list of gaps. The tests read entries from the fixture's database, some after
 * storing a supplement, and pass them to RegisterRules. Much turns on two neighbouring days:
 * 20240331, before employee 000001 moves from workplace 100 to 300, and 20240401, the day of the
 * move. Dates are whole numbers in the form yyyymmdd.
 */
#include "lists/rules/registerrules.h"
#include "registerfixture.h"
#include "suite/schema/comerror.h"

using Sections = QList<QPair<QString, QStringList>>;

TEST_F(RegisterFixture, BeforeTheMoveTheWorkerStandsUnderTheOldWorkplace)
{
    // The section "-" holds workers without a workplace and stands last.
    const Sections expected{{QStringLiteral("100"),
                             {QStringLiteral("000001"), QStringLiteral("000002")}},
                            {QStringLiteral("200"), {QStringLiteral("000003")}},
                            {QStringLiteral("-"), {QStringLiteral("000005")}}};
    EXPECT_EQ(sections(20240331, 5), expected);
}

TEST_F(RegisterFixture, OnTheDayOfTheMoveTheWorkerStandsUnderTheNewWorkplace)
{
    // Besides the move of 000001, worker 000004 appears on this day. The retired 000002 stays
    // listed because five years of retention have not run out.
    const Sections expected{{QStringLiteral("100"), {QStringLiteral("000002")}},
                            {QStringLiteral("200"),
                             {QStringLiteral("000003"), QStringLiteral("000004")}},
                            {QStringLiteral("300"), {QStringLiteral("000001")}},
                            {QStringLiteral("-"), {QStringLiteral("000005")}}};
    EXPECT_EQ(sections(20240401, 5), expected);
}

struct RetentionCase
{
    qint32 date;
    int years;
    bool listed;
};

class RetentionTest
    : public RegisterFixture
    , public ::testing::WithParamInterface<RetentionCase>
{};

// entryOf() gives an entry with an empty code when the employee is not listed at the date.
TEST_P(RetentionTest, TheRetiredWorkerIsKeptForTheRetentionYears)
{
    const RetentionCase c = GetParam();
    EXPECT_EQ(!entryOf(QStringLiteral("000002"), c.date, c.years).code.isEmpty(), c.listed)
        << c.date << " " << c.years;
}

// The worker left on 20210331, and the last day of retention still counts. Three years keep the
// entry through 20240331 and drop it on 20240401; five years keep it through 20260331 and drop it
// on 20260401.
INSTANTIATE_TEST_SUITE_P(Register,
                         RetentionTest,
                         ::testing::Values(RetentionCase{20210331, 3, true},
                                           RetentionCase{20240331, 3, true},
                                           RetentionCase{20240401, 3, false},
                                           RetentionCase{20240401, 5, true},
                                           RetentionCase{20260331, 5, true},
                                           RetentionCase{20260401, 5, false}));

TEST_F(RegisterFixture, TheRetentionEndIsTheLeavingDayYearsLater)
{
    // Built by hand, since the rule needs just the leaving date here.
    RegisterEntry e;
    e.retireDate = 20210331;
    EXPECT_EQ(RegisterRules::retentionEnd(e, 5), 20260331);
    EXPECT_EQ(RegisterRules::retentionEnd(e, 3), 20240331);
    e.retireDate = 20200229; // no 29 February five years later
    EXPECT_EQ(RegisterRules::retentionEnd(e, 5), 20250228);
    // Zero stands for no leaving date, and then there is no end of retention either.
    e.retireDate = 0;
    EXPECT_EQ(RegisterRules::retentionEnd(e, 5), 0);
}

TEST_F(RegisterFixture, TheCareerListsEveryTransferUpToTheDate)
{
    // The same employee is read on both sides of the move. A transfer dated after the reference
    // date is left out, so one career line becomes two.
    const RegisterEntry before = entryOf(QStringLiteral("000001"), 20240331);
    EXPECT_EQ(RegisterRules::careerLines(before, 1),
              QStringList{QStringLiteral("平成 27年4月1日 本社 一般")});
    const RegisterEntry after = entryOf(QStringLiteral("000001"), 20240401);
    EXPECT_EQ(RegisterRules::careerLines(after, 1),
              (QStringList{QStringLiteral("平成 27年4月1日 本社 一般"),
                           QStringLiteral("令和 6年4月1日 大阪支店 主任")}));
    // The current organisation and post are those of the latest transfer up to the date.
    EXPECT_EQ(after.organisationName, QStringLiteral("大阪支店"));
    EXPECT_EQ(after.postName, QStringLiteral("主任"));
}

TEST_F(RegisterFixture, TheGapListNamesTheMissingAddressAndReason)
{
    // Gaps are gathered workplace by workplace, so the expected order is that of the sections:
    // 100, 200, then the workers without a workplace.
    QStringList gaps;
    for (const RegisterWorkplace &w : m_register->Workplaces(20240331)) {
        m_register->ReadRegister(w.key, 20240331, 5, [&](const RegisterEntry &e) {
            // The workplace is passed along because its absence is a gap too, as for 000005.
            for (const RegisterRules::Gap &g : RegisterRules::gapsOf(e, w))
                gaps.append(g.code + QLatin1Char(' ') + g.item);
            return true;
        });
    }
    EXPECT_EQ(gaps,
              (QStringList{QStringLiteral("000002 退職等の事由"),
                           QStringLiteral("000003 住所"),
                           QStringLiteral("000005 事業場")}));
    EXPECT_EQ(RegisterRules::gapText({QStringLiteral("200 東京営業部"),
                                      QStringLiteral("000003"),
                                      QStringLiteral("上田 三郎"),
                                      QStringLiteral("住所")}),
              QStringLiteral("200 東京営業部　000003 上田 三郎：住所がありません"));
}

TEST_F(RegisterFixture, TheSupplementIsStoredReadAndClosesTheGap)
{
    RegisterSupplement s;
    s.leaveReason = QStringLiteral("自己都合退職");
    s.workKind = QStringLiteral("経理事務");
    m_register->StoreSupplement(retired, s);
    EXPECT_EQ(m_register->ReadSupplement(retired), s);
    // Read again after storing, since an entry carries the supplement as it stood when it was
    // read.
    const RegisterEntry e = entryOf(QStringLiteral("000002"), 20240331);
    EXPECT_EQ(e.supplement, s);
    EXPECT_EQ(RegisterRules::workKind(e), QStringLiteral("経理事務"));
    // Without the supplement this entry lacks its reason for leaving at the same date, as the gap
    // list test shows.
    EXPECT_TRUE(
        RegisterRules::gapsOf(e, {head, QStringLiteral("100"), QStringLiteral("本社")}).isEmpty());
    // Storing an empty supplement clears the stored one.
    m_register->StoreSupplement(retired, {});
    EXPECT_TRUE(m_register->ReadSupplement(retired).isEmpty());
}

TEST_F(RegisterFixture, AnEarlierDeathStartsTheRetentionAndWantsItsCause)
{
    RegisterSupplement s;
    // Three years from 20230115 end on 20260115, so the entry is still listed on 20240331 and gone
    // on 20260116.
    s.deathDate = 20230115;
    m_register->StoreSupplement(moved, s);
    EXPECT_TRUE(entryOf(QStringLiteral("000001"), 20240331, 3).code == QStringLiteral("000001"));
    EXPECT_TRUE(entryOf(QStringLiteral("000001"), 20260116, 3).code.isEmpty());
    const RegisterEntry e = entryOf(QStringLiteral("000001"), 20240331, 3);
    QStringList items;
    for (const RegisterRules::Gap &g :
         RegisterRules::gapsOf(e, {head, QStringLiteral("100"), QStringLiteral("本社")}))
        items.append(g.item);
    // The death date alone is stored, so its cause is the one item missing.
    EXPECT_EQ(items, QStringList{QStringLiteral("死亡の原因")});
}

TEST_F(RegisterFixture, ASupplementOfAnUnknownEmployeeOrWithABadDateIsRefused)
{
    RegisterSupplement s;
    s.leaveReason = QStringLiteral("解雇");
    EXPECT_THROW(m_register->StoreSupplement(99999, s), ComError);
    // There is no 30 February. The employee is known this time, so the date alone causes the
    // refusal.
    s.deathDate = 20230230;
    EXPECT_THROW(m_register->StoreSupplement(retired, s), ComError);
    // The refused supplement also held a valid reason for leaving; that must not be stored by
    // itself.
    EXPECT_TRUE(m_register->ReadSupplement(retired).isEmpty());
}

TEST_F(RegisterFixture, AStoppedReadVisitsNoMore)
{
    int seen = 0;
    // Workplace 100 has two entries at this date, so a read that ignored the false would see 2.
    // The entry that stops the read is counted in the result.
    const int visited = m_register->ReadRegister(head, 20240331, 5, [&](const RegisterEntry &) {
        ++seen;
        return false;
    });
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(visited, 1);
}

TEST_F(RegisterFixture, TheRowTextsAreTheStatutoryItems)
{
    const RegisterEntry e = entryOf(QStringLiteral("000002"), 20240331);
    // The last two arguments are the date style, 1 for era years and 0 for Western ones, and the
    // retention years.
    const QStringList row
        = RegisterRules::rowTexts(e, {head, QStringLiteral("100"), QStringLiteral("本社")}, 1, 5);
    ASSERT_EQ(row.size(), RegisterRules::ColumnCount);
    EXPECT_EQ(row[RegisterRules::Name], QStringLiteral("井上 花子"));
    EXPECT_EQ(row[RegisterRules::Birthday], QStringLiteral("昭和 55年5月15日"));
    EXPECT_EQ(row[RegisterRules::Gender], QStringLiteral("男"));
    EXPECT_EQ(row[RegisterRules::Address], QStringLiteral("〒100-0001 東京都千代田区千代田1-1"));
    EXPECT_EQ(row[RegisterRules::LeaveDate], QStringLiteral("令和 3年3月31日"));
    // Leaving in 2021 plus five years gives 2026, the eighth year of Reiwa.
    EXPECT_EQ(row[RegisterRules::KeepUntil], QStringLiteral("令和 8年3月31日"));
    EXPECT_EQ(RegisterRules::rowTexts(e,
                                      {head, QStringLiteral("100"), QStringLiteral("本社")},
                                      0,
                                      5)[RegisterRules::LeaveDate],
              QStringLiteral("2021年3月31日"));
}
