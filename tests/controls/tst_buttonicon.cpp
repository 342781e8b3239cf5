#include "module/buttonicon.h"
#include "suite/controls/qmxbutton.h"
#include "suite/resources/q88icons.h"
#include "tests/common/testhome.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

struct IconCase
{
    const char *settings; // QMX88.CFG, nullptr: no file
    bool force;
    int id;
    bool shown;
};

class ButtonIconTest : public ::testing::TestWithParam<IconCase>
{};

TEST_P(ButtonIconTest, FollowsTheShowIconSetting)
{
    const IconCase c = GetParam();
    QmxTest::TestHome home;
    if (c.settings)
        home.writeFile(QStringLiteral("QMX88.CFG"), QByteArray(c.settings));
    CQmxButton button;
    SetButtonIcon(&button, quint16(c.id), c.force);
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
    EXPECT_TRUE(Q88Resource::LoadIcon(1).isNull());
}

struct FitCase
{
    const char *name;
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
    const int height = button.style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 5 / 3 + 8;
    const int width = c.width > 0 ? c.width
                                  : button.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    button.show();
    button.setGeometry(0, 0, width, height);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents,
                                                      &option,
                                                      &button);
    if (c.shrunk) {
        EXPECT_LT(button.iconSize().width(), standard);
        EXPECT_LE(button.iconSize().width(), room.width());
        EXPECT_GT(button.iconSize().width(), 4);
    } else {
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
                             return std::string(info.param.name);
                         });
