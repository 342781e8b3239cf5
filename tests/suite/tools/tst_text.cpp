/*
 * Checks the text and path helpers of QmxTools: display width, kana conversion, ordering of codes,
 * parsing of key names, joining of paths and the suite folders. Most checks are table driven: a
 * plain struct holds one row, an empty parameterized fixture carries it, the TEST_P body makes the
 * call, and the instantiation below it lists the rows. Rows hold UTF-8 literals, which u() turns
 * into QString just before the call. Plain TESTs cover what a row cannot express, such as long
 * inputs, embedded NULs, a null target and the folders under a temporary home.
 */
#include "suite/tools/qmxtools.h"
#include "tests/common/testhome.h"

#include <gtest/gtest.h>

using namespace QmxTools;

namespace {

// Lets the tables hold plain char literals. Decoding stops at the first NUL, so a text with a NUL
// inside has to be built from QStringLiteral and QChar instead.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The width is counted in half-width columns, not in characters or bytes: "ＡＢ" is two characters
// but 4 columns.
struct WidthCase
{
    const char *text;
    int width;
};

class Width : public ::testing::TestWithParam<WidthCase>
{};

TEST_P(Width, CountsHalfWidthOneAndFullWidthTwo)
{
    // The text is streamed into the failure message, because the number alone would not tell which
    // row broke.
    EXPECT_EQ(TextWidth(u(GetParam().text)), GetParam().width) << GetParam().text;
}

// Mixed text adds up per character: "やまだ ﾀﾛｳ" is 3*2 for the hiragana, 1 for the space and 3 for
// the half-width kana, 10 in all. A half-width voiced mark takes a column of its own, so ﾔﾏﾀﾞ is
// 4. Counting UTF-16 units instead of characters would give 6 for "𠮷野", not 4.
INSTANTIATE_TEST_SUITE_P(Text,
                         Width,
                         ::testing::Values(WidthCase{"", 0},
                                           WidthCase{"Ab 1~", 5},
                                           WidthCase{"ﾔﾏﾀﾞ ﾀﾛｳ", 8},
                                           WidthCase{"｡･ﾟ", 3},
                                           WidthCase{"￨￮", 2}, // half-width forms
                                           WidthCase{"山田太郎", 8},
                                           WidthCase{"ＡＢ", 4},
                                           WidthCase{"やまだ ﾀﾛｳ", 10},
                                           WidthCase{"𠮷野", 4}, // a surrogate pair is one character
                                           WidthCase{"\xC2\xA5",
                                                     2})); // outside the half-width ranges

// As the rows show, form 0 is hiragana, 1 full-width katakana and 2 half-width katakana.
struct KanaCase
{
    const char *text;
    int form;
    const char *expected;
};

class Kana : public ::testing::TestWithParam<KanaCase>
{};

TEST_P(Kana, ConvertsToTheForm)
{
    // Both sides are compared as UTF-8 strings, so a failure prints readable kana.
    const KanaCase &c = GetParam();
    EXPECT_EQ(ConvertKana(u(c.text), c.form).toStdString(), c.expected)
        << c.text << " -> form " << c.form;
}

// The length can change with the form: がっこう has 4 characters and becomes ｶﾞｯｺｳ with 5, and the way
// back joins kana and mark again. Form 2 loses information, since ヰ and イ both end as ｲ. Kanji,
// Latin letters and full-width digits pass through. A free-standing ゛ stays separate in form 1
// (カ゛) but becomes the half-width mark in form 2 (ｶﾞ).
INSTANTIATE_TEST_SUITE_P(
    Text,
    Kana,
    ::testing::Values(KanaCase{"がっこう", 1, "ガッコウ"},
                      KanaCase{"がっこう", 2, "ｶﾞｯｺｳ"},
                      KanaCase{"ガッコウ", 0, "がっこう"},
                      KanaCase{"ｶﾞｯｺｳ", 0, "がっこう"},
                      KanaCase{"ｶﾞｯｺｳ", 1, "ガッコウ"},
                      KanaCase{"パーティー", 2, "ﾊﾟｰﾃｨｰ"},
                      KanaCase{"ﾊﾟｰﾃｨｰ", 0, "ぱーてぃー"},
                      KanaCase{"ﾎﾟﾝﾄﾞ", 1, "ポンド"},
                      KanaCase{"ぴょんぴょん", 2, "ﾋﾟｮﾝﾋﾟｮﾝ"},
                      KanaCase{"ヴァイオリン", 2, "ｳﾞｧｲｵﾘﾝ"},
                      KanaCase{"ｳﾞｧｲｵﾘﾝ", 0, "ゔぁいおりん"},
                      KanaCase{"ゔ", 1, "ヴ"},
                      KanaCase{"ヰヱヮヵヶ", 2, "ｲｴﾜｶｹ"},
                      KanaCase{"ゐゑゎゕゖ", 1, "ヰヱヮヵヶ"},
                      KanaCase{"ヷヺ", 2, "ﾜﾞｦﾞ"},
                      KanaCase{"「やまだ」、たろう。・", 2, "｢ﾔﾏﾀﾞ｣､ﾀﾛｳ｡･"},
                      KanaCase{"｢ﾔﾏﾀﾞ｣､ﾀﾛｳ｡･", 0, "「やまだ」、たろう。・"},
                      KanaCase{"山田 タロウ ABC１", 0, "山田 たろう ABC１"},
                      KanaCase{"山田 たろう ABC１", 2, "山田 ﾀﾛｳ ABC１"},
                      KanaCase{"ﾐﾞﾟ", 1, "ミ゛゜"},        // marks that join nothing stay marks
                      KanaCase{"か\xE3\x82\x99", 2, "ｶﾞ"}, // combining voiced mark
                      KanaCase{"ゝ゛", 2, "ヾ"}, // ヽ has no half-width form: the mark joins
                      KanaCase{"か゛", 2, "ｶﾞ"},
                      KanaCase{"か゛", 1, "カ゛"},
                      KanaCase{"ア", 5, "ア"})); // unknown form: unchanged

TEST(Text, KanaBufferCutsInputAndOutputAt511)
{
    // The limit counts UTF-16 units, so 600 one-to-one characters come back as 511.
    EXPECT_EQ(ConvertKana(QString(600, u'あ'), 1), QString(511, u'ア'));
    // Each が becomes two half-width characters: the output is cut, not the input.
    const QString halfWidth = ConvertKana(QString(300, u'が'), 2);
    // An ASSERT, because the checks below look at the ends of the string and mean nothing at
    // another length.
    ASSERT_EQ(halfWidth.size(), 511);
    EXPECT_TRUE(halfWidth.startsWith(u("ｶﾞｶﾞ")));
    // 300 が would give 600 characters. 255 whole pairs fill 510 places, so place 511 holds the ｶ
    // of the 256th pair and its mark is lost: the cut may split a pair.
    EXPECT_EQ(halfWidth.back(), u'ｶ');
    // The input is cut before converting: the 512th character never arrives.
    EXPECT_EQ(ConvertKana(QString(511, u'a') + u("あ"), 1), QString(511, u'a'));
    // ｶ as the 511th and ﾞ as the 512th character do not join.
    EXPECT_EQ(ConvertKana(QString(510, u'a') + u("ｶﾞ"), 1), QString(510, u'a') + u("カ"));
}

// The sign is that of comparing a with b: -1 when a sorts first, 0 when they are equal, 1 when b
// sorts first.
struct CodeCase
{
    const char *a;
    const char *b;
    int sign;
};

class Codes : public ::testing::TestWithParam<CodeCase>
{};

TEST_P(Codes, OrderDigitsByValueAndOthersByCodeUnit)
{
    const CodeCase &c = GetParam();
    const int result = CompareCodes(u(c.a), u(c.b));
    // Reduces the result to -1, 0 or 1, so the test binds CompareCodes to a sign and not to a
    // certain magnitude.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    // The swapped call must give the opposite sign, as a sort needs. It also spells out the
    // optional arguments, which must not change the order for these rows.
    const int reverse = CompareCodes(u(c.b),
                                     u(c.a),
                                     -1,
                                     QStringLiteral("HKEY_LOCAL_MACHINE"),
                                     QStringLiteral("SOFTWARE\\QMX\\QMX88\\CLIENT"));
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
}

// Two all-digit codes compare by value without their leading zeros, so "0010" equals "10". The
// 30-digit row does not fit a 64-bit integer, so a version that converts to numbers would fail.
// One non-digit switches to code units: "10" sorts before "9A" because '1' is below '9', and "a"
// after "B" because 0x61 is above 0x42. An empty code comes before "1".
INSTANTIATE_TEST_SUITE_P(
    Text,
    Codes,
    ::testing::Values(
        CodeCase{"1", "2", -1},
        CodeCase{"10", "9", 1},
        CodeCase{"0010", "10", 0},
        CodeCase{"0000", "0", 0},
        CodeCase{"00012", "011", 1},
        CodeCase{"123456789012345678901234567890", "123456789012345678901234567891", -1},
        CodeCase{"99999999999999999999", "100000000000000000000", -1},
        CodeCase{"A", "B", -1},
        CodeCase{"a", "B", 1},
        CodeCase{"10", "9A", -1},
        CodeCase{"A10", "A9", -1},
        CodeCase{"", "1", -1},
        CodeCase{"", "", 0},
        CodeCase{"abc", "abc", 0}));

// The flags and virtualKey of a row count only when ok is true; refused rows just carry zeros.
struct KeyCase
{
    const char *text;
    bool ok;
    int flags;
    int virtualKey;
};

class KeyAssignText : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(KeyAssignText, GivesFlagsAndVirtualKey)
{
    const KeyCase &c = GetParam();
    KeyAssign key;
    // 0xEE is a marker that no row expects. If it is still there after a refused text, the parser
    // left the caller's key alone.
    key.flags = 0xEE;
    key.virtualKey = 0xEE;
    // The returned bool must match before the fields are looked at, since it decides which values
    // they should hold.
    ASSERT_EQ(ParseKeyAssign(u(c.text), &key), c.ok) << c.text;
    EXPECT_EQ(key.flags, c.ok ? c.flags : 0xEE);
    EXPECT_EQ(key.virtualKey, c.ok ? c.virtualKey : 0xEE);
}

// The flags are a sum: 1 in every accepted key, plus 4 for Shift, 8 for Ctrl and 16 for Alt, so
// Ctrl+Shift+R gives 13. Virtual keys follow Windows: letters and digits are their ASCII codes,
// and function keys run on from F1 at 0x70, so F12 is 0x70 + 11 = 0x7B. Letter case and plain
// spaces do not matter, but modifiers must come before the one key.
INSTANTIATE_TEST_SUITE_P(Text,
                         KeyAssignText,
                         ::testing::Values(KeyCase{"Shift+F4", true, 5, 0x73},
                                           KeyCase{"F4", true, 1, 0x73},
                                           KeyCase{"F1", true, 1, 0x70},
                                           KeyCase{"F24", true, 1, 0x87},
                                           KeyCase{"Ctrl+Shift+R", true, 13, 0x52},
                                           KeyCase{"alt+x", true, 17, 0x58},
                                           KeyCase{" ctrl + SHIFT + f12 ", true, 13, 0x7B},
                                           KeyCase{"Ctrl+0", true, 9, 0x30},
                                           KeyCase{"Enter", true, 1, 0x0D},
                                           KeyCase{"Esc", true, 1, 0x1B},
                                           KeyCase{"Tab", true, 1, 0x09},
                                           KeyCase{"Space", true, 1, 0x20},
                                           KeyCase{"Insert", true, 1, 0x2D},
                                           KeyCase{"Delete", true, 1, 0x2E},
                                           KeyCase{"Home", true, 1, 0x24},
                                           KeyCase{"End", true, 1, 0x23},
                                           KeyCase{"PageUp", true, 1, 0x21},
                                           KeyCase{"Page Down", true, 1, 0x22},
                                           KeyCase{"Left", true, 1, 0x25},
                                           KeyCase{"Up", true, 1, 0x26},
                                           KeyCase{"Right", true, 1, 0x27},
                                           KeyCase{"Alt+Down", true, 17, 0x28},
                                           KeyCase{"", false, 0, 0},
                                           KeyCase{"Shift", false, 0, 0},
                                           KeyCase{"Shift+", false, 0, 0},
                                           KeyCase{"+F4", false, 0, 0},
                                           KeyCase{"Hyper+F4", false, 0, 0},
                                           KeyCase{"F25", false, 0, 0},
                                           KeyCase{"F0", false, 0, 0},
                                           KeyCase{"F4+Shift", false, 0, 0},
                                           KeyCase{"Ctrl+AB", false, 0, 0},
                                           // names and digits are ASCII only
                                           KeyCase{"F\v4", false, 0, 0},
                                           KeyCase{"F\n4", false, 0, 0},
                                           KeyCase{"F 4", true, 1, 0x73},
                                           KeyCase{"F\xEF\xBC\x94", false, 0, 0},     // F４
                                           KeyCase{"\xC4\xB1", false, 0, 0},          // ı
                                           KeyCase{"\xC5\xBFhift+A", false, 0, 0},    // ſhift
                                           KeyCase{"Ctrl+\xE2\x84\xAA", false, 0, 0}, // Kelvin K
                                           KeyCase{"F-4", false, 0, 0}));

// A NUL inside the text is not the end of a name.
TEST(Text, KeyAssignRefusesControlCharacters)
{
    KeyAssign key;
    // The appended QChar(0) makes this a text of three characters. A parser that works on C
    // strings would see a plain F4 and accept it.
    EXPECT_FALSE(ParseKeyAssign(QStringLiteral("F4") + QChar(0), &key));
    EXPECT_FALSE(ParseKeyAssign(QStringLiteral("Shift") + QChar(0) + QStringLiteral("+F4"), &key));
    EXPECT_FALSE(ParseKeyAssign(QStringLiteral("F4") + QChar(0x7F), &key));
}

class KanaStability : public ::testing::TestWithParam<const char *>
{};

// Converting a converted text again changes nothing, in every form.
TEST_P(KanaStability, SecondConversionChangesNothing)
{
    // Covers the three known forms; the second pass uses the same form as the first.
    for (int form = 0; form <= 2; ++form) {
        const QString once = ConvertKana(u(GetParam()), form);
        EXPECT_EQ(ConvertKana(once, form).toStdString(), once.toStdString())
            << GetParam() << " form " << form;
    }
}

// The texts put voiced marks after kana that may or may not take them, and several marks in a row.
// There a first pass could leave a kana next to a mark that a second pass would join.
INSTANTIATE_TEST_SUITE_P(Text,
                         KanaStability,
                         ::testing::Values("ゝ゛",
                                           "ヽ゛",
                                           "ゞゝ゛ヽ゜",
                                           "か゛は゜",
                                           "ｶ゛ﾊ゜",
                                           "ヰ゛ヱ゛ヸヹ",
                                           "ﾐﾞﾟ゛",
                                           "ヷヺ\xE3\x82\x99ﾞ",
                                           "゛ﾞ"));

TEST(Text, KeyAssignWithoutTargetFails)
{
    // The text itself is valid, so the refusal can only come from the null target, which must not
    // be written through.
    EXPECT_FALSE(ParseKeyAssign(QStringLiteral("F4"), nullptr));
}

// The joined path is expected with forward slashes, whatever separators the name brings along.
struct JoinCase
{
    const char *folder;
    const char *name;
    const char *joined;
};

class Join : public ::testing::TestWithParam<JoinCase>
{};

TEST_P(Join, PutsOneSeparatorBetween)
{
    EXPECT_EQ(JoinPath(u(GetParam().folder), u(GetParam().name)).toStdString(), GetParam().joined);
}

// Leading separators of the name are dropped and backslashes inside it become slashes. A folder
// that already ends in a slash, the root included, gets no second one. An empty part adds no
// separator: an empty name gives the bare folder, and an empty folder gives a relative path.
INSTANTIATE_TEST_SUITE_P(
    Folders,
    Join,
    ::testing::Values(JoinCase{"/home/q", "\\QMXZAD.DLL", "/home/q/QMXZAD.DLL"},
                      JoinCase{"/home/q/", "/GENGO.cfg", "/home/q/GENGO.cfg"},
                      JoinCase{"/home/q", "BIN\\Version.cfg", "/home/q/BIN/Version.cfg"},
                      JoinCase{"/", "BIN", "/BIN"},
                      JoinCase{"/home/q", "", "/home/q"},
                      JoinCase{"", "\\x.cfg", "x.cfg"}));

TEST(Folders, FollowTheSuiteHome)
{
    // Has to exist before the calls below, which take their answers from the temporary home it
    // sets up.
    QmxTest::TestHome home;
    EXPECT_EQ(SuiteHome(), home.path());
    EXPECT_EQ(ProgramFolder(), home.binPath());
    EXPECT_EQ(DataFolder(), home.filePath(QStringLiteral("data")));
}

} // namespace
