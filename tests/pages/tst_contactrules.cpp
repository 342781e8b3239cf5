/*
 * Checks the contact page's rules by calling them directly, without a page or a widget. Records
 * pass through the cell table and the kana conversion in both directions, while guide numbers,
 * search decisions, text formats, limits and positions are compared with fixed expected values.
 * Conversions need the string component, which each such test creates for itself. The
 * parameterised tests take one row of a table per run, so a failure points at a single case.
 */
#include "pages/contactrules.h"

#include "record/displayinfo.h"
#include "suite/components/componentfactory.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace ContactPageRules;

namespace {

QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// A distinct text for every member, so that a swapped row shows.
CDisplayInfo filledRecord()
{
    // Twelve members are filled: the postal code and the eleven texts behind the cells. Readings
    // are in full-width katakana, the stored form, and nothing ends in a blank, so a round trip
    // can return them exactly.
    CDisplayInfo r;
    r.EmployeeZipCode = QStringLiteral("100-0001");
    r.EmployeeAdoj = u(u"東京都");
    r.EmployeeAdojKana = u(u"トウキョウト");
    r.EmployeeTav = u(u"千代田区");
    r.EmployeeTavKana = u(u"チヨダク");
    r.EmployeeAddress = u(u"千代田1-1");
    r.EmployeeBuilding = u(u"皇居前ビル");
    r.EmployeeBuildingKana = u(u"コウキョマエビル");
    r.EmployeeTel = QStringLiteral("03-1111-2222");
    r.EmployeeFax = QStringLiteral("03-1111-3333");
    r.EmployeeMobileTel = QStringLiteral("090-1234-5678");
    r.EmployeeEMail = QStringLiteral("taro@example.jp");
    return r;
}

TEST(ContactRules, TableCoversEveryContactMemberOnce)
{
    const auto fields = cellFields();
    // The count stops the test early if a row is added or lost: seven address cells and four
    // contact cells make 11.
    ASSERT_EQ(fields.size(), 11u);
    CDisplayInfo r = filledRecord();
    QSet<QString> seen;
    for (const CellField &f : fields) {
        // An empty text means that a row points at a member filledRecord() does not set; a text
        // seen before means that two rows share one member.
        EXPECT_FALSE((r.*f.member).isEmpty()) << QString::fromUtf16(f.cell).toStdString();
        EXPECT_FALSE(seen.contains(r.*f.member));
        seen.insert(r.*f.member);
    }
    // The street line has no reading, so KANA2 is missing: four names and four readings less one
    // leave seven cells.
    EXPECT_FALSE(editableCells(Grid::Address).contains(QStringLiteral("KANA2")));
    EXPECT_EQ(editableCells(Grid::Address).size(), 7);
    EXPECT_EQ(editableCells(Grid::Contact), (QStringList{"NAME0", "NAME1", "NAME2", "NAME3"}));
}

class RoundTrip : public ::testing::TestWithParam<int>
{};

// Runs once per kana form. Whatever form the readings take on screen, converting them back must
// give the original katakana.
TEST_P(RoundTrip, RecordToCellsAndBackIsTheSame)
{
    // The factory is a temporary that ends with this statement; the component it made is used
    // without it.
    auto strings = SqliteComponentFactory().CreateStringComponent();
    const CDisplayInfo r = filledRecord();
    const Values v = valuesFromRecord(r, *strings, GetParam());
    CDisplayInfo back;
    valuesToRecord(v, *strings, back);
    EXPECT_TRUE(back.IsSame(r));
    // IsSame() gives one answer for the whole record, while this loop names the cell that differs.
    for (const CellField &f : cellFields())
        EXPECT_EQ(back.*f.member, r.*f.member) << QString::fromUtf16(f.cell).toStdString();
    // The postal code is not a row of cellFields(), so the loop does not cover it.
    EXPECT_EQ(back.EmployeeZipCode, r.EmployeeZipCode);
}

INSTANTIATE_TEST_SUITE_P(KanaForms, RoundTrip, ::testing::Values(0, 1, 2));

TEST(ContactRules, ReadingsShownInTheKanaFormAndStoredInKatakana)
{
    auto strings = SqliteComponentFactory().CreateStringComponent();
    // Form 0 shows readings in hiragana, so トウキョウト from the record becomes とうきょうと.
    const Values v = valuesFromRecord(filledRecord(), *strings, 0);
    EXPECT_EQ(v.reading[0], u(u"とうきょうと"));
    EXPECT_EQ(v.reading[1], u(u"ちよだく"));
    // The index follows the cell number, so slot 2 exists but stays empty because the street line
    // has no reading.
    EXPECT_TRUE(v.reading[2].isEmpty());
    EXPECT_EQ(v.address[2], u(u"千代田1-1"));
    EXPECT_EQ(v.contact[3], QStringLiteral("taro@example.jp"));

    Values typed;
    // Input as a user may leave it: blanks at the end, a hiragana reading and a half-width one.
    // Storing trims the blanks and turns both readings into full-width katakana, so ﾋﾞﾙ becomes
    // ビル.
    typed.zipCode = QStringLiteral("100-0001  ");
    typed.address[0] = u(u"東京都  ");
    typed.reading[0] = u(u"とうきょうと");
    typed.reading[3] = u(u"ﾋﾞﾙ");
    CDisplayInfo r;
    valuesToRecord(typed, *strings, r);
    EXPECT_EQ(r.EmployeeZipCode, QStringLiteral("100-0001"));
    EXPECT_EQ(r.EmployeeAdoj, u(u"東京都"));
    EXPECT_EQ(r.EmployeeAdojKana, u(u"トウキョウト"));
    EXPECT_EQ(r.EmployeeBuildingKana, u(u"ビル"));
}

struct GuideCase
{
    Grid grid;
    const char *cell;
    int id;
};

class GuideTest : public ::testing::TestWithParam<GuideCase>
{};

TEST_P(GuideTest, CellGivesItsGuideNumber)
{
    EXPECT_EQ(guideTextId(GetParam().grid, QString::fromLatin1(GetParam().cell)), GetParam().id);
}

// A cell without a guide gives 0, be it a title, the missing street reading or a reading in the
// contact grid. The numbers are not a plain count: NAME2 of the contact grid has 2312, and NAME3
// has 2314.
INSTANTIATE_TEST_SUITE_P(Cells,
                         GuideTest,
                         ::testing::Values(GuideCase{Grid::Address, "NAME0", 2303},
                                           GuideCase{Grid::Address, "KANA0", 2304},
                                           GuideCase{Grid::Address, "NAME1", 2305},
                                           GuideCase{Grid::Address, "KANA1", 2306},
                                           GuideCase{Grid::Address, "NAME2", 2307},
                                           GuideCase{Grid::Address, "KANA2", 0},
                                           GuideCase{Grid::Address, "NAME3", 2308},
                                           GuideCase{Grid::Address, "KANA3", 2309},
                                           GuideCase{Grid::Address, "TITLE0", 0},
                                           GuideCase{Grid::Contact, "NAME0", 2310},
                                           GuideCase{Grid::Contact, "NAME1", 2311},
                                           GuideCase{Grid::Contact, "NAME2", 2312},
                                           GuideCase{Grid::Contact, "NAME3", 2314},
                                           GuideCase{Grid::Contact, "KANA0", 0}));

// One search decision: whether the window was asked for, the code in the field, the code last
// looked up and the step expected.
struct StepCase
{
    bool withWindow;
    const char *code;
    const char *last;
    SearchStep step;
};

class StepTest : public ::testing::TestWithParam<StepCase>
{};

TEST_P(StepTest, DecidesTheSearch)
{
    const StepCase &c = GetParam();
    EXPECT_EQ(searchStep(c.withWindow, QString::fromLatin1(c.code), QString::fromLatin1(c.last)),
              c.step);
}

// The rows fix the order of the checks. A request for the window wins even over an unchanged code;
// then an empty code leads to the address search; then a code equal to the last one is left alone.
// The comparison is on the text as typed, so 1000001 after 100-0001 is looked up again although
// the digits agree.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    StepTest,
    ::testing::Values(StepCase{true, "1000001", "1000001", SearchStep::OpenWindow},
                      StepCase{true, "", "", SearchStep::OpenWindow},
                      StepCase{false, "", "", SearchStep::OpenAddressWindow},
                      StepCase{false, "", "1000001", SearchStep::OpenAddressWindow},
                      StepCase{false, "100-0001", "100-0001", SearchStep::NotHandled},
                      StepCase{false, "1000001", "100-0001", SearchStep::UniqueLookup},
                      StepCase{false, "1000001", "", SearchStep::UniqueLookup}));

