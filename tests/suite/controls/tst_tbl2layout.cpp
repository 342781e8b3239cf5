/*
 * Tests reading a table layout from Shift-JIS bytes into a Layout, and the Length type its fields
 * use. The good path parses a small sample layout and looks cells up by id. The malformed cases
 * each start from that sample, swap one piece of text, and expect a message that names the trouble
 * and mostly its line, with the caller's Layout untouched. A last test grows a layout to thousands
 * of cells to check the search for repeated ids.
 */
#include "layouttext.h"
#include "suite/controls/tbl2flags.h"
#include "suite/controls/tbl2layout.h"

#include <gtest/gtest.h>

using namespace Tbl2;

TEST(Tbl2Layout, ReadsTheSmallLayout)
{
    Layout layout;
    QString error;
    // ASSERT stops the test here, since the cell lookups below need a filled layout; the parser's
    // own message is printed on failure.
    ASSERT_TRUE(LayoutParser::parse(LayoutText::sjis(LayoutText::small()), &layout, &error))
        << qPrintable(error);
    EXPECT_EQ(layout.tableStyle, quint32(TS_EDITMODE | TS_NOHEAD | TS_NOFOOT | TS_NOROWFRAME));
    // Lengths are kept in tenths of their unit, so 30 stands for 3L.
    EXPECT_EQ(layout.bodyHeight, (Length{Length::L, 30}));
    ASSERT_EQ(layout.cells.size(), 8);
    const Cell &title = layout.cells.at(0);
    // The two blanks inside the text must survive, so fields may not have their inner spaces
    // squeezed.
    EXPECT_EQ(title.fixText, QStringLiteral("氏  名"));
    EXPECT_EQ(title.partner, QStringLiteral("NAME0"));
    // Fields that are unset in the layout must come out as empty strings.
    EXPECT_TRUE(title.lockText.isEmpty() && title.cellData.isEmpty() && title.sample.isEmpty());
    // flag words with and without spaces read alike
    EXPECT_EQ(layout.cells.at(layout.cellIndex("COND")).style,
              quint32(CS_EDITABLE | CS_3DFRAME | CS_3DCTRL));
    EXPECT_EQ(layout.cells.at(layout.cellIndex("GENDER")).style,
              quint32(CS_EDITABLE | CS_3DFRAME | CS_3DCTRL));
    // These two lines pin the numeric values of the flags, because a comparison made with the same
    // constants on both sides would not notice a changed value.
    EXPECT_EQ(CS_EDITABLE, 1u);
    EXPECT_EQ(CS_3DFRAME | CS_3DCTRL, 0x4010u);
    const QList<ComboItem> items = layout.cells.at(layout.cellIndex("COND")).comboItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(2).value, QStringLiteral("3"));
    EXPECT_EQ(items.at(2).text, QStringLiteral("退職"));
    EXPECT_EQ(layout.cells.at(layout.cellIndex("YEAR")).borderRight, QStringLiteral("BS_NON"));
}

struct LengthCase
{
    const char *text;
    bool ok;
    Length::Unit unit;
    // Ten times the written number, so 24.5W is 245. The integer keeps one decimal place exactly.
    int tenths;
};

class Tbl2LengthTest : public ::testing::TestWithParam<LengthCase>
{};

TEST_P(Tbl2LengthTest, Parses)
{
    const LengthCase c = GetParam();
    Length length;
    QString error;
    // A mismatch ends the case at once, because the branch below reads either the length or the
    // error according to c.ok.
    ASSERT_EQ(Length::parse(QString::fromLatin1(c.text), &length, &error), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(length.unit, c.unit) << c.text;
        EXPECT_EQ(length.tenths, c.tenths) << c.text;
    } else {
        // The unit and tenths given for failing rows are placeholders that are not compared; a
        // failure just has to explain itself.
        EXPECT_FALSE(error.isEmpty());
    }
}

