// The document's registrations: the recordsets sent column by column, the start date, the open
// record's keys, the bank transfer row, and the modes that write nothing.
#include "tests/common/docfixture.h"

namespace {

// End date of the seeded periods. Dates are integers of the form yyyymmdd, so they compare in
// calendar order, and this one lies after every other date used here.
constexpr qint32 Open = 40001231;
using Row = QList<std::pair<const char *, Variant>>;

// Every column of the row: those listed hold their value, all others were never set.
void expectExactRow(const RecordsetPtr &rs, const Row &expected)
{
    // A failed ASSERT leaves only this helper, not the calling test, so the recordsets after a
    // missing one are still checked.
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(rs->recordCount(), 1);
    // Values are read from the current row, so the cursor is placed on the single row first.
    rs->moveFirst();
    QSet<QString> listed;
    for (const auto &[name, value] : expected) {
        const QString column = QLatin1String(name);
        // Names are lowered here and in the second loop, so a difference in case between the table
        // and the recordset does not count as an unlisted column.
        listed.insert(column.toLower());
        ASSERT_TRUE(rs->hasField(column)) << name;
        const Variant actual = rs->value(column);
        // Set to zero and never set are different results: a column listed with i(0) fails here if
        // the registration left it out, although both would read as 0 in the comparison below.
        EXPECT_FALSE(actual.isEmpty()) << name << " was not set";
        // The expected value picks the comparison. Text is compared as text, so a bank code 0001
        // that lost its zeros fails; numbers are compared as doubles, whatever numeric type the
        // column has.
        if (value.type() == Variant::String) {
            EXPECT_EQ(actual.toString(), value.toString()) << name;
        } else {
            EXPECT_EQ(actual.toDouble(), value.toDouble()) << name;
        }
    }
    // The reverse direction: a column the registration starts to fill must be added to the
    // expected list, or the test fails here.
    for (const FieldInfo &f : rs->fields()) {
        if (!listed.contains(f.name.toLower())) {
            EXPECT_TRUE(rs->value(f.name).isEmpty()) << f.name.toStdString() << " was set";
        }
    }
}

// Shorthand for a numeric column. A double holds whole numbers up to 2^53 exactly, so dates such
// as 20000401 lose nothing.
Variant i(qint64 v)
{
    return Variant(double(v));
}

// Shorthand for a text column; the string type it yields makes expectExactRow compare as text.
Variant t(const char16_t *text)
{
    return Variant(QString::fromUtf16(text));
}

// A page record that fills every member the registration reads.
CDisplayInfo fullRecord(const CDisplayInfo &base)
{
    // Members not assigned below keep the value of the base, among them the employee's current
    // name. The base is a valid new record in one test and the open record in another.
    CDisplayInfo r = base;
    r.EmployeeOldName = QStringLiteral("佐藤");
    r.EmployeeOldKana = QStringLiteral("サトウ");
    r.EmployeeBirthday = 19800505;
    r.EmployeeEnterDate = 20000401;
    r.EmployeeRetireDate = 0;
    r.EmployeeCondition = 2;
    r.EmployeeGender = 2;
    r.EmployeeZipCode = QStringLiteral("100-0001");
    r.EmployeeAdoj = QStringLiteral("東京都");
    r.EmployeeAdojKana = QStringLiteral("トウキョウト");
    r.EmployeeTav = QStringLiteral("千代田区");
    r.EmployeeTavKana = QStringLiteral("チヨダク");
    r.EmployeeAddress = QStringLiteral("1-1");
    r.EmployeeBuilding = QStringLiteral("本館");
    r.EmployeeBuildingKana = QStringLiteral("ホンカン");
    r.EmployeeTel = QStringLiteral("03-1111");
    r.EmployeeFax = QStringLiteral("03-2222");
    r.EmployeeMobileTel = QStringLiteral("090-3333");
    r.EmployeeEMail = QStringLiteral("a@example.jp");
    r.EmployeeSpouse = 1;
    r.EmployeeSpouseName = QStringLiteral("花子");
    r.EmployeeSpouseKana = QStringLiteral("ハナコ");
    r.EmployeeSpouseBirthday = 19820202;
    r.EmployeeSpouseGender = 2;
    r.EmployeeSpouseType = 3;
    r.EmployeeSpouseLiveWith = 1;
    r.EmployeeSpouseHandicap = 2;
    // An update has to put the open record's time back after calling this function, as the update
    // test does.
    r.EmployeeUpdateTime = 0.0;
    r.EmployeeSmb = 25;
    r.EmployeeAccountOldID = 0;
    r.EmployeeFmID = 0;
    r.MatchID = 0;
    r.EmployeeFmBankCode = QStringLiteral("0001");
    r.EmployeeFmBankName = QStringLiteral("みずほ");
    r.EmployeeFmBankKana = QStringLiteral("ﾐｽﾞﾎ");
    r.EmployeeFmBankBranchCode = QStringLiteral("001");
    r.EmployeeFmBankBranchName = QStringLiteral("本店");
    r.EmployeeFmBankBranchKana = QStringLiteral("ﾎﾝﾃﾝ");
    r.EmployeeFmService = 1;
    r.EmployeeFmAccountKindTcp = 2;
    r.EmployeeFmAccountNo = QStringLiteral("1234567");
    r.EmployeeFmAcceptMessage = QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ");
    r.EmployeeFmFeeType = 1;
    r.EmployeeFmRemitType = 2;
    r.EmployeeFmRemarkType = 3;
    r.EmployeeFmCustomerCode1 = QStringLiteral("C1");
    r.EmployeeFmCustomerCode2 = QStringLiteral("C2");
    r.EmployeeFmEdiMessage = QStringLiteral("EDI");
    // Keys, period dates and spare members a new employee must never send.
    r.EmployeeID = 91;
    r.EmployeeOldID = 92;
    // Left at 0 on purpose, since any other value here would be taken as the start date of the
    // registration. Tests that need a date set it afterwards.
    r.EmployeeStartDate = 0;
    r.EmployeeEndDate = 20991231;
    // These differ from what the tests expect to be sent, so a spare member taken from the page by
    // mistake is noticed.
    r.EmployeeInt1 = 1;
    r.EmployeeInt2 = 2;
    r.EmployeeInt3 = 3;
    r.EmployeeMoney1 = 10000;
    r.EmployeeMoney2 = 20000;
    r.EmployeeMoney3 = 30000;
    r.EmployeeChar1 = QStringLiteral("x1");
    r.EmployeeChar2 = QStringLiteral("x2");
    r.EmployeeChar3 = QStringLiteral("x3");
    return r;
}

TEST_F(DocTest, NewEmployeeSendsTheFiveRecordsetsColumnByColumn)
{
    // The lookup must find the code free; this puts the document into the state in which Register
    // creates an employee.
    ASSERT_TRUE(m_doc->LookupCode(QStringLiteral("0100")));
    CDisplayInfo r = fullRecord(validRecord());
    r.EmployeePostOldID = m_post;
    m_log.calls.clear();
    ASSERT_TRUE(m_doc->Register(r, false, false));
    // All recordsets go out in one call, not in one call for each table.
    ASSERT_EQ(m_log.registrations.size(), 1);
    // A reference into the log's list. It stays valid because nothing later in this test registers
    // again.
    const CallLog::Registration &reg = m_log.registrations.first();
    EXPECT_EQ(reg.operation, QStringLiteral("RegisterNewEmployee"));
    EXPECT_EQ(reg.organisationKey, m_soshiki);
    EXPECT_EQ(reg.startDate, 19890401); // start of the code setting in force
    // The name depends on the machine that runs the test, so it is compared with the document's
    // own answer and then only held to a length of 1 to 15.
    EXPECT_EQ(reg.computerName, m_doc->GetComputerName());
    EXPECT_FALSE(reg.computerName.isEmpty());
    EXPECT_LE(reg.computerName.size(), 15);
    EXPECT_EQ(reg.programName, QStringLiteral("M7310"));
    EXPECT_EQ(reg.vendorType, 999);
    EXPECT_TRUE(reg.resultWasEmpty);

    // The name is sent joined by a space, 山田 太郎. The page held 91 and 92 as keys, 20991231 as end
    // date and x1 to x3 as spare texts, yet the row has zeros and empty texts there: for a new
    // employee these come from the registration and not from the page. The post key is taken from
    // the page.
    expectExactRow(reg.employee,
                   {{"EmployeeID", i(0)},
                    {"EmployeeGroupCode", t(u"130")},
                    {"EmployeeCode", t(u"0100")},
                    {"EmployeeName", t(u"山田 太郎")},
                    {"EmployeeKana", t(u"ヤマダ タロウ")},
                    {"EmployeeStartDate", i(0)},
                    {"EmployeeEndDate", i(0)},
                    {"EmployeeOldID", i(0)},
                    {"EmployeeDrTaxCode", t(u"")},
                    {"EmployeeCrTaxCode", t(u"")},
                    {"EmployeeEndHistoryFlg", i(0)},
                    {"EmployeeProgramClass", t(u"M7310")},
                    {"EmployeeUpdateTime", i(0)},
                    {"EmployeeEnterDate", i(20000401)},
                    {"EmployeeRetireDate", i(0)},
                    {"EmployeeCondition", i(2)},
                    {"EmployeeImgID1", i(0)},
                    {"EmployeeImgID2", i(0)},
                    {"EmployeePostOldID", i(m_post)},
                    {"EmployeeOldName", t(u"佐藤")},
                    {"EmployeeOldKana", t(u"サトウ")},
                    {"EmployeeBirthday", i(19800505)},
                    {"EmployeeGender", i(2)},
                    {"EmployeeSpouse", i(1)},
                    {"EmployeeSpouseName", t(u"花子")},
                    {"EmployeeSpouseKana", t(u"ハナコ")},
                    {"EmployeeSpouseBirthday", i(19820202)},
                    {"EmployeeSpouseGender", i(2)},
                    {"EmployeeSpouseType", i(3)},
                    {"EmployeeSpouseLiveWith", i(1)},
                    {"EmployeeSpouseHandicap", i(2)},
                    {"EmployeeSchool", t(u"")},
                    {"EmployeeContactID1", i(0)},
                    {"EmployeeContactID2", i(0)},
                    {"EmployeeContactID3", i(0)},
                    {"EmployeeInt1", i(0)},
                    {"EmployeeInt2", i(0)},
                    {"EmployeeInt3", i(0)},
                    {"EmployeeMoney1", i(0)},
                    {"EmployeeMoney2", i(0)},
                    {"EmployeeMoney3", i(0)},
                    {"EmployeeChar1", t(u"")},
                    {"EmployeeChar2", t(u"")},
                    {"EmployeeChar3", t(u"")},
                    {"EmployeeVendorType", i(999)},
                    {"EmployeeSmb", i(25)},
                    {"EmployeeAccountOldID", i(0)},
                    {"EmployeeFmID", i(0)}});
    // The same person again, but with last and first name in columns of their own, in contrast to
    // the joined name of the employee row. The period dates stay 0 in the row; the start date
    // travels as a separate argument of the call.
    expectExactRow(reg.partner,
                   {{"MatchID", i(0)},
                    {"MatchPersonLastName", t(u"山田")},
                    {"MatchPerson1stName", t(u"太郎")},
                    {"MatchPersonLastNameKana", t(u"ヤマダ")},
                    {"MatchPerson1stNameKana", t(u"タロウ")},
                    {"MatchPersonality", i(1)},
                    {"MatchMainGroupCode", t(u"")},
                    {"MatchHojoClass", i(1)},
                    {"MatchParentID", i(0)},
                    {"MatchContactID", i(0)},
                    {"MatchMatchExID", i(0)},
                    {"MatchBankCode", t(u"")},
                    {"MatchBankBranchCode", t(u"")},
                    {"MatchBankBranchCodeANSER", t(u"")},
                    {"MatchBankClearinghouseNo", t(u"")},
                    {"MatchBankOperationOfficeNo", t(u"")},
                    {"MatchBankReceptionCode", t(u"")},
                    {"MatchBankOwnerNo", t(u"")},
                    {"MatchStartDate", i(0)},
                    {"MatchEndDate", i(0)},
                    {"MatchOldID", i(0)},
                    {"MatchReserve1", i(0)},
                    {"MatchReserve2", i(0)},
                    {"MatchReserve3", i(0)},
                    {"MatchUpdateTime", i(0)},
                    {"MatchVendorType", i(999)}});
    // Address, telephone and mail come from the page. The country and its reading are not among
    // the members fullRecord fills, but still have to be sent.
    expectExactRow(reg.contact,
                   {{"ContactID", i(0)},
                    {"ContactZipCode", t(u"100-0001")},
                    {"ContactCountry", t(u"日本")},
                    {"ContactAdoj", t(u"東京都")},
                    {"ContactTav", t(u"千代田区")},
                    {"ContactAddress", t(u"1-1")},
                    {"ContactBuilding", t(u"本館")},
                    {"ContactFloor", t(u"")},
                    {"ContactCountryKana", t(u"ニホン")},
                    {"ContactAdojKana", t(u"トウキョウト")},
                    {"ContactTavKana", t(u"チヨダク")},
                    {"ContactBuildingKana", t(u"ホンカン")},
                    {"ContactFloorKana", t(u"")},
                    {"ContactTel", t(u"03-1111")},
                    {"ContactFax", t(u"03-2222")},
                    {"ContactMobileTel", t(u"090-3333")},
                    {"ContactURL", t(u"")},
                    {"ContactEMail", t(u"a@example.jp")},
                    {"ContactReserve1", i(0)},
                    {"ContactReserve2", i(0)},
                    {"ContactReserve3", i(0)},
                    {"ContactUpdateTime", i(0)},
                    {"ContactVendorType", i(999)}});
    // This row exists only because bank, branch and account number are all filled. The codes are
    // compared as text with their leading zeros, and the columns the page has no value for must
    // still be set.
    expectExactRow(reg.bankTransfer,
                   {{"FmID", i(0)},
                    {"FmFmBankID", i(0)},
                    {"FmBankCode", t(u"0001")},
                    {"FmBankName", t(u"みずほ")},
                    {"FmBankKana", t(u"ﾐｽﾞﾎ")},
                    {"FmBankBranchCode", t(u"001")},
                    {"FmBankBranchName", t(u"本店")},
                    {"FmBankBranchKana", t(u"ﾎﾝﾃﾝ")},
                    {"FmService", i(1)},
                    {"FmAccountKindTcp", i(2)},
                    {"FmAccountKindAnser", t(u"")},
                    {"FmAccountNo", t(u"1234567")},
                    {"FmAcceptNo", t(u"")},
                    {"FmAcceptMessage", t(u"ﾔﾏﾀﾞ ﾀﾛｳ")},
                    {"FmFeeType", i(1)},
                    {"FmRemitType", i(2)},
                    {"FmRemarkType", i(3)},
                    {"FmCustomerCode1", t(u"C1")},
                    {"FmCustomerCode2", t(u"C2")},
                    {"FmEdiMessage", t(u"EDI")},
                    {"FmAnserMessage", t(u"")},
                    {"FmHolderMessage", t(u"")},
                    {"FmBelongCode", t(u"0000000000")},
                    {"FmYubinSubcode", t(u"123")},
                    {"FmCustomerNo", t(u"")},
                    {"FmDepositMessage", t(u"")},
                    {"FmProgramClass", t(u"M7310")},
                    {"FmVendorType", i(999)}});
    // Without the payroll-side library the record's (absent) dependents rows are sent.
    EXPECT_EQ(reg.dependents, nullptr);

    // Registered, reset, and readable again.
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeEmpty);
    // The same lookup that returned true before now returns false, because the code is taken; the
    // record can then be loaded.
    ASSERT_FALSE(m_doc->LookupCode(QStringLiteral("0100")));
    ASSERT_TRUE(m_doc->LoadRecord(false));
    EXPECT_EQ(m_doc->GetRecord().EmployeeTav, QStringLiteral("千代田区"));
    EXPECT_EQ(m_doc->GetRecord().EmployeeFmAccountNo, QStringLiteral("1234567"));
    // The page had 1 here. Reading 0 from the store confirms that the spare member was dropped on
    // the way and not merely missing from the logged row.
    EXPECT_EQ(m_doc->GetRecord().EmployeeInt1, 0);
}

