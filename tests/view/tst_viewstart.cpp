/*
 * Checks the screen right after opening and after the first typed code. History is off until an
 * employee is shown, and neither step may bring up a message box.
 */
#include "tests/view/viewfixture.h"

namespace {

using QmxTest::ViewTest;

TEST_F(ViewTest, StartsEmptyReadyForACode)
{
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_TRUE(view->IsReady());
    EXPECT_TRUE(code()->isEnabled());
    EXPECT_FALSE(history()->isEnabled());
    EXPECT_TRUE(stdDate()->text().startsWith(QStringLiteral("参照基準日: ")));
}

TEST_F(ViewTest, TypingAnExistingCodeShowsTheEmployee)
{
    typeCode(QStringLiteral("000003"));
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    // Only the start is compared, up to the bracket that opens the reading.
    EXPECT_TRUE(headText().startsWith(QStringLiteral("佐藤 達也（"))) << headText().toStdString();
    EXPECT_TRUE(history()->isEnabled());
}

} // namespace
