/*
 * Drives the employee document through its modes and checks what it asks of its data source and
 * what it tells its view. Tests seed employees with dated periods, then look up a code, load or
 * search, and go on to change or delete. The source logs each call as text in m_log and the view
 * collects notices in m_view, so order matters as much as results. Loading depends on a preceding
 * lookup, and several operations are refused without a notice when the mode is wrong. The
 * reference date is 20240401 unless a test sets another.
 */
#include "tests/common/docfixture.h"

namespace {

// End date of a period that has no end yet. End dates are exclusive, so this date itself lies in
// no period.
constexpr qint32 Open = 40001231;

TEST_F(DocTest, LookupCodeFindsWithKindFourAtTheReferenceDate)
{
    seed(QStringLiteral("0001"), QStringLiteral("社員"), {{20200101, Open}});
    // The result reads the opposite way to what one might expect: false means the code exists and
    // the document goes to view mode, true means the code is free and a new entry begins.
    EXPECT_FALSE(m_doc->LookupCode(QStringLiteral("0001")));
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeView);
    EXPECT_TRUE(m_doc->LookupCode(QStringLiteral("0002")));
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeNew);
    EXPECT_EQ(m_log.calls,
              QStringList({QStringLiteral("FindCode(4,0,0001,20240401)"),
                           QStringLiteral("FindCode(4,0,0002,20240401)")}));
    // Every SetMode is told: 0 then 2, 0 then 1.
    EXPECT_EQ(m_view.hints(), QList<int>({13, 13, 13, 13}));
}

TEST_F(DocTest, LoadRecordInModeZeroChangesNothing)
{
    seed(QStringLiteral("0001"), QStringLiteral("社員"), {{20200101, Open}});
    // No code has been looked up, so there is nothing to load. The refusal must come before any
    // read, which the empty call log proves.
    EXPECT_FALSE(m_doc->LoadRecord(false));
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_TRUE(m_log.calls.isEmpty());
    EXPECT_TRUE(m_view.notices.isEmpty());
    EXPECT_TRUE(m_doc->GetRecord().EmployeeCode.isEmpty());
}

TEST_F(DocTest, LoadRecordReadsTakesTheEditRightAndTellsTheView)
{
    const qint32 key = seed(QStringLiteral("0001"),
                            QStringLiteral("社員"),
                            {{20200101, 20230101}, {20230101, Open}},
                            {{QStringLiteral("EmployeeTel"), Variant("03-1234")}});
    // The lookup is what puts the document in view mode and picks the employee; LoadRecord() does
    // nothing in mode 0. Its calls and notices are cleared next so that the lists below hold the
    // load alone.
    ASSERT_FALSE(m_doc->LookupCode(QStringLiteral("0001")));
    m_log.calls.clear();
    m_view.notices.clear();
    ASSERT_TRUE(m_doc->LoadRecord(false));
    // The record, its dependents and its periods are read before the edit right is taken with Open
    // and Lock. The comparison is exact, so an added or moved call fails here.
    EXPECT_EQ(m_log.calls,
              QStringList({QStringLiteral("ReadVersion(%1,20240401)").arg(key),
                           QStringLiteral("ReadDependents(%1,20240401)").arg(key),
                           QStringLiteral("ReadPeriods(%1)").arg(key),
                           QStringLiteral("Open(M7310,Employee)"),
                           QStringLiteral("Lock(%1)").arg(key)}));
    // Hint 14 carries the date of an older version, 0 for the current one; 11 carries the record
    // and 12 the number of periods. The second version is shown because 20240401 lies after its
    // start on 20230101.
    EXPECT_EQ(m_view.hints(), QList<int>({14, 11, 12}));
    EXPECT_EQ(m_view.notices.at(0).value, 0);
    EXPECT_EQ(m_view.notices.at(1).lastName, QStringLiteral("社員2"));
    EXPECT_EQ(m_view.notices.at(2).value, 2);
    EXPECT_EQ(m_view.checked, QList<qint32>({m_soshiki}));
    const CDisplayInfo &r = m_doc->GetRecord();
    EXPECT_EQ(r.EmployeeCode, QStringLiteral("0001"));
    EXPECT_EQ(r.EmployeeTel, QStringLiteral("03-1234"));
    EXPECT_EQ(r.EmployeeStartDate, 20230101);
    EXPECT_EQ(r.EmployeeSoshikiCode, QStringLiteral("100"));
    EXPECT_EQ(r.MatchID, 0);
    EXPECT_NE(r.FuyoRecordset, nullptr);
    m_doc->SetMode(CM7310Doc::ModeView);
    // Going back to view mode does not give up the edit right taken by the load.
    EXPECT_TRUE(m_doc->IsLocked());
    qint32 first = -1, last = -1;
    // The span runs from the start of the first period to the end of the last, not just over the
    // version that is open.
    m_doc->GetHistorySpan(first, last);
    EXPECT_EQ(first, 20200101);
    EXPECT_EQ(last, Open);
}