// One way to arrive at a start date. A recordStart of 0 means that the page chose none, and
// asHistory is handed to Register as it is.
struct StartCase
{
    const char *name;
    qint32 recordStart;
    bool asHistory;
    qint32 expected;
};

class NewStartDate
    : public DocTest
    , public ::testing::WithParamInterface<StartCase>
{};

TEST_P(NewStartDate, FromRecordHistoryOrCodePeriod)
{
    ASSERT_TRUE(m_doc->LookupCode(QStringLiteral("0100")));
    CDisplayInfo r = validRecord();
    // Replaces whatever start date the valid record has, so that the case alone decides.
    r.EmployeeStartDate = GetParam().recordStart;
    ASSERT_TRUE(m_doc->Register(r, GetParam().asHistory, false));
    ASSERT_EQ(m_log.registrations.size(), 1);
    EXPECT_EQ(m_log.registrations.first().startDate, GetParam().expected);
}

// A date in the record is used as it stands, 20240501. With 0 in the record, a history entry
// starts at the reference date, 20240401, and a plain registration at the start of the code
// setting, 19890401.
INSTANTIATE_TEST_SUITE_P(Table,
                         NewStartDate,
                         ::testing::Values(StartCase{"RecordStart", 20240501, false, 20240501},
                                           StartCase{"HistoryAtReferenceDate", 0, true, 20240401},
                                           StartCase{"CodePeriodStart", 0, false, 19890401}),
                         [](const auto &info) { return std::string(info.param.name); });

