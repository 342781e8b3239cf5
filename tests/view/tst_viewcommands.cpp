// The commands 基準日, 削除 and 更新 of the employee screen over the demo company, driven with
// real keys; their dialogs are answered through the modal service, their questions through the
// message-box service.
#include "tests/view/viewfixture.h"

#include "module/commonservices.h"
#include "suite/dialogs/referencewindow.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/dialogkeys.h"

#include <QCheckBox>

namespace {

using namespace QmxTest;

// ---- 基準日 --------------------------------------------------------------------------------------

// Demo employee 000008 has three periods; the screen moves to the start of the middle one
// and shows the employee as at that date.
TEST_F(ViewTest, ReferenceDateShowsTheScreenAtThatDate)
{
    typeCode(QStringLiteral("000008"));
    const HistoryList periods = document->GetHistory();
    ASSERT_GE(periods.size(), 3);
    const HistoryItem &middle = periods.at(periods.size() - 2);
    const qint32 date = middle.HMstStartDate;
    QString caption;
    qint32 shownFirst = 0;
    modals->setRunner(drivenBy([&](QDialog &d) {
        caption = d.windowTitle();
        shownFirst = QmxTest::childOf<QLineEdit>(d, "IDC_YEAR")->text().toInt();
        enterDate(d, date);
        confirm(d);
    }));
    command(M7310::ID_GET_STDDATE);
    EXPECT_EQ(caption, QStringLiteral("基準日の指定"));
    EXPECT_GT(shownFirst, 0);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(document->GetReferenceDate(), date);
    // The screen was reset for the new date.
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_EQ(code()->text(), QString());
    EXPECT_EQ(stdDate()->text(), QStringLiteral("参照基準日: ") + dateText(view, date) + u' ');

    typeCode(QStringLiteral("000008"));
    ASSERT_EQ(history()->count(), periods.size());
    const int middleIndex = int(periods.size()) - 2;
    EXPECT_EQ(history()->currentIndex(), middleIndex);
    EXPECT_TRUE(history()->currentText().endsWith(QStringLiteral(" *")));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(document->GetRecord().EmployeeStartDate, middle.HMstStartDate);

    // An earlier period is read-only, dated by its last day.
    history()->setCurrentIndex(0);
    flush();
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeView);
    EXPECT_EQ(stdDate()->text(),
              QStringLiteral("参照基準日:[")
                  + dateText(view, QmxTools::AddDays(periods.first().HMstEndDate, -1)) + u']');
    // The last period lies after the reference date: read-only, shown as the latest.
    history()->setCurrentIndex(history()->count() - 1);
    flush();
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeView);
    EXPECT_EQ(stdDate()->text(),
              view->DateForm() != 0 ? QStringLiteral("参照基準日:[     最　新      ]")
                                    : QStringLiteral("参照基準日:[    最　新    ]"));
    EXPECT_EQ(boxes->texts(), QStringList());
}

TEST_F(ViewTest, ReferenceDateCancelledKeepsTheScreen)
{
    typeCode(QStringLiteral("000003"));
    const qint32 before = document->GetReferenceDate();
    modals->setRunner(drivenBy([](QDialog &d) {
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
    }));
    command(M7310::ID_GET_STDDATE);
    EXPECT_EQ(modals->count(), 1);
    EXPECT_EQ(document->GetReferenceDate(), before);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
}

// The check box "履歴を管理する" of the 基準日 dialog is remembered: the deletion dialog then
// offers the whole history exactly when history is not kept.
TEST_F(ViewTest, ReferenceDateOptionIsRemembered)
{
    const bool before = view->Settings()->Recordable;
    bool shown = !before;
    modals->setRunner(drivenBy([&](QDialog &d) {
        auto *keep = childOf<QCheckBox>(d, "IDC_OPTION");
        ASSERT_NE(keep, nullptr);
        EXPECT_EQ(keep->text(), QStringLiteral("履歴を管理する(&R)"));
        shown = keep->isChecked();
        keep->click();
        confirm(d);
    }));
    command(M7310::ID_GET_STDDATE);
    EXPECT_EQ(shown, before);
    EXPECT_EQ(view->Settings()->Recordable, !before);

    typeCode(QStringLiteral("000005"));
    bool offeredWhole = !before;
    modals->setRunner(drivenBy([&](QDialog &d) {
        offeredWhole = childOf<QCheckBox>(d, "IDC_OPTION")->isChecked();
    })); // left open: cancelled
    command(M7310::ID_EDIT_DEL);
    EXPECT_EQ(offeredWhole, before);
    EXPECT_EQ(boxes->count(), 0);
}

// ---- 削除 ----------------------------------------------------------------------------------------

struct DeleteCase
{
    const char *name;
    bool wholeHistory; // "全期間を削除する" checked in the dialog
    int answer;        // to 936
    bool byButton;     // the header's 削除 button pressed with the space bar, not the menu
};

class DeleteFlow
    : public ViewTest
    , public ::testing::WithParamInterface<DeleteCase>
{};