TEST_F(DocTest, RefusedOrganisationShowsNothing)
{
    seed(QStringLiteral("0001"), QStringLiteral("社員"), {{20200101, Open}});
    // The view is asked about the employee's organisation during the load. When it says no, the
    // load fails before any notice goes out, so no part of the record is shown.
    m_view.organisationAnswer = false;
    ASSERT_FALSE(m_doc->LookupCode(QStringLiteral("0001")));
    m_view.notices.clear();
    EXPECT_FALSE(m_doc->LoadRecord(false));
    EXPECT_TRUE(m_view.notices.isEmpty());
}

// ---- Usage periods ---------------------------------------------------------------------

struct PeriodCase
{
    const char *name;
    qint32 date;
    int index;         // count all false
    int indexCountAll; // count all true
};

class PeriodIndex
    : public DocTest
    , public ::testing::WithParamInterface<PeriodCase>
{};

// Three periods; the first ends on the earliest date 19890401.
TEST_P(PeriodIndex, HidesPeriodsEndingOnTheEarliestDate)
{
    // A period's end is the first day after it, so 20100101 belongs to the third period and
    // 20091231 to the second. Counting all, 20100101 gives index 2; with the first period hidden
    // because it ends on 19890401, the same date gives 1.
    seed(QStringLiteral("0001"),
         QStringLiteral("社員"),
         {{19800101, 19890401}, {19890401, 20100101}, {20100101, Open}});
    // With false the document stays in view mode. The helper also leaves the call log and the
    // notices empty, so tests can compare them directly after it.
    open(QStringLiteral("0001"), false);
    ASSERT_EQ(m_doc->GetHistory().size(), 3);
    EXPECT_EQ(m_doc->FindPeriodIndex(GetParam().date, false), GetParam().index);
    EXPECT_EQ(m_doc->FindPeriodIndex(GetParam().date, true), GetParam().indexCountAll);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         PeriodIndex,
                         ::testing::Values(PeriodCase{"EndOfFirstIsSecond", 19890401, 0, 1},
                                           PeriodCase{"InsideSecond", 20000101, 0, 1},
                                           PeriodCase{"EndOfSecondIsThird", 20100101, 1, 2},
                                           PeriodCase{"LastDayOfSecond", 20091231, 0, 1},
                                           PeriodCase{"OpenEndIsNone", Open, -1, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DocTest, FindPeriodIndexWithoutHistory)
{
    // Before any load there are no periods, and the answer is -1, the same as for a date in none
    // of them.
    EXPECT_EQ(m_doc->FindPeriodIndex(20240401, true), -1);
}

TEST_F(DocTest, SelectPeriodShowsTheOlderVersionWhileIsChangedComparesWithTheOpenRecord)
{
    const qint32 key = seed(QStringLiteral("0001"),
                            QStringLiteral("社員"),
                            {{20200101, 20230101}, {20230101, Open}});
    open(QStringLiteral("0001"), false);
    // 20210505 lies in the first period, which ends on 20230101. The version is read at that
    // period's last valid day, 20221231, and not at the date asked for.
    ASSERT_TRUE(m_doc->SelectPeriod(20210505));
    EXPECT_TRUE(m_log.calls.contains(QStringLiteral("ReadVersion(%1,20221231)").arg(key)));
    EXPECT_EQ(m_view.hints(), QList<int>({14, 11}));
    EXPECT_EQ(m_view.notices.at(0).value, 20221231);
    EXPECT_EQ(m_view.notices.at(1).lastName, QStringLiteral("社員1"));
    // The older version goes to the view alone. The document's own record and history stay on the
    // version that was opened, and IsChanged() compares with that.
    EXPECT_EQ(m_doc->GetRecord().EmployeeLastName, QStringLiteral("社員2"));
    EXPECT_EQ(m_doc->GetHistory().size(), 2);

    m_doc->SetMode(CM7310Doc::ModeEdit);
    // What the view last received is the older version, so handing it back as input counts as a
    // change although nothing was typed.
    const CDisplayInfo older = m_view.shown;
    CDisplayInfo latest = m_doc->GetRecord();
    EXPECT_TRUE(m_doc->IsChanged(older));
    EXPECT_FALSE(m_doc->IsChanged(latest));
    EXPECT_FALSE(m_doc->SelectPeriod(20210505)); // only in modes 2 and 3
}

TEST_F(DocTest, SelectPeriodOutsideEveryPeriod)
{
    seed(QStringLiteral("0001"), QStringLiteral("社員"), {{20200101, Open}});
    open(QStringLiteral("0001"), false);
    // The day before the only period starts: no period matches, so nothing is read out to the
    // view.
    EXPECT_FALSE(m_doc->SelectPeriod(20191231));
    EXPECT_TRUE(m_view.notices.isEmpty());
}

// ---- Reference date and classification ------------------------------------------------------

TEST_F(DocTest, ReferenceDateNeedsCodeDigits)
{
    // A refused date leaves the old one in force and sends no notice. An accepted one is followed
    // by a single hint 13, the notice of a mode being set.
    EXPECT_FALSE(m_doc->SetReferenceDate(19800101));
    EXPECT_EQ(m_doc->GetReferenceDate(), 20240401);
    EXPECT_TRUE(m_view.notices.isEmpty());
    EXPECT_TRUE(m_doc->SetReferenceDate(20250101));
    EXPECT_EQ(m_doc->GetReferenceDate(), 20250101);
    EXPECT_EQ(m_view.hints(), QList<int>({13}));
}

class DocNotADay
    : public DocTest
    , public ::testing::WithParamInterface<qint32>
{};

// Inside a code setting's span by number, but no calendar day: refused, nothing changes.
TEST_P(DocNotADay, IsNoReferenceDate)
{
    EXPECT_FALSE(m_doc->SetReferenceDate(GetParam()));
    EXPECT_EQ(m_doc->GetReferenceDate(), 20240401);
    EXPECT_TRUE(m_view.notices.isEmpty());
}

// 2023 is no leap year, so it has no 29 February; 2024 has one, but no 30th. The others are 31
// April, month 13, and a zero month or day.
INSTANTIATE_TEST_SUITE_P(
    DocTest,
    DocNotADay,
    ::testing::Values(20230229, 20240230, 20240431, 20241301, 20240000, 20240100));

TEST_F(DocTest, ClassificationOnly130)
{
    seed(QStringLiteral("0001"), QStringLiteral("社員"), {{20200101, Open}});
    open(QStringLiteral("0001"), false);
    EXPECT_FALSE(m_doc->SetClassification(QStringLiteral("131")));
    // An empty classification is accepted and stored without leaving view mode, whereas setting
    // 130 again resets the document to the empty mode. Any caller that clears it has to deal with
    // the mode separately.
    EXPECT_TRUE(m_doc->SetClassification(QString()));
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeView); // not reset
    EXPECT_TRUE(m_doc->GetClassification().isEmpty());
    EXPECT_TRUE(m_doc->SetClassification(QStringLiteral("130")));
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeEmpty);
}