// The parameter is the number of the document mode in which Register has to refuse.
class RegisterOutsideModesOneAndFour
    : public DocTest
    , public ::testing::WithParamInterface<int>
{};

TEST_P(RegisterOutsideModesOneAndFour, WritesNothing)
{
    // Seeded for mode 0 as well, so that there is an employee in the store who could be changed by
    // mistake.
    seed(QStringLiteral("0001"), QStringLiteral("一"), {{20200101, Open}});
    // Mode 0 is the state with nothing opened. Passing false to open leads to mode 2, which the
    // last check of the test confirms.
    if (GetParam() != 0)
        open(QStringLiteral("0001"), false);
    // Search mode is reached from an opened record, so the document does hold data when Register
    // is called.
    if (GetParam() == 3)
        m_doc->SetMode(CM7310Doc::ModeSearch);
    // Forgets the calls made by the preparation, so that a write found below can only come from
    // Register.
    m_log.calls.clear();
    CDisplayInfo r = m_doc->GetRecord();
    // The page must differ from the open record; otherwise a refusal might only mean that there
    // was nothing to save.
    r.EmployeeTel = QStringLiteral("99");
    EXPECT_FALSE(m_doc->Register(r, false, GetParam() == 3));
    EXPECT_FALSE(m_log.writes());
    EXPECT_TRUE(m_log.registrations.isEmpty());
    // A refused registration must also leave the mode as it was.
    EXPECT_EQ(m_doc->GetMode(), GetParam());
}

