/*
 * Drives the whole screen by typed codes and commands and checks the message boxes, the document's
 * mode and the record that results. A typed code brings an employee into the document,
 * SetCellValue changes a grid on the basic page, and a command then registers the change or moves
 * on. Typing the code again shows what was really stored. An answer to a question has to be queued
 * on boxes before the command that asks it, because the question comes up while the command runs.
 */
#include "tests/view/viewfixture.h"

#include "module/commonservices.h"
#include "record/displayinfo.h"

namespace {

using QmxTest::ViewTest;

// The road of a typical change: a code typed, the employee shown editable, a field of the
// basic-information page changed, 登録, the change stored, the screen reset.
TEST_F(ViewTest, RoadOfATypicalChange)
{
    // The test edits a grid on this page, so without the page there is nothing to test and it is
    // skipped, not failed.
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    auto *names = view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_NAMES"));
    ASSERT_NE(names, nullptr);
    names->SetCellValue(0, QStringLiteral("NAME2"), 0, QStringLiteral("佐藤係長"));
    // Cleared just before the command, so that the check below sees only what registering says.
    boxes->clear();
    command(M7310::ID_FILE_REGIST);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_EQ(code()->text(), QString());

    // The screen was emptied by the registration, so the name checked below comes from the store
    // and not from the cells edited above.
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
    // Only the first box is checked as the question; others may follow it.
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->requests().front().text, M7310::ResourceText(3014));
    EXPECT_EQ(boxes->requests().front().style, 35u);
    // The move from 000002 to 000003 went through after the save, so the answer did not stop the
    // command.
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
    // Cancel drops the move, not the edit: the code and the edit mode both stay as they were.
    boxes->then(Platform::IDCANCEL);
    command(M7310::ID_NEXT);
    EXPECT_EQ(code()->text(), QStringLiteral("000002"));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
}

} // namespace

namespace {

using QmxTest::ViewTest;

// Date cells only partly filled: the registration stops with the date's own message.
TEST_F(ViewTest, PartlyFilledBirthDateStopsTheRegistration)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    typeCode(QStringLiteral("000003"));
    auto *personal = view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_PERSONAL"));
    ASSERT_NE(personal, nullptr);
    // Only the year is emptied. Month and day keep their values, which makes the date partly
    // filled and not absent.
    personal->SetCellValue(0, QStringLiteral("YEAR"), 0, QString());
    boxes->clear();
    command(M7310::ID_FILE_REGIST);
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("生年月日が不正です。"));
    EXPECT_EQ(boxes->last().style, 64u);
    // The employee stays in edit mode, so the date can be corrected and registered again.
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
}

} // namespace

namespace {

using QmxTest::ViewTest;

// A record check's refusal: its text with style 48, the focus on the control it names.
TEST_F(ViewTest, InvalidInputShowsItsTextAndFocusesItsControl)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    // No employee has this code, so the document goes into new mode with its names still empty.
    typeCode(QStringLiteral("009990"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeNew);
    boxes->clear();
    command(M7310::ID_FILE_REGIST);
    // Exactly one box: the first failed check ends the registration, and later ones add nothing.
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("姓が未入力です。"));
    EXPECT_EQ(boxes->last().style, 48u);
    // Qt reports a focus widget only while a window of the program is active.
    activate();
    QWidget *focused = QApplication::focusWidget();
    auto *names = view->FocusPage(0)->findChild<QWidget *>(QStringLiteral("IDC_NAMES"));
    ASSERT_NE(focused, nullptr);
    // The focus may sit on the grid or on an editor inside it; both count.
    EXPECT_TRUE(focused == names || names->isAncestorOf(focused));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeNew);
    EXPECT_EQ(view->LastCode(), QString()); // outside search mode, also after a refusal
}

} // namespace

namespace {

using QmxTest::ViewTest;

TEST_F(ViewTest, FacePhotoAndMapRunTheImageDialog)
{
    typeCode(QStringLiteral("000003"));
    command(M7310::ID_FACE);
    command(M7310::ID_MAP);
    // One dialog for each command, and no message box in place of either.
    EXPECT_EQ(modals->count(), 2);
    EXPECT_EQ(boxes->count(), 0);
}

} // namespace
