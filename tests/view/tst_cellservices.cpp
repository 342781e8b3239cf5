/*
 * Checks how a date and a cell's style bits get into a table and come back out. The fixture loads
 * one real table, the tests write to row 0 through the fake page host or straight through the
 * grid, and the results are read as cell text or cell attributes. Dates travel as yyyymmdd
 * numbers, with 0 standing for no date.
 */
#include "controls/tables.h"
#include "suite/controls/qmxtbl2.h"
#include "tests/common/fakepagehost.h"
#include "tests/common/testhome.h"
#include "view/cellservices.h"

#include <gtest/gtest.h>

namespace {

class CellServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a table
        // that did not load.
        ASSERT_TRUE(grid.LoadTable(M7310Tables::ResourceRoot(), "IDR_TBL_PERSONALITY"))
            << grid.LastError().toStdString();
    }

    // Called for its side effect: it sets the host's date form to 0 and hands the argument back
    // unchanged, so the value passed does not matter. Call it before cells are written or read as
    // western dates.
    qint32 western(qint32 date)
    {
        host.dateForm = 0;
        return date;
    }
    QString cell(const char *name) const { return grid.CellValue(0, name).toString(); }

    QmxTest::TestHome home;
    CQmxTbl2 grid;
    QmxTest::FakePageHost host;
};

TEST_F(CellServices, WeekdaysStartOnSunday)
{
    EXPECT_EQ(ViewCells::WeekdayText(20240407), QStringLiteral("(日)"));
    EXPECT_EQ(ViewCells::WeekdayText(20240408), QStringLiteral("(月)"));
    EXPECT_EQ(ViewCells::WeekdayText(20240413), QStringLiteral("(土)"));
    // September has 30 days, so the 31st is no date and gives an empty text, not the weekday of 1
    // October.
    EXPECT_EQ(ViewCells::WeekdayText(20180931), QString());
}

TEST_F(CellServices, EraDateShownAndReadBack)
{
    // 8 January 1989 is the first day of the Heisei era, so the year cell must hold 1 and not
    // 1989.
    host.ShowDateCells(19890108, &grid, {"GENGO", "YEAR", "MONTH", "DAY", "WEEK"});
    EXPECT_EQ(cell("YEAR"), "1");
    EXPECT_EQ(cell("MONTH"), "1");
    EXPECT_EQ(cell("DAY"), "8");
    EXPECT_EQ(cell("WEEK"), QStringLiteral("(日)"));
    EXPECT_EQ(host.DateFromCells(&grid, {"GENGO", "YEAR", "MONTH", "DAY"}), 19890108);
}

TEST_F(CellServices, DateZeroEmptiesTheCells)
{
    host.ShowDateCells(19890108, &grid, {"GENGO", "YEAR", "MONTH", "DAY", "WEEK"});
    host.ShowDateCells(0, &grid, {"GENGO", "YEAR", "MONTH", "DAY", "WEEK"});
    for (const char *name : {"YEAR", "MONTH", "DAY", "WEEK"})
        EXPECT_EQ(cell(name), QString()) << name;
    EXPECT_EQ(host.DateFromCells(&grid, {"GENGO", "YEAR", "MONTH", "DAY"}), 0);
}

TEST_F(CellServices, WesternThirtyFirstOfSeptemberIsNoDate)
{
    western(0);
    grid.SetCellValue(0, "YEAR", 0, qlonglong(2018));
    grid.SetCellValue(0, "MONTH", 0, qlonglong(9));
    grid.SetCellValue(0, "DAY", 0, qlonglong(31));
    EXPECT_EQ(host.DateFromCells(&grid, {"GENGO", "YEAR", "MONTH", "DAY"}), 0);
    grid.SetCellValue(0, "DAY", 0, qlonglong(30));
    EXPECT_EQ(host.DateFromCells(&grid, {"GENGO", "YEAR", "MONTH", "DAY"}), 20180930);
}

TEST_F(CellServices, RefreshEmptiesZeroCellsOfAnInvalidDate)
{
    western(0);
    host.ShowDateCells(20240408, &grid, {"GENGO", "YEAR", "MONTH", "DAY", "WEEK"});
    // Month 0 makes the date invalid: the refresh blanks the zero cell and the weekday but leaves
    // the year. Month 4 makes it 20240408 again, a Monday.
    grid.SetCellValue(0, "MONTH", 0, qlonglong(0));
    host.RefreshDateCells(&grid, {"GENGO", "YEAR", "MONTH", "DAY", "WEEK"});
    EXPECT_EQ(cell("YEAR"), "2024");
    EXPECT_EQ(cell("MONTH"), QString());
    EXPECT_EQ(cell("WEEK"), QString());
    grid.SetCellValue(0, "MONTH", 0, qlonglong(4));
    host.RefreshDateCells(&grid, {"GENGO", "YEAR", "MONTH", "DAY", "WEEK"});
    EXPECT_EQ(cell("WEEK"), QStringLiteral("(月)"));
}

TEST_F(CellServices, StyleBitOneColoursTheCell)
{
    // Clearing first gives a known start, so the colours checked later come from setting the bit.
    host.ClearCellBits(&grid, "YEAR", 0, CQmxTbl2::AttrStyle, 1);
    EXPECT_FALSE(host.TestCellBits(&grid, "YEAR", 0, CQmxTbl2::AttrStyle, 1));
    EXPECT_EQ(grid.CellAttribute(0, "YEAR", CQmxTbl2::AttrBackColor).toString(), "COLOR_3DFACE");
    host.SetCellBits(&grid, "YEAR", 0, CQmxTbl2::AttrStyle, 1);
    EXPECT_TRUE(host.TestCellBits(&grid, "YEAR", 0, CQmxTbl2::AttrStyle, 1));
    EXPECT_EQ(grid.CellAttribute(0, "YEAR", CQmxTbl2::AttrBackColor).toString(),
              "COLOR_BACK_SINGLE");
    EXPECT_EQ(grid.CellAttribute(0, "YEAR", CQmxTbl2::AttrTextColor).toString(),
              "COLOR_TEXT_SINGLE");
    EXPECT_EQ(host.countOf("SetCellBits"), 1);
}

TEST_F(CellServices, CharacterFormBits)
{
    EXPECT_EQ(ViewCells::CharFormBits(0), 0x20000000);
    EXPECT_EQ(ViewCells::CharFormBits(1), 0x8000000);
    EXPECT_EQ(ViewCells::CharFormBits(2), 0x10000000);
    // 0, 1 and 2 are translated to flags; 0x40 comes back as it is.
    EXPECT_EQ(ViewCells::CharFormBits(0x40), 0x40);
    host.SetCharFormBits(&grid, "WEEK", 1);
    EXPECT_TRUE(host.TestCellBits(&grid, "WEEK", 0, CQmxTbl2::AttrExStyle, 0x8000000));
}

} // namespace