// Without a name generator the tests are numbered by position, so the one ending in /1 runs mode 2
// and the one ending in /2 runs mode 3.
INSTANTIATE_TEST_SUITE_P(Table, RegisterOutsideModesOneAndFour, ::testing::Values(0, 2, 3));

// A recordStart of 0 keeps the period of the open record; any other date starts a new one. The
// name becomes the end of the test name.
struct UpdateCase
{
    const char *name;
    qint32 recordStart;
    qint32 expectedStart;
};

class UpdateRegistration
    : public DocTest
    , public ::testing::WithParamInterface<UpdateCase>
{};

TEST_P(UpdateRegistration, CarriesTheOpenRecordsKeysAndSpareMembers)
{
    // Only some of the spare members are stored. The others show what is sent when the open record
    // has nothing there, and the returned key is compared with EmployeeOldID below.
    const qint32 key = seed(QStringLiteral("0001"),
                            QStringLiteral("一"),
                            {{20200101, Open}},
                            {{QStringLiteral("EmployeeInt1"), Variant(qint32(11))},
                             {QStringLiteral("EmployeeInt3"), Variant(qint32(33))},
                             {QStringLiteral("EmployeeMoney2"), Variant::fromCurrency(220000)},
                             {QStringLiteral("EmployeeChar1"), Variant("c1")},
                             {QStringLiteral("EmployeeChar3"), Variant("c3")}},
                            45000.5);
    open(QStringLiteral("0001"));
    const CDisplayInfo &o = m_doc->GetRecord();
    CDisplayInfo page = fullRecord(o);
    // fullRecord has just overwritten the time with 0.0, so the stored 45000.5 is put back before
    // registering.
    page.EmployeeUpdateTime = o.EmployeeUpdateTime;
    page.EmployeeStartDate = GetParam().recordStart;
    ASSERT_TRUE(m_doc->Register(page, false, false));
    ASSERT_EQ(m_log.registrations.size(), 1);
    const CallLog::Registration &reg = m_log.registrations.first();
    EXPECT_EQ(reg.operation, QStringLiteral("RegisterEmployeeUpdate"));
    EXPECT_EQ(reg.startDate, GetParam().expectedStart);
    // After an update the document stays in edit mode, whereas registering a new employee empties
    // it.
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeEdit);
    const RecordsetPtr &e = reg.employee;
    e->moveFirst();
    EXPECT_EQ(e->value(QStringLiteral("EmployeeID")).toInt32(), o.EmployeeID);
    // The page carried 92 here and 91 as EmployeeID; both must give way to the keys of the open
    // record.
    EXPECT_EQ(e->value(QStringLiteral("EmployeeOldID")).toInt32(), key);
    // The row keeps the period of the open record even when the page asks for 20240401. The chosen
    // date is passed only as the start date of the call, so the two must not be mixed up.
    EXPECT_EQ(e->value(QStringLiteral("EmployeeStartDate")).toInt32(), 20200101);
    EXPECT_EQ(e->value(QStringLiteral("EmployeeEndDate")).toInt32(), Open);
    EXPECT_EQ(e->value(QStringLiteral("EmployeeUpdateTime")).toDouble(), 45000.5);
    // The page had 1, 2 and 3 in these members. The row must show 11, 0 and 33, so a member that
    // is empty in the open record is sent as 0 and not filled from the page.
    EXPECT_EQ(e->value(QStringLiteral("EmployeeInt1")).toInt32(), 11);
    EXPECT_EQ(e->value(QStringLiteral("EmployeeInt2")).toInt32(), 0);
    EXPECT_EQ(e->value(QStringLiteral("EmployeeInt3")).toInt32(), 33);
    EXPECT_EQ(e->value(QStringLiteral("EmployeeMoney1")).toCurrency(), 0);
    // Read as currency on both sides, which compares the exact amount without a detour through
    // floating point.
    EXPECT_EQ(e->value(QStringLiteral("EmployeeMoney2")).toCurrency(), 220000);
    EXPECT_EQ(e->value(QStringLiteral("EmployeeChar1")).toString(), QStringLiteral("c1"));
    EXPECT_EQ(e->value(QStringLiteral("EmployeeChar2")).toString(), QString());
    EXPECT_EQ(e->value(QStringLiteral("EmployeeChar3")).toString(), QStringLiteral("c3"));
}

