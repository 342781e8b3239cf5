/*
 * Checks the functions of MainPageRules with plain values, so no page has to be built. The groups
 * cover stored codes against list positions, caption HTML, guide numbers, layout names, geometry,
 * photo scale, era lists, input-method bits and readings. Long tables run as parameterised tests,
 * where one struct holds a row and the suite below it supplies the rows. The last test joins
 * several rules by taking a CDisplayInfo to Values and back. Two tests need the suite around them:
 * one reads the era table from a TestHome, the other converts kana through a string component.
 */
#include "pages/maindlgrules.h"

#include "record/displayinfo.h"
#include "suite/components/componentfactory.h"
#include "tests/common/testhome.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace MainPageRules;

namespace {

// The literal is read up to its terminating zero because no length is passed, so text with an
// embedded null would be cut there.
QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Stored codes count from 1 and positions from 0. A code outside the list falls back to position
// 0, so the round trip doesn't preserve it: gender 7 gives position 0, which is stored as 1.
TEST(MainRules, CodedCellsMapBothWays)
{
    struct Case
    {
        int stored, position, storedBack;
    };
    for (const Case c : {Case{1, 0, 1}, Case{2, 1, 2}, Case{0, 0, 1}, Case{7, 0, 1}})
        EXPECT_EQ(genderFromPosition(genderPosition(c.stored)), c.storedBack) << c.stored;
    // The loop above compares just the end of the round trip, which two mistakes that cancel out
    // would pass. This pins the position itself.
    EXPECT_EQ(genderPosition(2), 1);
    EXPECT_EQ(genderFromPosition(-1), 1);

    for (const Case c :
         {Case{1, 0, 1}, Case{2, 1, 2}, Case{3, 2, 3}, Case{0, 0, 1}, Case{4, 0, 1}}) {
        // Condition codes are checked in two separate steps: 3 must give position 2, and position
        // 2 must give 3. The unknown codes 0 and 4 both land on position 0 and so come back as 1.
        EXPECT_EQ(conditionPosition(c.stored), c.position) << c.stored;
        EXPECT_EQ(conditionFromPosition(c.position), c.storedBack) << c.stored;
    }
    // Positions past the end and below zero give the first code as well, so the result is a valid
    // code even without a valid choice.
    EXPECT_EQ(conditionFromPosition(5), 1);
    EXPECT_EQ(conditionFromPosition(-1), 1);
    EXPECT_TRUE(retirementUnlocked(2));
    EXPECT_FALSE(retirementUnlocked(1));
    EXPECT_EQ(retirementCells(false).size(), 8);
    // With true the list drops RETIREGENGO, which explains the two sizes: 8 cells less 1 leaves 7.
    EXPECT_FALSE(retirementCells(true).contains(QStringLiteral("RETIREGENGO")));
    EXPECT_EQ(retirementCells(true).size(), 7);
}

// A single ampersand marks the next character for underlining, while a doubled one stands for a
// literal ampersand. The text is escaped but the added underline element isn't, so escaping the
// finished string would break the first case.
TEST(MainRules, CaptionMnemonicIsUnderlined)
{
    EXPECT_EQ(mnemonicHtml(u(u"名称(&A):")), u(u"名称(<u>A</u>):"));
    EXPECT_EQ(mnemonicHtml(QStringLiteral("A&&B <x>")), QStringLiteral("A&amp;B &lt;x&gt;"));
    // An ampersand with nothing after it has no character to mark and is kept as text.
    EXPECT_EQ(mnemonicHtml(QStringLiteral("end&")), QStringLiteral("end&amp;"));
}

// One row of the guide table: a cell id as plain ASCII, which is why the test can read it with
// fromLatin1, and the number expected for it.
struct GuideCase
{
    const char *cell;
    int id;
};

class GuideTest : public ::testing::TestWithParam<GuideCase>
{};

TEST_P(GuideTest, CellGivesItsGuideNumber)
{
    EXPECT_EQ(guideTextId(QString::fromLatin1(GetParam().cell)), GetParam().id);
}

// Year, month and day share one number while the era cell beside them has its own: GENGO gives
// 3283, and YEAR, MONTH and DAY give 3284. The ENTER and RETIRE cells follow the same pattern. The
// last three rows expect 0, the result for cells without a number. As separate test instances, one
// wrong row doesn't hide the others.
INSTANTIATE_TEST_SUITE_P(Cells,
                         GuideTest,
                         ::testing::Values(GuideCase{"NAME0", 5173},
                                           GuideCase{"KANA0", 5174},
                                           GuideCase{"NAME1", 5175},
                                           GuideCase{"KANA1", 5176},
                                           GuideCase{"NAME2", 2298},
                                           GuideCase{"KANA2", 2299},
                                           GuideCase{"NAME3", 3275},
                                           GuideCase{"KANA3", 3276},
                                           GuideCase{"GENDER", 3285},
                                           GuideCase{"GENGO", 3283},
                                           GuideCase{"YEAR", 3284},
                                           GuideCase{"MONTH", 3284},
                                           GuideCase{"DAY", 3284},
                                           GuideCase{"COND", 3281},
                                           GuideCase{"ENTERGENGO", 3277},
                                           GuideCase{"ENTERYEAR", 3278},
                                           GuideCase{"ENTERMONTH", 3278},
                                           GuideCase{"ENTERDAY", 3278},
                                           GuideCase{"RETIREGENGO", 3279},
                                           GuideCase{"RETIREYEAR", 3280},
                                           GuideCase{"RETIREMONTH", 3280},
                                           GuideCase{"RETIREDAY", 3280},
                                           GuideCase{"SOSHIKI", 2788},
                                           GuideCase{"POST", 3282},
                                           GuideCase{"POSTNAME", 0},
                                           GuideCase{"WEEK", 0},
                                           GuideCase{"TITLE0", 0}));

// The names must match the layout resources letter for letter. For the career grid the first flag
// inserts _SEIREKI and the second appends 2 after it, so the four combinations are pinned to keep
// the two parts in that order.
TEST(MainRules, LayoutsByDateFormAndItemSet)
{
    EXPECT_EQ(namesLayout(false), QStringLiteral("IDR_TBL_NAME"));
    EXPECT_EQ(namesLayout(true), QStringLiteral("IDR_TBL_NAME2"));
    EXPECT_EQ(personalLayout(false), QStringLiteral("IDR_TBL_PERSONALITY"));
    EXPECT_EQ(personalLayout(true), QStringLiteral("IDR_TBL_PERSONALITY_SEIREKI"));
    EXPECT_EQ(careerLayout(false, false), QStringLiteral("IDR_TBL_CAREER"));
    EXPECT_EQ(careerLayout(true, false), QStringLiteral("IDR_TBL_CAREER_SEIREKI"));
    EXPECT_EQ(careerLayout(false, true), QStringLiteral("IDR_TBL_CAREER2"));
    EXPECT_EQ(careerLayout(true, true), QStringLiteral("IDR_TBL_CAREER_SEIREKI2"));
}

TEST(MainRules, PlacementInUnits)
{
    // w 14, h 19: 2h/3 = 12, 5h/3 = 31.
    const Geometry full = geometry(14, 19, false);
    // The blocks stack downwards, and a block starts where the one above ends: 12 + 31 = 43, 43 +
    // 152 = 195, 195 + 31 = 226, 226 + 76 = 302, 302 + 31 = 333. Sizes are whole multiples of the
    // units, such as 7w = 98 and 8h = 152, so changing one height moves everything below it.
    EXPECT_EQ(full.nameCaption, QRect(14, 12, 98, 31));
    EXPECT_EQ(full.names, QRect(14, 43, 686, 152));
    EXPECT_EQ(full.personalCaption, QRect(14, 195, 98, 31));
    // The frame stands beside the stack rather than in it. It starts level with the personal
    // caption at 195, and its left edge 29w = 406 is exactly where the career grid ends (14 +
    // 392), so the two touch without overlapping.
    EXPECT_EQ(full.photoFrame, QRect(406, 195, 280, 342));
    EXPECT_EQ(full.personal, QRect(14, 226, 364, 76));
    EXPECT_EQ(full.careerCaption, QRect(14, 302, 98, 31));
    EXPECT_EQ(full.career, QRect(14, 333, 392, 190));
    EXPECT_TRUE(full.personalShown);

    // The reduced form hides the personal block and takes one unit row from the names, 7h = 133
    // instead of 152. The career caption then follows the names directly at 43 + 133 = 176, and
    // the grid at 176 + 31 = 207.
    const Geometry reduced = geometry(14, 19, true);
    EXPECT_EQ(reduced.names, QRect(14, 43, 686, 133));
    EXPECT_EQ(reduced.careerCaption, QRect(14, 176, 98, 31));
    EXPECT_EQ(reduced.career, QRect(14, 207, 392, 190));
    EXPECT_FALSE(reduced.personalShown);

    // The picture area lies inside the frame of the full form: x runs from 420 to 672 within 406
    // to 686, and y from 228 to 513 within 195 to 537.
    EXPECT_EQ(photoRect(14, 19), QRect(420, 228, 252, 285));
}

struct ScaleCase
{
    QSize picture, area;
    double scale;
};

class PhotoScaleTest : public ::testing::TestWithParam<ScaleCase>
{};

// The expected factor is the smaller of area width / picture width and area height / picture
// height, capped at 1.
TEST_P(PhotoScaleTest, NaturalSizeOrScaledByTheSmallerFactor)
{
    EXPECT_DOUBLE_EQ(photoScale(GetParam().picture, GetParam().area), GetParam().scale);
}

// A small picture isn't enlarged: 100 x 100 stays at 1.0 though it would fit twice. When both
// sides are too large the tighter one wins: 800 x 600 gives 200/800 = 0.25 and 300/600 = 0.5, so
// 0.25. An empty picture must give 0.0 and not a division by its zero size.
INSTANTIATE_TEST_SUITE_P(Sizes,
                         PhotoScaleTest,
                         ::testing::Values(ScaleCase{{100, 100}, {200, 300}, 1.0},
                                           ScaleCase{{200, 300}, {200, 300}, 1.0},
                                           // too wide only: the width's factor
                                           ScaleCase{{400, 150}, {200, 300}, 0.5},
                                           // too high only: the height's factor
                                           ScaleCase{{100, 600}, {200, 300}, 0.5},
                                           ScaleCase{{800, 600}, {200, 300}, 0.25},
                                           ScaleCase{{0, 0}, {200, 300}, 0.0}));

// Builds one era row; the start date is an integer in year-month-day order, such as 20190501. The
// name must be shorter than the array in EraEntry, since its characters are copied without a
// check.
QmxTools::EraEntry entry(int start, int number, const char16_t *name)
{
    // Value initialisation zeroes the struct. The copy below leaves out the terminator, so these
    // zeros are what end the name.
    QmxTools::EraEntry e{};
    e.startDate = start;
    e.number = qint16(number);
    std::memcpy(e.name, name, std::char_traits<char16_t>::length(name) * sizeof(char16_t));
    return e;
}

// Rows become number:name joined by a bar, with the label one above the stored number, so 0 is
// shown as 1. A start date of 99990331 or later keeps a row out of the list.
TEST(MainRules, EraListLeavesOutLateEntries)
{
    const QList<QmxTools::EraEntry> table{entry(18680908, 0, u"明治"),
                                          entry(19120730, 1, u"大正"),
                                          entry(19261225, 2, u"昭和"),
                                          entry(19890108, 3, u"平成"),
                                          entry(20190501, 4, u"令和"),
                                          entry(99990331, 5, u"未来"),
                                          entry(99991231, 6, u"遠未来")};
    EXPECT_EQ(eraCellData(table), u(u"1:明治|2:大正|3:昭和|4:平成|5:令和"));
    // This row starts one day before the limit and is therefore kept. Its label 8 comes from its
    // number 7, not from its place in the table, which would give 1.
    EXPECT_EQ(eraCellData(QList<QmxTools::EraEntry>{entry(99990330, 7, u"新")}), u(u"8:新"));
    EXPECT_EQ(eraCellData(QList<QmxTools::EraEntry>{}), QString());
}

TEST(MainRules, EraListFromTheSuiteTable)
{
    QmxTest::TestHome home;
    EXPECT_EQ(eraCellData(), u(u"1:明治|2:大正|3:昭和|4:平成|5:令和"));
    // The file is emptied between two calls in the same process, so a table remembered from the
    // first call would fail the next check. An empty table has to end as an empty string.
    home.writeFile(QStringLiteral("BIN/GENGO.cfg"), QByteArray());
    EXPECT_EQ(eraCellData(), QString());
}

// Every value is a single bit, and the name bit is the reading bit shifted left by 21: 256 is bit
// 8 and 0x20000000 is bit 29. The bits don't rise with the kana form; form 1 has the lowest pair.
TEST(MainRules, InputMethodBitsByKanaForm)
{
    EXPECT_EQ(imeBits(0).name, 0x20000000u);
    EXPECT_EQ(imeBits(0).reading, 256u);
    EXPECT_EQ(imeBits(1).name, 0x08000000u);
    EXPECT_EQ(imeBits(1).reading, 64u);
    EXPECT_EQ(imeBits(2).name, 0x10000000u);
    EXPECT_EQ(imeBits(2).reading, 128u);
}

// The second argument limits the length and the third selects the form: 0 leaves the kana alone, 1
// gives full-width katakana, 2 half-width. Half-width text can grow, because the voicing mark
// becomes a character of its own: three kana become four here.
TEST(MainRules, RecordedReadingIsCutAndConverted)
{
    EXPECT_EQ(recordedReading(u(u"やまだ"), 20, 1), u(u"ヤマダ"));
    EXPECT_EQ(recordedReading(u(u"やまだ"), 20, 0), u(u"やまだ"));
    EXPECT_EQ(recordedReading(u(u"やまだ"), 2, 0), u(u"やま"));
    EXPECT_EQ(recordedReading(u(u"やまだ"), 20, 2), u(u"ﾔﾏﾀﾞ"));
    EXPECT_EQ(readingCellOf(QStringLiteral("NAME3")), QStringLiteral("KANA3"));
    // A reading cell has no reading of its own, so the answer is empty. That lets a caller tell
    // the two kinds of cell apart.
    EXPECT_EQ(readingCellOf(QStringLiteral("KANA3")), QString());
    EXPECT_EQ(nameIndex(QStringLiteral("NAME4")), -1);
}

// One edit of a name cell: the cell that changed, the contents of name and kana at indexes 0 and 2
// after the change, and whether the abbreviation should be composed.
struct AbbrCase
{
    // Also becomes the suffix of the generated test name, so it has to be unique and limited to
    // letters, digits and underscores.
    const char *name;
    const char *changed;
    const char16_t *n0, *k0, *n2, *k2;
    bool composes;
};

class AbbreviationTest : public ::testing::TestWithParam<AbbrCase>
{};

// NAME0 composes when the abbreviation and its reading are both empty. NAME1 composes while both
// still equal the surname and its reading, trailing blanks aside. Other cells don't trigger it, so
// text the user has entered is not overwritten.
TEST_P(AbbreviationTest, ComposedOnlyWhileItFollowsTheNames)
{
    const AbbrCase c = GetParam();
    NameCells cells;
    cells.name[0] = u(c.n0);
    cells.kana[0] = u(c.k0);
    cells.name[2] = u(c.n2);
    cells.kana[2] = u(c.k2);
    EXPECT_EQ(composesAbbreviation(QString::fromLatin1(c.changed), cells), c.composes) << c.name;
}

// GivenWhileSurname holds 山田 at both index 0 and index 2, so the given name may be appended. In
// GivenAfterComposed index 2 already reads 山田 太郎, which no longer equals the surname, so a later
// change of the given name leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    AbbreviationTest,
    ::testing::Values(
        AbbrCase{"SurnameIntoEmpty", "NAME0", u"山田", u"やまだ", u"", u"", true},
        AbbrCase{"SurnameKeepsAFilledOne", "NAME0", u"山田", u"やまだ", u"山田", u"", false},
        AbbrCase{"SurnameReadingOnly", "NAME0", u"山田", u"やまだ", u"", u"やまだ", false},
        AbbrCase{"GivenWhileSurname", "NAME1", u"山田", u"やまだ", u"山田", u"やまだ", true},
        AbbrCase{"GivenTrailingBlanks", "NAME1", u"山田", u"やまだ", u"山田", u"やまだ  ", true},
        AbbrCase{"GivenAfterUserChange", "NAME1", u"山田", u"やまだ", u"ヤマさん", u"やまだ", false},
        AbbrCase{"GivenAfterComposed",
                 "NAME1",
                 u"山田",
                 u"やまだ",
                 u"山田 太郎",
                 u"やまだ たろう",
                 false},
        AbbrCase{"OldName", "NAME3", u"山田", u"やまだ", u"", u"", false},
        AbbrCase{"Abbreviation", "NAME2", u"山田", u"やまだ", u"", u"", false}),
    [](const auto &info) { return std::string(info.param.name); });

