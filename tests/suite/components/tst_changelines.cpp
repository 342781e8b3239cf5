// An entry's lines as its row keeps them: what is written reads back unit for unit, the
// server's spacing reads the same, and a damaged text is refused rather than half read.
#include "suite/components/changelines.h"

#include <gtest/gtest.h>

namespace {

// The name does double duty: it ends the generated test's name, so it must be unique and hold only
// letters, digits or underscores, and it is what a failure prints.
struct TextCase
{
    const char *name;
    QString value;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter;
// without it a failure would show the struct as raw bytes.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChangeLinesRoundTrip : public ::testing::TestWithParam<TextCase>
{};

TEST_P(ChangeLinesRoundTrip, WrittenLinesReadBackUnitForUnit)
{
    const QString v = GetParam().value;
    // The text under test goes in as a label, as an old value, and doubled as a new value, with
    // the other value of each line left empty. Fields thus meet both neighbours that need escaping
    // and neighbours with nothing in them.
    const QList<ChangeLine> lines{{QStringLiteral("EmployeeOldName"), QStringLiteral("旧姓"), v, {}},
                                  {QStringLiteral("Fuyo1.FuyoName"), v, {}, v + v}};
    const auto back = ChangeLines::fromText(ChangeLines::toText(lines));
    ASSERT_TRUE(back.has_value());
    // The count is settled before the loop, because at() must not be called past the end of the
    // list.
    ASSERT_EQ(back->size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back->at(i).column, lines.at(i).column);
        EXPECT_EQ(back->at(i).label, lines.at(i).label);
        EXPECT_EQ(back->at(i).oldValue, lines.at(i).oldValue);
        EXPECT_EQ(back->at(i).newValue, lines.at(i).newValue);
    }
}

// The control character case passes its length of 4, since a text measured by its terminator would
// end at the embedded null and lose the x.
INSTANTIATE_TEST_SUITE_P(
    Texts,
    ChangeLinesRoundTrip,
    ::testing::Values(TextCase{"empty", QString()},
                      TextCase{"japanese", QStringLiteral("山田　太郎")},
                      TextCase{"quotesAndBackslashes", QStringLiteral("\"引用\" \\ \\\" \\\\")},
                      TextCase{"lineBreaksAndTabs", QStringLiteral("一行目\r\n二行目\t終")},
                      TextCase{"controlCharacters", QString::fromUtf16(u"\u0001\u001f\u0000x", 4)},
                      TextCase{"beyondTheBasicPlane", QStringLiteral("𠮷野家 🏢")},
                      TextCase{"jsonLookalike", QStringLiteral("[\"a\",[\"b\"]],")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ChangeLines, NoLinesIsAnEmptyText)
{
    EXPECT_TRUE(ChangeLines::toText({}).isEmpty());
    const auto none = ChangeLines::fromText(QString());
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
}

TEST(ChangeLines, TheServersSpacingAndEscapesReadTheSame)
{
    // The first entry decodes to a tab, a plain slash and, from the pair d842 dfb7, the single
    // character U+20BB7, which is two units in a QString. Blanks after commas and the line break
    // between entries must not reach the values.
    const auto lines = ChangeLines::fromText(
        QStringLiteral("[[\"EmployeeTel\", \"電話\", \"a\\u0009b\\/\", \"\\ud842\\udfb7\"], \n"
                       " [\"x\", \"y\", \"\", \"z\"]]"));
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ(lines->at(0).label, QStringLiteral("電話"));
    EXPECT_EQ(lines->at(0).oldValue, QStringLiteral("a\tb/"));
    EXPECT_EQ(lines->at(0).newValue, QStringLiteral("𠮷"));
    EXPECT_EQ(lines->at(1).newValue, QStringLiteral("z"));
}

class DamagedLines : public ::testing::TestWithParam<const char *>
{};

TEST_P(DamagedLines, AreRefused)
{
    EXPECT_FALSE(ChangeLines::fromText(QString::fromUtf8(GetParam())).has_value());
}

// Each text breaks one rule: an entry has exactly four fields, all of them strings, the brackets
// close, nothing follows the outer one, and escapes are known and complete. No name generator is
// given, so the tests are numbered 0 to 9 in this order.
INSTANTIATE_TEST_SUITE_P(Texts,
                         DamagedLines,
                         ::testing::Values("[",
                                           "[[\"a\",\"b\",\"c\"]]",
                                           "[[\"a\",\"b\",\"c\",\"d\",\"e\"]]",
                                           "[[\"a\",\"b\",\"c\",\"d\"]",
                                           "[[\"a\",\"b\",\"c\",\"d\"]] x",
                                           "[[\"a\",\"b\",\"c\",1]]",
                                           "[[\"a\",\"b\",\"c\",\"d\\q\"]]",
                                           "[[\"a\",\"b\",\"c\",\"\\u12\"]]",
                                           "[[\"a\",\"b\",\"c\",\"d]]",
                                           "{\"a\":1}"));

} // namespace
