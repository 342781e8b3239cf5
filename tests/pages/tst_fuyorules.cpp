/*
 * Checks the rules behind the dependents page as plain functions, without building a page or
 * opening a dialog. The button table runs through one parameterised test, and the remaining tests
 * call the selection, default-value, text and geometry functions directly. Results that stand for
 * "no row" are -1, and an empty optional stands for "leave the buttons as they are".
 */
#include "pages/fuyorules.h"

#include <gtest/gtest.h>

using namespace FuyoPageRules;

namespace {

struct ButtonCase
{
    const char *name;
    int mode;
    Selection selection;
    // An empty optional and Buttons{} are different expectations: mode 5 gives no answer at all,
    // while modes 0, 2, 3 and -1 switch every button off.
    std::optional<Buttons> buttons;
};

class ButtonTest : public ::testing::TestWithParam<ButtonCase>
{};

TEST_P(ButtonTest, FollowModeAndSelection)
{
    const ButtonCase &c = GetParam();
    EXPECT_EQ(buttonsFor(c.mode, c.selection), c.buttons);
}

// The numbers run as zero-based index, one-based position and row count, so last is row 2,
// position 3 of 3.
constexpr Selection none{};
constexpr Selection spouse{0, 1, 3, true};
constexpr Selection first{0, 1, 3, false};
constexpr Selection middle{1, 2, 3, false};
constexpr Selection last{2, 3, 3, false};
constexpr Selection only{0, 1, 1, false};

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ButtonTest,
    ::testing::Values(
        ButtonCase{"NewNoSelection", 1, none, Buttons{true, false, false, false, false}},
        ButtonCase{"EditSpouse", 4, spouse, Buttons{true, true, true, false, false}},
        ButtonCase{"EditFirst", 4, first, Buttons{true, true, true, false, true}},
        ButtonCase{"EditMiddle", 1, middle, Buttons{true, true, true, true, true}},
        ButtonCase{"EditLast", 4, last, Buttons{true, true, true, true, false}},
        ButtonCase{"EditOnly", 4, only, Buttons{true, true, true, false, false}},
        ButtonCase{"Empty", 0, middle, Buttons{}},
        ButtonCase{"Viewing", 2, middle, Buttons{}},
        ButtonCase{"SearchResult", 3, middle, Buttons{}},
        ButtonCase{"Negative", -1, middle, Buttons{}},
        ButtonCase{"Above4", 5, middle, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FuyoRules, SelectionAfterDeleteAndMove)
{
    // The second argument is the count left after the delete: index 1 with 3 left stays, index 2
    // with 2 left falls back to 1.
    EXPECT_EQ(indexAfterDelete(1, 3), 1);
    EXPECT_EQ(indexAfterDelete(2, 2), 1); // the last one went: the new last
    EXPECT_EQ(indexAfterDelete(0, 0), -1);
    EXPECT_EQ(indexAfterMove(1, true, 3), 0);
    EXPECT_EQ(indexAfterMove(1, false, 3), 2);
    EXPECT_EQ(indexAfterMove(0, true, 3), -1);
    EXPECT_EQ(indexAfterMove(2, false, 3), -1);
}

TEST(FuyoRules, DefaultsForAnAddOnly)
{
    const DefaultValues change;
    EXPECT_EQ(change.count(), 0);
    EXPECT_EQ(change.data(), nullptr);

    QString last = QStringLiteral("山田");
    const DefaultValues add(last, QStringLiteral("ヤマダ"));
    last = QStringLiteral("x"); // the defaults keep their own copies
    ASSERT_EQ(add.count(), 3);
    EXPECT_EQ(add.data()[0].key, 0);
    EXPECT_EQ(QString::fromUtf16(add.data()[0].text), QStringLiteral("山田"));
    EXPECT_EQ(add.data()[1].key, 1);
    // Reading the text back without a length works only if the stored copy is zero-terminated.
    EXPECT_EQ(QString::fromUtf16(add.data()[1].text), QStringLiteral("ヤマダ"));
    EXPECT_EQ(add.data()[2].key, 2);
    // The third entry is present but carries a null text, not an empty string.
    EXPECT_EQ(add.data()[2].text, nullptr);
}

TEST(FuyoRules, TextsAndPlacement)
{
    EXPECT_EQ(deleteQuestion(QStringLiteral("山田　花子")),
              QStringLiteral("山田　花子 を削除してよろしいですか。"));
    EXPECT_EQ(listGuide(), QStringLiteral("扶養情報を一覧で表示します。"));
    // With units of 14 by 15 the list is 45 units wide and 24 high (630 by 360). The last button
    // ends at 532 + 112 = 644, which is the list's right edge, 14 + 630.
    const Geometry g = geometry(14, 15);
    EXPECT_EQ(g.caption, QRect(14, 10, 98, 25));
    EXPECT_EQ(g.list, QRect(14, 35, 630, 360));
    EXPECT_EQ(g.up, QRect(651, 65, 28, 30));
    EXPECT_EQ(g.down, QRect(651, 110, 28, 30));
    EXPECT_EQ(g.add, QRect(280, 410, 112, 25));
    EXPECT_EQ(g.change, QRect(406, 410, 112, 25));
    EXPECT_EQ(g.remove, QRect(532, 410, 112, 25));
}

} // namespace