// With 0 in the page the call uses the open period's start, 20200101; with 20240401 it uses that
// date.
INSTANTIATE_TEST_SUITE_P(
    Table,
    UpdateRegistration,
    ::testing::Values(UpdateCase{"PeriodOfTheOpenRecord", 0, 20200101},
                      UpdateCase{"HistoryFromTheChosenDate", 20240401, 20240401}),
    [](const auto &info) { return std::string(info.param.name); });

// The three parts of an account and whether they are enough for a bank transfer row.
struct BankCase
{
    const char *name;
    const char *bank;
    const char *branch;
    const char *account;
    bool sent;
};

class BankTransfer
    : public DocTest
    , public ::testing::WithParamInterface<BankCase>
{};

TEST_P(BankTransfer, OnlyWithBankBranchAndAccount)
{
    ASSERT_TRUE(m_doc->LookupCode(QStringLiteral("0100")));
    CDisplayInfo r = validRecord();
    r.EmployeeFmBankCode = QString::fromLatin1(GetParam().bank);
    r.EmployeeFmBankBranchCode = QString::fromLatin1(GetParam().branch);
    r.EmployeeFmAccountNo = QString::fromLatin1(GetParam().account);
    // b starts as an existing recordset while the others start null. A null b afterwards therefore
    // shows that BuildRecordsets cleared it, and not that it was never touched.
    RecordsetPtr e, p, c, d, b = Recordset::create({});
    // Called directly, without a registration, since only the choice of recordsets matters here.
    m_doc->BuildRecordsets(e, p, c, d, b, r, true);
    EXPECT_EQ(b != nullptr, GetParam().sent);
}

