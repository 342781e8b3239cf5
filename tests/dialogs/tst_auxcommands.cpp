/*
 * Runs the search, sort order and input settings commands on a real view over the demo area and
 * checks what the document, the view and the message boxes hold afterwards. A runner lambda plays
 * the user in each modal dialog, so it is installed before the command that opens the dialog.
 * Expected employee orders come from SQL run directly on the same database, which makes them
 * independent of the document's own stepping. The tests of stored settings then close the screen
 * and build it again in the same suite home.
 */
#include "tests/view/viewfixture.h"

#include "pages/focusdirector.h"
#include "settings/initcfgmanager.h"
#include "suite/components/areadatabase.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/typetext.h"

#include <QListWidget>
#include <QPushButton>

namespace {

using QmxTest::DemoArea;
using QmxTest::ViewTest;

// Binds the reference date once as ?1; the queries here name ?1 twice, for a start date on or
// before that day and an end date after it.
QStringList directCodes(const QString &databasePath, const char *sql)
{
    AreaDatabase db(databasePath, QStringLiteral("test"));
    Statement st = db.prepare(sql);
    st.bind(1, DemoArea::ReferenceDate);
    QStringList codes;
    // Rows keep the order of the statement, so the ORDER BY in the caller's SQL is the stepping
    // order the test expects.
    while (st.step())
        codes << st.text(0);
    return codes;
}

// Searches the dialog's whole widget tree; the result is null if no child has both this name and
// this type.
template<typename T>
T *in(QDialog &d, const char *name)
{
    return d.findChild<T *>(QLatin1String(name));
}

// Confirms through the button, as a user does, instead of calling accept(). The key click is
// delivered before it returns, so a runner can read d.result() straight afterwards.
void clickOk(QDialog &d)
{
    QWidget *ok = in<QWidget>(d, "IDOK");
    ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ok, Qt::Key_Return);
}

class AuxCommands : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // A skip or fatal failure in the base class only leaves the base SetUp, so it has to be
        // tested here before document is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The same date that directCodes() binds; with another one the stepping and the expected
        // lists would describe different days.
        ASSERT_TRUE(document->SetReferenceDate(DemoArea::ReferenceDate));
        flush();
    }
    // Closes the screen as the host does and opens it again in the same suite home.
    void reopenScreen()
    {
        // The order matters: the template goes first, then the objects waiting in deleteLater()
        // are deleted without an event loop, and only then the main frame. The old document and
        // view must not be used from here until both pointers are set again below.
        docTemplate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        main = std::make_unique<Platform::MainFrame>();
        main->resize(1100, 900);
        docTemplate = std::make_unique<Platform::DocTemplate>(
            M7310::IDR_M7310,
            Platform::RuntimeClass::Of<CM7310Doc>(),
            Platform::RuntimeClass::Of<Platform::ChildFrame>(),
            Platform::RuntimeClass::Of<CM7310View>(),
            M7310::ModuleInstance());
        main->show();
        document = qobject_cast<CM7310Doc *>(docTemplate->OpenDocumentFile());
        ASSERT_NE(document, nullptr);
        view = qobject_cast<CM7310View *>(document->FirstView());
        ASSERT_NE(view, nullptr);
        flush();
    }
    // 検索 with a reading typed into the dialog.
    void searchByReading(const QString &reading)
    {
        // The reading is captured by value because the runner stays installed after this function
        // returns. What the runner returns is the dialog's answer to the command.
        modals->setRunner([reading](QDialog &d) {
            d.show();
            QWidget *kana = in<QWidget>(d, "IDC_KANA");
            kana->setFocus(Qt::TabFocusReason);
            QmxTest::typeText(kana, reading);
            clickOk(d);
            return d.result();
        });
        command(M7310::ID_FIND_MASTER);
    }
};

// With three matches A, B and C: the search shows A, two steps reach B and C, one more step stays
// on C with the message, and a step back shows B.
TEST_F(AuxCommands, SearchShowsTheFirstMatchAndStepsInsideTheResult)
{
    const QStringList expected = directCodes(
        area->databasePath(),
        "SELECT EmployeeCode FROM Employee WHERE EmployeeStartDate <= ?1 AND EmployeeEndDate > ?1"
        " AND substr(EmployeeLastKana, 1, 2) = 'タカ' ORDER BY EmployeeCode");
    // Three matches keep the final step back on a middle employee, not on the one the search
    // showed first.
    ASSERT_GE(expected.size(), 3);
    searchByReading(QStringLiteral("タカ"));
    EXPECT_EQ(modals->names(), QStringList{QStringLiteral("CSearchDlg")});
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    EXPECT_EQ(document->GetCurrentCode(), expected.first());
    EXPECT_EQ(code()->text(), expected.first());
    // A question about saving changes is answered No: stepping is what is tested here.
    boxes->setDefaultAnswer(Platform::IDNO);
    for (int i = 1; i < expected.size(); ++i) {
        command(M7310::ID_NEXT);
        EXPECT_EQ(document->GetCurrentCode(), expected.at(i));
        EXPECT_TRUE(view->IsSearchMode());
    }
    // The end message must not come while there are still matches to step to, only with the extra
    // step below.
    EXPECT_FALSE(boxes->texts().contains(QStringLiteral("次データはありません。")));
    command(M7310::ID_NEXT);
    EXPECT_EQ(boxes->texts().last(), QStringLiteral("次データはありません。"));
    EXPECT_EQ(document->GetCurrentCode(), expected.last());
    command(M7310::ID_PREV);
    // The refused step did not move the position: going back from the last match gives the one
    // before it.
    EXPECT_EQ(document->GetCurrentCode(), expected.at(expected.size() - 2));
}

