/*
 * Loads the .tbl grid layouts from the resource folder and checks them on two levels: as CQmxTbl2
 * presents them after LoadTable, and as raw bytes on disk. The parameterised test takes one
 * LayoutCase per layout and checks cell types, limits, combo lists, a value round trip, absent
 * cells and cells of zero size. Its expectations come from shared lists and from builders whose
 * western flag switches between era combos with two-digit years and plain four-digit years. The
 * LayoutFiles tests pin what those cases leave out: encoding, line ends, field counts, captions,
 * flags, colours and tab order.
 */
#include "controls/tables.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/tbl2flags.h"

#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller has to
// check for that before it counts anything. The file is opened without the Text flag, which leaves
// CR LF pairs as they are on disk.
QByteArray layoutBytes(const QString &name)
{
    QFile file(M7310Tables::ResourceRoot() + u'/' + name + QStringLiteral(".tbl"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What one cell must report. The limit is compared for combos as well, and there the cases expect
// 0.
struct CellCase
{
    const char *cell;
    const char *type; // string, number, combo
    int limit;
    const char *comboData; // nullptr: not checked
};

// Ids in cells and in zeroSize must exist, ids in absent must not. One id may stand in cells and
// zeroSize at once: a hidden cell keeps its type, limit and value.
struct LayoutCase
{
    const char *layout;
    std::vector<CellCase> cells;
    std::vector<const char *> absent;
    std::vector<const char *> zeroSize;
};

// Pairs of code and label, joined by bars. The whole string is compared, so order and spelling
// both count.
const char *const Eras = "1:明治|2:大正|3:昭和|4:平成";

class LayoutTest : public ::testing::TestWithParam<LayoutCase>
{};

} // namespace

TEST_P(LayoutTest, LoadsWithTheCellsThePagesUse)
{
    const LayoutCase c = GetParam();
    CQmxTbl2 grid;
    ASSERT_TRUE(grid.LoadTable(M7310Tables::ResourceRoot(), QString::fromLatin1(c.layout)))
        << qPrintable(grid.LastError());
    for (const CellCase &cell : c.cells) {
        const QString id = QString::fromLatin1(cell.cell);
        const int index = grid.layout().cellIndex(id);
        // Ends the case on an unknown id, because a negative index must not reach cells.at()
        // below.
        ASSERT_GE(index, 0) << c.layout << " " << cell.cell;
        const Tbl2::Cell &cl = grid.layout().cells.at(index);
        // Types are compared as words, which keeps a failure message readable. Whatever is neither
        // String nor Number counts as combo.
        const char *type = cl.type == Tbl2::CellType::String   ? "string"
                           : cl.type == Tbl2::CellType::Number ? "number"
                                                               : "combo";
        EXPECT_STREQ(type, cell.type) << c.layout << " " << cell.cell;
        EXPECT_EQ(grid.CellAttribute(0, id, CQmxTbl2::AttrLimit).toInt(), cell.limit)
            << c.layout << " " << cell.cell;
        if (cell.comboData) {
            EXPECT_EQ(grid.CellAttribute(0, id, CQmxTbl2::AttrCellData).toString(),
                      QString::fromUtf8(cell.comboData))
                << c.layout << " " << cell.cell;
        }
        // every cell keeps a value, also a hidden one
        grid.SetCellValue(0,
                          id,
                          0,
                          cl.type == Tbl2::CellType::Combo ? QVariant(0)
                                                           : QVariant(QStringLiteral("1")));
        EXPECT_EQ(grid.CellValue(0, id).toInt(), cl.type == Tbl2::CellType::Combo ? 0 : 1)
            << c.layout << " " << cell.cell;
    }
    for (const char *absent : c.absent)
        EXPECT_FALSE(grid.HasCell(QString::fromLatin1(absent))) << c.layout << " " << absent;
    for (const char *hidden : c.zeroSize) {
        const QRect r = grid.cellGeometry(QString::fromLatin1(hidden));
        // Needed beside the size check: a default QRect has width 0 too, so the size alone would
        // not tell a hidden cell from a missing one.
        EXPECT_TRUE(grid.HasCell(QString::fromLatin1(hidden))) << c.layout << " " << hidden;
        // One zero side is enough, so a collapsed column and a collapsed row both count as hidden.
        // Such a cell must also stay out of the tab order, or the focus could land on something
        // with no area.
        EXPECT_TRUE(r.width() == 0 || r.height() == 0) << c.layout << " " << hidden;
        EXPECT_FALSE(grid.TabSequence().contains(QString::fromLatin1(hidden)))
            << c.layout << " " << hidden;
    }
}

namespace {

// Serves both name layouts. IDR_TBL_NAME2 hides NAME3 and KANA3 but must still report their limits
// of 20 and 25.
const std::vector<CellCase> NameCells = {{"NAME0", "string", 40, nullptr},
                                         {"NAME1", "string", 20, nullptr},
                                         {"NAME2", "string", 14, nullptr},
                                         {"NAME3", "string", 20, nullptr},
                                         {"KANA0", "string", 50, nullptr},
                                         {"KANA1", "string", 25, nullptr},
                                         {"KANA2", "string", 18, nullptr},
                                         {"KANA3", "string", 25, nullptr}};

// The western form has four-digit years, no era combos, and limits of 14 and 20 on the two name
// cells where the era form has 0.
std::vector<CellCase> careerCells(bool western)
{
    std::vector<CellCase> cells = {{"COND", "combo", 0, "1:在職|2:休職|3:退職"},
                                   {"SOSHIKI", "string", 6, nullptr},
                                   {"POST", "string", 2, nullptr},
                                   {"SOSHIKINAME", "string", western ? 14 : 0, nullptr},
                                   {"POSTNAME", "string", western ? 20 : 0, nullptr}};
    const char *ids[][2] = {{"ENTERYEAR", "number"},
                            {"ENTERMONTH", "number"},
                            {"ENTERDAY", "number"},
                            {"ENTERWEEK", "string"},
                            {"RETIREYEAR", "number"},
                            {"RETIREMONTH", "number"},
                            {"RETIREDAY", "number"},
                            {"RETIREWEEK", "string"},
                            {"ENTERYEARSTATIC", "string"},
                            {"RETIREDAYSTATIC", "string"}};
    for (auto &id : ids) {
        // Matches ENTERYEAR and RETIREYEAR but not ENTERYEARSTATIC, which ends in STATIC and is a
        // string cell.
        const bool year = std::string(id[0]).ends_with("YEAR");
        const bool number = std::string(id[1]) == "number";
        // In the western form ENTERYEAR gets 4, ENTERMONTH 2 and ENTERWEEK 0. In the era form
        // ENTERYEAR drops to 2, since the year is counted within its era.
        cells.push_back({id[0], id[1], number ? (year && western ? 4 : 2) : 0, nullptr});
    }
    // The western cases name these two ids as absent, so a layout that merely hid them would fail.
    if (!western) {
        cells.push_back({"ENTERGENGO", "combo", 0, Eras});
        cells.push_back({"RETIREGENGO", "combo", 0, Eras});
    }
    return cells;
}

// Follows the same split as careerCells(): YEAR takes 4 digits in the western form, and 2 digits
// plus the GENGO combo in the era form.
std::vector<CellCase> personalCells(bool western)
{
    std::vector<CellCase> cells = {{"GENDER", "combo", 0, "1:男|2:女"},
                                   {"YEAR", "number", western ? 4 : 2, nullptr},
                                   {"MONTH", "number", 2, nullptr},
                                   {"DAY", "number", 2, nullptr},
                                   {"WEEK", "string", 0, nullptr}};
    if (!western)
        cells.push_back({"GENGO", "combo", 0, Eras});
    return cells;
}

// Cells that IDR_TBL_CAREER2 keeps at zero size. CONDTITLE is not among careerCells(), so its
// existence is checked through this list. A cell that is missing here is not thereby expected to
// be visible; its size is just not looked at.
const std::vector<const char *> CareerHidden = {"COND",
                                                "ENTERGENGO",
                                                "ENTERYEAR",
                                                "ENTERMONTH",
                                                "ENTERDAY",
                                                "ENTERWEEK",
                                                "RETIREGENGO",
                                                "RETIREYEAR",
                                                "RETIREDAY",
                                                "POST",
                                                "POSTNAME",
                                                "CONDTITLE"};
// The western list has no era ids, because those cells do not exist there and the HasCell check
// would fail. It also names POSTTITLE where the era list has CONDTITLE.
const std::vector<const char *> CareerHiddenWestern = {"COND",
                                                       "ENTERYEAR",
                                                       "ENTERMONTH",
                                                       "ENTERDAY",
                                                       "RETIREYEAR",
                                                       "RETIREDAY",
                                                       "POST",
                                                       "POSTNAME",
                                                       "POSTTITLE"};

} // namespace

// Empty braces mean that nothing is expected to be absent or hidden. The hidden variants reuse the
// full cell lists of their visible counterparts, which is what proves that hiding a cell leaves
// its type, limit and value intact. Cells of a layout that no list names are not checked here.
INSTANTIATE_TEST_SUITE_P(
    Module,
    LayoutTest,
    ::testing::Values(
        LayoutCase{"IDR_TBL_NAME", NameCells, {}, {}},
        LayoutCase{"IDR_TBL_NAME2", NameCells, {}, {"TITLE3", "NAME3", "KANA3"}},
        LayoutCase{"IDR_TBL_PERSONALITY", personalCells(false), {}, {}},
        LayoutCase{"IDR_TBL_PERSONALITY_SEIREKI", personalCells(true), {"GENGO"}, {}},
        LayoutCase{"IDR_TBL_CAREER", careerCells(false), {}, {}},
        LayoutCase{"IDR_TBL_CAREER_SEIREKI", careerCells(true), {"ENTERGENGO", "RETIREGENGO"}, {}},
        LayoutCase{"IDR_TBL_CAREER2", careerCells(false), {}, CareerHidden},
        LayoutCase{"IDR_TBL_CAREER_SEIREKI2",
                   careerCells(true),
                   {"ENTERGENGO", "RETIREGENGO"},
                   CareerHiddenWestern},
        LayoutCase{"IDR_TBL_ADDRESS",
                   {{"NAME0", "string", 10, nullptr},
                    {"NAME1", "string", 30, nullptr},
                    {"NAME2", "string", 30, nullptr},
                    {"NAME3", "string", 40, nullptr},
                    {"KANA0", "string", 13, nullptr},
                    {"KANA1", "string", 38, nullptr},
                    {"KANA2", "string", 0, nullptr},
                    {"KANA3", "string", 50, nullptr}},
                   {},
                   {}},
        LayoutCase{"IDR_TBL_CONTACT",
                   {{"NAME0", "string", 19, nullptr},
                    {"NAME1", "string", 19, nullptr},
                    {"NAME2", "string", 19, nullptr},
                    {"NAME3", "string", 50, nullptr}},
                   {},
                   {}},
        LayoutCase{"IDR_TBL_HEADNAME",
                   {{"TITLE0", "string", 0, nullptr}, {"NAME0", "string", 0, nullptr}},
                   {},
                   {}},
        LayoutCase{"IDR_TBL_SPOUSE",
                   {{"EXIST", "combo", 0, "0:なし|1:あり"},
                    {"SPOUSE", "combo", 0, "0:対象外|1:一般|2:老人"},
                    {"DOUKYO", "combo", 0, "0:対象外|1:同居"},
                    {"HC", "combo", 0, "0:対象外|1:一般障害|2:特別障害"},
                    {"GENGO", "combo", 0, Eras}},
                   {},
                   {}},
        LayoutCase{"IDR_TBL_SPOUSE_SEIREKI",
                   {{"EXIST", "combo", 0, "0:なし|1:あり"}, {"YEAR", "number", 4, nullptr}},
                   {"GENGO"},
                   {}}));

TEST(LayoutFiles, AreShiftJisWithCrLfAndDecodeToTheirTexts)
{
    const QByteArray bytes = layoutBytes(QStringLiteral("IDR_TBL_NAME"));
    ASSERT_FALSE(bytes.isEmpty());
    // A bare LF would raise only the second count: with 30 lines, one of them ending in LF alone,
    // the counts would be 29 and 30.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "every line ends in CR LF";
    EXPECT_FALSE(bytes.contains(QByteArray("名  称"))) << "not UTF-8";
    // Shift_JIS is not one of QStringConverter's built-in encodings, so it is looked up by name
    // and depends on the codec support of the Qt build. Without it the text checks below cannot
    // pass.
    QStringDecoder decoder("Shift_JIS");
    const QString text = decoder(bytes);
    EXPECT_TRUE(text.startsWith(QStringLiteral("// テーブルスタイル\t表示行数\tロックカラム数")));
    // The CR LF is part of the search text, so nothing may follow the heading on its line.
    for (const char *heading : {"// ヘッダ情報\r\n", "// ボディ情報\r\n", "// フッタ情報\r\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    // the NAME cell lines end after the caption (23 fields)
    const qsizetype at = text.indexOf(QStringLiteral("BODY_CELL\tTITLE2\t"));
    // The position is used as the start of the cut below, so the test cannot go on with -1.
    ASSERT_GE(at, 0);
    const QString line = text.mid(at, text.indexOf(u'\r', at) - at);
    // 22 tabs separate 23 fields. A tab after the caption would make 23 and would also break the
    // endsWith check.
    EXPECT_EQ(line.count(u'\t'), 22);
    EXPECT_TRUE(line.endsWith(QStringLiteral("\t略  称")));
    // the spouse layouts join flag words without spaces
    EXPECT_TRUE(
        layoutBytes(QStringLiteral("IDR_TBL_SPOUSE")).contains("CS_EDITABLE|CS_3DFRAME|CS_3DCTRL"));
}

// Compares captions to the last space, after the grid has decoded them. The same word may be
// spaced differently between layouts: 名  称 in IDR_TBL_NAME has two spaces inside, 名称 in
// IDR_TBL_ADDRESS has none.
TEST(LayoutFiles, CaptionsDecodeExactly)
{
    struct Caption
    {
        const char *layout;
        const char *cell;
        const char *text;
    };
    // An empty text is an expectation too: the cell is there but must show no caption.
    const Caption captions[] = {{"IDR_TBL_NAME", "NAME", "名  称"},
                                {"IDR_TBL_NAME", "KANA", "ふりがな"},
                                {"IDR_TBL_NAME", "TITLE3", "旧  姓"},
                                {"IDR_TBL_PERSONALITY", "BIRTHTITLE", "生年月日"},
                                {"IDR_TBL_PERSONALITY", "YEARSTATIC", "年"},
                                {"IDR_TBL_CAREER", "SOSHIKITITLE", "所  属"},
                                {"IDR_TBL_CAREER", "ENTERTITLE", "入社年月日"},
                                {"IDR_TBL_CAREER2", "ENTERYEARSTATIC", ""},
                                {"IDR_TBL_CAREER2", "CONDTITLE", "就労状況"},
                                {"IDR_TBL_CAREER_SEIREKI2", "CONDTITLE", ""},
                                {"IDR_TBL_CAREER_SEIREKI2", "SOSHIKITITLE", "所  属"},
                                {"IDR_TBL_ADDRESS", "NAME", "名称"},
                                {"IDR_TBL_ADDRESS", "TITLE3", "ビ ル 名"},
                                {"IDR_TBL_CONTACT", "TITLE3", "E-MAIL"},
                                {"IDR_TBL_HEADNAME", "TITLE0", "氏  名"}};
    // Each row loads into a new grid, so no caption can linger from the layout before. A layout
    // that fails to load ends the whole test, not just its row.
    for (const Caption &c : captions) {
        CQmxTbl2 grid;
        ASSERT_TRUE(grid.LoadTable(M7310Tables::ResourceRoot(), QString::fromLatin1(c.layout)));
        EXPECT_EQ(grid.CellAttribute(0, QString::fromLatin1(c.cell), CQmxTbl2::AttrFixText)
                      .toString(),
                  QString::fromUtf8(c.text))
            << c.layout << " " << c.cell;
    }
}

TEST(LayoutFiles, FlagsAndColoursThePagesRelyOn)
{
    CQmxTbl2 grid;
    ASSERT_TRUE(grid.LoadTable(M7310Tables::ResourceRoot(), QStringLiteral("IDR_TBL_NAME")));
    // The whole style word is compared, so one additional flag fails as surely as a lost one.
    EXPECT_EQ(grid.CellAttribute(0, QStringLiteral("NAME0"), CQmxTbl2::AttrStyle).toInt(),
              int(Tbl2::CS_EDITABLE | Tbl2::CS_3DFRAME | Tbl2::CS_3DCTRL));
    EXPECT_EQ(grid.CellAttribute(0, QStringLiteral("NAME0"), CQmxTbl2::AttrExStyle).toInt(),
              int(Tbl2::CSEX_IME_ZENHIRA | Tbl2::CSEX_IMERECORD));
    // Colours come back as symbolic names, not as resolved colour values.
    EXPECT_EQ(grid.CellAttribute(0, QStringLiteral("NAME1"), CQmxTbl2::AttrTextColor).toString(),
              QStringLiteral("COLOR_TEXT_SINGLE"));
    EXPECT_EQ(grid.CellAttribute(0, QStringLiteral("NAME1"), CQmxTbl2::AttrBackColor).toString(),
              QStringLiteral("COLOR_BACK_SINGLE"));
    // Each name is followed by its reading, so Tab goes from NAME0 to KANA0 and not on to NAME1.
    EXPECT_EQ(grid.TabSequence(),
              (QStringList{"NAME0", "KANA0", "NAME1", "KANA1", "NAME2", "KANA2", "NAME3", "KANA3"}));

    // Loads a second layout into the same grid. It has to replace the first one entirely, or the
    // tab order checked at the end would still hold name cells.
    ASSERT_TRUE(grid.LoadTable(M7310Tables::ResourceRoot(), QStringLiteral("IDR_TBL_CAREER2")));
    // Only single bits are tested here, unlike the full comparison for NAME0: POST must refuse
    // typing and yet carry the reference button flag, whatever else is set.
    EXPECT_EQ(grid.CellAttribute(0, QStringLiteral("POST"), CQmxTbl2::AttrStyle).toInt()
                  & Tbl2::CS_EDITABLE,
              0);
    EXPECT_NE(grid.CellAttribute(0, QStringLiteral("POST"), CQmxTbl2::AttrStyle).toInt()
                  & Tbl2::CS_REFBUTTON,
              0);
    // SOSHIKI is the one stop left, as the other input cells of this layout are hidden or not
    // editable.
    EXPECT_EQ(grid.TabSequence(), QStringList{"SOSHIKI"});
}
