/*
 * Checks the order dialog on its own and then the order it yields when stepping through the
 * employees of the demo company. COrderDlg receives the two stored orders as values, and the
 * choice is read from Order() after DoModal. The dialog is not given the manager, so the caller
 * copies the result on, first to the manager and then to the document with SetOrder. The stepping
 * tests do this and compare the document's sequence, forward and backward, with an SQL query that
 * sorts the same way.
 */
#include "auxfixture.h"

#include "dialogs/orderdlg.h"
#include "settings/initcfgmanager.h"

using namespace AuxTest;
using QmxTest::DemoArea;

namespace {

// Keeps stored values and list positions apart, since they differ. In the full level list,
// positions 0, 1 and 2 stand for the values 1, 2 and 3, and position 3 for -1. In the employee
// list, positions 0 and 1 stand for 1 and 2.
struct OrderCase
{
    const char *name;
    bool reduced;
    qint16 storedLevel1;
    qint16 storedEmployee;
    const char *shownLevel1;
    const char *shownEmployee;
    int chooseLevel1;   // list position chosen with the keys, -1: untouched
    int chooseEmployee; // list position chosen with the keys, -1: untouched
    qint16 level1After;
    qint16 employeeAfter;
};

class OrderDialog
    : public ::testing::Test
    , public ::testing::WithParamInterface<OrderCase>
{
protected:
    // As a fixture member it outlives the manager in the test body.
    QmxTest::TestHome m_home;
};

TEST_P(OrderDialog, OpensOnTheStoredOrderAndOkStoresTheChoice)
{
    const OrderCase &c = GetParam();
    CInitCfgManager manager(QStringLiteral("M7310"));
    manager.L1Order = c.storedLevel1;
    manager.EmpOrder = c.storedEmployee;
    // A marker value that the dialog is never given. It must still be 77 at the end.
    manager.L1TitleId = 77;
    DialogDriver driver([&](QDialog &d) {
        auto *level1 = child<QComboBox>(d, "IDC_LEVEL1");
        auto *employee = child<QComboBox>(d, "IDC_EMPORDER");
        EXPECT_EQ(level1->currentText(), QString::fromUtf8(c.shownLevel1));
        EXPECT_EQ(employee->currentText(), QString::fromUtf8(c.shownEmployee));
        // The reduced set drops one entry from each list, which leaves a single employee order to
        // choose from.
        EXPECT_EQ(level1->count(), c.reduced ? 3 : 4);
        EXPECT_EQ(employee->count(), c.reduced ? 1 : 2);
        if (c.chooseLevel1 >= 0)
            chooseWithKeys(level1, c.chooseLevel1);
        if (c.chooseEmployee >= 0)
            chooseWithKeys(employee, c.chooseEmployee);
        // Enter moves from list to list and then confirms on OK.
        level1->setFocus(Qt::TabFocusReason);
        // Enter in a list must move on to the next list and not confirm the dialog.
        QTest::keyClick(level1, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), employee);
        pressEnter(child<QWidget>(d, "IDOK"));
    });
    COrderDlg dialog({manager.L1Order, manager.EmpOrder}, c.reduced);
    EXPECT_EQ(dialog.DoModal(), 1);
    // The result is what the lists show, not what was stored. Orders of 9 and 5 match no entry, so
    // the lists fall back to their defaults, and OK gives -1 and 1 although nothing was touched.
    EXPECT_EQ(dialog.Order().level1, c.level1After);
    EXPECT_EQ(dialog.Order().employee, c.employeeAfter);
    EXPECT_EQ(manager.L1TitleId, 77);
}

