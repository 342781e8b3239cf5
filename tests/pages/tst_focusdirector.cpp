/*
 * Checks the path that the focus takes through items 0 to 40 on the four pages and on to the
 * view's own buttons. The settings hold the tab stops, the fake view supplies the controls and
 * records pages and scrolls, and the director decides each move from both. A test calls build
 * before it uses the view or the director, while stops may be changed before or after that. The
 * helper where turns the focused widget into a number, and walk repeats moves until the items are
 * left.
 */
#include "pages/focusdirector.h"

#include "settings/initcfgmanager.h"
#include "suite/controls/qmxtbl2.h"
#include "tests/common/fakefocusview.h"
#include "tests/common/testhome.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <memory>
#include <set>
#include <vector>

namespace {

// Numbers for the view's own controls start at 100, well above the last item number 40, so walk
// can tell from the number alone that the items have been left.
constexpr int Regist = 100;
constexpr int Delete = 101;
constexpr int Reset = 102;
constexpr int History = 103;
constexpr int Code = 104;
constexpr int Nowhere = -1;

class FocusDirectorTest : public ::testing::Test
{
protected:
    // The settings are not reset here, so stops switched off before build still hold for the new
    // director.
    void build(int dateForm, bool reduced = false)
    {
        view = std::make_unique<QmxTest::FakeFocusView>(dateForm, reduced);
        director = std::make_unique<CFocusDirector>(settings, *view, dateForm);
        view->window()->show();
        view->window()->activateWindow();
        // Without an active window QApplication::focusWidget would return null, and where would
        // report Nowhere after each move.
        QApplication::setActiveWindow(view->window());
    }

    // Locks the retirement date as a screen would, by taking the input bit from its cells.
    void setRetirementLocked(bool locked)
    {
        CQmxTbl2 *career = view->grid(QStringLiteral("IDC_CAREER"));
        for (const char *cell : {"RETIREGENGO", "RETIREYEAR", "RETIREMONTH", "RETIREDAY"}) {
            const QString id = QString::fromLatin1(cell);
            // Not every screen has all four cells, so an absent one is passed over.
            if (!career->HasCell(id))
                continue;
            const int style = career->CellAttribute(0, id, CQmxTbl2::AttrStyle).toInt();
            // Only bit 0 changes: a style of 5 becomes 4 when locked and 5 again when unlocked.
            // The other style bits are kept.
            career->SetCellAttribute(0, id, CQmxTbl2::AttrStyle, 0, locked ? style & ~1 : style | 1);
        }
    }

    // Where the focus is: an item number or one of the view's own controls.
    int where()
    {
        // Delivers queued events first, so the answer reflects the finished move.
        QCoreApplication::sendPostedEvents();
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return Nowhere;
        // A negative result means that the widget is not an item, and it is then looked up by
        // object name below.
        const int item = director->ItemOf(focus);
        if (item >= 0)
            return item;
        const std::pair<const char *, int> names[] = {{"IDC_REGIST", Regist},
                                                      {"IDC_DELETE", Delete},
                                                      {"IDC_RESET", Reset},
                                                      {"IDC_HISTORY", History},
                                                      {"IDC_CODE", Code}};
        for (const auto &[name, id] : names) {
            if (focus->objectName() == QLatin1String(name))
                return id;
        }
        return Nowhere;
    }

    // Moves from wherever the focus is until the director gives up or leaves the items.
    std::vector<int> walk(bool backward)
    {
        std::vector<int> seen;
        // The longest proper walk is 41 items and one button, 42 moves. Sixty leaves room for that
        // and still ends a walk that runs in a circle.
        for (int guard = 0; guard < 60; ++guard) {
            if (!director->MoveFocus(QApplication::focusWidget(), backward))
                break;
            const int at = where();
            // Recorded before the check, so the button on which the walk ends is the last entry of
            // the list.
            seen.push_back(at);
            if (at >= 100 || at == Nowhere)
                break;
        }
        return seen;
    }

    void focusView(const char *name)
    {
        view->control(QString::fromLatin1(name))->setFocus();
        QCoreApplication::sendPostedEvents();
    }

