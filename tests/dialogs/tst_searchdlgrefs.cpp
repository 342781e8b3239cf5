/*
 * Drives the search dialog with keys and mouse clicks to check how its reference lists open, fill
 * the edits and close. Each test first sets up a DemoArea, then runs the dialog through
 * runSearchDialog or, where message boxes are inspected, through a DialogDriver created ahead of
 * DoModal. Inside the callback a list window is looked up among the children of the "_REF" button,
 * so a test reaches a list through the button that opens it. Where a list opens or closes, posted
 * events are delivered by hand before the checks, and the dialog is activated again before the
 * focus is compared.
 */
#include "searchdriver.h"

#include "dialogs/searchdlg.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/referencewindow.h"
#include "suite/tools/qmxtools.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

using namespace AuxTest;
using namespace SearchDlgIds;
using QmxTest::DemoArea;

namespace {

// ---- Reference key and reference lists ----------------------------------------------------

struct RefKeyCase
{
    // Used as the test's name suffix, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *name;
    Qt::KeyboardModifiers modifiers;
    bool opens;
};

class ReferenceKey : public ::testing::TestWithParam<RefKeyCase>
{};

// Shift+F4 assigned: only Shift held (not Ctrl) opens the list of the focused code edit.
TEST_P(ReferenceKey, OpensOnlyWithTheAssignedModifiers)
{
    QmxTest::DemoArea area;
    // Asserted, because without the assignment the three cases that expect no list would pass for
    // the wrong reason.
    ASSERT_TRUE(QmxTools::WriteSettingString(QStringLiteral("KEYASSIGN"),
                                             QStringLiteral("ID_OPEN_REF"),
                                             QStringLiteral("Shift+F4"),
                                             QStringLiteral("QMX88.CFG"),
                                             0));
    // Lives outside the callback so that the result can be compared once the dialog has ended.
    bool opened = false;
    runSearchDialog([&](QDialog &d) {
        typeInto(d, "IDC_SOSHIKI_FROM", QString());
        QTest::keyClick(control(d, "IDC_SOSHIKI_FROM"), Qt::Key_F4, GetParam().modifiers);
        QCoreApplication::sendPostedEvents();
        const auto windows = control(d, "IDC_SOSHIKI_FROM_REF")->findChildren<CReferenceWindow *>();
        // The emptiness test must come first: first() on an empty list is invalid. A window that
        // exists but is hidden counts as not opened.
        opened = !windows.isEmpty() && windows.first()->isVisible();
        if (opened) {
            EXPECT_EQ(windows.first()->Opener(), control(d, "IDC_SOSHIKI_FROM_REF"));
        } else {
            EXPECT_EQ(QApplication::focusWidget(), control(d, "IDC_SOSHIKI_FROM"));
        }
        // Leaves no list on the screen and hands activation back to the dialog before the callback
        // returns.
        for (CReferenceWindow *w : windows)
            w->hide();
        d.activateWindow();
    });
    EXPECT_EQ(opened, GetParam().opens);
}

// CtrlShift is the telling case: Shift is held there too, so a check for the Shift bit alone would
// open the list and fail.
INSTANTIATE_TEST_SUITE_P(
    ShiftF4,
    ReferenceKey,
    ::testing::Values(RefKeyCase{"Shift", Qt::ShiftModifier, true},
                      RefKeyCase{"Plain", Qt::NoModifier, false},
                      RefKeyCase{"CtrlShift", Qt::ShiftModifier | Qt::ControlModifier, false},
                      RefKeyCase{"Ctrl", Qt::ControlModifier, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SearchDialog, WithoutAnAssignedKeyF4OpensNothing)
{
    QmxTest::DemoArea area;
    runSearchDialog([&](QDialog &d) {
        auto *dialog = static_cast<CSearchDlg *>(&d);
        // No key was written for this area, and a virtual key of 0 stands for that.
        EXPECT_EQ(dialog->ReferenceKey().virtualKey, 0);
        typeInto(d, "IDC_CODE_FROM", QString());
        QTest::keyClick(control(d, "IDC_CODE_FROM"), Qt::Key_F4);
        // Stricter than the visibility check above: the list window must not even have been
        // created.
        EXPECT_TRUE(control(d, "IDC_CODE_FROM_REF")->findChildren<CReferenceWindow *>().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), control(d, "IDC_CODE_FROM"));
    });
}

// A row chosen in the reference list fills the edit beside the button and moves on.
TEST(SearchDialog, ChosenOrganisationFillsTheEditAndMovesOn)
{
    QmxTest::DemoArea area;
    const CSearchCondition c = runSearchDialog([](QDialog &d) {
        QTest::mouseClick(control(d, "IDC_SOSHIKI_FROM_REF"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        const auto windows = control(d, "IDC_SOSHIKI_FROM_REF")->findChildren<CReferenceWindow *>();
        // An ASSERT inside the callback leaves only the callback; the test body goes on to the
        // checks after runSearchDialog.
        ASSERT_EQ(windows.size(), 1);
        CReferenceWindow *list = windows.first();
        ASSERT_TRUE(list->isVisible());
        // The list starts on the first row (本社 100); the next row is 110.
        QTest::keyClick(list->Table(), Qt::Key_Down);
        QTest::keyClick(list->Table(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        d.activateWindow();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(textOf(d, "IDC_SOSHIKI_FROM"), QStringLiteral("110"));
        EXPECT_EQ(textOf(d, "IDC_SOSHIKI_TO"), QStringLiteral("110")); // completed
        EXPECT_EQ(QApplication::focusWidget(), control(d, "IDC_SOSHIKI_TO"));
    });
    // The returned condition is checked as well as the edits, so a code that was only displayed
    // and never stored would be noticed.
    EXPECT_EQ(c.soshikiCodeFrom, QStringLiteral("110"));
    EXPECT_EQ(c.soshikiCodeTo, QStringLiteral("110"));
}

// The employee list chosen for the upper code: the range is put in order and the focus moves on
// to the organisation root.
TEST(SearchDialog, ChosenUpperEmployeeCodeOrdersTheRange)
{
    QmxTest::DemoArea area;
    const CSearchCondition c = runSearchDialog([](QDialog &d) {
        // The lower code is filled and the upper one emptied, so the row chosen next must be what
        // puts the range out of order. If the first row were 000001, the raw range would be 000030
        // to 000001, and the dialog has to turn it into 000001 to 000030. The demo data must
        // therefore keep its first employee code below 000030.
        typeInto(d, "IDC_CODE_FROM", QStringLiteral("000030"));
        typeInto(d, "IDC_CODE_TO", QString());
        QTest::mouseClick(control(d, "IDC_CODE_TO_REF"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        const auto windows = control(d, "IDC_CODE_TO_REF")->findChildren<CReferenceWindow *>();
        ASSERT_EQ(windows.size(), 1);
        CReferenceWindow *list = windows.first();
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list->Table(), Qt::Key_Home);
        // Read while the list is still open, before Return closes it. It is trimmed in the
        // comparison, since blanks around the stored code would not match the edit.
        const QString first = list->CurrentRow()->value(QStringLiteral("EmployeeCode")).toString();
        QTest::keyClick(list->Table(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        d.activateWindow();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(textOf(d, "IDC_CODE_FROM"), first.trimmed());
        EXPECT_EQ(textOf(d, "IDC_CODE_TO"), QStringLiteral("000030"));
        EXPECT_EQ(QApplication::focusWidget(), control(d, "IDC_SOSHIKI_ROOT"));
    });
    EXPECT_EQ(c.employeeCodeTo, QStringLiteral("000030"));
}

// Esc in the reference list gives the focus back to the edit beside the button.
TEST(SearchDialog, ReferenceListClosedGivesTheFocusBackToTheEdit)
{
    QmxTest::DemoArea area;
    runSearchDialog([](QDialog &d) {
        QTest::mouseClick(control(d, "IDC_POST_TO_REF"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        const auto windows = control(d, "IDC_POST_TO_REF")->findChildren<CReferenceWindow *>();
        ASSERT_EQ(windows.size(), 1);
        QTest::keyClick(windows.first()->Table(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents();
        d.activateWindow();
        QCoreApplication::sendPostedEvents();
        // The pointer is used again after Esc, so closing a list must hide the window and not
        // delete it. The dialog staying visible shows that the same Esc did not cancel it too.
        EXPECT_FALSE(windows.first()->isVisible());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), control(d, "IDC_POST_TO"));
        EXPECT_TRUE(textOf(d, "IDC_POST_TO").isEmpty());
    });
}

TEST(SearchDialog, AnEmptyMasterSaysSoAndChangesNothing)
{
    QmxTest::DemoArea area;
    {
        // The inner scope ends this connection before the dialog opens its list on the emptied
        // table.
        AreaDatabase db(area.databasePath(), QStringLiteral("test"));
        db.exec("DELETE FROM Post");
    }
    QStringList messages;
    CSearchCondition conditions(DemoArea::ReferenceDate);
    // The driver must exist before DoModal, which does not return until the dialog has ended.
    DialogDriver driver([](QDialog &d) {
        QTest::mouseClick(control(d, "IDC_POST_FROM_REF"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(textOf(d, "IDC_POST_FROM").isEmpty());
    });
    CSearchDlg dialog(conditions, false);
    dialog.DoModal();
    // Comparing the whole list also proves that the message came exactly once.
    EXPECT_EQ(driver.messages, QStringList{QStringLiteral("データが１件もありません。")});
    ASSERT_EQ(driver.styles.size(), 1);
    // The full style value is compared here, whereas the failing list below is checked only under
    // the mask 0xF0.
    EXPECT_EQ(driver.styles.first(), 64u);
}

// A reference list that cannot be read is a component error; the dialog stays open.
TEST(SearchDialog, AFailingReferenceListShowsTheComponentErrorAndStaysOpen)
{
    QmxTest::DemoArea area;
    {
        AreaDatabase db(area.databasePath(), QStringLiteral("test"));
        // Dropping the table makes the read itself fail; deleting its rows would only give the
        // empty-list message tested above.
        db.exec("DROP TABLE Soshiki");
    }
    CSearchCondition conditions(DemoArea::ReferenceDate);
    bool open = false;
    DialogDriver driver([&](QDialog &d) {
        QTest::mouseClick(control(d, "IDC_SOSHIKI_ROOT_REF"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        // Recorded before Enter on OK, which closes the dialog. DoModal returning 1 then shows
        // that the dialog was still usable after the error.
        open = d.isVisible();
        pressEnter(control(d, "IDOK"));
    });
    CSearchDlg dialog(conditions, false);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(open);
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_FALSE(driver.messages.first().isEmpty());
    EXPECT_EQ(driver.styles.first() & 0xF0u, 0x30u); // the component error box: exclamation
}

} // namespace
