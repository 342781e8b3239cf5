#include "tests/view/viewfixture.h"

#include "module/commonservices.h"
#include "record/displayinfo.h"

namespace {

using QmxTest::ViewTest;

// The road of a typical change: a code typed, the employee shown editable, a field of the
// basic-information page changed, 登録, the change stored, the screen reset.
TEST_F(ViewTest, RoadOfATypicalChange)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    auto *names = view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_NAMES"));
    ASSERT_NE(names, nullptr);
    names->SetCellValue(0, QStringLiteral("NAME2"), 0, QStringLiteral("佐藤係長"));
    boxes->clear();
    command(M7310::ID_FILE_REGIST);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_EQ(code()->text(), QString());

    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(document->GetRecord().EmployeeName, QStringLiteral("佐藤係長"));
}

TEST_F(ViewTest, SavingBeforeLeavingThenTheNextEmployee)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    typeCode(QStringLiteral("000002"));
    auto *names = view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_NAMES"));
    ASSERT_NE(names, nullptr);
    names->SetCellValue(0, QStringLiteral("NAME2"), 0, QStringLiteral("山本主任"));
    boxes->clear();
    boxes->then(Platform::IDYES);
    command(M7310::ID_NEXT);
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->requests().front().text, M7310::ResourceText(3014));
    EXPECT_EQ(boxes->requests().front().style, 35u);
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
    typeCode(QStringLiteral("000002"));
    EXPECT_EQ(document->GetRecord().EmployeeName, QStringLiteral("山本主任"));
}

TEST_F(ViewTest, CancelWhenAskedToSaveStaysOnTheEmployee)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    typeCode(QStringLiteral("000002"));
    auto *names = view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_NAMES"));
    names->SetCellValue(0, QStringLiteral("NAME2"), 0, QStringLiteral("変更"));
    boxes->then(Platform::IDCANCEL);
    command(M7310::ID_NEXT);
    EXPECT_EQ(code()->text(), QStringLiteral("000002"));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
}

} // namespace
