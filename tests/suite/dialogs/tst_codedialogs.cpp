/*
 * Drives the code entry and code change dialogs the way a user would, by keys, and checks what
 * they return. DialogDriver takes over modal running, so DoModal calls the script with the shown
 * dialog, and message boxes are answered and recorded. The driver must therefore exist before
 * DoModal is called. A script that finds the dialog still open after Enter sends Escape, so a
 * refusal ends as result 2. The rules behind the dialogs are also checked directly at the end.
 */
#include "dialogdriver.h"

#include "suite/controls/qmxedit.h"
#include "suite/dialogs/coderules.h"
#include "suite/dialogs/qmxhcl.h"
#include "tests/common/testhome.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

tagCODEINFO codeInfo(qint32 digits, qint32 kind, qint32 inputKind = 2048)
{
    tagCODEINFO info;
    info.digits = digits;
    info.codeKind = kind;
    info.inputKind = inputKind;
    return info;
}

struct CodeCase
{
    const char *name;
    qint32 digits;
    qint32 codeKind;
    qint32 inputKind;
    const char *typed;
    int result;
    // For a refused key this is the text without it, since the dialog can still end with OK.
    const char *code;    // Code() afterwards
    const char *message; // part of a message box or of the hint line; "" none
};

class CodeInputTable : public ::testing::TestWithParam<CodeCase>
{
protected:
    QmxTest::TestHome m_home;
};

TEST_P(CodeInputTable, RequestGivesCode)
{
    const CodeCase c = GetParam();
    QString hint;
    DialogDriver driver([&](QDialog &d) {
        auto *edit = child<CQmxEdit>(d, "IDC_CODE");
        typeInto(edit, QString::fromUtf8(c.typed));
        // Read straight after typing, before Enter can change the line, because a refused key is
        // reported here and not in a message box.
        hint = child<QLabel>(d, "IDC_HINT")->text();
        auto *ok = child<QWidget>(d, "IDOK");
        ok->setFocus();
        pressEnter(ok);
        // Still visible means OK was refused; Escape then closes the dialog as a cancel.
        if (d.isVisible())
            QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    });
    CQMXCIDlg dialog(codeInfo(c.digits, c.codeKind, c.inputKind));
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.Code(), QString::fromUtf8(c.code));
    // Boxes and hint are joined so a row need not say which of the two carries its message.
    const QString said = driver.messages.join(u'|') + u'|' + hint;
    if (*c.message)
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.message))) << qPrintable(said);
    else
        EXPECT_TRUE(driver.messages.isEmpty()) << qPrintable(said);
}