// The deletion date dialog offers the day before the reference date; confirmed, 936 is
// asked; Yes ends the employee from the reference date on (or deletes every period).
TEST_P(DeleteFlow, EndsTheEmployeeFromTheDayAfterTheChosenDate)
{
    const DeleteCase c = GetParam();
    const QString shown = QStringLiteral("000005");
    typeCode(shown);
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    const QList<ViewTest::StoredPeriod> before = periodsOf(shown);
    const qint32 reference = document->GetReferenceDate();
    QString caption;
    bool offeredWhole = false;
    modals->setRunner(drivenBy([&](QDialog &d) {
        caption = d.windowTitle();
        auto *whole = childOf<QCheckBox>(d, "IDC_OPTION");
        offeredWhole = whole->isChecked();
        if (whole->isChecked() != c.wholeHistory)
            whole->click();
        if (!c.wholeHistory)
            enterDate(d, QmxTools::AddDays(reference, -1));
        confirm(d);
    }));
    boxes->then(c.answer);
    if (c.byButton) {
        QWidget *button = control("IDC_DELETE");
        activate();
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        flush();
    } else {
        command(M7310::ID_EDIT_DEL);
    }
    EXPECT_EQ(caption, QStringLiteral("削除日の指定"));
    // The whole history is offered exactly when history is not kept.
    EXPECT_EQ(offeredWhole, !view->Settings()->Recordable);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, M7310::ResourceText(936));
    EXPECT_EQ(boxes->last().style, 292u);
    const QList<ViewTest::StoredPeriod> after = periodsOf(shown);
    if (c.answer != Platform::IDYES) {
        EXPECT_EQ(after, before);
        EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
        EXPECT_EQ(code()->text(), shown);
        return;
    }
    if (c.wholeHistory) {
        EXPECT_TRUE(after.isEmpty());
    } else {
        ASSERT_FALSE(after.isEmpty());
        EXPECT_EQ(after.last().end, reference);
    }
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_EQ(code()->text(), QString());
    // At the reference date the code is free again: typing it starts a new employee.
    boxes->clear();
    typeCode(shown);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeNew);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         DeleteFlow,
                         ::testing::Values(DeleteCase{"FromADate", false, Platform::IDYES, false},
                                           DeleteCase{"WholeHistory", true, Platform::IDYES, false},
                                           DeleteCase{"NotConfirmed", false, Platform::IDNO, false},
                                           DeleteCase{"ButtonByKey", false, Platform::IDYES, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ViewTest, DeleteCancelledInTheDateDialogAsksNothing)
{
    typeCode(QStringLiteral("000005"));
    const QList<ViewTest::StoredPeriod> before = periodsOf(QStringLiteral("000005"));
    command(M7310::ID_EDIT_DEL); // the scripted modals cancel
    EXPECT_EQ(modals->count(), 1);
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(periodsOf(QStringLiteral("000005")), before);
}

// The other employees' code typed over a shown employee and not yet committed: 削除 commits
// it (the focus goes to the button), the catch-all record shows, and it is not deleted.
TEST_F(ViewTest, DeleteRefusesTheOtherEmployeesRecord)
{
    typeCode(QStringLiteral("000003"));
    ASSERT_TRUE(control("IDC_DELETE")->isEnabled());
    activate();
    code()->setFocus();
    flush();
    code()->selectAll();
    QTest::keyClicks(code(), QStringLiteral("000000"));
    const QList<ViewTest::StoredPeriod> before = periodsOf(QStringLiteral("000000"));
    ASSERT_FALSE(before.isEmpty());
    boxes->clear();
    command(M7310::ID_EDIT_DEL);
    EXPECT_EQ(modals->count(), 0);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("｢その他従業員｣を削除することはできません。"));
    EXPECT_EQ(boxes->last().style, 64u);
    EXPECT_EQ(periodsOf(QStringLiteral("000000")), before);
}

// ---- 更新 ----------------------------------------------------------------------------------------

// Another clerk renames the organisation of the shown employee and adds an employee:
// 更新 shows the new name and the employee list holds the new employee.
TEST_F(ViewTest, RefreshShowsOtherClerksChanges)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    typeCode(QStringLiteral("000003"));
    auto *career = view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_CAREER"));
    ASSERT_NE(career, nullptr);
    const QString soshiki = career->CellValue(0, QStringLiteral("SOSHIKI")).toString();
    ASSERT_FALSE(soshiki.isEmpty());
    const QString before = career->CellValue(0, QStringLiteral("SOSHIKINAME")).toString();
    ASSERT_NE(before, QStringLiteral("改称部"));
    changeData(qPrintable(QStringLiteral("UPDATE Soshiki SET SoshikiName = '改称部',"
                                         " SoshikiShortName = '改称部' WHERE SoshikiCode = '%1'")
                              .arg(soshiki)));
    const qint32 reference = document->GetReferenceDate();
    seedEmployee(QStringLiteral("009995"), QStringLiteral("新顔"), reference, M7310::OpenEnd);

    command(M7310::ID_EDIT_REFRESH);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(career->CellValue(0, QStringLiteral("SOSHIKINAME")).toString(),
              QStringLiteral("改称部"));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit); // the employee stays on screen

    // The employee list, opened at the new code, has it.
    activate();
    code()->setFocus();
    flush();
    code()->selectAll();
    QTest::keyClicks(code(), QStringLiteral("009995"));
    command(M7310::ID_OPEN_REF);
    auto *window = control<QWidget>("IDC_CODE_REF")->findChild<CReferenceWindow *>();
    ASSERT_NE(window, nullptr);
    const RecordsetPtr row = window->CurrentRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->value(QStringLiteral("EmployeeCode")).toString(), QStringLiteral("009995"));
    window->close();
}

} // namespace