TEST_F(AuxCommands, SearchThatFindsNothingSaysSo)
{
    searchByReading(QStringLiteral("ヲヲヲ"));
    EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("対象データはありませんでした。")});
    EXPECT_EQ(boxes->last().style, 64u);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
}

// The runner answers 2 without touching the dialog. The count of one shows that the dialog did
// come up, so the unchanged mode is not the result of a command that never ran.
TEST_F(AuxCommands, CancelledSearchChangesNothing)
{
    modals->setRunner([](QDialog &) { return 2; });
    command(M7310::ID_FIND_MASTER);
    EXPECT_EQ(modals->count(), 1);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(AuxCommands, SortOrderChangesTheSteppingAtOnceAndOutlivesTheScreen)
{
    modals->setRunner([](QDialog &d) {
        d.show();
        auto *employee = in<QComboBox>(d, "IDC_EMPORDER");
        employee->setFocus(Qt::TabFocusReason);
        // End picks the last entry of the list, whatever its length; the document must then report
        // order 2.
        QTest::keyClick(employee, Qt::Key_End); // 従業員カナ
        clickOk(d);
        return d.result();
    });
    command(M7310::ID_TURN_DISP);
    EXPECT_EQ(document->GetEmployeeOrder(), 2);
    // EmployeeCode as second key settles the order of employees with equal kana, so the expected
    // list is unambiguous.
    const QStringList expected = directCodes(
        area->databasePath(),
        "SELECT EmployeeCode FROM Employee WHERE EmployeeStartDate <= ?1 AND EmployeeEndDate > ?1"
        " ORDER BY EmployeeSortKana, EmployeeCode");
    // The loop below reads positions 1 to 4 after starting from position 0, so five rows are the
    // least it needs.
    ASSERT_GE(expected.size(), 5);
    typeCode(expected.at(0));
    ASSERT_EQ(document->GetCurrentCode(), expected.at(0));
    for (int i = 1; i < 5; ++i) {
        command(M7310::ID_NEXT);
        EXPECT_EQ(document->GetCurrentCode(), expected.at(i));
    }
    // Both checks are needed: the first shows that the order was stored, the second that the new
    // document took it over from the settings.
    reopenScreen();
    EXPECT_EQ(view->Settings()->EmpOrder, 2);
    EXPECT_EQ(document->GetEmployeeOrder(), 2);
}

// 姓（ふりがな） switched off: Tab from the surname goes straight to the first name, and the
// setting is in the area's settings file after the screen closes and opens again.
TEST_F(AuxCommands, AnInputStopSwitchedOffIsSkippedByTabAndKept)
{
    modals->setRunner([](QDialog &d) {
        d.show();
        auto *basic = in<QListWidget>(d, "IDC_LIST_BASIC");
        const auto items = basic->findItems(QStringLiteral("姓（ふりがな）"), Qt::MatchExactly);
        basic->setFocus(Qt::TabFocusReason);
        basic->setCurrentItem(items.first());
        // Space toggles the check mark of the current item, which is why the item is made current
        // first.
        QTest::keyClick(basic->viewport(), Qt::Key_Space);
        clickOk(d);
        return d.result();
    });
    command(M7310::ID_SET_FIRST);
    // Only stop 1 may change; its neighbours 0 and 2 guard against a shift between list rows and
    // stop numbers.
    ASSERT_FALSE(view->Settings()->TabStop[1]);
    EXPECT_TRUE(view->Settings()->TabStop[0]);
    EXPECT_TRUE(view->Settings()->TabStop[2]);

    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    CFocusDirector *director = view->FocusDirector();
    ASSERT_NE(director, nullptr);
    EXPECT_FALSE(director->IsEligible(1));
    // Stop 2 has to be reachable, otherwise Tab from stop 0 would have to go further than the cell
    // checked below.
    ASSERT_TRUE(director->IsEligible(2));
    // Qt reports a focus widget only for an active window, so the window is activated before the
    // focus is set and read.
    view->window()->activateWindow();
    view->ShowFocusPage(0);
    flush();
    auto *names = qobject_cast<CQmxTbl2 *>(director->ItemControl(0));
    ASSERT_NE(names, nullptr);
    names->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(names->SetCurrentCell(0, QString::fromUtf16(CFocusDirector::item(0).cell)));
    flush();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Tab goes to the widget that really has the focus, which need not be the table itself.
    QTest::keyClick(focus, Qt::Key_Tab);
    flush();
    EXPECT_EQ(names->CurrentCell(), QString::fromUtf16(CFocusDirector::item(2).cell));

    // Taken before the screen closes, so the read below addresses the file that the first screen
    // used. The name hides the fixture's area for the rest of the test.
    const int area = view->Settings()->AreaNumber;
    reopenScreen();
    // Neither this -1 nor the 9 passed below equals the expected 0, so neither can be mistaken for
    // the stored value.
    int stored = -1;
    ASSERT_TRUE(QmxTools::ReadSettingInt(QStringLiteral("M7310"),
                                         QStringLiteral("TABSTOP01"),
                                         9,
                                         &stored,
                                         QStringLiteral("QMX88%04d.CFG"),
                                         area));
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(view->Settings()->TabStop[1]);
    EXPECT_TRUE(view->Settings()->TabStop[0]);
}

} // namespace