// Each refused case leaves out exactly one part, so one missing part is enough to drop the whole
// row.
INSTANTIATE_TEST_SUITE_P(Table,
                         BankTransfer,
                         ::testing::Values(BankCase{"All", "0001", "001", "1234567", true},
                                           BankCase{"NoAccount", "0001", "001", "", false},
                                           BankCase{"NoBranch", "0001", "", "1234567", false},
                                           BankCase{"NoBank", "", "001", "1234567", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DocTest, RegistrationInSearchModeOpensTheNextEmployee)
{
    seed(QStringLiteral("0001"), QStringLiteral("一"), {{20200101, Open}});
    seed(QStringLiteral("0002"), QStringLiteral("二"), {{20200101, Open}});
    // Both employees have a period covering 20240401, so the search has a next one to go to after
    // the first.
    ASSERT_TRUE(m_doc->Search(CSearchCondition(20240401)));
    // Register writes nothing while the document is in search mode, so the mode is changed to edit
    // for the save; the last argument below tells it that the search goes on.
    m_doc->SetMode(CM7310Doc::ModeEdit);
    CDisplayInfo page = m_doc->GetRecord();
    page.EmployeeTel = QStringLiteral("03-9");
    ASSERT_TRUE(m_doc->Register(page, false, true));
    // The document returns to search mode by itself and moves from 0001 to 0002, so the caller
    // must not go on using the old page.
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeSearch);
    EXPECT_EQ(m_doc->GetCurrentCode(), QStringLiteral("0002"));
}

} // namespace
