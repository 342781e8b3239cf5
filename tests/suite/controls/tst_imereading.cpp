/*
 * Checks which strings count as kana: hiragana, katakana with the long mark and half-width
 * katakana do; kanji, mixed text and an empty string do not.
 */
#include "suite/controls/imereading.h"

#include <gtest/gtest.h>

TEST(ImeReading, KanaCheck)
{
    EXPECT_TRUE(ImeReadingTracker::isKana(QStringLiteral("やまだ")));
    EXPECT_TRUE(ImeReadingTracker::isKana(QStringLiteral("ヤマダー")));
    EXPECT_TRUE(ImeReadingTracker::isKana(QStringLiteral("ﾔﾏﾀﾞ")));
    EXPECT_FALSE(ImeReadingTracker::isKana(QStringLiteral("山田")));
    EXPECT_FALSE(ImeReadingTracker::isKana(QStringLiteral("やまda")));
    EXPECT_FALSE(ImeReadingTracker::isKana(QString()));
}