// ---- Search and stepping ---------------------------------------------------------------------

TEST_F(DocTest, StepWithoutSearchSendsOnlyRootAndOrder)
{
    seed(QStringLiteral("0001"), QStringLiteral("一"), {{20200101, Open}});
    const qint32 second = seed(QStringLiteral("0002"), QStringLiteral("二"), {{20200101, Open}});
    // The middle value 7 must not turn up in the conditions: the loop below names four fields with
    // their values and requires all others to be empty.
    m_doc->SetOrder(2, 7, 2);
    EXPECT_EQ(m_doc->GetAdjacentCode(QStringLiteral("0001"), false), QStringLiteral("0002"));
    // Stepping does more than return the code: the neighbour's record is opened too.
    EXPECT_EQ(m_doc->GetRecord().EmployeeOldID, second);
    ASSERT_EQ(m_log.conditions.size(), 1);
    const RecordsetPtr &rs = m_log.conditions.first();
    rs->moveFirst();
    for (const FieldInfo &f : rs->fields()) {
        const Variant v = rs->value(f.name);
        if (f.name == QLatin1String("CoSoshikiCodeRoot"))
            EXPECT_EQ(v, Variant(QString()));
        else if (f.name == QLatin1String("CoOrderLevel1"))
            EXPECT_EQ(v, Variant(qint16(2)));
        else if (f.name == QLatin1String("CoOrderEmp"))
            EXPECT_EQ(v, Variant(qint16(2)));
        else if (f.name == QLatin1String("CoDefaultEmp"))
            EXPECT_EQ(v, Variant(qint16(1)));
        else
            EXPECT_TRUE(v.isEmpty()) << f.name.toStdString();
    }
    // There is no neighbour after the last code, which is reported as an empty string. The second
    // argument selects the direction, true meaning backwards.
    EXPECT_EQ(m_doc->GetAdjacentCode(QStringLiteral("0002"), false), QString());
    EXPECT_EQ(m_doc->GetAdjacentCode(QStringLiteral("0002"), true), QStringLiteral("0001"));
}

