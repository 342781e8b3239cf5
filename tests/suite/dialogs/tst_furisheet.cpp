// The bank-transfer sheet as the payment page uses it: SetInitValue, DoModal, and
// GetResultValue after IDOK, driven with real keys over a small bank master.
#include "suite/components/areadatabase.h"
#include "suite/components/masterwriter.h"
#include "suite/dialogs/furisheet.h"
#include "suite/dialogs/furisheetrules.h"
#include "tests/common/testhome.h"
#include "tests/common/typetext.h"
#include "tests/suite/dialogs/dialogdriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Base fixture: writes a fresh bank master before each test and offers short helpers for typing,
// moving on and running the sheet.
class FuriSheet : public ::testing::Test
{
protected:
    // imported() is virtual and asked from SetUp, not from the constructor, so a derived fixture's
    // answer is the one used.
    void SetUp() override { writeMaster(imported()); }
    virtual bool imported() const { return true; }

    void writeMaster(bool imported)
    {
        const QString path = AreaDatabase::pathForArea(AreaDatabase::currentArea());
        MasterWriter::CreateDatabase(path);
        MasterWriter w(path);
        w.begin();
        // Clears the banks first, so the master holds just the three added below. Both banks with
        // branches have a branch 001, so a branch code means something only within its bank.
        w.ClearBanks();
        w.AddBank(u"0001"_s, u"みずほ"_s, u"ミズホ"_s);
        w.AddBranch(u"0001"_s, u"001"_s, u"東京営業部"_s, u"トウキヨウ"_s);
        w.AddBranch(u"0001"_s, u"004"_s, u"丸の内中央"_s, u"マルノウチチユウオウ"_s);
        w.AddBank(u"0005"_s, u"三菱ＵＦＪ"_s, u"ミツビシユ－エフジエイ"_s);
        w.AddBranch(u"0005"_s, u"001"_s, u"本店"_s, u"ホンテン"_s);
        w.AddBranch(u"0005"_s, u"002"_s, u"丸の内"_s, u"マルノウチ"_s);
        // This bank has no branches, so any branch code typed for it must be refused.
        w.AddBank(u"0009"_s, u"三井住友"_s, u"ミツイスミトモ"_s);
        // Without this setting the sheet treats the master as sample data and says so in its note.
        if (imported)
            w.SetSetting(u"BankMasterSource"_s, Variant(u"fixture"_s));
        w.commit();
    }

    // Asks for the focused widget on each call, because Enter moves the focus between two steps of
    // a script.
    static QWidget *focus() { return QApplication::focusWidget(); }
    static void type(const QString &text) { QmxTest::typeText(focus(), text); }
    static void enter() { QTest::keyClick(focus(), Qt::Key_Return); }
    static QString focusName() { return focus() ? focus()->objectName() : QString(); }

    // Runs the sheet the way the payment page does; the script drives it.
    int run(tagFURIACCOUNT &account, std::function<void(QDialog &)> script)
    {
        // The driver must be ready before DoModal, and the initial value must be set before the
        // sheet is shown.
        DialogDriver driver(std::move(script));
        CFuriSheet sheet(u"M7310"_s, 1, &m_parent);
        sheet.SetInitValue(account);
        const int result = sheet.DoModal();
        // Copied to the fixture because the driver goes away when this function returns.
        messages = driver.messages;
        // The account is overwritten only after OK; after a cancel the caller keeps what it passed
        // in.
        if (result == 1)
            sheet.GetResultValue(account);
        return result;
    }

    // Puts the focus on OK first, as Enter in a field would only move on. The sheet can still be
    // open afterwards if an entry was refused.
    static void pressOk(QDialog &d)
    {
        auto *ok = child<QAbstractButton>(d, "IDOK");
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    }

    // Declared first and so destroyed last, after the parent widget and the messages.
    QmxTest::TestHome home;
    QWidget m_parent;
    QStringList messages;
};

TEST_F(FuriSheet, DefaultsAreThoseOfANewEmployee)
{
    const tagFURIACCOUNT d;
    EXPECT_EQ(d.FmID, 0);
    EXPECT_EQ(d.FmService, 1);
    // The account kind is held twice, as a number here and as a string in the next field, and both
    // start at 1.
    EXPECT_EQ(d.FmAccountKindTcp, 1);
    EXPECT_EQ(d.FmAccountKindAnser, u"1"_s);
    EXPECT_EQ(d.FmFeeType, 0);
    EXPECT_EQ(d.FmRemitType, 0);
    EXPECT_EQ(d.FmRemarkType, 0);
    EXPECT_EQ(d.FmBelongCode, u"0000000000"_s);
    EXPECT_EQ(d.FmYubinSubcode, u"123"_s);
    EXPECT_TRUE(d.FmBankCode.isEmpty() && d.FmAccountNo.isEmpty() && d.FmCustomerNo.isEmpty());
}