// PostAndKana chooses positions 2 and 1 and gets the values 3 and 2. ReducedPostShowsNone stores 3
// and 2, which the reduced lists do not offer, and so ends with -1 and 1. ReducedOrganisationCode
// keeps its level 2, but its employee order falls from 2 to 1.
INSTANTIATE_TEST_SUITE_P(
    Table,
    OrderDialog,
    ::testing::Values(
        OrderCase{"DefaultsKept", false, -1, 1, "※無指定", "従業員コード", -1, -1, -1, 1},
        OrderCase{"PostAndKana", false, -1, 1, "※無指定", "従業員コード", 2, 1, 3, 2},
        OrderCase{"HierarchyShown", false, 1, 2, "組織階層", "従業員カナ", 1, 0, 2, 1},
        OrderCase{"UnknownShowsNone", false, 9, 5, "※無指定", "従業員コード", -1, -1, -1, 1},
        OrderCase{"ReducedPostShowsNone", true, 3, 2, "※無指定", "従業員コード", -1, -1, -1, 1},
        OrderCase{"ReducedNoneShowsNone", true, -1, 1, "※無指定", "従業員コード", -1, -1, -1, 1},
        OrderCase{"ReducedOrganisationCode", true, 2, 2, "組織コード", "従業員コード", -1, -1, 2, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OrderDialogCancel, LeavesTheManagerUnchanged)
{
    // Declared before the manager so that it is destroyed after it.
    QmxTest::TestHome home;
    CInitCfgManager manager(QStringLiteral("M7310"));
    DialogDriver driver([](QDialog &d) {
        // With OK these choices would give 3 and 2, so both orders differ from what was passed in.
        chooseWithKeys(child<QComboBox>(d, "IDC_LEVEL1"), 2);
        chooseWithKeys(child<QComboBox>(d, "IDC_EMPORDER"), 1);
        pressEnter(child<QWidget>(d, "IDCANCEL"));
    });
    COrderDlg dialog({manager.L1Order, manager.EmpOrder}, false);
    EXPECT_EQ(dialog.DoModal(), 2);
    // After Cancel, Order() still returns the values the dialog was built with, here those of a
    // new manager.
    EXPECT_EQ(dialog.Order().level1, -1);
    EXPECT_EQ(dialog.Order().employee, 1);
}

TEST(OrderDialogHelp, TextsOfTheControls)
{
    QmxTest::TestHome home;
    CInitCfgManager manager(QStringLiteral("M7310"));
    DialogDriver driver([](QDialog &d) {
        // The cast holds because the driver is handed the COrderDlg built below.
        auto &dialog = static_cast<COrderDlg &>(d);
        EXPECT_EQ(dialog.ContextHelpText(child<QWidget>(d, "IDC_LEVEL1")),
                  QStringLiteral("従業員をまとめて表示する単位を選択します。"));
        EXPECT_EQ(dialog.ContextHelpText(child<QWidget>(d, "IDCANCEL")),
                  QStringLiteral("並び順を変更せずに、画面を閉じます。"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("並び順の設定"));
    });
    COrderDlg dialog({manager.L1Order, manager.EmpOrder}, false);
    dialog.DoModal();
}

// ---- Each order steps as a direct query orders ------------------------------------------

struct StepCase
{
    const char *name;
    int level1Position; // in the full list
    int employeePosition;
    const char *sql; // ?1 the reference date
};

// DemoDocTest supplies the document, the database path and the stepping helper used below.
class OrderSteps
    : public DemoDocTest
    , public ::testing::WithParamInterface<StepCase>
{};

TEST_P(OrderSteps, InTheOrderOfADirectQuery)
{
    const StepCase &c = GetParam();
    CInitCfgManager manager(QStringLiteral("M7310"));
    DialogDriver driver([&](QDialog &d) {
        chooseWithKeys(child<QComboBox>(d, "IDC_LEVEL1"), c.level1Position);
        chooseWithKeys(child<QComboBox>(d, "IDC_EMPORDER"), c.employeePosition);
        pressEnter(child<QWidget>(d, "IDOK"));
    });
    COrderDlg dialog({manager.L1Order, manager.EmpOrder}, false);
    // Stops the test here if the dialog was not confirmed, because the order would then not be the
    // one under test.
    ASSERT_EQ(dialog.DoModal(), 1);
    // What the view does after OK: the order goes to the settings and to the document.
    manager.L1Order = dialog.Order().level1;
    manager.EmpOrder = dialog.Order().employee;
    // Must come before stepAll, which walks the document in the order set here.
    m_doc->SetOrder(manager.L1Order, qint16(manager.L1TitleId), manager.EmpOrder);
    const QStringList expected = directCodes(databasePath(),
                                             c.sql,
                                             {{true, QString::number(DemoArea::ReferenceDate)}});
    // Two empty lists would be equal, so the comparison only counts with a fair number of
    // employees.
    ASSERT_GT(expected.size(), 10);
    EXPECT_EQ(stepAll(), expected);
    // Stepping back yields the last employee first, so the list is reversed before it is compared.
    QStringList backward = stepAll(true);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, expected);
}

// A record holds from its start date up to, but not including, its end date. If one record ends on
// the day the next one starts, only the later one is found on that day. The leading space matters,
// because the text is joined directly to the literal before it.
#define QMX_EMPLOYEES_AT \
    " FROM Employee e WHERE e.EmployeeStartDate <= ?1 AND e.EmployeeEndDate > ?1"
// The date limits stand in the ON part. In WHERE they would drop employees without a valid
// organisation, who must stay in the list with empty columns.
#define QMX_SOSHIKI_AT \
    " LEFT JOIN Soshiki s ON s.SoshikiOldID = e.EmployeeSoshikiOldID" \
    " AND s.SoshikiStartDate <= ?1 AND s.SoshikiEndDate > ?1"
// Built like the organisation join, so employees without a valid post also stay in the list.
#define QMX_POST_AT \
    " LEFT JOIN Post p ON p.PostOldID = e.EmployeePostOldID" \
    " AND p.PostStartDate <= ?1 AND p.PostEndDate > ?1"

// The organisation path of codes from the top (codes of equal length sort as text).
#define QMX_PATHS \
    "WITH RECURSIVE path(k, parent, p) AS (" \
    " SELECT SoshikiOldID, SoshikiParentOldID, SoshikiCode FROM Soshiki" \
    "  WHERE SoshikiStartDate <= ?1 AND SoshikiEndDate > ?1" \
    " UNION ALL SELECT path.k, s.SoshikiParentOldID, s.SoshikiCode || '/' || path.p" \
    "  FROM path JOIN Soshiki s ON s.SoshikiOldID = path.parent" \
    "  AND s.SoshikiStartDate <= ?1 AND s.SoshikiEndDate > ?1)" \
    ", top(k, p) AS (SELECT k, p FROM path WHERE parent = 0) "

// Sorting first by IS NULL gives 0 for a found code and 1 for a missing one, which puts employees
// without an organisation or post last; SQLite would otherwise put them first. The employee code
// comes last as a tie-break, so the expected sequence is unique. For the hierarchy, the path grows
// from the bottom by putting the parent's code in front: 210 under a top organisation 200 becomes
// 200/210 and sorts directly after 200. Only paths that reached parent 0 are used.
INSTANTIATE_TEST_SUITE_P(
    Demo,
    OrderSteps,
    ::testing::Values(
        StepCase{"NoneByCode",
                 3,
                 0,
                 "SELECT e.EmployeeCode" QMX_EMPLOYEES_AT " ORDER BY e.EmployeeCode"},
        StepCase{"NoneByKana",
                 3,
                 1,
                 "SELECT e.EmployeeCode" QMX_EMPLOYEES_AT
                 " ORDER BY e.EmployeeSortKana, e.EmployeeCode"},
        StepCase{"OrganisationCodeByCode",
                 1,
                 0,
                 "SELECT e.EmployeeCode FROM Employee e" QMX_SOSHIKI_AT
                 " WHERE e.EmployeeStartDate <= ?1 AND e.EmployeeEndDate > ?1"
                 " ORDER BY s.SoshikiCode IS NULL, s.SoshikiCode, e.EmployeeCode"},
        StepCase{"PostCodeByKana",
                 2,
                 1,
                 "SELECT e.EmployeeCode FROM Employee e" QMX_POST_AT
                 " WHERE e.EmployeeStartDate <= ?1 AND e.EmployeeEndDate > ?1"
                 " ORDER BY p.PostCode IS NULL, p.PostCode, e.EmployeeSortKana, e.EmployeeCode"},
        StepCase{"HierarchyByCode",
                 0,
                 0,
                 QMX_PATHS "SELECT e.EmployeeCode FROM Employee e LEFT JOIN top ON top.k = "
                           "e.EmployeeSoshikiOldID"
                           " WHERE e.EmployeeStartDate <= ?1 AND e.EmployeeEndDate > ?1"
                           " ORDER BY top.p IS NULL, top.p, e.EmployeeCode"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