TEST_F(DocTest, SearchSendsEveryConditionAndOpensTheFirstMatch)
{
    seed(QStringLiteral("0001"),
         QStringLiteral("一"),
         {{20200101, Open}},
         {{QStringLiteral("EmployeeFax"), Variant("11")}});
    seed(QStringLiteral("0002"),
         QStringLiteral("二"),
         {{20200101, Open}},
         {{QStringLiteral("EmployeeFax"), Variant("22")}});
    CSearchCondition c(20240401);
    c.employeeCodeFrom = QStringLiteral("0001");
    c.employeeCodeTo = QStringLiteral("0009");
    c.gender = -1;
    c.condition = -1;
    // Both employees lie in the code range, so the fax number alone decides. 0001 has 11 and drops
    // out, which makes 0002 the first match.
    c.fax = QStringLiteral("22");
    ASSERT_TRUE(m_doc->Search(c));
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeSearch);
    EXPECT_EQ(m_doc->GetRecord().EmployeeCode, QStringLiteral("0002"));
    ASSERT_FALSE(m_log.conditions.isEmpty());
    const RecordsetPtr &rs = m_log.conditions.first();
    rs->moveFirst();
    EXPECT_EQ(rs->value(QStringLiteral("CoEmployeeCodeFrom")), Variant("0001"));
    EXPECT_EQ(rs->value(QStringLiteral("CoEmployeeCodeTo")), Variant("0009"));
    EXPECT_EQ(rs->value(QStringLiteral("CoEmpGender")), Variant(qint16(-1)));
    EXPECT_EQ(rs->value(QStringLiteral("CoEmpCondition")), Variant(qint16(-1)));
    // A text condition left blank is sent as an empty string, which is not the same as the fields
    // at the end, which are not filled at all.
    EXPECT_EQ(rs->value(QStringLiteral("CoEmp1stName")), Variant(QString()));
    EXPECT_EQ(rs->value(QStringLiteral("CoFax")), Variant("22"));
    EXPECT_EQ(rs->value(QStringLiteral("CoOrderLevel1")), Variant(qint16(-1)));
    EXPECT_EQ(rs->value(QStringLiteral("CoOrderEmp")), Variant(qint16(1)));
    for (const char *never :
         {"CoOrderLevel1Goto", "CoSoshikiLock", "CoFuyoFlg", "CoStandardDate", "CoLinkMaster"})
        EXPECT_TRUE(rs->value(QLatin1String(never)).isEmpty()) << never;
}