TEST_F(FuriSheet, EveryFieldRoundTripsThroughOkOnBothPages)
{
    // The values differ from the defaults checked in the test above, so a field that the sheet
    // dropped or reset would break the comparison.
    tagFURIACCOUNT a;
    a.FmID = 77;
    a.FmBankCode = u"0005"_s;
    a.FmBankName = u"三菱ＵＦＪ"_s;
    a.FmBankKana = u"ミツビシユ－エフジエイ"_s;
    a.FmBankBranchCode = u"002"_s;
    a.FmBankBranchName = u"丸の内"_s;
    a.FmBankBranchKana = u"マルノウチ"_s;
    a.FmService = 3;
    a.FmAccountKindTcp = 2;
    a.FmAccountKindAnser = u"2"_s;
    a.FmAccountNo = u"0012345"_s;
    a.FmAcceptNo = u"A1"_s;
    a.FmAcceptMessage = u"ﾔﾏﾀﾞ ﾀﾛｳ"_s;
    a.FmFeeType = 1;
    a.FmRemitType = 1;
    a.FmRemarkType = 1;
    a.FmCustomerCode1 = u"1234567890"_s;
    a.FmCustomerCode2 = u"42"_s;
    a.FmEdiMessage = u"ｷﾕｳﾖ 12"_s;
    a.FmAnserMessage = u"ans"_s;
    a.FmHolderMessage = u"holder"_s;
    a.FmBelongCode = u"0000000001"_s;
    a.FmYubinSubcode = u"456"_s;
    a.FmCustomerNo = u"C9"_s;
    a.FmDepositMessage = u"dep"_s;
    // The sheet works on a copy and the original stays as the reference. The two would also match
    // after a cancel, so the answer 1 is checked as well.
    tagFURIACCOUNT result = a;
    const int answer = run(result, [](QDialog &d) {
        EXPECT_EQ(child<QLabel>(d, "IDC_FURI_BANKNAME")->text(),
                  u"三菱ＵＦＪ（ミツビシユ－エフジエイ）"_s);
        EXPECT_EQ(child<QComboBox>(d, "IDC_FURI_KIND")->currentText(), u"2 当座"_s);
        child<QTabWidget>(d, "IDC_TAB")->setCurrentIndex(1); // open the second page too
        EXPECT_EQ(child<QLineEdit>(d, "IDC_FURI_CUSTOMER1")->text(), u"1234567890"_s);
        pressOk(d);
    });
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(result == a);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(FuriSheet, ANewEmployeesDefaultsComeBackUnchanged)
{
    tagFURIACCOUNT a;
    const int answer = run(a, [](QDialog &d) {
        // Opening the second page brings its fields into the round trip too. No bank is chosen, so
        // OK has to accept an account left blank.
        child<QTabWidget>(d, "IDC_TAB")->setCurrentIndex(1);
        pressOk(d);
    });
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(a == tagFURIACCOUNT());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FuriSheet, BankAndBranchChosenByReadingCopyTheMastersNames)
{
    tagFURIACCOUNT a;
    const int answer = run(a, [&](QDialog &d) {
        EXPECT_EQ(focusName(), u"IDC_FURI_BANK"_s);
        // Hiragana is matched against the katakana reading. 三井住友 begins ミツイ, so the third
        // character leaves a single row, which Enter takes before moving to the branch.
        type(u"みつび"_s); // 三菱ＵＦＪ: ミツビシユ－エフジエイ
        EXPECT_EQ(child<QTreeWidget>(d, "IDC_FURI_LIST")->topLevelItemCount(), 1);
        enter();
        EXPECT_EQ(focusName(), u"IDC_FURI_BRANCH"_s);
        // Half-width katakana finds the same reading, マルノウチ, within the chosen bank.
        type(u"ﾏﾙﾉ"_s);
        enter();
        EXPECT_EQ(focusName(), u"IDC_FURI_KIND"_s);
        // Enter alone keeps the account kind as it is and moves to the account number.
        enter();
        // Full-width digits are accepted too: ４５６ becomes 456 and then 0000456.
        type(u"４５６"_s);
        enter(); // zero-filled on leaving
        type(u"やまだ　たろう"_s);
        enter();
        // The recipient is converted when the field is left: hiragana becomes half-width katakana
        // and the wide space a narrow one.
        EXPECT_EQ(child<QLineEdit>(d, "IDC_FURI_RECIPIENT")->text(), u"ﾔﾏﾀﾞ ﾀﾛｳ"_s);
        pressOk(d);
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(a.FmBankCode, u"0005"_s);
    EXPECT_EQ(a.FmBankName, u"三菱ＵＦＪ"_s);
    EXPECT_EQ(a.FmBankKana, u"ミツビシユ－エフジエイ"_s);
    EXPECT_EQ(a.FmBankBranchCode, u"002"_s);
    EXPECT_EQ(a.FmBankBranchName, u"丸の内"_s);
    EXPECT_EQ(a.FmBankBranchKana, u"マルノウチ"_s);
    EXPECT_EQ(a.FmAccountNo, u"0000456"_s);
    EXPECT_EQ(a.FmAcceptMessage, u"ﾔﾏﾀﾞ ﾀﾛｳ"_s);
    EXPECT_EQ(a.FmService, 1); // untouched defaults
    EXPECT_EQ(a.FmBelongCode, u"0000000000"_s);
}

TEST_F(FuriSheet, BankAndBranchChosenByCode)
{
    tagFURIACCOUNT a;
    run(a, [&](QDialog &d) {
        type(u"0001"_s);
        enter();
        type(u"4"_s); // narrows to 004 by code
        // Codes are matched from their first digit, so "4" finds neither 001 nor 004 and the list
        // is empty. After the Backspace, "00" matches both, and Down steps from the first to the
        // second.
        EXPECT_EQ(child<QTreeWidget>(d, "IDC_FURI_LIST")->topLevelItemCount(), 0);
        QTest::keyClick(focus(), Qt::Key_Backspace);
        type(u"00"_s);
        QTest::keyClick(focus(), Qt::Key_Down); // 001 -> 004
        enter();
        // setText fills the fields without key events, and the number must still come back
        // zero-filled, as 0000001.
        child<QLineEdit>(d, "IDC_FURI_ACCOUNTNO")->setText(u"1"_s);
        child<QLineEdit>(d, "IDC_FURI_RECIPIENT")->setText(u"ABC"_s);
        pressOk(d);
    });
    EXPECT_EQ(a.FmBankName, u"みずほ"_s);
    EXPECT_EQ(a.FmBankBranchCode, u"004"_s);
    EXPECT_EQ(a.FmBankBranchName, u"丸の内中央"_s);
    EXPECT_EQ(a.FmAccountNo, u"0000001"_s);
}

TEST_F(FuriSheet, ACodeNotInTheMasterIsRefusedAndTheFocusStays)
{
    tagFURIACCOUNT a;
    const int answer = run(a, [&](QDialog &d) {
        type(u"1234"_s);
        enter();
        // Runs events still queued after the refusal, so the focus is checked where it finally
        // settles.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(focusName(), u"IDC_FURI_BANK"_s);
        EXPECT_EQ(child<QLabel>(d, "IDC_FURI_BANKNAME")->text(), QString());
        // Replaces the refused 1234; the second message names 三井住友, so 0009 was taken as a code of
        // its own.
        type(u"0009"_s);
        enter();
        type(u"999"_s);
        pressOk(d); // refused again: the branch is not there
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(focus(), Qt::Key_Escape);
    });
    EXPECT_EQ(answer, 2);
    // The whole list is compared, so each refusal must show its message once and in this order.
    EXPECT_EQ(messages,
              (QStringList{u"金融機関コード 1234 は銀行マスタにありません。"_s,
                           u"三井住友 に支店コード 999 はありません。"_s}));
}

TEST_F(FuriSheet, RecipientWithAForbiddenCharacterIsRefusedByName)
{
    tagFURIACCOUNT a;
    // Bank, branch and account number are valid, which leaves the recipient as the only reason to
    // refuse.
    a.FmBankCode = u"0001"_s;
    a.FmBankBranchCode = u"001"_s;
    a.FmAccountNo = u"1234567"_s;
    run(a, [&](QDialog &d) {
        auto *recipient = child<QLineEdit>(d, "IDC_FURI_RECIPIENT");
        recipient->setFocus();
        type(u"ﾔﾏﾀﾞ 太郎"_s);
        pressOk(d);
        EXPECT_TRUE(d.isVisible());
        // pressOk had moved the focus to OK, so the refusal must bring it back to the field at
        // fault.
        EXPECT_EQ(focusName(), u"IDC_FURI_RECIPIENT"_s);
        QTest::keyClick(focus(), Qt::Key_Escape);
    });
    ASSERT_EQ(messages.size(), 1);
    // Only the first character that cannot be converted is looked for: 太, not 郎.
    EXPECT_TRUE(messages.first().contains(u"「太」"_s)) << messages.first().toStdString();
}

TEST_F(FuriSheet, CancelLeavesTheValueUntouched)
{
    tagFURIACCOUNT a;
    a.FmBankCode = u"0001"_s;
    // Deliberately not the master's name for 0001, so a name refreshed from the master would show
    // up in the comparison.
    a.FmBankName = u"旧名"_s;
    const tagFURIACCOUNT before = a;
    const int answer = run(a, [&](QDialog &) {
        type(u"0005"_s);
        enter();
        QTest::keyClick(focus(), Qt::Key_Escape);
    });
    EXPECT_EQ(answer, 2);
    EXPECT_TRUE(a == before);
}

// The same master without its source setting, which marks it as sample data.
class FuriSheetOnSample : public FuriSheet
{
protected:
    bool imported() const override { return false; }
};

TEST_F(FuriSheetOnSample, TheSampleMasterIsSaidToBeOne)
{
    tagFURIACCOUNT a;
    run(a, [&](QDialog &d) {
        EXPECT_TRUE(child<QLabel>(d, "IDC_FURI_NOTE")->text().contains(u"見本データ"_s));
        QTest::keyClick(focus(), Qt::Key_Escape);
    });
}

// One conversion: the typed text, then either its converted form or the character that is refused.
struct TransferCase
{
    const char16_t *typed;
    const char16_t *converted; // nullptr: refused
    const char16_t *refused;
};

class TransferText : public ::testing::TestWithParam<TransferCase>
{};

TEST_P(TransferText, ConvertsOrNamesTheCharacter)
{
    const TransferCase &c = GetParam();
    QString converted, refused;
    const bool ok = FuriRules::ToTransferText(QString::fromUtf16(c.typed), &converted, &refused);
    EXPECT_EQ(ok, c.converted != nullptr);
    // The refused character is compared only when the conversion fails, and the converted text
    // only when it succeeds.
    if (c.converted)
        EXPECT_EQ(converted, QString::fromUtf16(c.converted));
    else
        EXPECT_EQ(refused, QString::fromUtf16(c.refused));
}

// Small kana become full-size, so きょうこ gives ｷﾖｳｺ; the long vowel mark becomes a hyphen, and wide
// Latin letters become narrow capitals. The emoji takes two UTF-16 units and must be reported
// whole, not as half a pair. Empty text converts to empty text and counts as success.
INSTANTIATE_TEST_SUITE_P(
    Table,
    TransferText,
    ::testing::Values(TransferCase{u"ヤマダ　タロウ", u"ﾔﾏﾀﾞ ﾀﾛｳ", nullptr},
                      TransferCase{u"きょうこ", u"ｷﾖｳｺ", nullptr},
                      TransferCase{u"ｶ)ﾔﾏﾀﾞｼｮｳｼﾞ", u"ｶ)ﾔﾏﾀﾞｼﾖｳｼﾞ", nullptr},
                      TransferCase{u"ｊｏｈｎ－ｓｍｉｔｈ", u"JOHN-SMITH", nullptr},
                      TransferCase{u"コーヒー", u"ｺ-ﾋ-", nullptr},
                      TransferCase{u"ﾀﾛｳ@", nullptr, u"@"},
                      TransferCase{u"ﾀﾛｳ😀", nullptr, u"😀"},
                      TransferCase{u"", u"", nullptr}));

TEST(AccountNumber, ZeroFilledToSevenDigitsOrRefused)
{
    QString filled;
    EXPECT_TRUE(FuriRules::FillAccountNo(u"123"_s, &filled));
    EXPECT_EQ(filled, u"0000123"_s);
    EXPECT_TRUE(FuriRules::FillAccountNo(u"１２３４５６７"_s, &filled));
    EXPECT_EQ(filled, u"1234567"_s);
    // An empty number is accepted and stays empty; it is not filled to seven zeros.
    EXPECT_TRUE(FuriRules::FillAccountNo(QString(), &filled));
    EXPECT_EQ(filled, QString());
    // Eight digits are refused, not cut to seven, and a hyphen is refused, not dropped.
    EXPECT_FALSE(FuriRules::FillAccountNo(u"12345678"_s, &filled));
    EXPECT_FALSE(FuriRules::FillAccountNo(u"12-3"_s, &filled));
}

// The kind codes have gaps: 3 and 9 have texts but 5 has none. A code without a text gives an
// empty string, not a fallback such as その他.
TEST(CodedValues, TextsOfThePaymentPage)
{
    EXPECT_EQ(FuriRules::AccountKindText(3), u"納税準備"_s);
    EXPECT_EQ(FuriRules::AccountKindText(9), u"その他"_s);
    EXPECT_EQ(FuriRules::AccountKindText(5), QString());
    EXPECT_EQ(FuriRules::FeeTypeText(1), u"当方負担"_s);
    EXPECT_EQ(FuriRules::FeeTypeText(2), QString());
    EXPECT_EQ(FuriRules::RemitTypeText(0), u"電信扱い"_s);
}

} // namespace
