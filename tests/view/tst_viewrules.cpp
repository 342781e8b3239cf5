/*
 * Checks the screen's rules as plain functions, without opening a view: values go in and the
 * result is compared. The rules decide which header fields and commands a mode allows, how dates,
 * names and periods are worded, where controls stand and scroll to, and which way a key moves.
 * Rows of the parameterised tests hold the inputs together with the expected results. The tests
 * that print era dates from numbers keep a TestHome alive to their end, since the era table is
 * read from there.
 */
#include "module/commandids.h"
#include "tests/common/testhome.h"
#include "view/viewrules.h"

#include <gtest/gtest.h>

namespace {

using namespace ViewRules;

// The first two members are the inputs, the rest is what the header must show. Rows are filled by
// position and hold a long run of bools, so a value in the wrong place still compiles.
struct ModeRow
{
    int mode;
    bool search;
    bool classField, code, codeRef, regist, registAs, remove, resetHidden, searchEnd;
    // Follows from the mode alone: both rows of mode 4 expect 3, with and without search.
    int state;
};

class HeaderTable : public ::testing::TestWithParam<ModeRow>
{};

TEST_P(HeaderTable, EnablesTheHeaderOfTheMode)
{
    const ModeRow r = GetParam();
    const HeaderState s = HeaderForMode(r.mode, r.search);
    EXPECT_EQ(s.classification, r.classField);
    EXPECT_EQ(s.code, r.code);
    EXPECT_EQ(s.codeRef, r.codeRef);
    EXPECT_EQ(s.regist, r.regist);
    EXPECT_EQ(s.registAs, r.registAs);
    EXPECT_EQ(s.remove, r.remove);
    // Not part of the row because it holds for each mode listed; whether the button can be seen is
    // told by resetHidden.
    EXPECT_TRUE(s.reset);
    EXPECT_EQ(s.resetHidden, r.resetHidden);
    EXPECT_EQ(s.searchEndShown, r.searchEnd);
    EXPECT_EQ(StateDisplayOf(r.mode), r.state);
}

// Mode 4 comes twice: search locks the classification, the code and its reference button but
// leaves registering and removing enabled. The shown search end belongs to the mode 3 row, not to
// search as such.
INSTANTIATE_TEST_SUITE_P(
    Modes,
    HeaderTable,
    ::testing::Values(ModeRow{0, false, true, true, true, false, false, false, false, false, 0},
                      ModeRow{1, false, true, true, true, true, true, true, false, false, 1},
                      ModeRow{2, false, true, true, true, false, false, true, false, false, 2},
                      ModeRow{3, true, false, false, false, false, false, true, true, true, 2},
                      ModeRow{4, false, true, true, true, true, true, true, false, false, 3},
                      ModeRow{4, true, false, false, false, true, true, true, false, false, 3}));

// Both limits are tried from either side: 4 and 13 zeros are accepted, 3 and 14 are not. A single
// other digit, as in 0001, is enough to refuse a code of the right length.
TEST(OtherEmployeesCode, FourToThirteenZeros)
{
    EXPECT_TRUE(IsOtherEmployeesCode("0000"));
    EXPECT_TRUE(IsOtherEmployeesCode("000000"));
    EXPECT_TRUE(IsOtherEmployeesCode("0000000000000"));
    EXPECT_FALSE(IsOtherEmployeesCode("00000000000000"));
    EXPECT_FALSE(IsOtherEmployeesCode("000"));
    EXPECT_FALSE(IsOtherEmployeesCode("0001"));
    EXPECT_FALSE(IsOtherEmployeesCode(""));
}

// A leading space is kept, so " 03" remains a different code from "03".
TEST(TrimCode, OnlyTrailingSpaces)
{
    EXPECT_EQ(TrimCode("000003  "), "000003");
    EXPECT_EQ(TrimCode(" 03"), " 03");
}

// The first flag gives the plain form and outweighs the second, which asks for the latest date. In
// the bracketed latest form the given date is not printed, so "x" does not appear; the third
// argument only changes the padding there.
TEST(ReferenceDate, PlainDatedAndLatestForms)
{
    EXPECT_EQ(ReferenceDateText(true, true, 1, QStringLiteral("令和 6年4月1日")),
              QStringLiteral("参照基準日: 令和 6年4月1日 "));
    EXPECT_EQ(ReferenceDateText(false, false, 1, QStringLiteral("令和 6年4月1日")),
              QStringLiteral("参照基準日:[令和 6年4月1日]"));
    EXPECT_EQ(ReferenceDateText(false, true, 1, QStringLiteral("x")),
              QStringLiteral("参照基準日:[     最　新      ]"));
    EXPECT_EQ(ReferenceDateText(false, true, 0, QStringLiteral("x")),
              QStringLiteral("参照基準日:[    最　新    ]"));
}

// The end passed in is the first day after the period: 20210401 prints as 31 March 2021. 40001231
// stands for an open end and prints no date. The star marks a period that holds the reference
// date, the start day included: 20200401 gets it, 20190401 lies before the start and does not.
TEST(PeriodEntry, OpenEndAndReferenceMark)
{
    QmxTest::TestHome home; // the era table
    EXPECT_EQ(PeriodEntryText(0, 20200401, 40001231, 20240401),
              QStringLiteral("2020年4月1日 ～  *"));
    EXPECT_EQ(PeriodEntryText(0, 20200401, 40001231, 20190401), QStringLiteral("2020年4月1日 ～ "));
    EXPECT_EQ(PeriodEntryText(0, 20200401, 20210401, 20240401),
              QStringLiteral("2020年4月1日 ～ 2021年3月31日"));
    EXPECT_EQ(PeriodEntryText(1, 20200401, 20210401, 20200401),
              QStringLiteral("令和 2年4月1日 ～ 令和 3年3月31日 *"));
}

// The first argument picks the calendar: with 20270401, 0 prints 2027 and 1 prints Reiwa 9, as
// 2027 - 2018 = 9. A date of 0 means that no free day will come, which has a text of its own.
TEST(CodeNotUsable, FirstFreeDayOrNever)
{
    QmxTest::TestHome home; // the era table
    EXPECT_EQ(CodeNotUsableText(0, 20270401),
              QStringLiteral("このコードは2027年4月1日から使用できます。"));
    EXPECT_EQ(CodeNotUsableText(1, 20270401),
              QStringLiteral("このコードは令和 9年4月1日から使用できます。"));
    EXPECT_EQ(CodeNotUsableText(1, 0),
              QStringLiteral("このコードは他の従業員に使用されているため使用できません。"));
}

// Spaces around the name parts do not reach the cell; one space joins the parts. With no reading
// the brackets stay, empty.
TEST(HeaderNameCell, EmptyReadingStillShowsTheBrackets)
{
    EXPECT_EQ(HeaderNameCell(HeaderName(" 山田", "太郎 "), HeaderReading("", "")),
              QStringLiteral("山田 太郎（）"));
    EXPECT_EQ(HeaderReading("ヤマダ", "タロウ"), QStringLiteral("ヤマダ タロウ"));
}

// A null pointer and a pointer to an empty string both count as not given, and so does an empty
// first argument. Only 130 against 131 differs.
TEST(ClassificationMatch, DiffersOnlyWithBothGiven)
{
    const QString c130 = "130", c131 = "131", none;
    EXPECT_TRUE(ClassificationMatches("130", nullptr));
    EXPECT_TRUE(ClassificationMatches("130", &c130));
    EXPECT_FALSE(ClassificationMatches("130", &c131));
    EXPECT_TRUE(ClassificationMatches("", &c131));
    EXPECT_TRUE(ClassificationMatches("130", &none));
}

// The control's rectangle is relative to the client area as scrolled now; expected is the new
// scroll position, not a distance.
struct ScrollRow
{
    QRect control;
    QPoint expected;
};

class ScrollTable : public ::testing::TestWithParam<ScrollRow>
{};

// Client 400 x 300 at scroll (100, 100); units 12 x 12: margin (5h)/6 = 10, 8w = 96.
TEST_P(ScrollTable, BringsTheControlIntoView)
{
    EXPECT_EQ(ScrollToShow(GetParam().control, QRect(0, 0, 400, 300), QPoint(100, 100), 12, 12),
              GetParam().expected);
}

// Row 1 is in view already and moves nothing. Row 2: 100 - 30 - 10 = 60. Row 3 ends at 310, so 100
// + 10 + 10 = 120. Row 4: 100 - 20 - 96 = -16, which is not held at zero. Row 5 ends at 430, 30
// beyond the client, and gives 130: no margin is added on the right.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ScrollTable,
                         ::testing::Values(ScrollRow{QRect(10, 10, 50, 20), QPoint(100, 100)},
                                           ScrollRow{QRect(10, -30, 50, 20), QPoint(100, 60)},
                                           ScrollRow{QRect(10, 290, 50, 20), QPoint(100, 120)},
                                           ScrollRow{QRect(-20, 10, 50, 20), QPoint(-16, 100)},
                                           ScrollRow{QRect(380, 10, 50, 20), QPoint(130, 100)}));

