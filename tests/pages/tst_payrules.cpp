/*
 * Checks the PayPageRules functions with plain values: inputs go in, and the texts, button states,
 * rectangles or record fields that come back are compared with fixed answers. Case tables drive
 * the tests for the closing-day width, the coded texts and the buttons, each through a small
 * struct and a parameterised suite, while the rest are single tests. ClientTest first writes a
 * registry and a version file, because closingDayDigits() takes its answer from the installed
 * client. The last part carries a transfer account between tagFURIACCOUNT and CDisplayInfo in both
 * directions and checks which fields travel and which stay.
 */
#include "pages/payrules.h"

#include "record/displayinfo.h"
#include "suite/schema/comerror.h"
#include "tests/common/testhome.h"

#include <gtest/gtest.h>

using namespace PayPageRules;

namespace {

// Builds a QString from a UTF-16 literal, which the Japanese texts here use. No length is passed,
// so the text is read up to its terminating null.
QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

struct RevisionCase
{
    const char *revision;
    int digits;
};

class RevisionTest : public ::testing::TestWithParam<RevisionCase>
{};

// The revision is compared as text, character by character, and four digits start at "3.45". "3.5"
// passes because '5' sorts after '4' in the third place, "3.45K" passes as the longer string, and
// "10.0" stays at two digits because '1' sorts before '3'.
TEST_P(RevisionTest, DigitsByCodeUnitComparison)
{
    EXPECT_EQ(closingDayDigitsForRevision(QString::fromLatin1(GetParam().revision)),
              GetParam().digits);
}

INSTANTIATE_TEST_SUITE_P(Revisions,
                         RevisionTest,
                         ::testing::Values(RevisionCase{"3.45", 4},
                                           RevisionCase{"3.46", 4},
                                           RevisionCase{"3.5", 4},
                                           RevisionCase{"3.45K", 4},
                                           RevisionCase{"3.44", 2},
                                           RevisionCase{"3.4", 2},
                                           RevisionCase{"10.0", 2}, // ordinal, not numeric
                                           RevisionCase{"", 2}));

// The states an installation can be in, from a client key without a Home value to a version file
// holding a revision on either side of the limit.
enum class Client { NoHome, HomeWithoutFile, Revision344, Revision345 };

struct ClientCase
{
    const char *name;
    Client client;
    int digits;
};

class ClientTest : public ::testing::TestWithParam<ClientCase>
{};

// Each case writes its registry and files before closingDayDigits() runs, since that call looks
// them up. The two incomplete installations give opposite answers: without a Home value the width
// is 2, but with a Home that lacks Version.cfg it is 4.
TEST_P(ClientTest, DigitsFromTheInstalledClient)
{
    QmxTest::TestHome home;
    const QString key = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT]\r\n");
    const QString homeValue = QStringLiteral("\"Home\"=\"%1\"\r\n").arg(home.path());
    switch (GetParam().client) {
    case Client::NoHome:
        // The key itself exists here and only its Home value is absent.
        home.writeRegistry(key);
        break;
    case Client::HomeWithoutFile:
        home.writeRegistry(key + homeValue);
        break;
    case Client::Revision344:
        home.writeRegistry(key + homeValue);
        home.writeFile(QStringLiteral("BIN/Version.cfg"), "[Version]\r\nRevision=3.44\r\n");
        break;
    case Client::Revision345:
        home.writeRegistry(key + homeValue);
        home.writeFile(QStringLiteral("BIN/Version.cfg"), "[Version]\r\nRevision=3.45\r\n");
        break;
    }
    EXPECT_EQ(closingDayDigits(), GetParam().digits);
}

