// コード変更 and マスター複写 over the demo company, driven with real keys: the employee under a
// new code, and the codes refused; dialogs answered through the modal service.
#include "tests/view/viewfixture.h"

#include "module/commonservices.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/dialogkeys.h"

#include <QRadioButton>

namespace {

using namespace QmxTest;

// ---- コード変更 --------------------------------------------------------------------------------

struct CodeChangeCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ between cases.
    const char *name;
    // False moves the whole history to the new code; true moves it from the reference date on.
    bool fromDate;
};

class CodeChange
    : public ViewTest
    , public ::testing::WithParamInterface<CodeChangeCase>
{};

TEST_P(CodeChange, StoresTheEmployeeUnderTheNewCode)
{
    const QString oldCode = QStringLiteral("000004");
    const QString newCode = QStringLiteral("009994");
    typeCode(oldCode);
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    // Counted before the change, since afterwards the periods are spread over two codes or gone
    // from the old one.
    const int periods = int(periodsOf(oldCode).size());
    const QString name = document->GetRecord().EmployeeLastName;
    const qint32 reference = document->GetReferenceDate();
    // Set before the command, because the dialog runs inside it and is answered from there. The
    // lambda may use locals by reference, as the command returns while they still exist.
    modals->setRunner(drivenBy([&](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("CQMXCCExDlg"));
        retype(childOf(d, "IDC_CODE"), newCode);
        if (GetParam().fromDate) {
            childOf<QRadioButton>(d, "IDC_FROM_DATE")->click();
            enterDate(d, reference);
        }
        confirm(d);
    }));
    command(M7310::ID_MOD_CODE);
    EXPECT_EQ(modals->count(), 1);
    // Comparing the texts with an empty list, not the count with 0, prints the unexpected message
    // when the test fails.
    EXPECT_EQ(boxes->texts(), QStringList());
    const QList<ViewTest::StoredPeriod> moved = periodsOf(newCode);
    const QList<ViewTest::StoredPeriod> kept = periodsOf(oldCode);
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last().lastName, name);
    if (GetParam().fromDate) {
        // The same date ends the old code's last period and starts the new code's first, because
        // an end date is the first day no longer covered. So there is neither gap nor overlap.
        EXPECT_EQ(moved.first().start, reference);
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_EQ(kept.last().end, reference);
        // With two periods and a date inside the second, the old code keeps two, the second cut
        // short, and the new code gets one: 2 + 1 = 3, one more than before.
        EXPECT_EQ(kept.size() + moved.size(), periods + 1); // the period was split
    } else {
        EXPECT_TRUE(kept.isEmpty());
        EXPECT_EQ(moved.size(), periods);
    }
    // The screen shows the employee under the new code.
    EXPECT_EQ(code()->text(), newCode);
    EXPECT_EQ(document->GetRecord().EmployeeCode, newCode);
    EXPECT_EQ(document->GetRecord().EmployeeLastName, name);
}