// In the frame size the third argument counts twice in the width (648 + 2 * 4) and once in the
// height, while the fourth counts only in the height. With these units 648 is 54 * 12 and 552 is
// 46 * 12.
TEST(Layout, TabControlAt146AndFrame648WithTwelvePixelUnits)
{
    const HeaderLayout l = LayoutFor(12, 12, 16);
    EXPECT_EQ(l.tab.top(), 146);
    EXPECT_EQ(l.tab, QRect(12, 146, 612, 396));
    EXPECT_EQ(l.code, QRect(84, 72, 102, 20));
    EXPECT_EQ(FrameSize(12, 12, 4, 20), QSize(648 + 8, 552 + 20 + 4));
}

// The second argument turns 9 and 13 round but leaves 40 as it is: NavigationStep(40, true) is
// still 1. A key that does not navigate, such as 65, gives 0.
TEST(Navigation, DirectionOfKeys)
{
    EXPECT_EQ(NavigationStep(9, false), 1);
    EXPECT_EQ(NavigationStep(13, true), -1);
    EXPECT_EQ(NavigationStep(37, false), -1);
    EXPECT_EQ(NavigationStep(40, true), 1);
    EXPECT_EQ(NavigationStep(65, false), 0);
    EXPECT_TRUE(IsBackward(38, false));
    EXPECT_FALSE(IsBackward(40, true));
    EXPECT_TRUE(IsBackward(9, true));
    EXPECT_FALSE(IsBackward(13, false));
}