// The last argument turns the name field into the test's name, so names must be unique and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Clients,
                         ClientTest,
                         ::testing::Values(ClientCase{"NoHomeValue", Client::NoHome, 2},
                                           ClientCase{"NoVersionFile", Client::HomeWithoutFile, 4},
                                           ClientCase{"Revision344", Client::Revision344, 2},
                                           ClientCase{"Revision345", Client::Revision345, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PayRules, ClosingDayTexts)
{
    // The width is a minimum: 25 at width 4 is padded to "0025", while 123 at width 2 keeps all
    // its digits instead of being cut.
    EXPECT_EQ(formatClosingDay(5, 2), QStringLiteral("05"));
    EXPECT_EQ(formatClosingDay(25, 4), QStringLiteral("0025"));
    EXPECT_EQ(formatClosingDay(0, 4), QStringLiteral("0000"));
    EXPECT_EQ(formatClosingDay(123, 2), QStringLiteral("123"));
    EXPECT_EQ(closingDayFromText(QStringLiteral("0025")), 25);
    // Empty or non-numeric text reads as day 0 here and raises no error.
    EXPECT_EQ(closingDayFromText(QString()), 0);
    EXPECT_EQ(closingDayFromText(QStringLiteral("x")), 0);
    EXPECT_EQ(closingDayKey(QStringLiteral("05")), 5);
    // closingDayKey() is strict where closingDayFromText() is lenient: text that is no number
    // throws ComError, and so does 99999, a number too large for 16 bits.
    EXPECT_THROW(closingDayKey(QStringLiteral("x")), ComError);
    EXPECT_THROW(closingDayKey(QStringLiteral("99999")), ComError);
}

struct CodedCase
{
    int value;
    const char16_t *kind, *fee, *remit;
};

class CodedTest : public ::testing::TestWithParam<CodedCase>
{};

// One number is decoded as three unrelated codes, each with its own range, and a value outside a
// range gives an empty text. So 0 is a fee and a remittance type but no account kind, and 2 is a
// kind only. The kinds have a gap too: 5 is empty although 9 has a text.
TEST_P(CodedTest, ValueGivesItsText)
{
    const CodedCase &c = GetParam();
    EXPECT_EQ(depositKindText(c.value), u(c.kind));
    EXPECT_EQ(feeTypeText(c.value), u(c.fee));
    EXPECT_EQ(remitTypeText(c.value), u(c.remit));
}

INSTANTIATE_TEST_SUITE_P(Values,
                         CodedTest,
                         ::testing::Values(CodedCase{0, u"", u"先方負担", u"電信扱い"},
                                           CodedCase{1, u"普通", u"当方負担", u"文書扱い"},
                                           CodedCase{2, u"当座", u"", u""},
                                           CodedCase{3, u"納税準備", u"", u""},
                                           CodedCase{4, u"貯蓄", u"", u""},
                                           CodedCase{5, u"", u"", u""},
                                           CodedCase{9, u"その他", u"", u""},
                                           CodedCase{-1, u"", u"", u""}));

// A complete transfer that the tests below copy and then damage in one respect, so a changed
// result can be traced to that one edit.
TransferValues account()
{
    TransferValues v;
    v.bankCode = QStringLiteral("0123");
    v.bankName = u(u"甲銀行");
    v.branchCode = QStringLiteral("045");
    v.branchName = u(u"乙支店");
    v.accountNo = QStringLiteral("1234567");
    v.recipient = u(u"ﾔﾏﾀﾞ ﾀﾛｳ");
    v.kind = 1;
    v.fee = 0;
    v.remit = 0;
    return v;
}

TEST(PayRules, TransferTexts)
{
    const TransferTexts t = transferTexts(account());
    // The three-digit branch code is followed by two spaces and the four-digit bank code by one,
    // so both names start after five characters.
    EXPECT_EQ(t.bank, u(u"0123 甲銀行"));
    EXPECT_EQ(t.branch, u(u"045  乙支店"));
    EXPECT_EQ(t.kind, u(u"普通"));
    EXPECT_EQ(t.fee, u(u"先方負担"));
    EXPECT_EQ(t.remit, u(u"電信扱い"));
    EXPECT_EQ(t.accountNo, QStringLiteral("1234567"));
    EXPECT_EQ(t.recipient, u(u"ﾔﾏﾀﾞ ﾀﾛｳ"));

    // If either the bank code or the branch code is empty, every text is blanked, even the account
    // number and recipient that are still filled in.
    TransferValues noBranch = account();
    noBranch.branchCode.clear();
    EXPECT_EQ(transferTexts(noBranch), TransferTexts{});
    TransferValues noBank = account();
    noBank.bankCode.clear();
    EXPECT_EQ(transferTexts(noBank), TransferTexts{});

    // Unknown codes blank only their own texts; the bank line stays, unlike with a missing code.
    TransferValues odd = account();
    odd.kind = 5;
    odd.fee = 2;
    odd.remit = 2;
    const TransferTexts o = transferTexts(odd);
    EXPECT_TRUE(o.kind.isEmpty());
    EXPECT_TRUE(o.fee.isEmpty());
    EXPECT_TRUE(o.remit.isEmpty());
    EXPECT_FALSE(o.bank.isEmpty());
}

struct ModeCase
{
    int mode;
    bool smb, account;
    std::optional<Buttons> buttons;
};

class ModeTest : public ::testing::TestWithParam<ModeCase>
{};

// In mode 4 the first button follows smb and the other three follow account. An empty optional is
// not the same as Buttons{}: modes 0, 2, 3 and -1 answer with the default set, while mode 5 gives
// no answer at all.
TEST_P(ModeTest, ButtonsFollowModeAndEdits)
{
    const ModeCase &c = GetParam();
    EXPECT_EQ(buttonsForMode(c.mode, c.smb, c.account), c.buttons) << c.mode;
}

INSTANTIATE_TEST_SUITE_P(
    Modes,
    ModeTest,
    ::testing::Values(ModeCase{1, true, true, Buttons{true, true, true, true}},
                      ModeCase{4, true, false, Buttons{true, false, false, false}},
                      ModeCase{4, false, true, Buttons{false, true, true, true}},
                      ModeCase{0, true, true, Buttons{}},
                      ModeCase{2, true, true, Buttons{}},
                      ModeCase{3, true, true, Buttons{}},
                      ModeCase{-1, true, true, Buttons{}},
                      ModeCase{5, true, true, std::nullopt}));

TEST(PayRules, AccountLookupSkippedInModes0And2)
{
    EXPECT_TRUE(accountLookupSkipped(0));
    EXPECT_TRUE(accountLookupSkipped(2));
    EXPECT_FALSE(accountLookupSkipped(1));
    EXPECT_FALSE(accountLookupSkipped(3));
    EXPECT_FALSE(accountLookupSkipped(4));
}

TEST(PayRules, Placement)
{
    // W = 14, H = 15, S = 17: w = 7, L = 112, R = 25.
    const Geometry g = geometry(14, 15, 17);
    EXPECT_EQ(g.smbCaption, QRect(14, 15, 112, 25));
    EXPECT_EQ(g.smb, QRect(140, 15, 105, 25));
    EXPECT_EQ(g.smbRef, QRect(245, 15, 17, 25));
    // smbRef ends at 245 + 17 = 262, so the name column starts one w further on, at 269. The
    // account name and the clear button share this column.
    const int nameX = 112 + 105 + 35 + 17;
    EXPECT_EQ(g.smbName, QRect(nameX, 15, 210, 25));
    EXPECT_EQ(g.line, QRect(14, 60, 672, 7));
    // From here the rows are 30 apart, which is twice H: 90, 120, 150, 180, 210 and 240. With a
    // row height of 25 that leaves 5 between them.
    EXPECT_EQ(g.account, QRect(140, 90, 105, 25));
    EXPECT_EQ(g.accountName, QRect(nameX, 90, 322, 25));
    EXPECT_EQ(g.transferSet, QRect(140, 120, 112, 25));
    EXPECT_EQ(g.transferClear, QRect(nameX, 120, 56, 25));
    EXPECT_EQ(g.bankCaption, QRect(28, 150, 112, 25));
    EXPECT_EQ(g.bank, QRect(154, 150, 182, 25));
    EXPECT_EQ(g.recipientCaption, QRect(364, 150, 112, 25));
    EXPECT_EQ(g.recipient, QRect(476, 150, 168, 25));
    EXPECT_EQ(g.fee.top(), 180);
    EXPECT_EQ(g.remit.top(), 210);
    EXPECT_EQ(g.accountNo, QRect(154, 240, 182, 25));
}

} // namespace

