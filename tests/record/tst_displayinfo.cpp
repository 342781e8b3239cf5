/*
 * Exercises the record as a whole: the checks CheckData and CheckCodeDigits, then Clear, IsSame
 * and assignment. The table cases start from the fixture's valid record, vary it and name the
 * expected outcome. A check answers true or throws CInvalidException with a message and a control
 * id. CheckData stops at the first bad field, so cases with several bad fields pin down the order
 * of checking. The comparison cases sort members into those that count as a change and those that
 * do not.
 */
#include "module/screenids.h"
#include "record/invalidexception.h"
#include "tests/common/docfixture.h"

#include <functional>

namespace {

using namespace M7310::FocusIds;

// ---- Record check: order and bounds ----------------------------------------------------

struct CheckCase
{
    const char *name;
    // Applied to a fresh valid record in each case, so a case names just the members it makes
    // special.
    std::function<void(CDisplayInfo &)> change;
    const char16_t *message; // null: passes
    int controlId;
};

class RecordCheck
    : public DocTest
    , public ::testing::WithParamInterface<CheckCase>
{};

TEST_P(RecordCheck, FailsAtTheFirstBadFieldWithItsMessageAndControl)
{
    const CheckCase &c = GetParam();
    CDisplayInfo record = validRecord();
    c.change(record);
    // A passing case has to return true, which is more than not throwing. The return keeps it out
    // of the part below, which needs a message.
    if (!c.message) {
        EXPECT_TRUE(record.CheckData(20240401));
        return;
    }
    try {
        // Must not come back. Without the failure on the next line, a check that accepts the bad
        // record would bypass the handler and the test would pass.
        record.CheckData(20240401);
        ADD_FAILURE() << "no exception";
    } catch (const CInvalidException &e) {
        // The message is compared as well as the control, because fields share controls: IDC_NAMES
        // covers the surname, the short name, the old name and the readings, so the id alone does
        // not tell which field was refused.
        EXPECT_EQ(e.Message(), QString::fromUtf16(c.message));
        EXPECT_EQ(e.ControlId(), c.controlId);
    }
}

QString repeat(const char16_t *unit, int n)
{
    // n counts units and not display width: seven times 山 is 7 characters but measures 14, while
    // 25 times a measures 25.
    return QString::fromUtf16(unit).repeated(n);
}

// Some limits are tried on both sides: the first-name reading passes at 25 and fails at 26, the
// short name passes at 14 and fails at 15. Birthdays run from 18680908 to 40001230, both included,
// so the open end 40001231 is refused as a birthday, and as an entry date too. An id of 0 is
// refused for the organisation but accepted for the post, where -1 fails. Rows such as Zip9 give
// the failing side alone, so they do not show the largest width that passes.
INSTANTIATE_TEST_SUITE_P(
    Table,
    RecordCheck,
    ::
        testing::
            Values(
                CheckCase{"Valid", [](CDisplayInfo &) {}, nullptr, 0},
                CheckCase{"EmptyCodeBeforeEverything",
                          [](CDisplayInfo &r) {
                              // Four fields are bad at once and the code must be the one reported.
                              // Moving its check behind one of the other three would bring up a
                              // different message.
                              r.EmployeeCode.clear();
                              r.EmployeeLastName.clear();
                              r.EmployeeGender = 0;
                              r.EmployeeSoshikiOldID = 0;
                          },
                          u"コードが未入力です。",
                          IDC_CODE},
                CheckCase{"EmptySurname",
                          [](CDisplayInfo &r) {
                              // The short name is emptied too, which shows that the surname is
                              // checked ahead of it. The next case empties the short name alone
                              // and gets the other message.
                              r.EmployeeLastName.clear();
                              r.EmployeeName.clear();
                          },
                          u"姓が未入力です。",
                          IDC_NAMES},
                CheckCase{"EmptyShortName",
                          [](CDisplayInfo &r) { r.EmployeeName.clear(); },
                          u"略称が未入力です。",
                          IDC_NAMES},
                CheckCase{"FirstKana25",
                          [](CDisplayInfo &r) { r.Employee1stKana = repeat(u"a", 25); },
                          nullptr,
                          0},
                CheckCase{"FirstKana26",
                          [](CDisplayInfo &r) { r.Employee1stKana = repeat(u"a", 26); },
                          u"名ふりがなの桁数が不正です。",
                          IDC_NAMES},
                CheckCase{"ShortNameWidth14",
                          [](CDisplayInfo &r) { r.EmployeeName = repeat(u"山", 7); },
                          nullptr,
                          0},
                CheckCase{"ShortNameWidth15",
                          [](CDisplayInfo &r) { r.EmployeeName = repeat(u"山", 7) + u'A'; },
                          u"略称の桁数が不正です。",
                          IDC_NAMES},
                // 12 full-width katakana measure 24 as typed but 12 after the reading conversion.
                CheckCase{"ReadingMeasuredAfterConversion",
                          [](CDisplayInfo &r) { r.EmployeeKana = repeat(u"ア", 12); },
                          nullptr,
                          0},
                // Voiced kana take two half-width places after conversion: 10 ガ measure 20.
                CheckCase{"ConvertedReadingTooWide",
                          [](CDisplayInfo &r) { r.EmployeeKana = repeat(u"ガ", 10); },
                          u"略称ふりがなの桁数が不正です。",
                          IDC_NAMES},
                CheckCase{"OldName21",
                          [](CDisplayInfo &r) { r.EmployeeOldName = repeat(u"a", 21); },
                          u"旧姓の桁数が不正です。",
                          IDC_NAMES},
                CheckCase{"OldKana26",
                          [](CDisplayInfo &r) { r.EmployeeOldKana = repeat(u"a", 26); },
                          u"旧姓ふりがなの桁数が不正です。",
                          IDC_NAMES},
                CheckCase{"Gender0",
                          [](CDisplayInfo &r) { r.EmployeeGender = 0; },
                          u"性別が不正です。",
                          IDC_PERSONAL},
                CheckCase{"Gender3",
                          [](CDisplayInfo &r) { r.EmployeeGender = 3; },
                          u"性別が不正です。",
                          IDC_PERSONAL},
                CheckCase{"Birthday18680907",
                          [](CDisplayInfo &r) { r.EmployeeBirthday = 18680907; },
                          u"生年月日が不正です。",
                          IDC_PERSONAL},
                CheckCase{"Birthday18680908",
                          [](CDisplayInfo &r) { r.EmployeeBirthday = 18680908; },
                          nullptr,
                          0},
                CheckCase{"Birthday40001230",
                          [](CDisplayInfo &r) { r.EmployeeBirthday = 40001230; },
                          nullptr,
                          0},
                CheckCase{"Birthday40001231",
                          [](CDisplayInfo &r) { r.EmployeeBirthday = M7310::OpenEnd; },
                          u"生年月日が不正です。",
                          IDC_PERSONAL},
                CheckCase{"Condition4",
                          [](CDisplayInfo &r) { r.EmployeeCondition = 4; },
                          u"就労状況が不正です。",
                          IDC_CAREER},
                CheckCase{"EnterDate40001231",
                          [](CDisplayInfo &r) { r.EmployeeEnterDate = M7310::OpenEnd; },
                          u"入社年月日が不正です。",
                          IDC_CAREER},
                CheckCase{"RetireDate18680907",
                          [](CDisplayInfo &r) { r.EmployeeRetireDate = 18680907; },
                          u"退職年月日が不正です。",
                          IDC_CAREER},
                CheckCase{"OrganisationId0",
                          [](CDisplayInfo &r) { r.EmployeeSoshikiOldID = 0; },
                          u"組織コードが存在していないか未入力です。",
                          IDC_CAREER},
                CheckCase{"PostId0", [](CDisplayInfo &r) { r.EmployeePostOldID = 0; }, nullptr, 0},
                CheckCase{
                    "PostIdNegative",
                    [](CDisplayInfo &r) { r.EmployeePostOldID = -1; },
                    u"役職コードが存在していないか未入力です。",
                    IDC_CAREER},
                CheckCase{"Zip9", [](CDisplayInfo &r) { r.EmployeeZipCode = repeat(u"1", 9); }, u"郵便番号の桁数が不正です。", IDC_ZIPCODE},
                CheckCase{
                    "Prefecture11",
                    [](CDisplayInfo &r) { r.EmployeeAdoj = repeat(u"a", 11); },
                    u"都道府県の桁数が不正です。",
                    IDC_ADDRESS},
                CheckCase{
                    "PrefectureKana14",
                    [](CDisplayInfo &r) { r.EmployeeAdojKana = repeat(u"a", 14); },
                    u"都道府県ふりがなの桁数が不正です。",
                    IDC_ADDRESS},
                CheckCase{
                    "Municipality31",
                    [](CDisplayInfo &r) { r.EmployeeTav = repeat(u"a", 31); },
                    u"市区町村の桁数が不正です。",
                    IDC_ADDRESS},
                CheckCase{
                    "MunicipalityKana39",
                    [](CDisplayInfo &r) { r.EmployeeTavKana = repeat(u"a", 39); },
                    u"市区町村ふりがなの桁数が不正です。",
                    IDC_ADDRESS},
                CheckCase{
                    "Street31",
                    [](CDisplayInfo &r) { r.EmployeeAddress = repeat(u"a", 31); },
                    u"番地の桁数が不正です。",
                    IDC_ADDRESS},
                CheckCase{
                    "Building41",
                    [](CDisplayInfo &r) { r.EmployeeBuilding = repeat(u"a", 41); },
                    u"ビル名の桁数が不正です。",
                    IDC_ADDRESS},
                CheckCase{
                    "BuildingKana51",
                    [](CDisplayInfo &r) { r.EmployeeBuildingKana = repeat(u"a", 51); },
                    u"ビル名ふりがなの桁数が不正です。",
                    IDC_ADDRESS},
                CheckCase{
                    "Tel20",
                    [](CDisplayInfo &r) { r.EmployeeTel = repeat(u"1", 20); },
                    u"電話番号の桁数が不正です。",
                    IDC_CONTACT},
                CheckCase{
                    "Fax20",
                    [](CDisplayInfo &r) { r.EmployeeFax = repeat(u"1", 20); },
                    u"FAXの桁数が不正です。",
                    IDC_CONTACT},
                CheckCase{
                    "Mobile20",
                    [](CDisplayInfo &r) { r.EmployeeMobileTel = repeat(u"1", 20); },
                    u"携帯番号の桁数が不正です。",
                    IDC_CONTACT},
                CheckCase{
                    "EMail51",
                    [](CDisplayInfo &r) { r.EmployeeEMail = repeat(u"a", 51); },
                    u"E-MAILの桁数が不正です。",
                    IDC_CONTACT},
                CheckCase{
                    "GenderBeforeZip",
                    [](CDisplayInfo &r) {
                        // With both fields bad only the gender is reported, because it is checked
                        // ahead of the postal code.
                        r.EmployeeGender = 9;
                        r.EmployeeZipCode = repeat(u"1", 9);
                    },
                    u"性別が不正です。",
                    IDC_PERSONAL}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Code-digit check ------------------------------------------------------------------

struct DigitCase
{
    const char *name;
    // Kept as text because leading zeros count as digits: "0001" has four, the number 1 would have
    // one.
    const char *code;
    // Selects the digit setting in force, so the same code can pass on one date and fail on
    // another.
    qint32 startDate;
    bool passes;
};

class CodeDigits
    : public DocTest
    , public ::testing::WithParamInterface<DigitCase>
{};

TEST_P(CodeDigits, CodeLengthAgainstTheDigitsAtTheStartDate)
{
    const DigitCase &c = GetParam();
    CDisplayInfo record = validRecord(QString::fromLatin1(c.code));
    if (c.passes) {
        EXPECT_TRUE(record.CheckCodeDigits(c.startDate));
        return;
    }
    try {
        // Too long, empty and no setting at the date all end in the same exception, with one
        // message and one control, so the caller can't tell these cases apart by it.
        record.CheckCodeDigits(c.startDate);
        ADD_FAILURE() << "no exception";
    } catch (const CInvalidException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("コードの桁数が不正です。"));
        EXPECT_EQ(e.ControlId(), IDC_CODE);
    }
}

// Four digits are allowed on 20240401 and six on 20300101. The setting is an upper bound: "1"
// passes where four are allowed, "00001" fails there but passes in 2030, and seven digits fail
// even then. An empty code is refused, and so is "0001" on 19800101, a date without a setting.
INSTANTIATE_TEST_SUITE_P(Table,
                         CodeDigits,
                         ::testing::Values(DigitCase{"FourOfFour", "0001", 20240401, true},
                                           DigitCase{"OneOfFour", "1", 20240401, true},
                                           DigitCase{"FiveOfFour", "00001", 20240401, false},
                                           DigitCase{"FiveOfSixLater", "00001", 20300101, true},
                                           DigitCase{"SevenOfSix", "0000001", 20300101, false},
                                           DigitCase{"Empty", "", 20240401, false},
                                           DigitCase{"NoSettingBefore", "0001", 19800101, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Clear, copy and comparison ------------------------------------------------------------

TEST_F(DocTest, ClearedRecordHasSpouseGenderOneAndEverythingElseEmpty)
{
    CDisplayInfo r = validRecord();
    // The members get values other than their defaults first, since a check after Clear proves
    // nothing for a member that was empty all along.
    r.EmployeeID = 5;
    r.EmployeeMoney2 = 70000;
    r.EmployeeUpdateTime = 1.5;
    // A recordset without columns is enough here: the check below only asks that Clear lets go of
    // the pointer.
    r.FuyoRecordset = Recordset::create({});
    r.EmployeeSpouseGender = 2;
    r.Clear();
    // The spouse gender goes back to 1 and not to 0, unlike the other numbers checked here, so
    // Clear can't simply zero the record.
    EXPECT_EQ(r.EmployeeSpouseGender, 1);
    EXPECT_EQ(r.EmployeeID, 0);
    EXPECT_EQ(r.EmployeeMoney2, 0);
    EXPECT_EQ(r.EmployeeUpdateTime, 0.0);
    EXPECT_TRUE(r.EmployeeCode.isEmpty());
    EXPECT_TRUE(r.EmployeeName.isEmpty());
    EXPECT_EQ(r.FuyoRecordset, nullptr);
    // Without the payroll-side library there is no collection.
    EXPECT_EQ(r.FuyoCollection.get(), nullptr);
}

struct SameCase
{
    const char *name;
    std::function<void(CDisplayInfo &)> change;
    bool same;
};

class RecordComparison
    : public DocTest
    , public ::testing::WithParamInterface<SameCase>
{};

TEST_P(RecordComparison, ComparesOnlyTheComparedMembers)
{
    const CDisplayInfo a = validRecord();
    // b starts as a copy, so the records differ in just what change does to b. The Copy case
    // changes nothing and shows that a copy compares as the same.
    CDisplayInfo b = a;
    GetParam().change(b);
    // Asked both ways round, because the answer must not depend on which of the two records does
    // the comparing.
    EXPECT_EQ(a.IsSame(b), GetParam().same);
    EXPECT_EQ(b.IsSame(a), GetParam().same);
}

// Cases with true name members that may differ without counting as a change. Text is compared as
// it stands, so a blank after the last name makes a difference. If the compared flag of a member
// listed here is switched, its expected result has to be switched with it.
INSTANTIATE_TEST_SUITE_P(
    Table,
    RecordComparison,
    ::testing::Values(
        SameCase{"Copy", [](CDisplayInfo &) {}, true},
        SameCase{"OrganisationCodeAndName",
                 [](CDisplayInfo &r) {
                     // Code, name and EmployeeSoshikiID may all differ; the organisation is
                     // compared by EmployeeSoshikiOldID. The OrganisationKey case below adds 1 to
                     // that member and expects a difference.
                     r.EmployeeSoshikiCode = QStringLiteral("999");
                     r.EmployeeSoshikiName = QStringLiteral("x");
                     r.EmployeeSoshikiID = 77;
                 },
                 true},
        SameCase{"PostName", [](CDisplayInfo &r) { r.EmployeePostName = QStringLiteral("x"); }, true},
        SameCase{"SpouseData",
                 [](CDisplayInfo &r) {
                     // The three are changed together, so if one of them became compared the case
                     // would fail without telling which.
                     r.EmployeeSpouse = 1;
                     r.EmployeeSpouseName = QStringLiteral("x");
                     r.EmployeeSpouseGender = 2;
                 },
                 true},
        SameCase{"SpareMembers",
                 [](CDisplayInfo &r) {
                     r.EmployeeInt1 = 3;
                     r.EmployeeMoney3 = 10;
                     r.EmployeeChar2 = QStringLiteral("x");
                 },
                 true},
        SameCase{"PeriodAndUpdateTime",
                 [](CDisplayInfo &r) {
                     // These members belong to the stored version and not to its contents, so two
                     // versions with the same contents but different periods compare as the same.
                     r.EmployeeStartDate = 20200101;
                     r.EmployeeEndDate = 20210101;
                     r.EmployeeUpdateTime = 9.0;
                     r.EmployeeID = 4;
                 },
                 true},
        SameCase{"OrganisationKey", [](CDisplayInfo &r) { r.EmployeeSoshikiOldID += 1; }, false},
        SameCase{"Code", [](CDisplayInfo &r) { r.EmployeeCode = QStringLiteral("0101"); }, false},
        SameCase{"WidthOfText",
                 [](CDisplayInfo &r) { r.EmployeeLastName = QStringLiteral("山田 "); },
                 false},
        SameCase{"EMail", [](CDisplayInfo &r) { r.EmployeeEMail = QStringLiteral("a@b"); }, false},
        SameCase{"BankAccount",
                 [](CDisplayInfo &r) { r.EmployeeFmAccountNo = QStringLiteral("1234567"); },
                 false},
        SameCase{"EdiMessage",
                 [](CDisplayInfo &r) { r.EmployeeFmEdiMessage = QStringLiteral("x"); },
                 false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DocTest, AssignmentSharesTheDependentsRows)
{
    CDisplayInfo a = validRecord();
    a.FuyoRecordset = QmxSchema::CreateDependentsRecordset();
    CDisplayInfo b;
    b = a;
    // Compares the pointers: both records hold the same recordset, so a row changed through one is
    // seen through the other. Code that needs rows of its own has to make a copy.
    EXPECT_EQ(b.FuyoRecordset, a.FuyoRecordset);
    EXPECT_EQ(b.EmployeeCode, a.EmployeeCode);
}

} // namespace
