// The basic-information page's names: readings and the abbreviation, by kana form.
#include "tests/pages/mainpagefixture.h"

#include "suite/tools/qmxtools.h"

#include <QTest>

namespace {

// ---- Readings and abbreviation, by kana form ------------------------------------------------

class MainPageKanaTest
    : public MainPageTest
    , public ::testing::WithParamInterface<int>
{};

TEST_P(MainPageKanaTest, SurnameAndGivenNameFillReadingsAndAbbreviation)
{
    const int form = GetParam();
    // The kana form is set before build(), so the page is created with the form under test.
    m_host.kanaForm = qint16(form);
    build();
    m_page->ClearForNew();
    QLineEdit *e = edit(names(), NAME0);
    ASSERT_TRUE(e);
    // The reading comes from the pre-edit text, not from the committed kanji. The steps や, やま and
    // やまだ replace one another, and the last one is the reading of 山田.
    imeType(e, {u(u"や"), u(u"やま"), u(u"やまだ")}, u(u"山田"));
    QTest::keyClick(e, Qt::Key_Tab);
    // The expected reading is made with the same converter, so one test body serves each form. It
    // checks where the reading goes, not the conversion itself.
    const QString yamada = QmxTools::ConvertKana(u(u"やまだ"), form);
    EXPECT_EQ(text(names(), NAME0), u(u"山田"));
    EXPECT_EQ(text(names(), KANA0), yamada);
    EXPECT_EQ(text(names(), NAME2), u(u"山田"));
    EXPECT_EQ(text(names(), KANA2), yamada);
    // The header takes surname, its reading, given name and its reading. The last two are empty
    // until the given name is entered.
    EXPECT_EQ(m_host.headerName, (QStringList{u(u"山田"), yamada, QString(), QString()}));

    e = edit(names(), NAME1);
    imeType(e, {u(u"たろう")}, u(u"太郎"));
    QTest::keyClick(e, Qt::Key_Tab);
    const QString taro = QmxTools::ConvertKana(u(u"たろう"), form);
    EXPECT_EQ(text(names(), KANA1), taro);
    EXPECT_EQ(text(names(), NAME2), u(u"山田 太郎"));
    // Name and reading are composed alike, with one blank between the parts.
    EXPECT_EQ(text(names(), KANA2), yamada + u' ' + taro);
    EXPECT_EQ(m_host.headerName, (QStringList{u(u"山田"), yamada, u(u"太郎"), taro}));
}

INSTANTIATE_TEST_SUITE_P(KanaForms, MainPageKanaTest, ::testing::Values(0, 1, 2));

TEST_F(MainPageTest, ComposedAbbreviationIsCutToItsLimits)
{
    build();
    m_page->ClearForNew();
    QLineEdit *e = edit(names(), NAME0);
    imeType(e, {u(u"じゅげむじゅげむ")}, u(u"寿限無寿限無"));
    QTest::keyClick(e, Qt::Key_Tab);
    e = edit(names(), NAME1);
    // 五 and ご count 2 each and are dropped whole, never halved: 13 + 2 passes the 14 of the name,
    // 17 + 2 the 18 of the reading.
    imeType(e, {u(u"ごこう")}, u(u"五劫"));
    QTest::keyClick(e, Qt::Key_Tab);
    // 寿限無寿限無 (12) + blank (13): 五 would make 15 > 14; the trailing blank goes.
    EXPECT_EQ(text(names(), NAME2), u(u"寿限無寿限無"));
    // Readings in hiragana count 2 each: 16 + blank = 17; ご would make 19 > 18.
    EXPECT_EQ(text(names(), KANA2), u(u"じゅげむじゅげむ"));
}

TEST_F(MainPageTest, AbbreviationTheUserChangedIsKept)
{
    build();
    m_page->ClearForNew();
    QLineEdit *e = edit(names(), NAME0);
    imeType(e, {u(u"やまだ")}, u(u"山田"));
    QTest::keyClick(e, Qt::Key_Tab);
    e = edit(names(), NAME2);
    // Replacing the composed 山田 by hand marks the abbreviation as the user's own.
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("YAMA"));
    QTest::keyClick(e, Qt::Key_Tab);
    ASSERT_EQ(text(names(), NAME2), QStringLiteral("YAMA"));

    e = edit(names(), NAME1);
    imeType(e, {u(u"たろう")}, u(u"太郎"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(text(names(), NAME2), QStringLiteral("YAMA"));
    // The reading of the abbreviation stays at やまだ too: たろう is not appended once NAME2 differs
    // from the composed text.
    EXPECT_EQ(text(names(), KANA2), u(u"やまだ"));
}

TEST_F(MainPageTest, FilledReadingIsLeftAlone)
{
    build();
    m_page->ClearForNew();
    // The reading is present before the name is typed. Only an empty reading is filled, so やまもと is
    // not taken over.
    names()->SetCellValue(0, KANA0, 0, u(u"やまだ"));
    QLineEdit *e = edit(names(), NAME0);
    imeType(e, {u(u"やまもと")}, u(u"山本"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(text(names(), NAME0), u(u"山本"));
    EXPECT_EQ(text(names(), KANA0), u(u"やまだ"));
    // The recorded reading was reset: nothing is left over for the next name.
    EXPECT_TRUE(names()->ImeReading().isEmpty());
}

TEST_F(MainPageTest, CancelledPreeditLeavesNoReading)
{
    build();
    m_page->ClearForNew();
    QLineEdit *e = edit(names(), NAME0);
    // An empty commit drops the composition. If やま were kept, it would turn up as the reading of
    // Smith.
    imeType(e, {u(u"やま")}, QString()); // pre-edit dropped
    QTest::keyClicks(e, QStringLiteral("Smith"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(text(names(), NAME0), QStringLiteral("Smith"));
    EXPECT_TRUE(text(names(), KANA0).isEmpty());
}

} // namespace
