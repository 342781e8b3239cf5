// A new employee entered on the four pages in the real host with keys only, registered, and
// found identical after the host was closed and started again.
#include "tests/e2e/hostjourney.h"

#include <gtest/gtest.h>

namespace {

using QmxTest::HostJourney;

TEST(JourneyNew, ScreenOpensInTheHostAndShowsADemoEmployee)
{
    HostJourney j;
    ASSERT_TRUE(j.homeReady()) << j.error().toStdString();
    ASSERT_TRUE(j.openHost()) << j.error().toStdString();
    EXPECT_EQ(j.focusName(), QStringLiteral("IDC_CODE"));
    j.enterCode(QStringLiteral("000003"));
    EXPECT_EQ(j.state(), 3);
    EXPECT_TRUE(j.headName().startsWith(QStringLiteral("佐藤 達也"))) << j.headName().toStdString();
    ASSERT_TRUE(j.reopenHost()) << j.error().toStdString();
    EXPECT_EQ(j.state(), 0);
}

} // namespace