namespace {

// The values differ from the account's defaults, such as service 3 instead of 1 and fee type 1
// instead of 0, so a field that was not copied shows up. FmAccountKindAnser, FmAcceptNo and
// FmAnserMessage are filled as well, although the record does not hold them, to prove that they do
// not travel.
tagFURIACCOUNT filledAccount()
{
    tagFURIACCOUNT a;
    a.FmID = 77;
    a.FmBankCode = QStringLiteral("0123");
    a.FmBankName = u(u"甲銀行");
    a.FmBankKana = u(u"ｺｳｷﾞﾝｺｳ");
    a.FmBankBranchCode = QStringLiteral("045");
    a.FmBankBranchName = u(u"乙支店");
    a.FmBankBranchKana = u(u"ｵﾂｼﾃﾝ");
    a.FmService = 3;
    a.FmAccountKindTcp = 2;
    a.FmAccountKindAnser = QStringLiteral("2");
    a.FmAccountNo = QStringLiteral("7654321");
    a.FmAcceptNo = QStringLiteral("99");
    a.FmAcceptMessage = u(u"ﾔﾏﾀﾞ ﾀﾛｳ");
    a.FmFeeType = 1;
    a.FmRemitType = 1;
    a.FmRemarkType = 2;
    a.FmCustomerCode1 = QStringLiteral("C1");
    a.FmCustomerCode2 = QStringLiteral("C2");
    a.FmEdiMessage = QStringLiteral("EDI");
    a.FmAnserMessage = QStringLiteral("ANSWER");
    return a;
}

TEST(PayRules, TransferTableCopiesEveryRecordFieldBothWays)
{
    // Fixes the size of the table, so adding or dropping a field fails here until the checks are
    // brought into line.
    EXPECT_EQ(transferFields().size(), 17u);
    const tagFURIACCOUNT a = filledAccount();
    CDisplayInfo r;
    transferIntoRecord(a, r);
    EXPECT_EQ(r.EmployeeFmID, 77);
    EXPECT_EQ(r.EmployeeFmBankKana, u(u"ｺｳｷﾞﾝｺｳ"));
    EXPECT_EQ(r.EmployeeFmBankBranchKana, u(u"ｵﾂｼﾃﾝ"));
    EXPECT_EQ(r.EmployeeFmService, 3);
    EXPECT_EQ(r.EmployeeFmAccountKindTcp, 2);
    EXPECT_EQ(r.EmployeeFmAccountNo, QStringLiteral("7654321"));
    EXPECT_EQ(r.EmployeeFmAcceptMessage, u(u"ﾔﾏﾀﾞ ﾀﾛｳ"));
    EXPECT_EQ(r.EmployeeFmFeeType, 1);
    EXPECT_EQ(r.EmployeeFmRemitType, 1);
    EXPECT_EQ(r.EmployeeFmRemarkType, 2);
    EXPECT_EQ(r.EmployeeFmCustomerCode2, QStringLiteral("C2"));
    EXPECT_EQ(r.EmployeeFmEdiMessage, QStringLiteral("EDI"));

    // Back into a fresh account: the copied fields return, the others keep their defaults.
    tagFURIACCOUNT back;
    transferFromRecord(r, back);
    tagFURIACCOUNT expected;
    // p.first points to the account's member of each pair, so expected becomes the defaults plus
    // exactly the fields in the table. Comparing whole accounts then also catches a write to a
    // field outside it.
    for (const TransferField &f : transferFields())
        std::visit([&](auto p) { expected.*p.first = a.*p.first; }, f.members);
    EXPECT_EQ(back, expected);
    EXPECT_EQ(back.FmAccountKindAnser, QStringLiteral("1"));
    EXPECT_EQ(back.FmBelongCode, QStringLiteral("0000000000"));
    EXPECT_EQ(back.FmYubinSubcode, QStringLiteral("123"));
    EXPECT_TRUE(back.FmAnserMessage.isEmpty());

    // An existing account keeps the fields the record does not hold.
    tagFURIACCOUNT kept = a;
    CDisplayInfo other;
    transferFromRecord(other, kept);
    EXPECT_EQ(kept.FmAnserMessage, QStringLiteral("ANSWER"));
    EXPECT_EQ(kept.FmAcceptNo, QStringLiteral("99"));
    // An empty value in the record is copied like any other, so it clears the bank code that was
    // there.
    EXPECT_TRUE(kept.FmBankCode.isEmpty());
}

// Going into the record, only the low 16 bits survive: 0x12345 becomes 0x2345. Coming back, the
// value is read as signed, so -2 stays -2 and does not turn into 65534.
TEST(PayRules, ServiceIsSixteenBitsInTheRecord)
{
    tagFURIACCOUNT a;
    a.FmService = 0x12345;
    CDisplayInfo r;
    transferIntoRecord(a, r);
    EXPECT_EQ(r.EmployeeFmService, 0x2345);
    r.EmployeeFmService = -2;
    transferFromRecord(r, a);
    EXPECT_EQ(a.FmService, -2);
}

// Clearing means writing a default account over the old values, and its defaults are not all zero:
// the service and the account kind become 1.
TEST(PayRules, ClearedAccountWritesTheDefaults)
{
    CDisplayInfo r;
    r.EmployeeFmID = 5;
    r.EmployeeFmBankCode = QStringLiteral("0001");
    r.EmployeeFmFeeType = 1;
    transferIntoRecord(tagFURIACCOUNT{}, r);
    EXPECT_EQ(r.EmployeeFmID, 0);
    EXPECT_TRUE(r.EmployeeFmBankCode.isEmpty());
    EXPECT_TRUE(r.EmployeeFmBankBranchCode.isEmpty());
    EXPECT_EQ(r.EmployeeFmService, 1);
    EXPECT_EQ(r.EmployeeFmAccountKindTcp, 1);
    EXPECT_EQ(r.EmployeeFmFeeType, 0);
    EXPECT_EQ(r.EmployeeFmRemitType, 0);
    EXPECT_EQ(r.EmployeeFmRemarkType, 0);
    EXPECT_EQ(transferTexts(tagFURIACCOUNT{}), TransferTexts{});
}

} // namespace