// A bare "L" means one line and so 10 tenths, but a bare "W" is refused. "0" needs no unit and
// becomes Zero, while "0W" keeps its unit. "C" takes the column's width and carries no number.
// Refused are a number without a unit, a second decimal place, a minus sign, and numbers too
// large, whether beyond integer range or just past the permitted size, as 10001W is.
INSTANTIATE_TEST_SUITE_P(
    Lengths,
    Tbl2LengthTest,
    ::testing::Values(LengthCase{"0", true, Length::Zero, 0},
                      LengthCase{"L", true, Length::L, 10},
                      LengthCase{"4L", true, Length::L, 40},
                      LengthCase{"24.5W", true, Length::W, 245},
                      LengthCase{"0W", true, Length::W, 0},
                      LengthCase{"C", true, Length::Column, 0},
                      LengthCase{"6X", false, Length::Zero, 0},
                      LengthCase{"6", false, Length::Zero, 0},
                      LengthCase{"W", false, Length::Zero, 0},
                      LengthCase{"1.25W", false, Length::Zero, 0},
                      LengthCase{"-3W", false, Length::Zero, 0},
                      LengthCase{"99999999999999999999W", false, Length::Zero, 0},
                      LengthCase{"10001W", false, Length::Zero, 0}));

TEST(Tbl2Length, PixelsOfUnits)
{
    // The arguments are the W size, the L size and the column width in pixels: 15 tenths of 12
    // give 18, 20 tenths of 20 give 40, and Column passes 77 through unchanged.
    EXPECT_EQ((Length{Length::W, 15}).pixels(12, 20, 0), 18);
    EXPECT_EQ((Length{Length::L, 20}).pixels(12, 20, 0), 40);
    EXPECT_EQ((Length{Length::Column, 0}).pixels(12, 20, 77), 77);
}

struct MalformedCase
{
    // Also steers the test: the names "utf16" and "utf8" select how the bytes are made, so
    // renaming those rows changes what they check.
    const char *name;
    const char *from; // replaced in the small layout (UTF-8)
    const char *to;
    // Matched as a part of the message, so the row can stop before wording it does not care about.
    const char *errorPart;
    bool raw = false; // use to as the whole byte content
};

class Tbl2MalformedTest : public ::testing::TestWithParam<MalformedCase>
{};

TEST_P(Tbl2MalformedTest, FailsWithALineNumber)
{
    const MalformedCase c = GetParam();
    QByteArray bytes;
    // UTF-16 bytes hold NULs, which a const char * row cannot carry past the first one, so the
    // text is built here. Each UTF-16 unit is two bytes, hence the size times 2. This branch comes
    // before the raw one, which that row would otherwise take with its empty text.
    if (QString::fromUtf8(c.name) == u"utf16") {
        const QString text = QStringLiteral("TS_EDITMODE\t1\t0\t0\t0\tL\t0\r\n");
        bytes = QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    } else if (c.raw) {
        bytes = QByteArray(c.to);
    } else {
        QString text = LayoutText::small();
        const QString from = QString::fromUtf8(c.from);
        // Guards against a sample that has changed: without the text to replace, the row would no
        // longer test its own fault.
        ASSERT_TRUE(text.contains(from)) << c.name;
        // Replaces the first occurrence alone, so a row whose text appears several times damages
        // the earliest line that has it, and the expected line number depends on that.
        text.replace(text.indexOf(from), from.size(), QString::fromUtf8(c.to));
        bytes = QString::fromUtf8(c.name) == u"utf8" ? text.toUtf8() : LayoutText::sjis(text);
    }
    Layout layout;
    // A marker value that the check at the end looks for; a parser writing into the caller's
    // layout before it has succeeded would overwrite it.
    layout.displayRows = 42;
    QString error;
    EXPECT_FALSE(LayoutParser::parse(bytes, &layout, &error)) << c.name;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart)))
        << c.name << ": " << qPrintable(error);
    EXPECT_EQ(layout.displayRows, 42) << "a failed load leaves the layout alone";
}

