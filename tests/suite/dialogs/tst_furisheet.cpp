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

namespace {

// Gives each test a fresh bank master in a temporary home and a run() that opens the sheet on it.
// The members are constructed before SetUp, so the home exists by the time the master's path is
// asked for.
class FuriSheet : public ::testing::Test
{
protected:
    void SetUp() override { writeMaster(imported()); }
    // Called from SetUp, not from a constructor, so the override in FuriSheetOnSample takes
    // effect.
    virtual bool imported() const { return true; }

    // Writes three banks whose gaps and overlaps the tests depend on. Bank 0001 has branches 001
    // and 004, bank 0005 has 001 and 002, and the readings of 0001/004 and 0005/002 both begin
    // with マルノウチ, so a branch search has to stay within the chosen bank.
    void writeMaster(bool imported)
    {
        const QString path = AreaDatabase::pathForArea(AreaDatabase::currentArea());
        MasterWriter::CreateDatabase(path);
        MasterWriter w(path);
        w.begin();
        w.ClearBanks();
        w.AddBank(QStringLiteral("0001"), QStringLiteral("みずほ"), QStringLiteral("ミズホ"));
        w.AddBranch(QStringLiteral("0001"),
                    QStringLiteral("001"),
                    QStringLiteral("東京営業部"),
                    QStringLiteral("トウキヨウ"));
        w.AddBranch(QStringLiteral("0001"),
                    QStringLiteral("004"),
                    QStringLiteral("丸の内中央"),
                    QStringLiteral("マルノウチチユウオウ"));
        w.AddBank(QStringLiteral("0005"),
                  QStringLiteral("三菱ＵＦＪ"),
                  QStringLiteral("ミツビシユ－エフジエイ"));
        w.AddBranch(QStringLiteral("0005"),
                    QStringLiteral("001"),
                    QStringLiteral("本店"),
                    QStringLiteral("ホンテン"));
        w.AddBranch(QStringLiteral("0005"),
                    QStringLiteral("002"),
                    QStringLiteral("丸の内"),
                    QStringLiteral("マルノウチ"));
        // This bank gets no branches, so every branch code typed under it must be refused.
        w.AddBank(QStringLiteral("0009"),
                  QStringLiteral("三井住友"),
                  QStringLiteral("ミツイスミトモ"));
        // This setting is the only difference between the two fixtures' masters. Without it the
        // sheet's note is expected to call the data a sample.
        if (imported)
            w.SetSetting(QStringLiteral("BankMasterSource"), Variant(QStringLiteral("fixture")));
        w.commit();
    }

    // Looked up anew at each use, since Enter moves the focus between calls. type() and enter()
    // need a focused widget, while focusName() gives an empty string when there is none.
    static QWidget *focus() { return QApplication::focusWidget(); }
    static void type(const QString &text) { QmxTest::typeText(focus(), text); }
    static void enter() { QTest::keyClick(focus(), Qt::Key_Return); }
    static QString focusName() { return focus() ? focus()->objectName() : QString(); }

    // Runs the sheet the way the payment page does; the script drives it.
    int run(tagFURIACCOUNT &account, std::function<void(QDialog &)> script)
    {
        // Must exist before DoModal, which would otherwise not reach the script.
        DialogDriver driver(std::move(script));
        CFuriSheet sheet(QStringLiteral("M7310"), 1, &m_parent);
        sheet.SetInitValue(account);
        const int result = sheet.DoModal();
        // Copied out because the driver and its list end with this function, while the tests check
        // the messages afterwards.
        messages = driver.messages;
        // The account is written back only after OK. On any other result the caller's value is
        // left alone here.
        if (result == 1)
            sheet.GetResultValue(account);
        return result;
    }

    // Gives OK the focus before the key, so the field being edited is left first, as when a user
    // tabs to the button. The sheet may refuse at that point, and then it stays visible.
    static void pressOk(QDialog &d)
    {
        auto *ok = child<QAbstractButton>(d, "IDOK");
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    }

