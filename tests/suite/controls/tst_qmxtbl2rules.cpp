#include "suite/controls/qmxtbl2rules.h"
#include "suite/controls/tbl2flags.h"

#include <gtest/gtest.h>

namespace {

using namespace Tbl2;
using namespace Qt::StringLiterals;

Cell cell(CellType type, int limit = 0, quint32 exStyle = 0, quint32 style = CS_EDITABLE)
{
    Cell c;
    c.id = u"X"_s;
    c.type = type;
    c.limit = limit;
    c.exStyle = exStyle;
    c.style = style;
    return c;
}

Cell combo(quint32 exStyle = 0)
{
    Cell c = cell(CellType::Combo, 0, exStyle);
    c.cellData = u"1:男|2:女"_s;
    return c;
}

// ---- What the editor accepts and what an edit stores ----------------------------------------

struct TextCase
{
    const char *name;
    Cell cell;
    QString typed;
    bool accepted;
    QString finished;
};

class EditRules : public ::testing::TestWithParam<TextCase>
{};

TEST_P(EditRules, AcceptAndFinish)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(acceptsText(c.cell, c.typed), c.accepted);
    EXPECT_EQ(finishedText(c.cell, c.typed), c.finished);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    EditRules,
    ::testing::Values(
        TextCase{"TextInsideLimit", cell(CellType::String, 4), u"山田"_s, true, u"山田"_s},
        TextCase{"TextPastLimit", cell(CellType::String, 4), u"山田太"_s, false, u"山田太"_s},
        TextCase{"HalfWidthCountsOne", cell(CellType::String, 4), u"abcd"_s, true, u"abcd"_s},
        TextCase{"ReadingMeasuredHalfWidth",
                 cell(CellType::String, 4, CSEX_LIMITCOUNT_YOMIGANA | CSEX_IME_HANKANA),
                 u"ヤマダ"_s,
                 true,
                 u"ヤマダ"_s},
        TextCase{"ReadingVoicedMarkCounts",
                 cell(CellType::String, 3, CSEX_LIMITCOUNT_YOMIGANA | CSEX_IME_HANKANA),
                 u"ヤマダ"_s,
                 false,
                 u"ヤマダ"_s},
        TextCase{"EmptyAlwaysAccepted",
                 cell(CellType::Number, 2, CSEX_GEZERO),
                 QString(),
                 true,
                 QString()},
        TextCase{"SignedNumber", cell(CellType::Number), u"-012"_s, true, u"-12"_s},
        TextCase{"UnsignedRefusesMinus",
                 cell(CellType::Number, 0, CSEX_GEZERO),
                 u"-1"_s,
                 false,
                 u"-1"_s},
        TextCase{"NumberRefusesLetters", cell(CellType::Number), u"1a"_s, false, QString()},
        TextCase{"LoneMinusIsNoNumber", cell(CellType::Number), u"-"_s, true, QString()},
        TextCase{"DigitsOnly", cell(CellType::String, 0, CSEX_MODE_NUMBER), u"12a"_s, false, u"12a"_s},
        TextCase{"FullWidthDigitsAreNoDigits",
                 cell(CellType::String, 0, CSEX_MODE_NUMBER),
                 u"１２"_s,
                 false,
                 u"１２"_s},
        TextCase{"DepartmentCodeAlnum",
                 cell(CellType::String, 0, CSEX_MODE_BUMON),
                 u"A1b"_s,
                 true,
                 u"A1b"_s},
        TextCase{"DepartmentCodeNoSigns",
                 cell(CellType::String, 0, CSEX_MODE_BUMON),
                 u"A-1"_s,
                 false,
                 u"A-1"_s},
        TextCase{"ZeroFilled",
                 cell(CellType::String, 4, CSEX_FILLZERO | CSEX_MODE_NUMBER),
                 u"12"_s,
                 true,
                 u"0012"_s},
        TextCase{"ZeroFillOnlyDigits",
                 cell(CellType::String, 4, CSEX_FILLZERO),
                 u"1A"_s,
                 true,
                 u"1A"_s}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Values in and out --------------------------------------------------------------------

struct ValueCase
{
    const char *name;
    Cell cell;
    QVariant stored;
    bool ok;
    QVariant value; // what the cell then gives
    QString shown;
};

class ValueRules : public ::testing::TestWithParam<ValueCase>
{};

TEST_P(ValueRules, StoreGiveAndShow)
{
    const ValueCase &c = GetParam();
    const StoredValue s = storedValue(c.cell, c.stored);
    EXPECT_EQ(s.ok, c.ok);
    EXPECT_EQ(cellValue(c.cell, s.state), c.value);
    EXPECT_EQ(shownText(c.cell, s.state), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    ValueRules,
    ::testing::Values(
        ValueCase{"Text", cell(CellType::String), u"山田"_s, true, u"山田"_s, u"山田"_s},
        ValueCase{"Number", cell(CellType::Number), u" 0042 "_s, true, qlonglong(42), u"42"_s},
        ValueCase{"NumberFromInteger", cell(CellType::Number), 7, true, qlonglong(7), u"7"_s},
        ValueCase{"EmptyNumber", cell(CellType::Number), QString(), true, QString(), QString()},
        ValueCase{"NotANumber", cell(CellType::Number), u"x"_s, false, QString(), QString()},
        ValueCase{"ComboByValue", combo(), u"2"_s, true, u"2"_s, u"女"_s},
        ValueCase{"ComboUnknownValue", combo(), u"9"_s, false, QString(), QString()},
        ValueCase{"ComboCleared", combo(), QString(), true, QString(), QString()},
        ValueCase{"ComboByIndex", combo(CSEX_COMBOBYINDEX), 0, true, 0, u"男"_s},
        ValueCase{"ComboIndexOutside", combo(CSEX_COMBOBYINDEX), 5, false, -1, QString()},
        ValueCase{"ComboIndexMinusOne", combo(CSEX_COMBOBYINDEX), -1, true, -1, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ValueRules, FixedTextIsShownWhateverTheCellHolds)
{
    Cell c = cell(CellType::String, 0, 0, CS_FIXTEXT);
    c.fixText = u"氏名"_s;
    EXPECT_EQ(shownText(c, CellState{u"山田"_s, -1}), u"氏名"_s);
}

// ---- Drawing rules ---------------------------------------------------------------------------

TEST(DrawingRules, AlignmentFollowsTheStyle)
{
    EXPECT_EQ(cellAlignment(0), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(cellAlignment(CS_RIGHT), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(cellAlignment(CS_CENTER), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(cellAlignment(CS_RIGHT | CS_CENTER), Qt::AlignRight | Qt::AlignVCenter);
}

TEST(DrawingRules, BorderNoneLeavesThatEdgeOut)
{
    Cell c = cell(CellType::String);
    EXPECT_EQ(drawnEdges(c), EdgeTop | EdgeLeft | EdgeBottom | EdgeRight);
    c.borderRight = u"BS_NON"_s;
    c.borderTop = u"BS_SOLID"_s;
    EXPECT_EQ(drawnEdges(c), EdgeTop | EdgeLeft | EdgeBottom);
    c.borderLeft = c.borderTop = c.borderBottom = u"BS_NON"_s;
    EXPECT_EQ(drawnEdges(c), 0);
}

} // namespace