TEST_F(DocTest, SearchThatFindsNothingStaysInModeThree)
{
    seed(QStringLiteral("0001"), QStringLiteral("一"), {{20200101, Open}});
    CSearchCondition c(20240401);
    c.employeeCodeFrom = QStringLiteral("5000");
    c.employeeCodeTo = QStringLiteral("5999");
    // Finding nothing gives false, but the search itself stands: the mode stays at search and the
    // conditions are kept. An id of 0 shows that no record is open.
    EXPECT_FALSE(m_doc->Search(c));
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeSearch);
    EXPECT_EQ(m_doc->GetRecord().EmployeeOldID, 0);
    EXPECT_NE(m_doc->GetConditions(), nullptr);
}

// One way to make a search inadmissible: a document already in view mode, or one in mode 0 whose
// classification was removed.
struct RefusedSearch
{
    const char *name;
    bool openFirst;
    bool dropClassification;
};

class SearchRefused
    : public DocTest
    , public ::testing::WithParamInterface<RefusedSearch>
{};

TEST_P(SearchRefused, OutsideModeZeroOrWithoutClassification)
{
    seed(QStringLiteral("0001"), QStringLiteral("一"), {{20200101, Open}});
    if (GetParam().openFirst)
        open(QStringLiteral("0001"), false);
    if (GetParam().dropClassification)
        m_doc->SetClassification(QString());
    // Setting up the case may itself have logged calls, so they are dropped. A refused search has
    // to leave the mode as it was, keep no conditions and ask the source nothing.
    m_log.calls.clear();
    const int mode = m_doc->GetMode();
    EXPECT_FALSE(m_doc->Search(CSearchCondition(20240401)));
    EXPECT_EQ(m_doc->GetMode(), mode);
    EXPECT_EQ(m_doc->GetConditions(), nullptr);
    EXPECT_TRUE(m_log.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table,
                         SearchRefused,
                         ::testing::Values(RefusedSearch{"ModeTwo", true, false},
                                           RefusedSearch{"NoClassification", false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Code change -------------------------------------------------------------------------

TEST_F(DocTest, ChangeCodeWithEqualCodesCallsNothing)
{
    seed(QStringLiteral("0001"), QStringLiteral("一"), {{20200101, Open}});
    open(QStringLiteral("0001"));
    // Equal codes count as success, since the wanted state is already reached, and neither a write
    // nor a notice follows.
    EXPECT_TRUE(m_doc->ChangeCode(QStringLiteral("0001"),
                                  QStringLiteral("0001"),
                                  true,
                                  20240401,
                                  m_doc->GetRecord().EmployeeUpdateTime));
    EXPECT_TRUE(m_log.calls.isEmpty());
    EXPECT_TRUE(m_view.notices.isEmpty());
}

TEST_F(DocTest, ChangeCodeAsHistoryAtTheStartDateReadsNoNewHistory)
{
    const qint32 key = seed(QStringLiteral("0001"), QStringLiteral("一"), {{20240401, Open}});
    open(QStringLiteral("0001"));
    // The id is noted before the change. The date equals the start of the period, so there is
    // nothing to split: the same version gets the new code, its id stays and the periods are not
    // read again.
    const qint32 id = m_doc->GetRecord().EmployeeID;
    ASSERT_TRUE(m_doc->ChangeCode(QStringLiteral("0001"),
                                  QStringLiteral("0005"),
                                  true,
                                  20240401,
                                  m_doc->GetRecord().EmployeeUpdateTime));
    EXPECT_EQ(m_log.calls,
              QStringList({QStringLiteral("ChangeEmployeeCode(%1,0005,20240401,%2,M7310,999)")
                               .arg(key)
                               .arg(m_doc->GetComputerName())}));
    EXPECT_EQ(m_doc->GetRecord().EmployeeID, id);
    EXPECT_TRUE(m_view.notices.isEmpty());
    // The old code is free again and the new one is taken, in the inverted sense of LookupCode().
    EXPECT_TRUE(m_doc->LookupCode(QStringLiteral("0001")));
    EXPECT_FALSE(m_doc->LookupCode(QStringLiteral("0005")));
}

TEST_F(DocTest, ChangeCodeAsHistoryInsideAPeriodMakesANewPeriod)
{
    const qint32 key = seed(QStringLiteral("0001"), QStringLiteral("一"), {{20200101, Open}});
    open(QStringLiteral("0001"));
    // 20240401 falls inside the period from 20200101, which is split there. The periods are read
    // again, the view is told with hint 12, and the open record moves to the second period with
    // its new id and start date.
    ASSERT_TRUE(m_doc->ChangeCode(QStringLiteral("0001"),
                                  QStringLiteral("0005"),
                                  true,
                                  20240401,
                                  m_doc->GetRecord().EmployeeUpdateTime));
    EXPECT_TRUE(m_log.calls.contains(QStringLiteral("ReadPeriods(%1)").arg(key)));
    EXPECT_EQ(m_view.hints(), QList<int>({12}));
    EXPECT_EQ(m_doc->GetHistory().size(), 2);
    EXPECT_EQ(m_doc->GetRecord().EmployeeStartDate, 20240401);
    EXPECT_EQ(m_doc->GetRecord().EmployeeID, m_doc->GetHistory().at(1).HMstID);
}

TEST_F(DocTest, ChangeCodeAndDeleteNeedTheirModes)
{
    // The document is still in mode 0 here, and in view mode for the deletion below. Both refusals
    // have to come before anything is written.
    EXPECT_FALSE(
        m_doc->ChangeCode(QStringLiteral("0001"), QStringLiteral("0002"), false, 20240401, 0.0));
    seed(QStringLiteral("0001"), QStringLiteral("一"), {{20200101, Open}});
    open(QStringLiteral("0001"), false);
    EXPECT_FALSE(m_doc->DeleteRecord(20200101, false));
    EXPECT_FALSE(m_log.writes());
}

TEST_F(DocTest, DeleteInSearchModeOpensTheNextOrTheLast)
{
    seed(QStringLiteral("0001"), QStringLiteral("一"), {{20200101, Open}});
    seed(QStringLiteral("0002"), QStringLiteral("二"), {{20200101, Open}});
    ASSERT_TRUE(m_doc->Search(CSearchCondition(20240401)));
    ASSERT_EQ(m_doc->GetCurrentCode(), QStringLiteral("0001"));
    // Deleting needs edit mode, yet the earlier search is remembered. After the deletion the
    // document returns to search mode on the next match, so edit mode has to be set again for the
    // second one.
    m_doc->SetMode(CM7310Doc::ModeEdit);
    ASSERT_TRUE(m_doc->DeleteRecord(20200101, true));
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeSearch);
    EXPECT_EQ(m_doc->GetCurrentCode(), QStringLiteral("0002"));
    m_doc->SetMode(CM7310Doc::ModeEdit);
    m_view.notices.clear();
    // This removes the last employee. The next code is tried and then the previous one; with
    // neither found, hint 10 goes out.
    ASSERT_TRUE(m_doc->DeleteRecord(20200101, true));
    // Nothing after and nothing before: the view is told to reset.
    EXPECT_EQ(m_view.hints().last(), 10);
    EXPECT_TRUE(m_log.calls.contains(QStringLiteral("PreviousCode(,20240401)")));
}

TEST_F(DocTest, CheckCodeStartOnlyForNewEntries)
{
    seed(QStringLiteral("0001"), QStringLiteral("一"), {{20200101, 20250101}});
    qint32 date = -1;
    // Outside a new entry the check passes at once, without asking the source and without touching
    // the date.
    EXPECT_TRUE(m_doc->CheckCodeStart(QStringLiteral("0001"), date, true)); // mode 0
    EXPECT_TRUE(m_log.calls.isEmpty());
    // Looking up an unused code starts a new entry, the state in which the check does its work.
    ASSERT_TRUE(m_doc->LookupCode(QStringLiteral("0009")));
    EXPECT_TRUE(m_doc->CheckCodeStart(QStringLiteral("0009"), date, false));
    // The last argument chooses the query: true asks CheckEntryCode, false CheckStartCode. 0001 is
    // in use until 20250101, after the reference date 20240401, so it is refused and that end date
    // comes back in the second argument.
    EXPECT_FALSE(m_doc->CheckCodeStart(QStringLiteral("0001"), date, true));
    EXPECT_EQ(date, 20250101);
    EXPECT_TRUE(m_log.calls.contains(QStringLiteral("CheckStartCode(0009,20240401)")));
    EXPECT_TRUE(m_log.calls.contains(QStringLiteral("CheckEntryCode(0001,20240401)")));
}

} // namespace