INSTANTIATE_TEST_SUITE_P(
    Malformed,
    Tbl2MalformedTest,
    ::testing::Values(
        MalformedCase{"missingTableFields",
                      "\t1\t0\t0\t0\t3L\t0\r\n",
                      "\t1\t0\r\n",
                      "line 2: the table line needs 7 fields"},
        MalformedCase{
            "missingCellFields",
            "\t6W\t2L\t6W\tL\tCOLOR_TEXT_SINGLE\tCOLOR_BACK_SINGLE\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n",
            "\t6W\r\n",
            "line 11: a cell line needs"},
        MalformedCase{"missingColumnFields",
                      "BODY_COL\tCOL0\t0\t0\t30W",
                      "BODY_COL\tCOL0",
                      "line 4: a column line needs 5 fields"},
        MalformedCase{"unknownFlag",
                      "CS_CENTER | CS_3DFRAME",
                      "CS_CENTER | CS_BOLD",
                      "line 5: unknown flag word CS_BOLD"},
        MalformedCase{"unknownExFlag",
                      "CSEX_GEZERO",
                      "CSEX_NEGATIVE",
                      "line 8: unknown flag word CSEX_NEGATIVE"},
        MalformedCase{"emptyFlag",
                      "CS_EDITABLE|CS_3DFRAME|CS_3DCTRL",
                      "CS_EDITABLE||CS_3DCTRL",
                      "line 10: empty flag word"},
        MalformedCase{"badUnit", "\t16W\t0\t10W", "\t16P\t0\t10W", "line 7: bad length unit"},
        MalformedCase{"hugeLength",
                      "\t16W\t0\t10W",
                      "\t16W\t0\t99999999999999999999W",
                      "line 7: bad length"},
        MalformedCase{"hugeLimit", "\tstring\t10\t", "\tstring\t4294967296\t", "line 6: bad limit"},
        MalformedCase{"negativeLimit", "\tstring\t10\t", "\tstring\t-1\t", "line 6: bad limit"},
        MalformedCase{"unknownType", "\tnumber\t2", "\tdate\t2", "line 8: unknown cell type"},
        MalformedCase{"unknownColour", "COLOR_3DFACE", "COLOR_PINK", "line 12: unknown colour name"},
        MalformedCase{"badBorder", "\t0\t0\tBS_NON\t0", "\t0\t0\tBS_DOTTED\t0", "line 8: bad border"},
        MalformedCase{"unknownLine", "// ボディ情報", "BODY_ROW", "line 3: unknown line kind"},
        MalformedCase{"cellBeforeColumn",
                      "BODY_COL\tCOL0\t0\t0\t30W\r\n",
                      "",
                      "line 4: cell TITLE0 has no BODY_COL"},
        MalformedCase{"duplicateCell",
                      "BODY_CELL\tKANA0",
                      "BODY_CELL\tNAME0",
                      "line 7: cell id NAME0 appears twice"},
        MalformedCase{"utf8", "氏  名", "氏  名", "UTF-8"},
        MalformedCase{"badShiftJis",
                      "",
                      "TS_EDITMODE\t1\t0\t0\t0\tL\t0\r\n\x81\x20\r\n",
                      "line 2: not Shift-JIS",
                      true},
        MalformedCase{"utf16", "", "", "line 1: not Shift-JIS text (NUL", true},
        MalformedCase{"empty", "", "// only a comment\r\n", "no table line", true}));

// A layout of many cells: a repeated id is still found, on its own line, and none of
// many distinct ids is mistaken for one.
TEST(Tbl2Layout, RepeatedIdAmongManyCellsNamesItsLine)
{
    constexpr int cells = 20000;
    // Everything after the id on a cell line, so the cells differ in their id alone. The text is
    // plain ASCII and therefore already valid Shift-JIS.
    const QByteArray rest = "\tstring\t0\t0\t0\t0\t\t0\t0\t1W\tL\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n";
    QByteArray text = "TS_EDITMODE\t1\t0\t0\t0\tL\t0\r\nBODY_COL\tCOL0\t0\t0\t30W\r\n";
    for (int i = 0; i < cells; ++i)
        text += "BODY_CELL\tC" + QByteArray::number(i) + rest;
    Layout layout;
    QString error;
    ASSERT_TRUE(LayoutParser::parse(text, &layout, &error)) << qPrintable(error);
    EXPECT_EQ(layout.cells.size(), cells);
    text += "BODY_CELL\tC12345" + rest;
    EXPECT_FALSE(LayoutParser::parse(text, &layout, &error));
    EXPECT_EQ(error, QStringLiteral("line %1: cell id C12345 appears twice").arg(cells + 3));
}