INSTANTIATE_TEST_SUITE_P(Ranges,
                         CodeChange,
                         ::testing::Values(CodeChangeCase{"WholeHistory", false},
                                           CodeChangeCase{"FromTheReferenceDate", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A new code that another employee holds is refused by the employee master: its
// description in the component error box, and nothing changes.
TEST_F(ViewTest, CodeChangeToACodeInUseIsRefused)
{
    typeCode(QStringLiteral("000004"));
    // The whole list is kept for comparison, so a change to a date or a name would be noticed as
    // well as a missing period.
    const QList<ViewTest::StoredPeriod> before = periodsOf(QStringLiteral("000004"));
    modals->setRunner(drivenBy([](QDialog &d) {
        retype(childOf(d, "IDC_CODE"), QStringLiteral("000005"));
        confirm(d);
    }));
    command(M7310::ID_MOD_CODE);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_FALSE(boxes->last().text.isEmpty());
    EXPECT_EQ(boxes->last().style, 48u);
    EXPECT_EQ(periodsOf(QStringLiteral("000004")), before);
    // The code field must go back to the stored code and not keep the refused one, or screen and
    // data would disagree.
    EXPECT_EQ(code()->text(), QStringLiteral("000004"));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
}

// The list leaves out the periods that end by its earliest date (a setting of its own): after
// a code change the entry of the reference date is still the one selected, editable.
TEST_F(ViewTest, CodeChangeKeepsThePeriodWhenEarlyPeriodsAreNotListed)
{
    // 000008: 20170401-20220401, 20220401-20240401, 20240401- (open); the first not listed.
    MasterWriter(area->databasePath())
        .SetSetting(QStringLiteral("EarliestListDate"), Variant(qint32(20220401)));
    // The date 20230101 lies in the middle period, 20220401 to 20240401. It is set before the code
    // is typed, because a new reference date empties the screen.
    modals->setRunner(drivenBy([](QDialog &d) {
        enterDate(d, 20230101);
        confirm(d);
    }));
    command(M7310::ID_GET_STDDATE);
    ASSERT_EQ(document->GetReferenceDate(), 20230101);
    typeCode(QStringLiteral("000008"));
    // The first period ends on 20220401, the earliest date itself, and is left out, so two of
    // three remain. List index 0 is then the second stored period; using a position from the full
    // history would select the open period from 20240401.
    ASSERT_EQ(history()->count(), 2);
    ASSERT_EQ(history()->currentIndex(), 0);
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    // Replaces the runner that answered the date dialog, which would look for date fields in this
    // one.
    modals->setRunner(drivenBy([](QDialog &d) {
        retype(childOf(d, "IDC_CODE"), QStringLiteral("009996"));
        confirm(d);
    }));
    command(M7310::ID_MOD_CODE);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(code()->text(), QStringLiteral("009996"));
    EXPECT_EQ(history()->currentIndex(), 0);
    EXPECT_TRUE(history()->currentText().endsWith(QStringLiteral(" *")));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(stdDate()->text(), QStringLiteral("参照基準日: ") + dateText(view, 20230101) + u' ');
}

// ---- マスター複写 ------------------------------------------------------------------------------

class CopyMasterTest : public ViewTest
{
protected:
    // Copies the shown employee to newCode through the real dialog. An empty code is allowed and
    // confirms the dialog with nothing in it.
    void copyTo(const QString &newCode)
    {
        modals->setRunner(drivenBy([newCode](QDialog &d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("CQMXCIDlg"));
            retype(childOf(d, "IDC_CODE"), newCode);
            confirm(d);
        }));
        command(M7310::ID_COPY_MASTER);
        // The runner is removed so that a dialog opened later in the test is not answered with
        // this code.
        modals->setRunner({});
    }
};

TEST_F(CopyMasterTest, CodeNotUsableYetShows737AndKeepsTheEmployee)
{
    // The code is held by someone from a later date on. The date returned here must appear in
    // message 737.
    const qint32 free = seedLaterHolder(QStringLiteral("009992"));
    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    copyTo(QStringLiteral("009992"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, M7310::ResourceText(737, dateText(view, free)));
    EXPECT_EQ(boxes->last().style, 64u);
    // The copy had already been asked for, so the test makes sure that the mode, the code and the
    // period list are those of the employee shown before.
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit); // the former mode
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
    EXPECT_TRUE(history()->isEnabled());
}

TEST_F(CopyMasterTest, CopiedEmployeeIsRegisteredUnderTheNewCode)
{
    typeCode(QStringLiteral("000003"));
    const QString name = document->GetRecord().EmployeeLastName;
    copyTo(QStringLiteral("009993"));
    EXPECT_EQ(boxes->texts(), QStringList());
    // The copy comes up as a new employee, so there is no history to choose from: the list is
    // empty and disabled until the record is registered.
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeNew);
    EXPECT_EQ(code()->text(), QStringLiteral("009993"));
    // The view must remember the new code as the last one, or leaving the code field would take it
    // as newly typed and load it over the copy.
    EXPECT_EQ(view->LastCode(), QStringLiteral("009993"));
    EXPECT_FALSE(history()->isEnabled());
    EXPECT_EQ(history()->count(), 0);
    activate();
    if (view->FocusPage(0)) {
        EXPECT_EQ(focusName(), QStringLiteral("IDC_NAMES")); // the first field of the pages
    }
    command(M7310::ID_FILE_REGIST);
    EXPECT_EQ(boxes->texts(), QStringList());
    const QList<ViewTest::StoredPeriod> stored = periodsOf(QStringLiteral("009993"));
    // The new code gets a single period; the original's earlier periods are not copied with it.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().lastName, name);
    EXPECT_FALSE(periodsOf(QStringLiteral("000003")).isEmpty()); // the original stays
}

TEST_F(CopyMasterTest, NoCodeReturnsToTheFormerMode)
{
    typeCode(QStringLiteral("000003"));
    // Starting from a past period makes the former mode ModeView, so a return to the usual
    // ModeEdit would be noticed.
    history()->setCurrentIndex(0); // a past period, read-only
    flush();
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeView);
    copyTo(QString());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeView);
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
}

} // namespace
