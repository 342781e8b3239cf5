/*
 * Checks the rules for grid cells without opening a widget: what typed text is accepted, how a
 * stored value becomes a cell state, how attributes are set and read, and how alignment and
 * borders are drawn. Table-driven cases build a Cell through the helpers, pass it to the rule
 * functions and compare the plain results. Values go in through storedValue, whose state then
 * feeds both cellValue and shownText, so one case covers the whole way in and out. Typing goes
 * through acceptsText and finishedText separately, so a case can expect text to be refused and
 * still state what finishing makes of it.
 */
#include "suite/controls/qmxtbl2rules.h"
#include "suite/controls/tbl2flags.h"

#include <gtest/gtest.h>

namespace {

using namespace Tbl2;

// Builds a cell with a fixed id. A limit of 0 means no length limit here: the digit and
// department-code cases type several characters against it without being refused for length.
Cell cell(CellType type, int limit = 0, quint32 exStyle = 0, quint32 style = CS_EDITABLE)
{
    Cell c;
    c.id = QStringLiteral("X");
    c.type = type;
    c.limit = limit;
    c.exStyle = exStyle;
    c.style = style;
    return c;
}

// The list text holds value:text pairs parted by a bar, so value "1" shows 男 and value "2" shows
// 女. By index the same items are 0 and 1.
Cell combo(quint32 exStyle = 0)
{
    Cell c = cell(CellType::Combo, 0, exStyle);
    c.cellData = QStringLiteral("1:男|2:女");
    return c;
}

// ---- What the editor accepts and what an edit stores ----------------------------------------

struct TextCase
{
    const char *name;
    Cell cell;
    QString typed;
    // Expected answer while the text is still being typed, so half-entered text such as a lone
    // minus counts as accepted.
    bool accepted;
    // Expected text once the edit ends. It is stated for refused input too, because finishing does
    // not repeat the acceptance check.
    QString finished;
};

class EditRules : public ::testing::TestWithParam<TextCase>
{};

TEST_P(EditRules, AcceptAndFinish)
{
    // The two calls are independent: finishedText receives the raw typed text even where
    // acceptsText has just refused it.
    const TextCase &c = GetParam();
    EXPECT_EQ(acceptsText(c.cell, c.typed), c.accepted);
    EXPECT_EQ(finishedText(c.cell, c.typed), c.finished);
}

// Limits count half-width columns: 山田 takes 4 and fits a limit of 4, while 山田太 needs 6. With the
// reading flags the text is measured as half-width kana, where a voiced mark takes its own place:
// ヤマダ becomes four units, fits 4 and fails 3. Finishing does not shorten text that is too long. A
// number is normalised, "-012" to "-12", and text that is no number, "1a" or "-", finishes empty.
// Zero filling pads "12" to "0012" at limit 4 but leaves "1A" as it is, since padding is for pure
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table,
    EditRules,
    ::testing::Values(
        TextCase{"TextInsideLimit",
                 cell(CellType::String, 4),
                 QStringLiteral("山田"),
                 true,
                 QStringLiteral("山田")},
        TextCase{"TextPastLimit",
                 cell(CellType::String, 4),
                 QStringLiteral("山田太"),
                 false,
                 QStringLiteral("山田太")},
        TextCase{"HalfWidthCountsOne",
                 cell(CellType::String, 4),
                 QStringLiteral("abcd"),
                 true,
                 QStringLiteral("abcd")},
        TextCase{"ReadingMeasuredHalfWidth",
                 cell(CellType::String, 4, CSEX_LIMITCOUNT_YOMIGANA | CSEX_IME_HANKANA),
                 QStringLiteral("ヤマダ"),
                 true,
                 QStringLiteral("ヤマダ")},
        TextCase{"ReadingVoicedMarkCounts",
                 cell(CellType::String, 3, CSEX_LIMITCOUNT_YOMIGANA | CSEX_IME_HANKANA),
                 QStringLiteral("ヤマダ"),
                 false,
                 QStringLiteral("ヤマダ")},
        TextCase{"EmptyAlwaysAccepted",
                 cell(CellType::Number, 2, CSEX_GEZERO),
                 QString(),
                 true,
                 QString()},
        TextCase{"SignedNumber",
                 cell(CellType::Number),
                 QStringLiteral("-012"),
                 true,
                 QStringLiteral("-12")},
        TextCase{"UnsignedRefusesMinus",
                 cell(CellType::Number, 0, CSEX_GEZERO),
                 QStringLiteral("-1"),
                 false,
                 QStringLiteral("-1")},
        TextCase{"NumberRefusesLetters",
                 cell(CellType::Number),
                 QStringLiteral("1a"),
                 false,
                 QString()},
        TextCase{"LoneMinusIsNoNumber", cell(CellType::Number), QStringLiteral("-"), true, QString()},
        TextCase{"DigitsOnly",
                 cell(CellType::String, 0, CSEX_MODE_NUMBER),
                 QStringLiteral("12a"),
                 false,
                 QStringLiteral("12a")},
        TextCase{"FullWidthDigitsAreNoDigits",
                 cell(CellType::String, 0, CSEX_MODE_NUMBER),
                 QStringLiteral("１２"),
                 false,
                 QStringLiteral("１２")},
        TextCase{"DepartmentCodeAlnum",
                 cell(CellType::String, 0, CSEX_MODE_BUMON),
                 QStringLiteral("A1b"),
                 true,
                 QStringLiteral("A1b")},
        TextCase{"DepartmentCodeNoSigns",
                 cell(CellType::String, 0, CSEX_MODE_BUMON),
                 QStringLiteral("A-1"),
                 false,
                 QStringLiteral("A-1")},
        TextCase{"ZeroFilled",
                 cell(CellType::String, 4, CSEX_FILLZERO | CSEX_MODE_NUMBER),
                 QStringLiteral("12"),
                 true,
                 QStringLiteral("0012")},
        TextCase{"ZeroFillOnlyDigits",
                 cell(CellType::String, 4, CSEX_FILLZERO),
                 QStringLiteral("1A"),
                 true,
                 QStringLiteral("1A")}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Values in and out --------------------------------------------------------------------

struct ValueCase
{
    const char *name;
    Cell cell;
    // Given as a QVariant because callers may store text, an integer or an empty string; the
    // number cases cover each of these.
    QVariant stored;
    // False means the value was refused. The state is still usable then, and the case states the
    // empty value it gives.
    bool ok;
    QVariant value; // what the cell then gives
    QString shown;
};

class ValueRules : public ::testing::TestWithParam<ValueCase>
{};

TEST_P(ValueRules, StoreGiveAndShow)
{
    const ValueCase &c = GetParam();
    // The state is examined even when ok is false, which pins down that a refused value leaves an
    // empty state and not a partly filled one.
    const StoredValue s = storedValue(c.cell, c.stored);
    EXPECT_EQ(s.ok, c.ok);
    EXPECT_EQ(cellValue(c.cell, s.state), c.value);
    EXPECT_EQ(shownText(c.cell, s.state), c.shown);
}

// Numbers are trimmed and lose leading zeros, so " 0042 " gives the integer 42 and shows "42". An
// empty number stays empty and does not turn into 0. A combo normally stores the item value, "2"
// for 女, but with CSEX_COMBOBYINDEX it stores the position, 0 for 男. By index, -1 is the valid way
// to say nothing is chosen, whereas 5 is outside the two items: it is refused and also leaves -1.
INSTANTIATE_TEST_SUITE_P(
    Table,
    ValueRules,
    ::testing::Values(
        ValueCase{"Text",
                  cell(CellType::String),
                  QStringLiteral("山田"),
                  true,
                  QStringLiteral("山田"),
                  QStringLiteral("山田")},
        ValueCase{"Number",
                  cell(CellType::Number),
                  QStringLiteral(" 0042 "),
                  true,
                  qlonglong(42),
                  QStringLiteral("42")},
        ValueCase{"NumberFromInteger",
                  cell(CellType::Number),
                  7,
                  true,
                  qlonglong(7),
                  QStringLiteral("7")},
        ValueCase{"EmptyNumber", cell(CellType::Number), QString(), true, QString(), QString()},
        ValueCase{
            "NotANumber", cell(CellType::Number), QStringLiteral("x"), false, QString(), QString()},
        ValueCase{"ComboByValue",
                  combo(),
                  QStringLiteral("2"),
                  true,
                  QStringLiteral("2"),
                  QStringLiteral("女")},
        ValueCase{"ComboUnknownValue", combo(), QStringLiteral("9"), false, QString(), QString()},
        ValueCase{"ComboCleared", combo(), QString(), true, QString(), QString()},
        ValueCase{"ComboByIndex", combo(CSEX_COMBOBYINDEX), 0, true, 0, QStringLiteral("男")},
        ValueCase{"ComboIndexOutside", combo(CSEX_COMBOBYINDEX), 5, false, -1, QString()},
        ValueCase{"ComboIndexMinusOne", combo(CSEX_COMBOBYINDEX), -1, true, -1, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

// A plain TEST may share the name ValueRules with the fixture class, because the parameterised
// cases are registered under the prefix Table/.
TEST(ValueRules, FixedTextIsShownWhateverTheCellHolds)
{
    Cell c = cell(CellType::String, 0, 0, CS_FIXTEXT);
    c.fixText = QStringLiteral("氏名");
    // The state holds the text and the combo index; -1 stands for no item. The fixed text must win
    // even though the state holds a different text.
    EXPECT_EQ(shownText(c, CellState{QStringLiteral("山田"), -1}), QStringLiteral("氏名"));
}

// ---- Attributes ------------------------------------------------------------------------------

struct AttributeCase
{
    const char *name;
    int attribute;
    QVariant set;
    bool ok;
    // After a refused set this is the value the cell had before, which shows that a failed set
    // changes nothing.
    QVariant read; // what the attribute reads afterwards
};

class AttributeRules : public ::testing::TestWithParam<AttributeCase>
{};

TEST_P(AttributeRules, SetThenRead)
{
    const AttributeCase &c = GetParam();
    // The starting values are ones the table relies on: a refused limit must still read 4, and a
    // refused style must still read CS_EDITABLE.
    Cell cell = combo();
    cell.limit = 4;
    cell.style = CS_EDITABLE;
    cell.backColor = QStringLiteral("COLOR_BACK");
    EXPECT_EQ(setAttribute(cell, c.attribute, c.set), c.ok);
    EXPECT_EQ(attributeOf(cell, c.attribute), c.read);
}

// A style may be set as a number or as flag words, and reads back as a number either way:
// CS_3DFRAME|CS_3DCTRL gives 0x4010. One unknown word refuses the whole set. The sample cannot be
// set through this call and keeps reading as empty, while an attribute number that does not exist
// reads as an invalid QVariant, not as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table,
    AttributeRules,
    ::testing::Values(
        AttributeCase{"Limit", AttrLimit, 12, true, 12},
        AttributeCase{"NegativeLimitRefused", AttrLimit, -1, false, 4},
        AttributeCase{"StyleAsNumber", AttrStyle, 0x4010, true, 0x4010},
        AttributeCase{"StyleAsWords", AttrStyle, QStringLiteral("CS_3DFRAME|CS_3DCTRL"), true, 0x4010},
        AttributeCase{"UnknownFlagRefused",
                      AttrStyle,
                      QStringLiteral("CS_BOLD"),
                      false,
                      int(CS_EDITABLE)},
        AttributeCase{"Colour",
                      AttrBackColor,
                      QStringLiteral("COLOR_RED"),
                      true,
                      QStringLiteral("COLOR_RED")},
        AttributeCase{"Border",
                      AttrBorderRight,
                      QStringLiteral("BS_NON"),
                      true,
                      QStringLiteral("BS_NON")},
        AttributeCase{"CellData", AttrCellData, QStringLiteral("1:甲"), true, QStringLiteral("1:甲")},
        AttributeCase{"SampleIsTheLayouts", AttrSample, QStringLiteral("x"), false, QString()},
        AttributeCase{"UnknownAttribute", 99, 1, false, QVariant()}),
    [](const auto &info) { return std::string(info.param.name); });

// What attributeOf gives for a length must be something setAttribute takes back, so a caller can
// copy a length from one attribute to another without converting it.
TEST(AttributeRules, LengthsReadBackAsTheLayoutsWriteThem)
{
    Cell cell = combo();
    // ASSERT is used because the comparison below says nothing about the round trip if the set was
    // refused.
    ASSERT_TRUE(setAttribute(cell, AttrWidth, attributeOf(cell, AttrX)));
    EXPECT_EQ(attributeOf(cell, AttrWidth), attributeOf(cell, AttrX));
    EXPECT_FALSE(setAttribute(cell, AttrHeight, QStringLiteral("not a length")));
}

// ---- Drawing rules ---------------------------------------------------------------------------

TEST(DrawingRules, AlignmentFollowsTheStyle)
{
    EXPECT_EQ(cellAlignment(0), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(cellAlignment(CS_RIGHT), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(cellAlignment(CS_CENTER), Qt::AlignHCenter | Qt::AlignVCenter);
    // With both flags set, right wins over centre, so the order in which the two flags are tested
    // matters.
    EXPECT_EQ(cellAlignment(CS_RIGHT | CS_CENTER), Qt::AlignRight | Qt::AlignVCenter);
}

TEST(DrawingRules, BorderNoneLeavesThatEdgeOut)
{
    Cell c = cell(CellType::String);
    // An edge with no border text is drawn, so a fresh cell has all four edges.
    EXPECT_EQ(drawnEdges(c), EdgeTop | EdgeLeft | EdgeBottom | EdgeRight);
    c.borderRight = QStringLiteral("BS_NON");
    // A named solid border counts as drawn, the same as an empty one; of the two set here, BS_NON
    // alone removes an edge.
    c.borderTop = QStringLiteral("BS_SOLID");
    EXPECT_EQ(drawnEdges(c), EdgeTop | EdgeLeft | EdgeBottom);
    c.borderLeft = c.borderTop = c.borderBottom = QStringLiteral("BS_NON");
    EXPECT_EQ(drawnEdges(c), 0);
}

} // namespace
