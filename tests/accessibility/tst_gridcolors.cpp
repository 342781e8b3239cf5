/*
 * Draws a grid and the mode display under a light and a dark application palette and checks the
 * colours that come out. SetUp sets the palette, builds the grid, locks one cell and takes a
 * picture; the tests then compare pixels of that picture, colours looked up by name and palette
 * entries. The palette belongs to the whole application, so TearDown has to put the old one back.
 */
#include "controls/tables.h"
#include "platform/desktoppalette.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/statestatic.h"
#include "suite/controls/tbl2colors.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

using Tbl2::contrast;

namespace {

enum class Theme { Light, Dark };

// The grids and the mode display in the desktop's light palette and in a dark one.
class GridColors : public ::testing::TestWithParam<Theme>
{
protected:
    // The order matters: the palette is set before the grid is created, and the cell is locked
    // before the picture is taken. For the light theme the palette is left as the application has
    // it.
    void SetUp() override
    {
        m_saved = QApplication::palette();
        if (GetParam() == Theme::Dark)
            QApplication::setPalette(Platform::darkPalette());
        palette = QApplication::palette();
        grid = std::make_unique<CQmxTbl2>();
        ASSERT_TRUE(grid->LoadTable(M7310Tables::ResourceRoot(), QStringLiteral("IDR_TBL_CAREER")));
        grid->resize(grid->sizeHint());
        // Locked as the pages lock a cell: not editable, on the face colour.
        grid->SetCellAttribute(0, QStringLiteral("POST"), 1, 0, 0x4010);
        grid->SetCellAttribute(0, QStringLiteral("POST"), 10, 0, QStringLiteral("COLOR_3DFACE"));
        picture = grid->grab().toImage();
    }
    void TearDown() override { QApplication::setPalette(m_saved); }

    // Reads the centre of the cell in the picture from SetUp, so a later change to the grid does
    // not show here.
    QColor at(const char *cell) const
    {
        return picture.pixelColor(grid->cellGeometry(QString::fromLatin1(cell)).center());
    }
    QColor named(const char *colour) const
    {
        // Magenta is the fallback for a name that gives no colour, so a failed lookup stands out;
        // the check with "0" expects just this.
        return grid->colorByName(QString::fromLatin1(colour), Qt::magenta);
    }

    QPalette palette;
    std::unique_ptr<CQmxTbl2> grid;
    QImage picture;

private:
    QPalette m_saved;
};

TEST_P(GridColors, ComeFromThePalette)
{
    EXPECT_EQ(at("SOSHIKI"), palette.color(QPalette::Base));
    EXPECT_EQ(named("COLOR_TEXT_SINGLE"), palette.color(QPalette::Text));
    // POST was locked on the face colour in SetUp, so it shows the window colour, while the open
    // cell SOSHIKI shows the base colour.
    EXPECT_EQ(at("POST"), palette.color(QPalette::Window));
    EXPECT_EQ(at("SOSHIKITITLE"), named("COLOR_BACK_HEADER"));
    EXPECT_EQ(named("0"), Qt::magenta);
    if (GetParam() == Theme::Dark) {
        EXPECT_LT(at("SOSHIKI").lightnessF(), 0.25) << "a dark grid";
        EXPECT_LT(at("SOSHIKITITLE").lightnessF(), 0.35);
    }
}

TEST_P(GridColors, TextStaysReadableAndLockedCellsStandOut)
{
    EXPECT_GE(contrast(named("COLOR_TEXT_SINGLE"), named("COLOR_BACK_SINGLE")), 7.0);
    EXPECT_GE(contrast(named("COLOR_TEXT_HEADER"), named("COLOR_BACK_HEADER")), 4.5);
    EXPECT_GE(contrast(named("COLOR_TEXT_SINGLE"), named("COLOR_3DFACE")), 4.5);
    // A low bound is enough here: the two backgrounds only have to differ visibly, while the
    // checks above concern text that must be read.
    EXPECT_GE(contrast(named("COLOR_BACK_SINGLE"), named("COLOR_3DFACE")), 1.1)
        << "a locked cell looks like an open one";
    EXPECT_GE(contrast(named("COLOR_BACK_HEADER"), named("COLOR_BACK_SINGLE")), 1.1);
}

TEST_P(GridColors, TheModeDisplayStaysDistinguishable)
{
    CStateStatic display;
    display.resize(display.sizeHint() * 2);
    QList<QColor> fills;
    for (int state = 1; state <= 3; ++state) {
        display.SetState(state);
        const QImage image = display.grab().toImage();
        // The sample has to fall on the fill, clear of frame and text, or the comparisons below
        // mean nothing.
        const QColor fill = image.pixelColor(4, image.height() / 2);
        EXPECT_GE(contrast(fill, palette.color(QPalette::Window)), 1.5) << state;
        EXPECT_GE(contrast(fill, Qt::white), 3.0) << "its text on state " << state;
        // Compares with the states before this one: none for state 1, one for state 2, two for
        // state 3, which covers all three pairs.
        for (const QColor &other : fills)
            EXPECT_NE(fill, other) << state;
        fills << fill;
    }
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         GridColors,
                         ::testing::Values(Theme::Light, Theme::Dark),
                         [](const auto &info) {
                             return std::string(info.param == Theme::Dark ? "Dark" : "Light");
                         });

} // namespace