    QmxTest::TestHome home;
    QWidget m_parent;
    QStringList messages;
};

TEST_F(FuriSheet, DefaultsAreThoseOfANewEmployee)
{
    // Checks the struct alone, without opening the sheet. ANewEmployeesDefaultsComeBackUnchanged
    // relies on the same defaults.
    const tagFURIACCOUNT d;
    EXPECT_EQ(d.FmID, 0);
    EXPECT_EQ(d.FmService, 1);
    EXPECT_EQ(d.FmAccountKindTcp, 1);
    EXPECT_EQ(d.FmAccountKindAnser, QStringLiteral("1"));
    EXPECT_EQ(d.FmFeeType, 0);
    EXPECT_EQ(d.FmRemitType, 0);
    EXPECT_EQ(d.FmRemarkType, 0);
    EXPECT_EQ(d.FmBelongCode, QStringLiteral("0000000000"));
    EXPECT_EQ(d.FmYubinSubcode, QStringLiteral("123"));
    EXPECT_TRUE(d.FmBankCode.isEmpty() && d.FmAccountNo.isEmpty() && d.FmCustomerNo.isEmpty());
}

TEST_F(FuriSheet, EveryFieldRoundTripsThroughOkOnBothPages)
{
    // Each field whose default is checked in the test above gets another value here, so a field
    // that the sheet dropped or reset would make the final comparison fail.
    tagFURIACCOUNT a;
    a.FmID = 77;
    a.FmBankCode = QStringLiteral("0005");
    a.FmBankName = QStringLiteral("三菱ＵＦＪ");
    a.FmBankKana = QStringLiteral("ミツビシユ－エフジエイ");
    a.FmBankBranchCode = QStringLiteral("002");
    a.FmBankBranchName = QStringLiteral("丸の内");
    a.FmBankBranchKana = QStringLiteral("マルノウチ");
    a.FmService = 3;
    a.FmAccountKindTcp = 2;
    a.FmAccountKindAnser = QStringLiteral("2");
    // Already seven digits, and the recipient below is already in half-width form, so zero-filling
    // and conversion must leave both as they are.
    a.FmAccountNo = QStringLiteral("0012345");
    a.FmAcceptNo = QStringLiteral("A1");
    a.FmAcceptMessage = QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ");
    a.FmFeeType = 1;
    a.FmRemitType = 1;
    a.FmRemarkType = 1;
    a.FmCustomerCode1 = QStringLiteral("1234567890");
    a.FmCustomerCode2 = QStringLiteral("42");
    a.FmEdiMessage = QStringLiteral("ｷﾕｳﾖ 12");
    a.FmAnserMessage = QStringLiteral("ans");
    a.FmHolderMessage = QStringLiteral("holder");
    a.FmBelongCode = QStringLiteral("0000000001");
    a.FmYubinSubcode = QStringLiteral("456");
    a.FmCustomerNo = QStringLiteral("C9");
    a.FmDepositMessage = QStringLiteral("dep");
    // The sheet works on a copy, and the original stays as the expected value.
    tagFURIACCOUNT result = a;
    const int answer = run(result, [](QDialog &d) {
        // The label joins the name and the reading in full-width brackets.
        EXPECT_EQ(child<QLabel>(d, "IDC_FURI_BANKNAME")->text(),
                  QStringLiteral("三菱ＵＦＪ（ミツビシユ－エフジエイ）"));
        EXPECT_EQ(child<QComboBox>(d, "IDC_FURI_KIND")->currentText(), QStringLiteral("2 当座"));
        child<QTabWidget>(d, "IDC_TAB")->setCurrentIndex(1); // open the second page too
        EXPECT_EQ(child<QLineEdit>(d, "IDC_FURI_CUSTOMER1")->text(), QStringLiteral("1234567890"));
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
        // Opens the second page as well, so its fields also take part in OK. An empty bank code
        // and account number are accepted without a message, and the empty number is not filled up
        // to 0000000.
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
        EXPECT_EQ(focusName(), QStringLiteral("IDC_FURI_BANK"));
        // Hiragana is matched against the katakana reading. ミツイスミトモ shares only the first two
        // characters, so the third one leaves a single row.
        type(QStringLiteral("みつび")); // 三菱ＵＦＪ: ミツビシユ－エフジエイ
        EXPECT_EQ(child<QTreeWidget>(d, "IDC_FURI_LIST")->topLevelItemCount(), 1);
        enter();
        EXPECT_EQ(focusName(), QStringLiteral("IDC_FURI_BRANCH"));
        // A half-width reading finds the full-width マルノウチ, and only the branch of bank 0005 may be
        // taken.
        type(QStringLiteral("ﾏﾙﾉ"));
        enter();
        EXPECT_EQ(focusName(), QStringLiteral("IDC_FURI_KIND"));
        // Leaves the account kind at its default and moves on to the account number.
        enter();
        type(QStringLiteral("４５６"));
        enter(); // zero-filled on leaving
        // The wide space becomes a plain one, and だ turns into two characters, ﾀ and the voicing
        // mark.
        type(QStringLiteral("やまだ　たろう"));
        enter();
        EXPECT_EQ(child<QLineEdit>(d, "IDC_FURI_RECIPIENT")->text(), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
        pressOk(d);
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(a.FmBankCode, QStringLiteral("0005"));
    EXPECT_EQ(a.FmBankName, QStringLiteral("三菱ＵＦＪ"));
    EXPECT_EQ(a.FmBankKana, QStringLiteral("ミツビシユ－エフジエイ"));
    EXPECT_EQ(a.FmBankBranchCode, QStringLiteral("002"));
    EXPECT_EQ(a.FmBankBranchName, QStringLiteral("丸の内"));
    EXPECT_EQ(a.FmBankBranchKana, QStringLiteral("マルノウチ"));
    EXPECT_EQ(a.FmAccountNo, QStringLiteral("0000456"));
    EXPECT_EQ(a.FmAcceptMessage, QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
    EXPECT_EQ(a.FmService, 1); // untouched defaults
    EXPECT_EQ(a.FmBelongCode, QStringLiteral("0000000000"));
}

TEST_F(FuriSheet, BankAndBranchChosenByCode)
{
    tagFURIACCOUNT a;
    run(a, [&](QDialog &d) {
        type(QStringLiteral("0001"));
        enter();
        type(QStringLiteral("4")); // narrows to 004 by code
        // Codes match from their start: "4" begins neither 001 nor 004, so the list is empty.
        // After Backspace, "00" fits both, and Down steps from the first to the second.
        EXPECT_EQ(child<QTreeWidget>(d, "IDC_FURI_LIST")->topLevelItemCount(), 0);
        QTest::keyClick(focus(), Qt::Key_Backspace);
        type(QStringLiteral("00"));
        QTest::keyClick(focus(), Qt::Key_Down); // 001 -> 004
        enter();
        // Set directly, with no Enter on the field, yet the number must still come back
        // zero-filled as 0000001.
        child<QLineEdit>(d, "IDC_FURI_ACCOUNTNO")->setText(QStringLiteral("1"));
        child<QLineEdit>(d, "IDC_FURI_RECIPIENT")->setText(QStringLiteral("ABC"));
        pressOk(d);
    });
    EXPECT_EQ(a.FmBankName, QStringLiteral("みずほ"));
    EXPECT_EQ(a.FmBankBranchCode, QStringLiteral("004"));
    EXPECT_EQ(a.FmBankBranchName, QStringLiteral("丸の内中央"));
    EXPECT_EQ(a.FmAccountNo, QStringLiteral("0000001"));
}

TEST_F(FuriSheet, ACodeNotInTheMasterIsRefusedAndTheFocusStays)
{
    tagFURIACCOUNT a;
    const int answer = run(a, [&](QDialog &d) {
        type(QStringLiteral("1234"));
        enter();
        // Lets a posted focus change arrive, so the check sees where the focus finally rests.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(focusName(), QStringLiteral("IDC_FURI_BANK"));
        EXPECT_EQ(child<QLabel>(d, "IDC_FURI_BANKNAME")->text(), QString());
        // Replaces the refused 1234. The second message names 三井住友, which shows that 0009 was
        // taken as the bank.
        type(QStringLiteral("0009"));
        enter();
        type(QStringLiteral("999"));
        pressOk(d); // refused again: the branch is not there
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(focus(), Qt::Key_Escape);
    });
    EXPECT_EQ(answer, 2);
    // Exactly one message for each refusal: putting the focus back must not ask again.
    EXPECT_EQ(messages,
              (QStringList{QStringLiteral("金融機関コード 1234 は銀行マスタにありません。"),
                           QStringLiteral("三井住友 に支店コード 999 はありません。")}));
}

TEST_F(FuriSheet, RecipientWithAForbiddenCharacterIsRefusedByName)
{
    tagFURIACCOUNT a;
    // Bank, branch and number are valid, so the recipient is the only thing left to refuse.
    a.FmBankCode = QStringLiteral("0001");
    a.FmBankBranchCode = QStringLiteral("001");
    a.FmAccountNo = QStringLiteral("1234567");
    run(a, [&](QDialog &d) {
        auto *recipient = child<QLineEdit>(d, "IDC_FURI_RECIPIENT");
        recipient->setFocus();
        type(QStringLiteral("ﾔﾏﾀﾞ 太郎"));
        pressOk(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(focusName(), QStringLiteral("IDC_FURI_RECIPIENT"));
        QTest::keyClick(focus(), Qt::Key_Escape);
    });
    ASSERT_EQ(messages.size(), 1);
    // Both 太 and 郎 are unacceptable, and the message must quote the first.
    EXPECT_TRUE(messages.first().contains(QStringLiteral("「太」")))
        << messages.first().toStdString();
}

TEST_F(FuriSheet, CancelLeavesTheValueUntouched)
{
    tagFURIACCOUNT a;
    a.FmBankCode = QStringLiteral("0001");
    // Deliberately not the master's name for 0001, so that a name refreshed from the master would
    // show up as a change.
    a.FmBankName = QStringLiteral("旧名");
    const tagFURIACCOUNT before = a;
    const int answer = run(a, [&](QDialog &) {
        type(QStringLiteral("0005"));
        enter();
        QTest::keyClick(focus(), Qt::Key_Escape);
    });
    EXPECT_EQ(answer, 2);
    // As run() writes nothing back on cancel, a difference could only come from the sheet changing
    // the account it was given.
    EXPECT_TRUE(a == before);
}

// The same banks, but without the setting that marks the master as imported.
class FuriSheetOnSample : public FuriSheet
{
protected:
    bool imported() const override { return false; }
};

TEST_F(FuriSheetOnSample, TheSampleMasterIsSaidToBeOne)
{
    tagFURIACCOUNT a;
    run(a, [&](QDialog &d) {
        EXPECT_TRUE(
            child<QLabel>(d, "IDC_FURI_NOTE")->text().contains(QStringLiteral("見本データ")));
        QTest::keyClick(focus(), Qt::Key_Escape);
    });
}

// One conversion case. Either converted or refused is set, never both, and an empty converted text
// still counts as success.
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
    // Only the output that belongs to the outcome is compared; the other one is left unchecked.
    const bool ok = FuriRules::ToTransferText(QString::fromUtf16(c.typed), &converted, &refused);
    EXPECT_EQ(ok, c.converted != nullptr);
    if (c.converted)
        EXPECT_EQ(converted, QString::fromUtf16(c.converted));
    else
        EXPECT_EQ(refused, QString::fromUtf16(c.refused));
}

// Covers small kana made large (ョ to ﾖ), lower case made upper, and the long vowel mark turned
// into a hyphen. The emoji takes two UTF-16 units but must be reported as one whole character.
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
    EXPECT_TRUE(FuriRules::FillAccountNo(QStringLiteral("123"), &filled));
    EXPECT_EQ(filled, QStringLiteral("0000123"));
    // Full-width digits are accepted and come out as plain ones.
    EXPECT_TRUE(FuriRules::FillAccountNo(QStringLiteral("１２３４５６７"), &filled));
    EXPECT_EQ(filled, QStringLiteral("1234567"));
    // An empty number is valid and must overwrite the previous result with an empty string, not
    // with zeros.
    EXPECT_TRUE(FuriRules::FillAccountNo(QString(), &filled));
    EXPECT_EQ(filled, QString());
    // Eight digits are refused rather than cut, and a hyphen is refused rather than dropped.
    EXPECT_FALSE(FuriRules::FillAccountNo(QStringLiteral("12345678"), &filled));
    EXPECT_FALSE(FuriRules::FillAccountNo(QStringLiteral("12-3"), &filled));
}

TEST(CodedValues, TextsOfThePaymentPage)
{
    EXPECT_EQ(FuriRules::AccountKindText(3), QStringLiteral("納税準備"));
    EXPECT_EQ(FuriRules::AccountKindText(9), QStringLiteral("その他"));
    // An unknown code gives an empty text. 9 is a code of its own, not a fallback for the others.
    EXPECT_EQ(FuriRules::AccountKindText(5), QString());
    EXPECT_EQ(FuriRules::FeeTypeText(1), QStringLiteral("当方負担"));
    EXPECT_EQ(FuriRules::FeeTypeText(2), QString());
    EXPECT_EQ(FuriRules::RemitTypeText(0), QStringLiteral("電信扱い"));
}

} // namespace
