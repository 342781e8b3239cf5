/*
 * Checks the numbered texts of the suite's resources, read either into a caller's buffer or as a
 * QString. The first part covers the two-call protocol of LoadText: ask for the length without a
 * buffer, then fetch with room for the terminator. The second part goes through the numbers used
 * by the employee screen and checks that each text exists and takes as many date arguments as the
 * table says.
 */
#include "suite/resources/q88resource.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <array>
#include <string>

namespace {

// ---- Two-call protocol --------------------------------------------------------

struct LoadCase
{
    const char *name;
    int id;
    int size; // buffer size in wide characters
    int expectedResult;
    const char16_t *expectedBuffer;
};

class LoadTextTest : public ::testing::TestWithParam<LoadCase>
{};

// The buffer is filled with a marker first, so a write beyond the given size shows up. The sizes
// must stay below 64, because the element just after the given size is read; the largest here is
// 40.
TEST_P(LoadTextTest, CopiesAtMostSizeMinusOneAndTerminates)
{
    const LoadCase &c = GetParam();
    std::array<char16_t, 64> buffer;
    buffer.fill(u'#');
    EXPECT_EQ(Q88Resource::LoadText(c.id, buffer.data(), c.size, 0), c.expectedResult);
    EXPECT_EQ(std::u16string(buffer.data()), std::u16string(c.expectedBuffer));
    // Nothing past the terminator is touched.
    EXPECT_EQ(buffer[std::size_t(c.size)], u'#');
}

// The text has 13 characters. Size 14 holds it whole, 13 loses the closing 。, 4 leaves データ, and 1
// has room for the terminator alone. Unknown and negative numbers give 0 and an empty string.
INSTANTIATE_TEST_SUITE_P(
    Protocol,
    LoadTextTest,
    ::testing::Values(LoadCase{"whole", 1795, 14, 13, u"データが１件もありません。"},
                      LoadCase{"roomy", 1795, 40, 13, u"データが１件もありません。"},
                      LoadCase{"oneShort", 1795, 13, 12, u"データが１件もありません"},
                      LoadCase{"cut", 1795, 4, 3, u"データ"},
                      LoadCase{"onlyTerminator", 1795, 1, 0, u""},
                      LoadCase{"unknownId", 1, 20, 0, u""},
                      LoadCase{"negativeId", -737, 20, 0, u""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LoadText, WithoutBufferGivesTheLengthThatTheSecondCallFills)
{
    // The length excludes the terminator, so the second call passes one more than it got. An
    // unknown number has length 0.
    const int length = Q88Resource::LoadText(737, nullptr, 0, 0);
    ASSERT_GT(length, 0);
    std::u16string buffer(std::size_t(length) + 1, u'\0');
    EXPECT_EQ(Q88Resource::LoadText(737, buffer.data(), length + 1, 0), length);
    EXPECT_EQ(QString::fromStdU16String(buffer.substr(0, std::size_t(length))),
              Q88Resource::Text(737));
    EXPECT_EQ(Q88Resource::LoadText(4242, nullptr, 0, 0), 0);
}

TEST(LoadText, ZeroSizeWithBufferCopiesNothing)
{
    // With size 0 there is no room even for a terminator, so the character must keep its marker.
    char16_t c = u'#';
    EXPECT_EQ(Q88Resource::LoadText(737, &c, 0, 0), 0);
    EXPECT_EQ(c, u'#');
}

TEST(Text, UnknownIdIsEmpty)
{
    EXPECT_TRUE(Q88Resource::Text(0).isEmpty());
    EXPECT_TRUE(Q88Resource::Text(99999).isEmpty());
}

// ---- Every number the employee screen asks for --------------------------------

struct UsedText
{
    int id;
    // Passing fewer arguments than the text has conversions would make formatting read beyond
    // them, so this count must match the text exactly.
    int dateArguments; // how many %s the caller fills with a date text
};

class UsedTextTest : public ::testing::TestWithParam<UsedText>
{};

TEST_P(UsedTextTest, ExistsAndTakesExactlyTheArgumentsItIsGiven)
{
    const UsedText &u = GetParam();
    const QString text = Q88Resource::Text(u.id);
    ASSERT_FALSE(text.isEmpty()) << u.id;
    // A stray conversion would read an argument the caller never passes.
    static const QRegularExpression conversion(QStringLiteral("%[^%]"));
    EXPECT_EQ(text.count(conversion), u.dateArguments) << u.id;
    // The first count takes in conversions of other kinds, the second %s alone. Both being equal
    // to the table's value means that no other kind occurs: text 737 must have one conversion, and
    // it must be %s.
    EXPECT_EQ(text.count(QStringLiteral("%s")), u.dateArguments) << u.id;
    EXPECT_FALSE(text.endsWith(u'\n')) << u.id;
}

// Each number may appear once, because the test name is built from it and the test library rejects
// duplicate names.
constexpr UsedText kUsed[] = {
    // messages
    {369, 0},
    {737, 1},
    {879, 0},
    {895, 0},
    {936, 0},
    {1639, 1},
    {1795, 0},
    {3014, 0},
    {4301, 0},
    {5749, 0},
    // status guides of the header, its buttons and the pages
    {2765, 0},
    {2786, 0},
    {4585, 0},
    {4587, 0},
    {5773, 0},
    {5777, 0},
    {5173, 0},
    {5174, 0},
    {5175, 0},
    {5176, 0},
    {2298, 0},
    {2299, 0},
    {3275, 0},
    {3276, 0},
    {3277, 0},
    {3278, 0},
    {3279, 0},
    {3280, 0},
    {3281, 0},
    {3282, 0},
    {3283, 0},
    {3284, 0},
    {3285, 0},
    {2788, 0},
    {2300, 0},
    {2301, 0},
    {2302, 0},
    {2303, 0},
    {2304, 0},
    {2305, 0},
    {2306, 0},
    {2307, 0},
    {2308, 0},
    {2309, 0},
    {2310, 0},
    {2311, 0},
    {2312, 0},
    {2313, 0},
    {2314, 0},
    // context help of the image, search, sort-order and initial-settings dialogs
    {3295, 0},
    {3296, 0},
    {3297, 0},
    {3298, 0},
    {1909, 0},
    {1910, 0},
    {3677, 0},
    {3678, 0},
    {3679, 0},
    {3681, 0},
    {3682, 0},
    {3255, 0},
    {3253, 0},
    {2933, 0},
    {2930, 0},
    {3166, 0},
    {3136, 0},
    {3465, 0},
    {3675, 0},
    {3676, 0},
    {1905, 0},
    {1906, 0},
    {1907, 0},
    {1908, 0},
};

INSTANTIATE_TEST_SUITE_P(Screen, UsedTextTest, ::testing::ValuesIn(kUsed), [](const auto &info) {
    return "id" + std::to_string(info.param.id);
});

} // namespace