// With code kind 1, "12" is filled to "0012" at 4 digits; with kind 0 it stays "12". Refused keys
// are dropped one at a time and the rest is kept: "12345" becomes "1234", and "1x2" under input
// kind 1 becomes "12", both still ending with result 1. An empty entry, or a digit count of 0, is
// refused when OK is pressed and gives result 2 and no code.
INSTANTIATE_TEST_SUITE_P(
    Table,
    CodeInputTable,
    ::testing::Values(
        CodeCase{"ZeroFilledByCodeKind", 4, 1, 2048, "12", 1, "0012", ""},
        CodeCase{"KeptWithoutCodeKind", 4, 0, 2048, "12", 1, "12", ""},
        CodeCase{"LettersInACode", 4, 0, 2048, "A1", 1, "A1", ""},
        CodeCase{"EmptyRefused", 4, 1, 2048, "", 2, "", "コードを入力してください"},
        CodeCase{"LongerThanTheDigitsRefused", 4, 0, 2048, "12345", 1, "1234", "4桁以内"},
        CodeCase{"LettersInANumberRefused", 3, 0, 1, "1x2", 1, "12", "数字だけ"},
        CodeCase{"SymbolsRefused", 4, 0, 2048, "1*", 1, "1", "英数字"},
        CodeCase{"NoDigitsNoCode", 0, 0, 2048, "", 2, "", "桁数が設定されていない"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CodeInput, CancelGivesNoCode)
{
    QmxTest::TestHome home;
    DialogDriver driver([&](QDialog &d) {
        typeInto(child<QWidget>(d, "IDC_CODE"), QStringLiteral("0001"));
        QTest::keyClick(child<QWidget>(d, "IDC_CODE"), Qt::Key_Escape);
    });
    CQMXCIDlg dialog(codeInfo(4, 1));
    EXPECT_EQ(dialog.DoModal(), 2);
    // A complete code had been typed, so this shows that cancelling discards it.
    EXPECT_TRUE(dialog.Code().isEmpty());
}

struct ChangeCase
{
    const char *name;
    bool fromDate;
    const char *year; // typed when fromDate
    int result;
    qint32 date;
    qint32 option;
    const char *message;
};

class CodeChangeTable : public ::testing::TestWithParam<ChangeCase>
{
protected:
    QmxTest::TestHome m_home;
};

TEST_P(CodeChangeTable, WholeHistoryOrFromADate)
{
    const ChangeCase c = GetParam();
    tagDATECTRLINFO date;
    date.initialDate = 20240401;
    // 12345 here and 9 in option1 are markers: finding them afterwards shows that the dialog wrote
    // nothing back.
    date.date = 12345;
    date.lowerBound = 20230401;
    date.upperBound = 20250331;
    date.dateForm = 2;
    date.option1 = 9;
    DialogDriver driver([&](QDialog &d) {
        typeInto(child<QWidget>(d, "IDC_CODE"), QStringLiteral("77"));
        if (c.fromDate) {
            QTest::keyClick(child<QRadioButton>(d, "IDC_FROM_DATE"), Qt::Key_Space);
            // Sets the choice outright, so the year is typed with the date option selected
            // whatever the key press did.
            child<QRadioButton>(d, "IDC_FROM_DATE")->setChecked(true);
            typeInto(child<QWidget>(d, "IDC_YEAR"), QString::fromUtf8(c.year));
        }
        pressEnter(child<QWidget>(d, "IDOK"));
        if (d.isVisible())
            QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    });
    CQMXCCExDlg dialog(codeInfo(4, 1), &date);
    dialog.SetCurrentCode(QStringLiteral("0001"));
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(date.date, c.date);
    EXPECT_EQ(date.option1, c.option);
    // Both accepting results, 101 and 102, must give the new code filled to 4 digits, "77" as
    // "0077".
    if (c.result != 2)
        EXPECT_EQ(dialog.NewCode(), QStringLiteral("0077"));
    if (*c.message) {
        ASSERT_FALSE(driver.messages.isEmpty());
        EXPECT_TRUE(driver.messages.first().contains(QString::fromUtf8(c.message)));
    }
}

// The whole history returns 101 with the lower bound 20230401 as its date and option 0. The year
// 2024 returns 102 with 20240401 and option 1. The year 2026 lies past the upper bound 20250331,
// so the message names the permitted range and both markers stay.
INSTANTIATE_TEST_SUITE_P(
    Table,
    CodeChangeTable,
    ::testing::Values(ChangeCase{"WholeHistory", false, "", 101, 20230401, 0, ""},
                      ChangeCase{"FromADate", true, "2024", 102, 20240401, 1, ""},
                      ChangeCase{"DateOutsideRefused", true, "2026", 2, 12345, 9, "2023年4月1日"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CodeChange, TheSameCodeIsRefused)
{
    QmxTest::TestHome home;
    tagDATECTRLINFO date;
    date.initialDate = 20240401;
    date.date = 12345;
    date.dateForm = 2;
    DialogDriver driver([&](QDialog &d) {
        // "1" is typed, not "0001": the comparison with the current code has to come after zero
        // filling, or this would pass as a new code.
        typeInto(child<QWidget>(d, "IDC_CODE"), QStringLiteral("1"));
        pressEnter(child<QWidget>(d, "IDOK"));
        if (d.isVisible())
            QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    });
    CQMXCCExDlg dialog(codeInfo(4, 1), &date);
    dialog.SetCurrentCode(QStringLiteral("0001"));
    EXPECT_EQ(dialog.DoModal(), 2);
    // Exactly one box, so the refusal is not reported twice.
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_TRUE(driver.messages.first().contains(QStringLiteral("現在のコードと同じ")));
    EXPECT_EQ(date.date, 12345);
}

// Filling applies to pure digits, so "7" becomes "0007" but "A7" stays. The length check refuses
// five characters against 4 digits, and the last argument decides the characters: 1 refuses the
// letter in "12a", while 16423 admits "AB12".
TEST(CodeRules, FinishAndCheck)
{
    EXPECT_EQ(CodeRules::Finish(QStringLiteral("7"), 4, true), QStringLiteral("0007"));
    EXPECT_EQ(CodeRules::Finish(QStringLiteral("A7"), 4, true), QStringLiteral("A7"));
    EXPECT_EQ(CodeRules::CheckCode(QStringLiteral("12345"), 4, 2048), CodeRules::Check::TooLong);
    EXPECT_EQ(CodeRules::CheckCode(QStringLiteral("12a"), 4, 1), CodeRules::Check::BadCharacters);
    EXPECT_EQ(CodeRules::CheckCode(QStringLiteral("AB12"), 4, 16423), CodeRules::Check::Ok);
}

} // namespace
