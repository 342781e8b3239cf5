/*
 * Drives the initial settings sheet with key presses and checks what then stands in the
 * CInitCfgManager it was given. A test makes the manager, sets up a DialogDriver whose lambda acts
 * on the open dialog, and then builds the sheet on a pointer to the manager and calls DoModal. The
 * driver has to exist before DoModal, because the call does not return while the dialog is open.
 * The result is 1 after OK and 2 after Escape, and the tests read TabStop and InitValue from the
 * manager afterwards. One test reopens the settings to see that a stop was stored.
 */
#include "auxfixture.h"

#include "dialogs/initcfgsheet.h"
#include "settings/initcfgmanager.h"
#include "suite/components/masterwriter.h"
#include "suite/tools/qmxtools.h"

#include <QListWidget>
#include <QTabWidget>

using namespace AuxTest;

namespace {

// Matches the whole label exactly. An unknown label gives null, and of several items with the same
// label the first one is returned, so labels must be unique within a list.
QListWidgetItem *itemNamed(QListWidget *list, const QString &label)
{
    const auto found = list->findItems(label, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Toggles an item's check with the space bar, as a user does.
void toggleWithSpace(QListWidget *list, const QString &label)
{
    // ASSERT_NE returns from this helper only, so the lambda that called it carries on after a
    // missing label.
    QListWidgetItem *item = itemNamed(list, label);
    ASSERT_NE(item, nullptr) << label.toStdString();
    list->setFocus(Qt::TabFocusReason);
    // Space acts on the current item, so the item has to be made current before the key is sent.
    list->setCurrentItem(item);
    QTest::keyClick(list->viewport(), Qt::Key_Space);
}

QTabWidget *tabs(QDialog &d)
{
    return child<QTabWidget>(d, "IDC_TAB");
}

// Writes the setting as 1 or 0 into the area's own database. The reduced test calls it before it
// creates the manager and the sheet, so both start with the setting in place.
void setReduced(const QmxTest::DemoArea &area, bool reduced)
{
    MasterWriter(area.databasePath())
        .SetSetting(QStringLiteral("ReducedItemSet"), Variant(qint32(reduced ? 1 : 0)));
}

class InitCfgSheetTest : public ::testing::Test
{
protected:
    // googletest builds a new fixture object for each test, so the tests do not share an area.
    QmxTest::DemoArea m_area;
};

TEST_F(InitCfgSheetTest, UncheckingTheFormerNameReadingTurnsOffStopSevenOnly)
{
    CInitCfgManager manager(QStringLiteral("M7310"));
    DialogDriver driver([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("初期設定"));
        EXPECT_EQ(tabs(d)->currentIndex(), 0);
        EXPECT_EQ(tabs(d)->tabText(0), QStringLiteral("入力項目"));
        EXPECT_EQ(tabs(d)->tabText(1), QStringLiteral("初期値"));
        EXPECT_EQ(child<QLabel>(d, "IDC_HINT")->text(),
                  QStringLiteral("入力・訂正する項目にチェックマークを付けます。"));
        // The four lists hold 24 + 12 + 1 + 2 = 39 items. Further down, stop 36 is tied to the
        // dependents list and stops 37 and 38 to the payment list.
        auto *basic = child<QListWidget>(d, "IDC_LIST_BASIC");
        EXPECT_EQ(basic->count(), 24);
        EXPECT_EQ(child<QListWidget>(d, "IDC_LIST_CONTACT")->count(), 12);
        EXPECT_EQ(child<QListWidget>(d, "IDC_LIST_FUYO")->count(), 1);
        EXPECT_EQ(child<QListWidget>(d, "IDC_LIST_PAY")->count(), 2);
        toggleWithSpace(basic, QStringLiteral("旧姓（ふりがな）"));
        EXPECT_EQ(itemNamed(basic, QStringLiteral("旧姓（ふりがな）"))->checkState(), Qt::Unchecked);
        pressEnter(child<QWidget>(d, "IDOK"));
    });
    CInitCfgSheet sheet(&manager, true);
    EXPECT_EQ(sheet.DoModal(), 1);
    // No stop is set by hand here, so this also proves that a new manager starts with its stops
    // on. Only index 7 may be off, and a failure prints the index.
    for (int i = 0; i < CInitCfgManager::TabStopCount; ++i)
        EXPECT_EQ(manager.TabStop[i], i != 7) << i;
}

TEST_F(InitCfgSheetTest, ReducedItemSetChangesOnlyItsStops)
{
    setReduced(m_area, true);
    CInitCfgManager manager(QStringLiteral("M7310"));
    // Starting from all off turns each toggle into a switch to true. A stop that the reduced sheet
    // does not offer must still be false at the end, so a stray write would show.
    for (bool &stop : manager.TabStop)
        stop = false;
    DialogDriver driver([](QDialog &d) {
        auto *basic = child<QListWidget>(d, "IDC_LIST_BASIC");
        auto *pay = child<QListWidget>(d, "IDC_LIST_PAY");
        EXPECT_EQ(basic->count(), 7);
        EXPECT_EQ(basic->item(6)->text(), QStringLiteral("所属"));
        EXPECT_FALSE(child<QWidget>(d, "IDC_GROUP_CONTACT")->isVisible());
        EXPECT_FALSE(child<QWidget>(d, "IDC_GROUP_FUYO")->isVisible());
        EXPECT_TRUE(child<QWidget>(d, "IDC_GROUP_PAY")->isVisible());
        // The payment group takes the place of the contact group.
        EXPECT_EQ(child<QWidget>(d, "IDC_GROUP_PAY")->y(),
                  child<QWidget>(d, "IDC_GROUP_BASIC")->y());
        // Items are toggled by their label, so two equal labels would toggle the first item twice
        // and leave the second one alone.
        for (int row = 0; row < basic->count(); ++row)
            toggleWithSpace(basic, basic->item(row)->text());
        for (int row = 0; row < pay->count(); ++row)
            toggleWithSpace(pay, pay->item(row)->text());
        pressEnter(child<QWidget>(d, "IDOK"));
    });
    CInitCfgSheet sheet(&manager, true);
    EXPECT_EQ(sheet.DoModal(), 1);
    // Seven of these nine stops belong to the basic list, which leaves 37 and 38 for payment. The
    // numbers are places in the full set of stops, not rows: the reduced list has rows 0 to 6, yet
    // stop 22 is among them.
    const QList<int> changed{0, 1, 2, 3, 4, 5, 22, 37, 38};
    for (int i = 0; i < CInitCfgManager::TabStopCount; ++i)
        EXPECT_EQ(manager.TabStop[i], changed.contains(i)) << i;
}

TEST_F(InitCfgSheetTest, WithoutThePayrollSideTheDependentsStopKeepsItsValue)
{
    CInitCfgManager manager(QStringLiteral("M7310"));
    // New managers have this stop on, so it is switched off first to tell a kept value from a
    // default.
    manager.TabStop[36] = false;
    DialogDriver driver([](QDialog &d) {
        auto *fuyo = child<QListWidget>(d, "IDC_LIST_FUYO");
        EXPECT_FALSE(fuyo->isEnabled());
        EXPECT_FALSE(child<QWidget>(d, "IDC_GROUP_FUYO")->isEnabled());
        // Setting the state in code works on a disabled list too. The item is then checked while
        // the stop is off, so a sheet that read the list back would fail the last check.
        fuyo->item(0)->setCheckState(Qt::Checked); // not reachable by the user; still ignored
        pressEnter(child<QWidget>(d, "IDOK"));
    });
    CInitCfgSheet sheet(&manager, false);
    EXPECT_EQ(sheet.DoModal(), 1);
    EXPECT_FALSE(manager.TabStop[36]);
}

// One row of the table: the value in the manager, the text the page shows for it, what is typed
// over it, and the value expected after OK.
struct InitValueCase
{
    const char *name;
    int stored;
    const char *shown;
    const char *typed; // nullptr: left as shown
    int after;
};

// Adds the parameter to the shared fixture without new members. TEST_P needs a class of its own
// for this.
class InitValue
    : public InitCfgSheetTest
    , public ::testing::WithParamInterface<InitValueCase>
{};

TEST_P(InitValue, ShownAndReadBack)
{
    const InitValueCase &c = GetParam();
    CInitCfgManager manager(QStringLiteral("M7310"));
    manager.InitValue[0] = c.stored;
    DialogDriver driver([&](QDialog &d) {
        // Ctrl+Tab switches to the second page.
        QTest::keyClick(child<QListWidget>(d, "IDC_LIST_BASIC"), Qt::Key_Tab, Qt::ControlModifier);
        // The page is opened by key rather than by setting the index, so this also checks the
        // shortcut from inside a list.
        EXPECT_EQ(tabs(d)->currentIndex(), 1);
        EXPECT_EQ(child<QLabel>(d, "IDC_HINT")->text(),
                  QStringLiteral("新規に登録するマスターの初期値を設定します。"));
        auto *edit = child<QLineEdit>(d, "IDC_INITVALUE");
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        // Null and empty text differ here. Null skips the typing, while "" goes through it: the
        // field is cleared, nothing is typed, and a blank field must be read back as 0.
        if (c.typed) {
            edit->setFocus(Qt::TabFocusReason);
            // Selects and deletes the old text first, so that "15" replaces "00" instead of being
            // added to it.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        }
        pressEnter(child<QWidget>(d, "IDOK"));
    });
    CInitCfgSheet sheet(&manager, true);
    EXPECT_EQ(sheet.DoModal(), 1);
    EXPECT_EQ(manager.InitValue[0], c.after);
}

// Values are shown with at least two digits, so 5 appears as "05", while 1025 keeps its four
// digits. The untouched rows prove that showing and reading back loses nothing. The names become
// part of the test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table,
    InitValue,
    ::testing::Values(InitValueCase{"Fifteen", 0, "00", "15", 15},
                      InitValueCase{"Empty", 25, "25", "", 0},
                      InitValueCase{"FourDigitsShown", 1025, "1025", nullptr, 1025},
                      InitValueCase{"Untouched", 5, "05", nullptr, 5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(InitCfgSheetTest, CancelAfterChangesOnBothPagesChangesNothing)
{
    CInitCfgManager manager(QStringLiteral("M7310"));
    manager.InitValue[0] = 3;
    DialogDriver driver([](QDialog &d) {
        // Changes one stop on the first page before going to the second, so that Escape has
        // something to discard on both.
        toggleWithSpace(child<QListWidget>(d, "IDC_LIST_CONTACT"), QStringLiteral("FAX"));
        tabs(d)->setCurrentIndex(1);
        auto *edit = child<QLineEdit>(d, "IDC_INITVALUE");
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("99"));
        // Escape is sent to the edit itself, which must pass it on to the dialog for the sheet to
        // close with 2.
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    CInitCfgSheet sheet(&manager, true);
    EXPECT_EQ(sheet.DoModal(), 2);
    EXPECT_EQ(manager.InitValue[0], 3);
    for (bool stop : manager.TabStop)
        EXPECT_TRUE(stop);
}

TEST_F(InitCfgSheetTest, APageNeverShownChangesNothing)
{
    CInitCfgManager manager(QStringLiteral("M7310"));
    manager.InitValue[0] = 7;
    // Confirms at once from the first page, so the second page is never opened.
    DialogDriver driver([](QDialog &d) { pressEnter(child<QWidget>(d, "IDOK")); });
    CInitCfgSheet sheet(&manager, true);
    EXPECT_EQ(sheet.DoModal(), 1);
    // Ties the unchanged 7 to the page not having been opened, rather than to its being read back
    // with the same value.
    EXPECT_FALSE(sheet.InitPage()->WasOpened());
    EXPECT_EQ(manager.InitValue[0], 7);
}

TEST_F(InitCfgSheetTest, EnterMovesOnInsideThePage)
{
    CInitCfgManager manager(QStringLiteral("M7310"));
    DialogDriver driver([](QDialog &d) {
        auto *basic = child<QListWidget>(d, "IDC_LIST_BASIC");
        basic->setFocus(Qt::TabFocusReason);
        // Enter must act like Tab inside the page: the focus goes to the next list and the sheet
        // stays open.
        QTest::keyClick(basic, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(d, "IDC_LIST_CONTACT"));
        EXPECT_TRUE(d.isVisible());
        // The cast holds because the dialog the driver hands over is the CInitCfgSheet built
        // below.
        auto &sheet = static_cast<CInitCfgSheet &>(d);
        EXPECT_EQ(sheet.ContextHelpText(basic),
                  sheet.ContextHelpText(child<QWidget>(d, "IDC_LIST_PAY")));
        EXPECT_EQ(sheet.ContextHelpText(basic),
                  QStringLiteral(
                      "チェックマークを付けた項目で、Enterキー・Tabキーによるカーソルが止まります。"));
        EXPECT_EQ(sheet.ContextHelpText(child<QWidget>(d, "IDOK")),
                  QStringLiteral("設定した内容を保存して、画面を閉じます。"));
    });
    CInitCfgSheet sheet(&manager, true);
    sheet.DoModal();
}

// An input stop switched off in the sheet is written when the screen's manager goes and read
// back by the next one.
TEST_F(InitCfgSheetTest, AStopSwitchedOffIsKeptInTheAreaSettingsFile)
{
    {
        // The inner block ends the manager's life before the next one is made. Locals go in
        // reverse order, so the sheet, which holds a pointer to the manager, is destroyed first.
        CInitCfgManager manager(QStringLiteral("M7310"));
        DialogDriver driver([](QDialog &d) {
            toggleWithSpace(child<QListWidget>(d, "IDC_LIST_CONTACT"), QStringLiteral("ビル名"));
            pressEnter(child<QWidget>(d, "IDOK"));
        });
        CInitCfgSheet sheet(&manager, true);
        ASSERT_EQ(sheet.DoModal(), 1);
        EXPECT_FALSE(manager.TabStop[30]);
    }
    CInitCfgManager reopened(QStringLiteral("M7310"));
    // Starts at -1 so that the 0 expected below can only come from the read.
    int stored = -1;
    ASSERT_TRUE(QmxTools::ReadSettingInt(QStringLiteral("M7310"),
                                         QStringLiteral("TABSTOP30"),
                                         9,
                                         &stored,
                                         QStringLiteral("QMX88%04d.CFG"),
                                         reopened.AreaNumber));
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(reopened.TabStop[30]);
    // The neighbouring stop is still on, so the file was not simply read as all zeros.
    EXPECT_TRUE(reopened.TabStop[29]);
}

} // namespace
