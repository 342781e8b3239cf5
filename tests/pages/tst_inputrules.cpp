/*
 * Checks the rules that configure edit controls and judge their contents: code cells, text cells
 * with a limit, from-to code ranges and date entry. Tables feed the pure functions, and where a
 * rule also acts on a control, the outcome is read back from a real CQmxEdit. Some tests call a
 * setter repeatedly on one edit, because a setting from an earlier call has to be replaced or, in
 * one case, kept.
 */
#include "controls/inputrules.h"

#include "suite/controls/qmxedit.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/testhome.h"

#include <gtest/gtest.h>

using namespace InputRules;

namespace {

QString u(const char16_t *text)
{
    // The text must be zero-terminated, since no length is passed; u"" gives an empty string,
    // which the range and date tables use for a blank cell.
    return QString::fromUtf16(text);
}

// ---- Code input -----------------------------------------------------------------------

struct CodeCase
{
    // Zero is a legal length: the limit is still set to 0 and the edit is expected to be disabled.
    int length;
    bool codeForm, numeric, organisation;
    int kind;
    bool enabled;
};

class CodeInputTest : public ::testing::TestWithParam<CodeCase>
{};

TEST_P(CodeInputTest, SettingsFollowTheForm)
{
    const CodeCase c = GetParam();
    const CodeInputSettings s = codeInputSettings(c.length, c.codeForm, c.numeric, c.organisation);
    EXPECT_EQ(s.inputKind, c.kind);
    EXPECT_EQ(s.maxLength, c.length);
    EXPECT_EQ(s.charMode, 1);
    EXPECT_EQ(s.codeForm, c.codeForm);
    EXPECT_EQ(s.enabled, c.enabled);

    // The same expectations are read from a control, so the settings function and the code that
    // applies them cannot drift apart unnoticed.
    CQmxEdit edit;
    SetCodeInput(edit, c.length, c.codeForm, c.numeric, c.organisation);
    EXPECT_EQ(edit.InputKind(), c.kind);
    EXPECT_EQ(edit.IndexedSetting(1), c.length);
    EXPECT_EQ(edit.CharMode(), 1);
    EXPECT_EQ(edit.CodeForm(), c.codeForm);
    EXPECT_EQ(edit.isEnabled(), c.enabled);
}

// The numeric flag wins over the organisation flag: both together give kind 1, organisation alone
// 16423, neither 2048. The first two rows differ only in the code form, which leaves the kind as
// it is.
INSTANTIATE_TEST_SUITE_P(Forms,
                         CodeInputTest,
                         ::testing::Values(CodeCase{6, false, false, false, 2048, true},
                                           CodeCase{6, true, false, false, 2048, true},
                                           CodeCase{2, true, true, false, 1, true},
                                           CodeCase{4, true, true, true, 1, true},
                                           CodeCase{5, true, false, true, 16423, true},
                                           CodeCase{0, true, false, true, 16423, false},
                                           CodeCase{0, false, false, false, 2048, false}));

TEST(CodeInput, LengthZeroDisablesAndALengthEnablesAgain)
{
    CQmxEdit edit;
    SetCodeInput(edit, 0, true, false, false);
    EXPECT_FALSE(edit.isEnabled());
    // The same edit is used again on purpose: the setter has to enable as well as disable, or a
    // cell once set to length 0 would stay locked.
    SetCodeInput(edit, 6, true, false, false);
    EXPECT_TRUE(edit.isEnabled());
    // Seven digits are set on a limit of six, and the seventh is dropped.
    edit.SetText(QStringLiteral("1234567"));
    EXPECT_EQ(edit.Text(), QStringLiteral("123456"));
}

// ---- Text input -----------------------------------------------------------------------

TEST(TextInput, InputTypesGiveCharacterModes)
{
    // Types 0 to 2 map to modes 2 to 4. Any other type, here -1 and 3, returns the second
    // argument, the mode the edit already has.
    EXPECT_EQ(textInputCharMode(0, 1), 2);
    EXPECT_EQ(textInputCharMode(1, 1), 3);
    EXPECT_EQ(textInputCharMode(2, 1), 4);
    EXPECT_EQ(textInputCharMode(-1, 3), 3);
    EXPECT_EQ(textInputCharMode(3, 2), 2);
}

TEST(TextInput, LimitKindChoosesTheSetting)
{
    CQmxEdit edit;
    SetTextInput(edit, LimitLength, 14, InputName);
    EXPECT_EQ(edit.IndexedSetting(1), 14);
    EXPECT_EQ(edit.CharMode(), 3);
    SetTextInput(edit, LimitReading, 18, 2);
    // The reading limit sits in setting 3, while the length limit sits in setting 1.
    EXPECT_EQ(edit.IndexedSetting(3), 18);
    EXPECT_EQ(edit.CharMode(), 4);
    SetTextInput(edit, LimitLength, 8, InputUnchanged);
    // InputUnchanged keeps the mode of the call before, so this result depends on the order of the
    // three calls.
    EXPECT_EQ(edit.CharMode(), 4);
}

struct CutCase
{
    int limitKind, limit, inputType;
    const char16_t *text, *kept;
};

class CutTest : public ::testing::TestWithParam<CutCase>
{};

TEST_P(CutTest, WorkEditKeepsWhatTheLimitTakes)
{
    const CutCase c = GetParam();
    CQmxEdit work;
    EXPECT_EQ(CutToTextInput(work, c.limitKind, c.limit, c.inputType, u(c.text)), u(c.kept));
    // The work edit is left empty after the cut, so it can serve the next text without carrying
    // anything over.
    EXPECT_TRUE(work.Text().isEmpty());
}

// A character is kept only if it fits whole. 長谷川 左衛門丸 needs 6 + 1 + 8 = 15 units, so dropping 丸
// leaves 13 of 14. With input type 0 the reading はせがわ さえもんまる counts 2 units a letter: up to ん it
// takes 17, and ま would make 19, over 18. With type 2 the longer reading fits, because its letters
// count as half-width.
INSTANTIATE_TEST_SUITE_P(
    Limits,
    CutTest,
    ::testing::Values(
        // 山田 太郎: 4 + 1 + 4 = 9 width units.
        CutCase{1, 14, 1, u"山田 太郎", u"山田 太郎"},
        // Seven full-width letters are 14 units; the eighth goes.
        CutCase{1, 14, 1, u"寿限無寿限無五劫", u"寿限無寿限無五"},
        CutCase{1, 14, 1, u"長谷川 左衛門丸", u"長谷川 左衛門"},
        // Readings count after conversion to the kana form: half-width katakana 1 unit each.
        CutCase{3, 18, 2, u"やまだ たろう", u"やまだ たろう"},
        CutCase{3, 18, 0, u"はせがわ さえもんまる", u"はせがわ さえもん"},
        CutCase{3, 18, 2, u"はせがわ さえもんまるお", u"はせがわ さえもんまるお"}));

// ---- From-to range ----------------------------------------------------------------------

struct RangeCase
{
    const char16_t *from, *to;
    bool reversed;
};

class RangeTest : public ::testing::TestWithParam<RangeCase>
{};

TEST_P(RangeTest, OrderingSwapsOnlyAReversedRange)
{
    const RangeCase c = GetParam();
    // The rule is checked by itself first, then through the two edits, whose texts must change
    // places when it says reversed and stay put otherwise.
    EXPECT_EQ(rangeReversed(u(c.from), u(c.to)), c.reversed);
    CQmxEdit from, to;
    from.SetText(u(c.from));
    to.SetText(u(c.to));
    OrderCodeRange(from, to);
    EXPECT_EQ(from.Text(), u(c.reversed ? c.to : c.from));
    EXPECT_EQ(to.Text(), u(c.reversed ? c.from : c.to));
}

// An empty end leaves the range open, so it is never reversed, and neither are equal codes. The
// row 9 to 10 shows that digits do not compare as plain text, where "9" would sort after "10".
INSTANTIATE_TEST_SUITE_P(Codes,
                         RangeTest,
                         ::testing::Values(RangeCase{u"", u"000005", false},
                                           RangeCase{u"000005", u"", false},
                                           RangeCase{u"", u"", false},
                                           RangeCase{u"000010", u"000009", true},
                                           RangeCase{u"9", u"10", false},
                                           RangeCase{u"10", u"9", true},
                                           RangeCase{u"000003", u"000003", false},
                                           RangeCase{u"B01", u"A99", true},
                                           RangeCase{u"A99", u"B01", false}));

TEST(Range, CompletionFillsOnlyAnEmptyToEditAndSelectsIt)
{
    CQmxEdit from, to;
    from.SetText(QStringLiteral("000123"));
    CompleteCodeRange(from, to);
    EXPECT_EQ(to.Text(), QStringLiteral("000123"));
    EXPECT_EQ(to.selectedText(), QStringLiteral("000123"));

    from.SetText(QStringLiteral("000200"));
    CompleteCodeRange(from, to);
    // The to-edit still holds the first completion: a value already there is never overwritten,
    // even when the from-edit changes later.
    EXPECT_EQ(to.Text(), QStringLiteral("000123"));

    CQmxEdit emptyFrom, emptyTo;
    CompleteCodeRange(emptyFrom, emptyTo);
    EXPECT_TRUE(emptyTo.Text().isEmpty());
}

// ---- Date entry -------------------------------------------------------------------------

struct DateEntryCase
{
    const char16_t *year, *month, *day;
    // Both dates are written as year, month and day in one number, 19900401 for 1 April 1990, with
    // 0 for no date.
    int composed, record;
    bool complete;
};

class DateEntryTest : public ::testing::TestWithParam<DateEntryCase>
{};

TEST_P(DateEntryTest, CellsAllOrNothingAndEqualToTheRecord)
{
    const DateEntryCase c = GetParam();
    EXPECT_EQ(dateEntryComplete(u(c.year), u(c.month), u(c.day), c.composed, c.record), c.complete);
}

// Three blank cells with 0 on both sides are complete, because a date may be left out; a partly
// filled one is not. The year cell may hold 2 or 1990 for the same composed date. The last row
// fails although both numbers agree, since April has no 31st, so agreement alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cells,
    DateEntryTest,
    ::testing::Values(DateEntryCase{u"", u"", u"", 0, 0, true},
                      DateEntryCase{u"2", u"4", u"1", 19900401, 19900401, true},
                      DateEntryCase{u"1990", u"4", u"1", 19900401, 19900401, true},
                      // Only the year: incomplete.
                      DateEntryCase{u"2", u"", u"", 0, 0, false},
                      DateEntryCase{u"", u"4", u"1", 0, 0, false},
                      // A day that no month has composes 0: not "no date".
                      DateEntryCase{u"2", u"2", u"30", 0, 0, false},
                      // The record must have received the same date.
                      DateEntryCase{u"2", u"4", u"1", 19900401, 19900402, false},
                      DateEntryCase{u"2", u"4", u"1", 19900431, 19900431, false}));

TEST(DateEntry, MessagesNameTheDate)
{
    EXPECT_EQ(dateEntryMessage(DateField::Birth), u(u"生年月日が不正です。"));
    EXPECT_EQ(dateEntryMessage(DateField::Enter), u(u"入社日が不正です。"));
    EXPECT_EQ(dateEntryMessage(DateField::Retire), u(u"退職日が不正です。"));
}

} // namespace
