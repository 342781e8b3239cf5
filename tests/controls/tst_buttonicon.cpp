/*
 * Checks that a button's icon follows the ShowIcon setting unless it is forced, and that the icon
 * ids in use load. Each case writes its own settings file into a fresh home.
 */
#include "module/buttonicon.h"
#include "suite/controls/qmxbutton.h"
#include "suite/resources/q88icons.h"
#include "tests/common/testhome.h"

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
    // Created before SetButtonIcon runs, so that QMX_HOME already points at this case's folder.
    QmxTest::TestHome home;
    if (c.settings)
        home.writeFile(QStringLiteral("QMX88.CFG"), QByteArray(c.settings));
    CQmxButton button;
    SetButtonIcon(&button, quint16(c.id), c.force);
    // Display switched on and an icon actually present are checked apart: id 9999 with ShowIcon=1
    // expects true here and false below. Searching for "=1" is enough because each file holds a
    // single setting.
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
    // An unknown id gives a null icon.
    EXPECT_TRUE(Q88Resource::LoadIcon(1).isNull());
}