TEST(ContactRules, DictionaryTexts)
{
    // The kana form and the dictionary's read mode number two of the choices the other way round:
    // 1 becomes 2 and 2 becomes 1.
    EXPECT_EQ(readMode(0), 0);
    EXPECT_EQ(readMode(1), 2);
    EXPECT_EQ(readMode(2), 1);
    EXPECT_EQ(zipSearchText(QStringLiteral("100-0001")), QStringLiteral("1000001"));
    EXPECT_EQ(zipSearchText(QStringLiteral("1000001")), QStringLiteral("1000001"));
    // Hyphens are dropped wherever they stand, not just after the third digit.
    EXPECT_EQ(zipSearchText(QStringLiteral("1-0-0")), QStringLiteral("100"));
    EXPECT_EQ(formatZipCode(1000001), QStringLiteral("100-0001"));
    // A code kept as a number loses its leading zero, so 600042 is filled up to 0600042 before the
    // hyphen goes in.
    EXPECT_EQ(formatZipCode(600042), QStringLiteral("060-0042"));
    EXPECT_EQ(formatZipCode(9071801), QStringLiteral("907-1801"));
    EXPECT_EQ(addressSearchText(u(u"東京都"), u(u"千代田区")), u(u"東京都千代田区"));
    // Points are pixels times 72 over the resolution, without the sign and rounded down: 13 * 72 /
    // 96 is 9.75 and gives 9.
    EXPECT_EQ(fontPoints(-13, 96), 9);
    EXPECT_EQ(fontPoints(16, 96), 12);
    EXPECT_EQ(withoutTrailingBlanks(QStringLiteral("100-0001  ")), QStringLiteral("100-0001"));
    // A text of blanks alone ends up empty; QString comparison treats null and empty as equal.
    EXPECT_EQ(withoutTrailingBlanks(QStringLiteral("   ")), QString());
}