    // The order of these members matters. The home exists before the settings are created, and
    // destruction in reverse order removes the director before the view and the settings it refers
    // to.
    QmxTest::TestHome home;
    CInitCfgManager settings{QStringLiteral("M7310")};
    std::unique_ptr<QmxTest::FakeFocusView> view;
    std::unique_ptr<CFocusDirector> director;
};

// Both ends are included: range(0, 4, {2}) gives 0, 1, 3, 4.
std::vector<int> range(int first, int last, std::set<int> without = {})
{
    std::vector<int> r;
    for (int i = first; i <= last; ++i) {
        if (!without.count(i))
            r.push_back(i);
    }
    return r;
}

std::vector<int> reversed(std::vector<int> v)
{
    return {v.rbegin(), v.rend()};
}

// One screen layout with its settings. The items expected on the walk are 0 to 40 without stopsOff
// and without skipped.
struct WalkCase
{
    const char *name;
    int dateForm;
    bool reduced;
    bool retirementLocked;
    std::set<int> stopsOff;
    std::set<int> skipped; // items the walk must not reach (besides the stops off)
};

class FocusWalkTest
    : public FocusDirectorTest
    , public ::testing::WithParamInterface<WalkCase>
{};

TEST_P(FocusWalkTest, AllItemsForwardAndBackward)
{
    const WalkCase c = GetParam();
    for (int i : c.stopsOff)
        settings.TabStop[i] = false;
    build(c.dateForm, c.reduced);
    setRetirementLocked(c.retirementLocked);
    // An item can be missing from the walk for two reasons, the screen or the settings, and both
    // sets are merged before the expected list is made.
    std::set<int> out = c.skipped;
    out.insert(c.stopsOff.begin(), c.stopsOff.end());
    const std::vector<int> items = range(0, 40, out);

    // Starting at the code field makes the first forward move enter the items from outside, so
    // item 0 is part of the walk.
    focusView("IDC_CODE");
    std::vector<int> expected = items;
    expected.push_back(Regist);
    EXPECT_EQ(walk(false), expected);
    // False means that the director has no target of its own and made no move.
    EXPECT_FALSE(director->MoveFocus(QApplication::focusWidget(), false)); // 登録 forward

    // This half relies on the first one having left the focus on 登録, so the two walks cannot be
    // swapped.
    expected = reversed(items);
    expected.push_back(History);
    EXPECT_EQ(walk(true), expected); // from 登録 backward
    EXPECT_FALSE(director->MoveFocus(view->control(QStringLiteral("IDC_CODE")), true));
}

// Western display has no era items 9, 14 and 18, and a locked retirement date takes out 18 to 21;
// the combined case uses the union of both. StopsOff includes the very first and last items, 0 and
// 40, and also 24 and 36, where pages begin.
INSTANTIATE_TEST_SUITE_P(
    Screens,
    FocusWalkTest,
    ::testing::Values(
        WalkCase{"EraAllStops", 1, false, false, {}, {}},
        WalkCase{"Western", 0, false, false, {}, {9, 14, 18}},
        WalkCase{"RetirementLocked", 1, false, true, {}, {18, 19, 20, 21}},
        WalkCase{"StopsOff", 1, false, false, {0, 4, 13, 24, 36, 40}, {}},
        WalkCase{"WesternLockedStopsOff", 0, false, true, {5, 22, 37}, {9, 14, 18, 19, 20, 21}},
        WalkCase{"Reduced",
                 1,
                 true,
                 true,
                 {},
                 {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FocusDirectorTest, MovingToACellSelectsThePageAndScrollsTheCellIntoSight)
{
    build(1);
    focusView("IDC_CODE");
    ASSERT_TRUE(director->MoveFocus(view->control(QStringLiteral("IDC_CODE")), false));
    CQmxTbl2 *names = view->grid(QStringLiteral("IDC_NAMES"));
    EXPECT_EQ(names->CurrentCell(), QStringLiteral("NAME0"));
    EXPECT_TRUE(names->isAncestorOf(QApplication::focusWidget()) || names->hasFocus());
    // The director reports each target to the view for scrolling, and the last entry belongs to
    // the move just made.
    ASSERT_FALSE(view->scrolls.isEmpty());
    EXPECT_EQ(view->scrolls.back().control, names);
    EXPECT_EQ(view->scrolls.back().rect, names->cellGeometry(QStringLiteral("NAME0")));

    // From 役職 the move crosses to the contact page: its tab is selected first.
    names->clearFocus();
    CQmxTbl2 *career = view->grid(QStringLiteral("IDC_CAREER"));
    career->setFocus();
    career->SetCurrentCell(0, QStringLiteral("POST"));
    // Emptied so that the list shows only the page selected by the next move.
    view->shownPages.clear();
    ASSERT_TRUE(director->MoveFocus(career, false));
    EXPECT_EQ(view->shownPages, QList<int>{1});
    EXPECT_EQ(view->currentPage(), 1);
    // Item 24 is the first one on page 1, the postal code field.
    EXPECT_EQ(where(), 24);
    EXPECT_EQ(view->scrolls.back().rect, QRect()); // an edit: the whole control
}

TEST_F(FocusDirectorTest, ComingBackToTheCellStillCurrentEntersItAgain)
{
    build(1);
    CQmxTbl2 *names = view->grid(QStringLiteral("IDC_NAMES"));
    QStringList entered;
    // Records each entry that the grid announces, since the current cell alone cannot show that it
    // was entered twice.
    QObject::connect(names,
                     &CQmxTbl2::cellEntered,
                     names,
                     [&](int, const QString &cell, int, bool *) { entered << cell; });
    focusView("IDC_CODE");
    ASSERT_TRUE(director->MoveFocus(view->control(QStringLiteral("IDC_CODE")), false));
    EXPECT_EQ(entered, QStringList{QStringLiteral("NAME0")});
    // Away to the code field and back: the page is told again (it asks to begin the edit).
    focusView("IDC_CODE");
    // The grid keeps its current cell while the focus is elsewhere. Choosing NAME0 again is
    // therefore no change of cell, and the entry has to be announced all the same.
    ASSERT_EQ(names->CurrentCell(), QStringLiteral("NAME0"));
    ASSERT_TRUE(director->MoveFocus(view->control(QStringLiteral("IDC_CODE")), false));
    EXPECT_EQ(entered, (QStringList{QStringLiteral("NAME0"), QStringLiteral("NAME0")}));
    EXPECT_EQ(names->CurrentCell(), QStringLiteral("NAME0"));
    EXPECT_TRUE(names->isAncestorOf(QApplication::focusWidget()) || names->hasFocus());
}

TEST_F(FocusDirectorTest, StopOfAbbreviationOffSkipsToItsReading)
{
    // Item 4 is the abbreviation NAME2, between the readings KANA1 (item 3) and KANA2 (item 5).
    settings.TabStop[4] = false;
    build(1);
    CQmxTbl2 *names = view->grid(QStringLiteral("IDC_NAMES"));
    names->setFocus();
    names->SetCurrentCell(0, QStringLiteral("KANA1"));
    ASSERT_TRUE(director->MoveFocus(names, false));
    EXPECT_EQ(names->CurrentCell(), QStringLiteral("KANA2"));
    // The way back has to pass over the same item, so the stop is honoured in both directions.
    ASSERT_TRUE(director->MoveFocus(names, true));
    EXPECT_EQ(names->CurrentCell(), QStringLiteral("KANA1"));
}

TEST_F(FocusDirectorTest, WesternDisplayGoesFromGenderToTheBirthYear)
{
    // Date form 0 has no era cell, so item 9 between gender (8) and birth year (10) is not there
    // to stop at.
    build(0);
    CQmxTbl2 *personal = view->grid(QStringLiteral("IDC_PERSONAL"));
    personal->setFocus();
    personal->SetCurrentCell(0, QStringLiteral("GENDER"));
    ASSERT_TRUE(director->MoveFocus(personal, false));
    EXPECT_EQ(personal->CurrentCell(), QStringLiteral("YEAR"));
}

TEST_F(FocusDirectorTest, LockedRetirementGoesFromEntryDayToOrganisation)
{
    build(1);
    // Items 18 to 21 can no longer take input, so the move goes from the entry day, item 17,
    // straight to item 22.
    setRetirementLocked(true);
    CQmxTbl2 *career = view->grid(QStringLiteral("IDC_CAREER"));
    career->setFocus();
    career->SetCurrentCell(0, QStringLiteral("ENTERDAY"));
    ASSERT_TRUE(director->MoveFocus(career, false));
    EXPECT_EQ(career->CurrentCell(), QStringLiteral("SOSHIKI"));
}

TEST_F(FocusDirectorTest, BackFromSurnameGoesToPeriodsElseToTheCodeField)
{
    build(1);
    CQmxTbl2 *names = view->grid(QStringLiteral("IDC_NAMES"));
    names->setFocus();
    names->SetCurrentCell(0, QStringLiteral("NAME0"));
    ASSERT_TRUE(director->MoveFocus(names, true));
    EXPECT_EQ(where(), History);

    // A disabled button cannot take the focus, so the move falls back to the code field.
    view->control(QStringLiteral("IDC_HISTORY"))->setEnabled(false);
    // The focus is put back on the surname, because the first move has taken it to the button.
    names->setFocus();
    names->SetCurrentCell(0, QStringLiteral("NAME0"));
    ASSERT_TRUE(director->MoveFocus(names, true));
    EXPECT_EQ(where(), Code);
}

// Which of the three buttons are enabled, and the one that should receive the focus.
struct EndCase
{
    bool regist, del, reset;
    int expected;
};

class FocusEndTest
    : public FocusDirectorTest
    , public ::testing::WithParamInterface<EndCase>
{};

TEST_P(FocusEndTest, PastThePaymentPageTheFirstEnabledButton)
{
    const EndCase c = GetParam();
    build(1);
    view->control(QStringLiteral("IDC_REGIST"))->setEnabled(c.regist);
    view->control(QStringLiteral("IDC_DELETE"))->setEnabled(c.del);
    view->control(QStringLiteral("IDC_RESET"))->setEnabled(c.reset);
    // With this button disabled no item that can take the focus follows the set button, so the
    // move has to leave the page.
    view->control(QStringLiteral("IDC_TRANSFER_CLEAR"))->setEnabled(false);
    // The page is selected first, because a control on a hidden page does not receive the focus.
    view->ShowFocusPage(3);
    view->control(QStringLiteral("IDC_TRANSFER_SET"))->setFocus();
    const bool moved = director->MoveFocus(view->control(QStringLiteral("IDC_TRANSFER_SET")), false);
    // With all three buttons disabled the move has to report false, and where the focus then is
    // remains unchecked.
    EXPECT_EQ(moved, c.expected != Nowhere);
    if (moved) {
        EXPECT_EQ(where(), c.expected);
    }
}

// Each case disables one more button from the front, which shows the order of preference: 登録, 削除,
// then IDC_RESET.
INSTANTIATE_TEST_SUITE_P(Buttons,
                         FocusEndTest,
                         ::testing::Values(EndCase{true, true, true, Regist},
                                           EndCase{false, true, true, Delete},
                                           EndCase{false, false, true, Reset},
                                           EndCase{false, false, false, Nowhere}));

// The page that is left, the direction, and the item that should have the focus afterwards.
struct PageCase
{
    int from;
    bool backward;
    int expected;
};

class FocusPageTest
    : public FocusDirectorTest
    , public ::testing::WithParamInterface<PageCase>
{};

TEST_P(FocusPageTest, CtrlTabGoesToTheFirstEligibleItemOfTheNextPage)
{
    const PageCase c = GetParam();
    settings.TabStop[0] = false;  // page 0 starts at 姓（ふりがな）
    settings.TabStop[24] = false; // page 1 starts at 都道府県
    build(1);
    // The starting page is passed in, so no control needs the focus beforehand.
    EXPECT_TRUE(director->MoveToPage(c.from, c.backward));
    EXPECT_EQ(where(), c.expected);
    // The shown page has to match the item, because focus on a page that is not selected would be
    // of no use.
    EXPECT_EQ(view->currentPage(), CFocusDirector::item(c.expected).page);
}

// The pages form a ring: forward from 3 leads to page 0, and backward from 0 leads to page 3.
// Going backward also enters a page at its first eligible item, so page 3 is entered at 37 and not
// at 40.
INSTANTIATE_TEST_SUITE_P(Pages,
                         FocusPageTest,
                         ::testing::Values(PageCase{0, false, 25},
                                           PageCase{1, false, 36},
                                           PageCase{2, false, 37},
                                           PageCase{3, false, 1},
                                           PageCase{0, true, 37},
                                           PageCase{1, true, 1},
                                           PageCase{3, true, 36}));

TEST_F(FocusDirectorTest, APageWithoutEligibleItemsPassesTheMoveOn)
{
    // Item 36 is the only one on page 2, so without its stop the page has nothing to offer and the
    // move continues to page 3.
    settings.TabStop[36] = false; // the dependents page has only its list
    build(1);
    EXPECT_TRUE(director->MoveToPage(1, false));
    EXPECT_EQ(where(), 37);

    // Now pages 2 and 3 are both without stops. The move ends on 登録 and does not run round to page
    // 0.
    for (int i = 37; i <= 40; ++i)
        settings.TabStop[i] = false;
    EXPECT_TRUE(director->MoveToPage(1, false));
    EXPECT_EQ(where(), Regist);
}

TEST_F(FocusDirectorTest, StopsChangedInTheSettingsTakeEffectAtOnce)
{
    build(1);
    CQmxTbl2 *names = view->grid(QStringLiteral("IDC_NAMES"));
    names->setFocus();
    names->SetCurrentCell(0, QStringLiteral("NAME0"));
    // Changed after build on purpose: the director has to read the stop at the moment of the move
    // and not keep a copy. Item 1 is KANA0, so the surname leads straight to NAME1, item 2.
    settings.TabStop[1] = false;
    ASSERT_TRUE(director->MoveFocus(names, false));
    EXPECT_EQ(names->CurrentCell(), QStringLiteral("NAME1"));
}

TEST_F(FocusDirectorTest, FromThePeriodsForwardWhileTheCodeFieldIsDisabled)
{
    build(1);
    // With the code field out of use the periods button leads directly into the items, at item 0.
    view->control(QStringLiteral("IDC_CODE"))->setEnabled(false);
    focusView("IDC_HISTORY");
    ASSERT_TRUE(director->MoveFocus(view->control(QStringLiteral("IDC_HISTORY")), false));
    EXPECT_EQ(where(), 0);

    // With the code field enabled the view's own tab order applies.
    view->control(QStringLiteral("IDC_CODE"))->setEnabled(true);
    focusView("IDC_HISTORY");
    ASSERT_TRUE(director->MoveFocus(view->control(QStringLiteral("IDC_HISTORY")), false));
    EXPECT_EQ(where(), Code);
    // 削除 backward: the view's tab order, back to 登録.
    focusView("IDC_DELETE");
    ASSERT_TRUE(director->MoveFocus(view->control(QStringLiteral("IDC_DELETE")), true));
    EXPECT_EQ(where(), Regist);
}

// Needs no fixture, because the item table can be read without a director or a view.
TEST(FocusItems, TableNamesEveryItemOnItsPage)
{
    int previousPage = 0;
    for (int i = 0; i < CFocusDirector::ItemCount; ++i) {
        const CFocusDirector::Item &it = CFocusDirector::item(i);
        // Page numbers may repeat but never fall, so the items of a page lie together and its
        // first and last item enclose them all.
        EXPECT_GE(it.page, previousPage) << i;
        previousPage = it.page;
        EXPECT_GE(i, CFocusDirector::firstItemOfPage(it.page)) << i;
        EXPECT_LE(i, CFocusDirector::lastItemOfPage(it.page)) << i;
        // Items of kind Cell carry a cell name and all others leave it empty.
        EXPECT_EQ(it.kind == CFocusDirector::Kind::Cell, it.cell[0] != 0) << i;
    }
    // Two spot checks tie item numbers to their names, so that items shifted within the table
    // would be noticed.
    EXPECT_EQ(QString::fromUtf16(CFocusDirector::item(0).name), QStringLiteral("姓"));
    EXPECT_EQ(QString::fromUtf16(CFocusDirector::item(38).name), QStringLiteral("取扱銀行／支店"));
}

} // namespace
