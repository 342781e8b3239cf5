/*
 * Loads the postal index from a small fixture database and checks its two searches: by the
 * beginning of a code and by address. FindZip and FindAddress return hits that hold numbers, which
 * the index turns back into names. FindAddress takes a level, 0 for prefectures, 1 for
 * municipalities and 2 for towns, and one filter for each.
 */
#include "suite/zipdict/postalindex.h"
#include "tests/suite/zipdict/postalfixture.h"

#include <gtest/gtest.h>

namespace {

class Index : public ::testing::Test
{
protected:
    ZipDictTest::PostalFixture fixture;
    // Declared after the fixture, because loading needs the database that the fixture has made.
    std::shared_ptr<const PostalIndex> index = PostalIndex::Load(fixture.databasePath());

    QStringList towns(const QList<PostalIndex::Hit> &hits) const
    {
        QStringList list;
        for (const PostalIndex::Hit &h : hits)
            list << h.zip + u' ' + index->town(h.town).name;
        return list;
    }
};

TEST_F(Index, ZipPrefixListsCodesInOrder)
{
    int total = 0;
    const auto hits = index->FindZip(QStringLiteral("1000"), 2, &total);
    // The total counts all matches, while the limit of 2 cuts the list.
    EXPECT_EQ(total, 3); // the building stands under 10060
    EXPECT_EQ(towns(hits),
              (QStringList{QStringLiteral("1000001 千代田"), QStringLiteral("1000004 大手町")}));
}

TEST_F(Index, FloorOfABuildingFindsTheBuildingUnderItsFullCode)
{
    // The building is stored under five digits, 10060. A full floor code still finds it, and the
    // hit carries the code asked for.
    const auto hits = index->FindZip(QStringLiteral("1006001"), 10);
    EXPECT_EQ(towns(hits), QStringList{QStringLiteral("1006001 霞が関霞が関ビル")});
    EXPECT_TRUE(index->FindZip(QStringLiteral("1006"), 10).first().zip == QStringLiteral("10060"));
    EXPECT_TRUE(index->FindZip(QStringLiteral("9999999"), 10).isEmpty());
}

TEST_F(Index, PrefecturesComeInTheirCustomaryOrder)
{
    const auto hits = index->FindAddress(0, {}, {}, {}, 10);
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(index->prefecture(hits.at(0).prefecture).name, QStringLiteral("北海道"));
    EXPECT_EQ(index->prefecture(hits.at(1).prefecture).name, QStringLiteral("東京都"));
}

TEST_F(Index, EachLevelNarrowsByNameOrReading)
{
    int total = 0;
    // The reading ち fits both ちよだく and ちゅうおうく.
    auto hits = index->FindAddress(1, QStringLiteral("とう"), QStringLiteral("ち"), {}, 10, &total);
    ASSERT_EQ(total, 2); // 千代田区, 中央区
    EXPECT_EQ(index->municipality(hits.at(0).municipality).name, QStringLiteral("千代田区"));
    hits = index->FindAddress(2,
                              QStringLiteral("東京"),
                              QStringLiteral("千代田"),
                              QStringLiteral("まるの"),
                              10);
    EXPECT_EQ(towns(hits), QStringList{QStringLiteral("1000005 丸の内")});
    // Half-width kana and a digit match too: ｷﾀ1 finds 北一条西.
    hits = index->FindAddress(2, QStringLiteral("ほっかいどう"), {}, QStringLiteral("ｷﾀ1"), 10);
    EXPECT_EQ(towns(hits), QStringList{QStringLiteral("0600001 北一条西")});
    EXPECT_TRUE(index->FindAddress(2, QStringLiteral("大阪"), {}, {}, 10).isEmpty());
}

TEST_F(Index, PrefectureAtTheStartOfAJoinedAddress)
{
    const int p = index->PrefectureAtStart(QStringLiteral("東京都千代田区"));
    ASSERT_GE(p, 0);
    EXPECT_EQ(index->prefecture(p).name, QStringLiteral("東京都"));
    // A municipality without its prefecture in front gives -1.
    EXPECT_EQ(index->PrefectureAtStart(QStringLiteral("千代田区")), -1);
}

TEST(IndexSample, AMasterWithoutImportIsTheSample)
{
    ZipDictTest::PostalFixture sample(false);
    EXPECT_TRUE(PostalIndex::Load(sample.databasePath())->IsSample());
    ZipDictTest::PostalFixture imported(true);
    EXPECT_FALSE(PostalIndex::Load(imported.databasePath())->IsSample());
}

} // namespace
