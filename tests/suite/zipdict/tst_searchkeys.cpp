/*
 * Pins down how stored and typed text are reduced to comparable keys, and when the two count as a
 * match. Name and reading each have a key of their own; Matches takes the stored pair, then the
 * typed pair, and a hit on either one is enough. Digits is a separate reduction that keeps nothing
 * but digits.
 */
#include "suite/zipdict/searchkeys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase
{
    const char16_t *stored; // a master's reading
    const char16_t *typed;  // what a clerk types
    bool matches;
};

class ReadingKeys : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(ReadingKeys, TypedReadingMatchesStoredOne)
{
    const KeyCase &c = GetParam();
    const QString typed = QString::fromUtf16(c.typed);
    // The stored name is empty, so only the reading can decide. "みず" finds "ミズホ" as its beginning,
    // while the longer "ミズホギンコウ" does not.
    EXPECT_EQ(SearchKeys::Matches(QString(),
                                  SearchKeys::ReadingKey(QString::fromUtf16(c.stored)),
                                  SearchKeys::NameKey(typed),
                                  SearchKeys::ReadingKey(typed)),
              c.matches)
        << QString::fromUtf16(c.typed).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    ReadingKeys,
    ::testing::Values(KeyCase{u"ミズホ", u"ミズホ", true},
                      KeyCase{u"ミズホ", u"みず", true},
                      KeyCase{u"ミズホ", u"ﾐｽﾞﾎ", true},
                      KeyCase{u"ミツビシユ－エフジエイ", u"ミツビシユーエフジェイ", true},
                      KeyCase{u"トウキヨウ", u"とうきょう", true},
                      KeyCase{u"キタ1ジョウニシ", u"きた１", true},
                      KeyCase{u"ミズホ", u"みつ", false},
                      KeyCase{u"ミズホ", u"ミズホギンコウ", false},
                      KeyCase{u"ミズホ", u"", true}));

TEST(NameKeys, WidthsAndCaseFoldAndBlanksGo)
{
    EXPECT_EQ(SearchKeys::NameKey(QStringLiteral("ＰａｙＰａｙ 銀行")),
              QStringLiteral("paypay銀行"));
    // With no stored reading the match has to come from the name key: "pay" begins "paypay".
    EXPECT_TRUE(SearchKeys::Matches(SearchKeys::NameKey(QStringLiteral("ＰａｙＰａｙ")),
                                    QString(),
                                    SearchKeys::NameKey(QStringLiteral("pay")),
                                    SearchKeys::ReadingKey(QStringLiteral("pay"))));
}

TEST(Digits, BothWidthsKeptEverythingElseDropped)
{
    // The hyphen goes and the wide digits come out narrow.
    EXPECT_EQ(SearchKeys::Digits(QStringLiteral("１００-0001")), QStringLiteral("1000001"));
    EXPECT_EQ(SearchKeys::Digits(QStringLiteral("〒 abc")), QString());
}

} // namespace
