/*
 * Checks the icon of a CQmxButton: when it is switched on, that its images exist, how large it is
 * drawn and how it looks under a dark palette. The parameterized tests read their inputs and
 * expectations from small row structs, filled in by the suite instantiation that follows each test
 * body. The settings test gives each row a home of its own and writes the file before a button
 * exists. The palette test changes the palette of the whole application, so its fixture puts the
 * old one back after each row.
 */
#include "module/buttonicon.h"
#include "platform/desktoppalette.h"
#include "suite/controls/qmxbutton.h"
#include "suite/resources/q88icons.h"
#include "tests/common/testhome.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

struct IconCase
{
    const char *settings; // QMX88.CFG, nullptr: no file
    bool force;
    int id;
    // Expected showsIcon(), which is stricter than IconVisible(): the row with id 9999 and
    // ShowIcon=1 has icon display on but nothing to show.
    bool shown;
};

class ButtonIconTest : public ::testing::TestWithParam<IconCase>
{};

TEST_P(ButtonIconTest, FollowsTheShowIconSetting)
{
    const IconCase c = GetParam();
    QmxTest::TestHome home;
    // A null pointer leaves the home without the file, which is a different case from a file that
    // says ShowIcon=0.
    if (c.settings)
        home.writeFile(QStringLiteral("QMX88.CFG"), QByteArray(c.settings));
    CQmxButton button;
    SetButtonIcon(&button, quint16(c.id), c.force);
    // Display is on if forced or if the text holds "=1". For id 9999 with ShowIcon=1 this gives
    // false || false || true, so true here and false in the next check.
    EXPECT_EQ(button.IconVisible(),
              c.shown || c.force || (c.settings && QByteArray(c.settings).contains("=1")));
    EXPECT_EQ(button.showsIcon(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Settings,
    ButtonIconTest,
    ::testing::Values(IconCase{nullptr, false, 151, false}, // no file: default 0
                      IconCase{"[DESIGN]\r\nShowIcon=0\r\n", false, 151, false},
                      IconCase{"[DESIGN]\r\nShowIcon=0\r\n", true, 143, true}, // lookup buttons always
                      IconCase{nullptr, true, 143, true},
                      IconCase{"[DESIGN]\r\nShowIcon=1\r\n", false, 146, true},
                      IconCase{"[design]\r\nshowicon=1\r\n", false, 148, true},
                      IconCase{"[DESIGN]\r\nShowIcon=1\r\n",
                               false,
                               9999,
                               false})); // unknown id: icon display on, no icon

TEST(Icons, EveryIconTheModuleUsesExists)
{
    for (int id : {143, 144, 146, 148, 149, 151, 152, 185, 222})
        EXPECT_FALSE(Q88Resource::LoadIcon(id).isNull()) << id;
    // An id without an image has to give a null icon; a placeholder returned for every id would
    // make the loop above pass without proving anything.
    EXPECT_TRUE(Q88Resource::LoadIcon(1).isNull());
}

struct FitCase
{
    const char *name;
    // Zero means as wide as the style's scroll bar, a width known only at run time.
    int width;
    const char *text;
    bool shrunk;
};

class ButtonIconFit : public ::testing::TestWithParam<FitCase>
{};

// A lookup beside a field is as wide as a scroll bar: its icon is drawn whole inside the frame.
TEST_P(ButtonIconFit, TheIconLiesWithinTheButtonsFrame)
{
    const FitCase c = GetParam();
    CQmxButton button;
    button.setText(QString::fromUtf8(c.text));
    SetButtonIcon(&button, 143, true);
    const int standard = button.style()->pixelMetric(QStyle::PM_ButtonIconSize);
    // Integer arithmetic from left to right: a scroll bar extent of 16 gives 16 * 5 / 3 = 26, plus
    // 8 is 34.
    const int height = button.style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 5 / 3 + 8;
    const int width = c.width > 0 ? c.width
                                  : button.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Qt delivers a resize event inside setGeometry to a visible widget but holds it back for a
    // hidden one, so the button is shown first and its icon size can be read at once.
    button.show();
    button.setGeometry(0, 0, width, height);
    QStyleOptionButton option;
    // Taken after setGeometry because initFrom copies the button's current rectangle, from which
    // the style works out the room inside the frame.
    option.initFrom(&button);
    option.text = button.text();
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents,
                                                      &option,
                                                      &button);
    if (c.shrunk) {
        EXPECT_LT(button.iconSize().width(), standard);
        EXPECT_LE(button.iconSize().width(), room.width());
        // Keeps an icon that has shrunk to almost nothing from passing the two upper limits.
        EXPECT_GT(button.iconSize().width(), 4);
    } else {
        // Holds for the wide button and also for the captioned one, which is just as narrow as the
        // shrunk case but keeps the standard size.
        EXPECT_EQ(button.iconSize(), QSize(standard, standard));
    }
    EXPECT_EQ(button.iconSize().width(), button.iconSize().height());
    // Made wide again, the icon is back at its size.
    button.setGeometry(0, 0, 200, height);
    EXPECT_EQ(button.iconSize(), QSize(standard, standard));
}

INSTANTIATE_TEST_SUITE_P(Widths,
                         ButtonIconFit,
                         ::testing::Values(FitCase{"scrollbar_wide", 0, "", true},
                                           FitCase{"wide", 40, "", false},
                                           FitCase{"captioned", 0, "参照", false}),
                         [](const ::testing::TestParamInfo<FitCase> &info) {
                             // The name becomes part of the test's name, so googletest needs it
                             // unique and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

namespace {

// Opaque pixels whose lightness lies far from the button's: what still shows of the icon.
int standingOut(const QImage &picture, const QColor &button)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 0 or 1. Against a button of lightness 240, an opaque pixel of
            // 100 differs by 140 and counts, while one of 150 differs by 90 and does not.
            count += c.alpha() >= 128 && qAbs(c.lightness() - button.lightness()) >= 96;
        }
    }
    return count;
}

struct PaletteCase
{
    int id;
    int side; // the lookup beside a field draws the icon at about 10 pixels
};

class IconOnDarkButtons : public ::testing::TestWithParam<PaletteCase>
{
protected:
    // Runs after a failed check too, so a dark palette does not leak into later tests. The saved
    // palette is read when the fixture is constructed, before the test body changes anything.
    void TearDown() override { QApplication::setPalette(m_desktop); }
    const QPalette m_desktop = QApplication::palette();
};

} // namespace