// The record holds readings in katakana while the cells show hiragana for the form used here, so
// both directions must convert. The codes shift as well: gender 2 is position 1 and condition 3 is
// position 2.
TEST(MainRules, RecordToCellsAndBack)
{
    auto strings = SqliteComponentFactory().CreateStringComponent();
    CDisplayInfo r;
    r.EmployeeLastName = u(u"山田");
    r.EmployeeLastKana = u(u"ヤマダ");
    r.Employee1stName = u(u"太郎");
    r.Employee1stKana = u(u"タロウ");
    r.EmployeeName = u(u"山田 太郎");
    r.EmployeeKana = u(u"ヤマダ タロウ");
    r.EmployeeGender = 2;
    r.EmployeeCondition = 3;
    r.EmployeeBirthday = 19800101;
    r.EmployeeEnterDate = 20010401;
    r.EmployeeRetireDate = 20200331;
    r.EmployeeSoshikiCode = QStringLiteral("001");
    r.EmployeeSoshikiName = u(u"総務部");
    r.EmployeePostCode = QStringLiteral("01");
    r.EmployeePostName = u(u"部長");

    const Values v = valuesFromRecord(r, *strings, 0);
    EXPECT_EQ(v.names.kana[0], u(u"やまだ"));
    EXPECT_EQ(v.names.kana[2], u(u"やまだ たろう"));
    EXPECT_EQ(v.genderPosition, 1);
    EXPECT_EQ(v.conditionPosition, 2);
    EXPECT_EQ(v.soshikiName, u(u"総務部"));

    Values edited = v;
    edited.names.name[3] = u(u"佐藤  "); // fixed-length padding is dropped
    CDisplayInfo back;
    // The two ids arrive as arguments because Values doesn't supply them: 12 ends in
    // EmployeeSoshikiOldID and 0 in EmployeePostOldID. The target starts as a fresh record, so
    // what is found in it afterwards was written by this call.
    valuesToRecord(edited, 12, 0, *strings, back);
    EXPECT_EQ(back.EmployeeLastKana, u(u"ヤマダ"));
    EXPECT_EQ(back.EmployeeKana, u(u"ヤマダ タロウ"));
    EXPECT_EQ(back.EmployeeOldName, u(u"佐藤"));
    EXPECT_EQ(back.EmployeeGender, 2);
    EXPECT_EQ(back.EmployeeCondition, 3);
    EXPECT_EQ(back.EmployeeRetireDate, 20200331);
    EXPECT_EQ(back.EmployeeSoshikiOldID, 12);
    EXPECT_EQ(back.EmployeePostOldID, 0);
    // Codes and names are shown only.
    EXPECT_TRUE(back.EmployeeSoshikiCode.isEmpty());
}

} // namespace