TEST(ContactRules, WorkFieldCuts)
{
    // The kana form may change only the input type of the two readings. Names keep type 1, and the
    // limits stay the same in all three forms.
    for (int form : {0, 1, 2}) {
        const Cut pref = cutFor(Piece::Prefecture, form);
        EXPECT_EQ(pref.limitKind, 1);
        EXPECT_EQ(pref.limit, 10);
        EXPECT_EQ(pref.inputType, 1);
        const Cut prefReading = cutFor(Piece::PrefectureReading, form);
        EXPECT_EQ(prefReading.limitKind, 3);
        EXPECT_EQ(prefReading.limit, 13);
        EXPECT_EQ(prefReading.inputType, form);
        const Cut town = cutFor(Piece::Municipality, form);
        EXPECT_EQ(town.limit, 30);
        EXPECT_EQ(town.inputType, 1);
        const Cut townReading = cutFor(Piece::MunicipalityReading, form);
        EXPECT_EQ(townReading.limitKind, 3);
        EXPECT_EQ(townReading.limit, 38);
        EXPECT_EQ(townReading.inputType, form);
    }
}

TEST(ContactRules, Placement)
{
    // w = 14, h = 15: integer division throughout.
    const Geometry g = geometry(14, 15, 17);
    // The fields follow each other from left to right: the caption ends at 14 + 98 = 112, where
    // the code begins, and 112 + 77 = 189 is where the button begins. The button's width is the
    // third argument, 17.
    EXPECT_EQ(g.zipCaption, QRect(14, 15, 98, 25));
    EXPECT_EQ(g.zipCode, QRect(112, 15, 77, 25));
    EXPECT_EQ(g.dictButton, QRect(189, 15, 17, 25));
    EXPECT_EQ(g.searchByZip, QRect(224, 15, 140, 25));
    EXPECT_EQ(g.searchByAddress, QRect(364, 15, 140, 25));
    // The second row starts at 52. From there the blocks stack without gaps: the address grid at
    // 77, the contact caption at 77 + 120 = 197 and the contact grid at 222.
    const int y = 15 + 37;
    EXPECT_EQ(g.addressCaption, QRect(14, y, 98, 25));
    EXPECT_EQ(g.address, QRect(14, y + 25, 686, 120));
    EXPECT_EQ(g.contactCaption, QRect(14, y + 25 + 120, 98, 25));
    EXPECT_EQ(g.contact, QRect(14, y + 25 + 120 + 25, 686, 105));
}

} // namespace