TEST_P(IconOnDarkButtons, StandsOutAtLeastAsMuchAsOnLightButtonsWhichSeeItUnchanged)
{
    const PaletteCase c = GetParam();
    // Loaded once and drawn under both palettes: the icon has to follow the palette in force when
    // the pixmap is asked for, not the one at loading.
    const QIcon icon = Q88Resource::LoadIcon(c.id);
    const QSize size(c.side, c.side);
    const QPalette light = QApplication::style()->standardPalette();
    QApplication::setPalette(light);
    const QImage onLight = icon.pixmap(size).toImage();
    const QIcon file(QStringLiteral(":/q88resource/icons/icon%1.png").arg(c.id));
    EXPECT_EQ(onLight, file.pixmap(size).toImage());

    const QPalette dark = Platform::darkPalette();
    QApplication::setPalette(dark);
    const QImage onDark = icon.pixmap(size).toImage();
    EXPECT_NE(onDark, onLight);
    const int shownLight = standingOut(onLight, light.color(QPalette::Button));
    // Without this a picture that shows nothing on light buttons would make the comparison below
    // true for any result.
    EXPECT_GT(shownLight, 0);
    EXPECT_GE(standingOut(onDark, dark.color(QPalette::Button)), shownLight);
}

INSTANTIATE_TEST_SUITE_P(Icons,
                         IconOnDarkButtons,
                         ::testing::Values(PaletteCase{143, 10},
                                           PaletteCase{143, 16},
                                           PaletteCase{143, 32},
                                           PaletteCase{144, 16},
                                           PaletteCase{146, 16},
                                           PaletteCase{148, 16},
                                           PaletteCase{149, 10},
                                           PaletteCase{149, 16},
                                           PaletteCase{151, 16},
                                           PaletteCase{152, 16},
                                           PaletteCase{185, 16},
                                           PaletteCase{222, 16}));