struct CommandRow
{
    uint id;
    CommandContext context;
    bool enabled;
};

class CommandTable : public ::testing::TestWithParam<CommandRow>
{};

TEST_P(CommandTable, FollowsTheStateRules)
{
    EXPECT_EQ(IsCommandEnabled(GetParam().id, GetParam().context), GetParam().enabled);
}

// Sets the three members the rows vary and leaves the others at the defaults of CommandContext.
// The right and the other employees' code are off unless a row asks for them.
CommandContext mode(int m, bool right = false, bool other = false)
{
    CommandContext c;
    c.mode = m;
    c.editRight = right;
    c.otherEmployeesCode = other;
    return c;
}

// Deleting needs mode 4, the edit right and a code that is not the other employees' one; each of
// its three refused rows breaks just one of these. Changing the code needs no edit right in mode 4
// but is refused for the other employees' code even with it.
INSTANTIATE_TEST_SUITE_P(
    Rules,
    CommandTable,
    ::testing::Values(CommandRow{M7310::ID_FILE_REGIST, mode(1), true},
                      CommandRow{M7310::ID_FILE_REGIST, mode(2), false},
                      CommandRow{M7310::ID_FILE_REGIST_AS, mode(4), true},
                      CommandRow{M7310::ID_EDIT_DEL, mode(4, true), true},
                      CommandRow{M7310::ID_EDIT_DEL, mode(4, false), false},
                      CommandRow{M7310::ID_EDIT_DEL, mode(4, true, true), false},
                      CommandRow{M7310::ID_EDIT_DEL, mode(1, true), false},
                      CommandRow{M7310::ID_MOD_CODE, mode(4), true},
                      CommandRow{M7310::ID_MOD_CODE, mode(4, true, true), false},
                      CommandRow{M7310::ID_PREV, mode(1), false},
                      CommandRow{M7310::ID_NEXT, mode(0), true},
                      CommandRow{M7310::ID_FIND_MASTER, mode(0), true},
                      CommandRow{M7310::ID_FIND_MASTER, mode(2), false},
                      CommandRow{M7310::ID_COPY_MASTER, mode(3), true},
                      CommandRow{M7310::ID_COPY_MASTER, mode(1), false},
                      CommandRow{M7310::ID_EDIT_REFRESH, mode(1), true},
                      CommandRow{M7310::ID_FILE_CLOSE, mode(1), true}));

TEST(CommandRules, SearchModeResetVisibilityAndReducedItems)
{
    // One context serves all the checks and its flags pile up: the last two run with search mode
    // on and the reset button hidden as well.
    CommandContext c;
    c.searchMode = true;
    EXPECT_FALSE(IsCommandEnabled(M7310::ID_GET_STDDATE, c));
    c.resetVisible = false;
    EXPECT_FALSE(IsCommandEnabled(M7310::ID_EDIT_DEFAULT, c));
    c.reduced = true;
    EXPECT_FALSE(IsCommandEnabled(M7310::ID_FACE, c));
    EXPECT_FALSE(IsCommandEnabled(M7310::ID_MAP, c));
}

} // namespace
