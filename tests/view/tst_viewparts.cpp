// The parts of the employee view on their own: the command table, the header without a
// document, and the lookups over the demo company.
#include "controls/tabctrlex.h"
#include "module/commandids.h"
#include "module/screenids.h"
#include "pages/focusdirector.h"
#include "pages/pagehost.h"
#include "settings/initcfgmanager.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "tests/common/demoarea.h"
#include "tests/common/fakefocusview.h"
#include "tests/common/fakepagehost.h"
#include "view/viewcommands.h"
#include "view/viewheader.h"
#include "view/viewlookups.h"
#include "view/viewpagestack.h"
#include "view/viewrules.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace M7310;

// ---- The command table ------------------------------------------------------------------

class CommandRowTest : public ::testing::TestWithParam<int>
{
protected:
    // The row comes back by reference, so the table behind CommandRows() has to outlive the call.
    const CommandRow &row() const { return CommandRows().at(size_t(GetParam())); }
};

TEST_P(CommandRowTest, HasAnIdNameAndHandler)
{
    EXPECT_TRUE(QString::fromUtf16(row().name).startsWith(QStringLiteral("ID_")));
    EXPECT_NE(row().id, 0u);
    EXPECT_NE(row().handler, nullptr);
}

// Range leaves out its end, so the indices run from 0 to CommandCount - 1, and each row passes or
// fails as a test of its own.
INSTANTIATE_TEST_SUITE_P(Commands, CommandRowTest, ::testing::Range(0, CommandCount));

// A set drops duplicates: in a table of CommandCount rows, two rows with the same id leave
// CommandCount - 1 entries and the size check fails. The same goes for the names.
TEST(CommandTable, NamesAndIdsAreUniqueAndOnlyTheSixAlwaysCommandsHaveNoRule)
{
    std::set<uint> ids;
    std::set<QString> names;
    std::set<uint> always;
    for (const CommandRow &row : CommandRows()) {
        ids.insert(row.id);
        names.insert(QString::fromUtf16(row.name));
        // A null rule marks a command that is always on. A new row without a rule fails the
        // comparison below until its id is added to the expected set.
        if (!row.enabled)
            always.insert(row.id);
    }
    EXPECT_EQ(ids.size(), size_t(CommandCount));
    EXPECT_EQ(names.size(), size_t(CommandCount));
    EXPECT_EQ(always,
              (std::set<uint>{ID_EDIT_REFRESH,
                              ID_OPEN_REF,
                              ID_FILE_CLOSE,
                              ID_SET_FIRST,
                              ID_HELP_OPEN,
                              ID_TURN_DISP}));
    // In whatever state.
    ViewRules::CommandContext c;
    // Mode 3 is the mode of a search result. The flags are set together to make one restrictive
    // state; other combinations are not tried here.
    c.mode = 3;
    c.searchMode = c.reduced = c.otherEmployeesCode = true;
    c.resetVisible = false;
    for (uint id : always)
        EXPECT_TRUE(ViewRules::IsCommandEnabled(id, c)) << id;
}

// ---- The header without a document ---------------------------------------------------------

class HeaderTest : public ::testing::Test
{
protected:
    // The controls have to exist before they are set up and placed. GoogleTest makes a new fixture
    // for each test, so every header test starts from this state, with no period listed yet.
    HeaderTest()
    {
        header.CreateControls();
        header.SetUpFirstTime();
        header.Place(true, ViewRules::LayoutFor(12, 12, 16));
    }

    // Three periods, oldest first, with their starts as yyyymmdd numbers. The last entry, index 2,
    // is the one the header counts as the latest.
    QList<ViewHeader::Period> periods() const
    {
        return {{QStringLiteral("a"), 20200401},
                {QStringLiteral("b"), 20230401},
                {QStringLiteral("c"), 20250401}};
    }

    // The form is declared before the header because the header is given its address. Destruction
    // runs the other way, so the header goes while the form still exists.
    QWidget form;
    ViewHeader header{&form};
};

struct ControlName
{
    int id;
    const char *name;
};

// HeaderTest already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class HeaderControlTest
    : public HeaderTest
    , public ::testing::WithParamInterface<ControlName>
{};

TEST_P(HeaderControlTest, IsFoundByIdAndCarriesItsName)
{
    QWidget *control = header.Control(GetParam().id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->objectName(), QLatin1String(GetParam().name));
    // The controls are children of the form, not of the header object that creates them.
    EXPECT_EQ(control->parentWidget(), &form);
}

INSTANTIATE_TEST_SUITE_P(Controls,
                         HeaderControlTest,
                         ::testing::Values(ControlName{ViewIds::IDC_HISTORY, "IDC_HISTORY"},
                                           ControlName{ViewIds::IDC_CLASS, "IDC_CLASS"},
                                           ControlName{ViewIds::IDC_CLASS_REF, "IDC_CLASS_REF"},
                                           ControlName{ViewIds::IDC_CODE, "IDC_CODE"},
                                           ControlName{ViewIds::IDC_CODE_REF, "IDC_CODE_REF"},
                                           ControlName{ViewIds::IDC_REGIST, "IDC_REGIST"},
                                           ControlName{ViewIds::IDC_REGIST_AS, "IDC_REGIST_AS"},
                                           ControlName{ViewIds::IDC_DELETE, "IDC_DELETE"},
                                           ControlName{ViewIds::IDC_RESET, "IDC_RESET"},
                                           ControlName{ViewIds::IDC_SEARCH_END, "IDC_SEARCH_END"},
                                           ControlName{ViewIds::IDC_HEADNAME, "IDC_HEADNAME"}));

// The spy is attached before the list is filled, so a signal sent during filling would be counted.
TEST_F(HeaderTest, FillingThePeriodsIsQuietAndAChoiceIsTold)
{
    QSignalSpy chosen(&header, &ViewHeader::periodChosen);
    // Index 1 is both the current period and the first selection, so the selected start is
    // 20230401. "Current" stays with that period: choosing index 2 below makes
    // IsCurrentPeriodSelected() false.
    header.SetPeriods(periods(), 1);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(header.PeriodList()->isEnabled());
    EXPECT_TRUE(header.IsCurrentPeriodSelected());
    EXPECT_FALSE(header.IsLatestPeriodSelected());
    EXPECT_EQ(header.SelectedPeriodStart(), 20230401);

    header.PeriodList()->setCurrentIndex(2);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
    EXPECT_TRUE(header.IsLatestPeriodSelected());
    EXPECT_FALSE(header.IsCurrentPeriodSelected());

    // SelectPeriodStarting() answers whether the selection moved. Of these three calls only the
    // first moves it, from index 2 to 0, and so only that one signals: the count goes from 1 to 2
    // and stays there.
    EXPECT_TRUE(header.SelectPeriodStarting(20200401));
    EXPECT_FALSE(header.SelectPeriodStarting(20200401)); // selected already
    EXPECT_FALSE(header.SelectPeriodStarting(19990101)); // no such period
    EXPECT_EQ(chosen.count(), 2);

    // Clearing drops the selection without a signal, so a listener is not told of a choice nobody
    // made. With the list off, FocusPeriods() has nowhere to put the focus and answers false.
    header.ClearPeriods();
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_FALSE(header.PeriodList()->isEnabled());
    EXPECT_EQ(header.PeriodCount(), 0);
    EXPECT_EQ(header.CurrentPeriodIndex(), -1);
    EXPECT_FALSE(header.FocusPeriods());
}

TEST_F(HeaderTest, NoPeriodToListLeavesTheListOff)
{
    header.SetPeriods({}, -1);
    EXPECT_FALSE(header.PeriodList()->isEnabled());
    EXPECT_EQ(header.CurrentPeriodIndex(), -1);
}

// The form is never shown, so isVisible() would be false for every control on it. isHidden() tells
// whether the control itself was hidden, which is what the header decides.
TEST_F(HeaderTest, ASearchResultShowsSearchEndUntilTheSearchEnds)
{
    QWidget *reset = header.Control(ViewIds::IDC_RESET);
    QWidget *searchEnd = header.Control(ViewIds::IDC_SEARCH_END);
    EXPECT_TRUE(searchEnd->isHidden());
    header.ApplyState(ViewRules::HeaderForMode(3, true), ViewRules::StateDisplayOf(3));
    EXPECT_TRUE(reset->isHidden());
    EXPECT_FALSE(searchEnd->isHidden());
    EXPECT_FALSE(header.IsResetVisible());
    EXPECT_FALSE(header.CodeField()->isEnabled());
    // The two buttons swap back without another ApplyState() call.
    header.EndSearchButtons();
    EXPECT_FALSE(reset->isHidden());
    EXPECT_TRUE(searchEnd->isHidden());
    EXPECT_TRUE(header.IsResetVisible());
}

TEST_F(HeaderTest, TheThreeButtonsThatFollowACommandStartOff)
{
    const std::pair<uint, const char *> buttons[] = {{ID_FILE_REGIST, "IDC_REGIST"},
                                                     {ID_FILE_REGIST_AS, "IDC_REGIST_AS"},
                                                     {ID_EDIT_DEL, "IDC_DELETE"}};
    // CommandButton() goes from a command id to its header button. A command without one, such as
    // ID_PREV below, gives null, so callers have to check the result.
    for (const auto &[id, name] : buttons) {
        CQmxButtonEx *button = header.CommandButton(id);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->objectName(), QLatin1String(name));
        EXPECT_FALSE(button->isEnabled()) << name;
    }
    EXPECT_EQ(header.CommandButton(ID_PREV), nullptr);
    header.SetDeleteEnabled(true);
    EXPECT_TRUE(header.CommandButton(ID_EDIT_DEL)->isEnabled());
}

TEST_F(HeaderTest, TheCodeFieldTakesItsDigitsAndIsOffWithoutThem)
{
    header.SetUpCodeField(6, 1, true);
    EXPECT_TRUE(header.CodeField()->isEnabled());
    header.SetUpCodeField(0, 0, false);
    EXPECT_FALSE(header.CodeField()->isEnabled());
    // The field is off at this point, yet text set by the program still reads back, leading zeros
    // included: a code is text, not a number.
    header.SetCodeText(QStringLiteral("000123"));
    EXPECT_EQ(header.CodeText(), QStringLiteral("000123"));
}

// ---- The tab control and the pages -------------------------------------------------------------

class PageStackTest : public ::testing::Test
{
protected:
    // Each test calls this first, since the flags decide which tabs remain: (true, false) leaves
    // 4, (false, false) leaves 3 and (true, true) leaves 2. The tabs must have been created before
    // the unavailable ones can be removed.
    void create(bool fuyoAvailable, bool reduced)
    {
        stack.CreatePages({director, settings, form.font(), host, &form});
        stack.CreateTabControl();
        stack.CreateTabs();
        stack.RemoveUnavailableTabs(fuyoAvailable, reduced);
        stack.PlaceTabControl(ViewRules::LayoutFor(12, 12, 16).tab);
        stack.PlacePages(ViewRules::LayoutFor(12, 12, 16).tab);
    }

    // The order of these members matters: the director is made from the settings and the focus
    // view, and the stack from the form. The stack is last, so it is destroyed before everything
    // it was given.
    QmxTest::DemoArea area;
    CInitCfgManager settings{QStringLiteral("M7310")};
    QmxTest::FakeFocusView focusView;
    CFocusDirector director{settings, focusView, 1};
    QmxTest::FakePageHost host;
    QWidget form;
    ViewPageStack stack{&form};
};

TEST_F(PageStackTest, OnlyTheBasicPageIsBuiltAtStartAndAPageIsBuiltWhenShown)
{
    create(true, false);
    EXPECT_EQ(stack.Tab()->count(), 4);
    EXPECT_NE(stack.BuiltPageWidget(M7310ViewPages::MainPage), nullptr);
    // BuiltPageWidget() only reports and does not build, so null here means that nobody has needed
    // the page yet.
    EXPECT_EQ(stack.BuiltPageWidget(M7310ViewPages::PayPage), nullptr);
    stack.ShowPage(M7310ViewPages::PayPage);
    QWidget *pay = stack.BuiltPageWidget(M7310ViewPages::PayPage);
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->parentWidget(), &form);
    EXPECT_FALSE(pay->isHidden());
    EXPECT_TRUE(stack.BuiltPageWidget(M7310ViewPages::MainPage)->isHidden());
    EXPECT_EQ(stack.SelectedKey(), M7310ViewPages::PayPage);
}

TEST_F(PageStackTest, TheReducedItemSetKeepsTwoTabsAndTheirKeys)
{
    create(true, true);
    ASSERT_EQ(stack.Tab()->count(), 2);
    EXPECT_EQ(stack.Tab()->KeyAt(1), M7310ViewPages::PayPage);
    // The signal carries the key of the page, not the tab position. Once tabs are removed, a
    // position no longer tells by itself which page is meant.
    QSignalSpy chosen(&stack, &ViewPageStack::pageChosen);
    stack.Tab()->setCurrentIndex(1);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), M7310ViewPages::PayPage);
    // The pages of the removed tabs are there, off.
    EXPECT_FALSE(stack.PageWidget(M7310ViewPages::ContactPage)->isEnabled());
    EXPECT_FALSE(stack.PageWidget(M7310ViewPages::FuyoPage)->isEnabled());
}

TEST_F(PageStackTest, WithoutTheDependentsFunctionsOnlyTheirTabGoes)
{
    create(false, false);
    ASSERT_EQ(stack.Tab()->count(), 3);
    // A removed tab has no position, hence -1. Its page is switched off as well, while the contact
    // page stays on because its tab was kept.
    EXPECT_EQ(stack.Tab()->PositionOfKey(M7310ViewPages::FuyoPage), -1);
    EXPECT_TRUE(stack.PageWidget(M7310ViewPages::ContactPage)->isEnabled());
    EXPECT_FALSE(stack.PageWidget(M7310ViewPages::FuyoPage)->isEnabled());
}

// ---- The lookups over the demo company -----------------------------------------------------

TEST(Lookups, EachIsMadeOnFirstNeedAndKeptWhenPreparedAgain)
{
    // The area is declared before the lookups, so it outlives them.
    QmxTest::DemoArea area;
    ViewLookups lookups;
    EXPECT_EQ(lookups.OfType(IPageHost::LookupOrganisation), nullptr);
    // The flags combine as bits: these two make the organisation and the fourth lookup and leave
    // the others null.
    lookups.Prepare(ViewLookups::PrepareType0 | ViewLookups::PrepareType3);
    ILookup *organisation = lookups.OfType(IPageHost::LookupOrganisation);
    EXPECT_NE(organisation, nullptr);
    EXPECT_NE(lookups.OfType(IPageHost::LookupFourth), nullptr);
    EXPECT_EQ(lookups.OfType(IPageHost::LookupPost), nullptr);
    EXPECT_EQ(lookups.OfType(IPageHost::LookupMaster), nullptr);
    EXPECT_EQ(lookups.Master(), nullptr);
    EXPECT_EQ(lookups.Classification(), nullptr);

    lookups.Prepare(ViewLookups::PrepareAll);
    // The same pointer as before shows that a second Prepare() adds what is missing and does not
    // replace a lookup somebody may already hold.
    EXPECT_EQ(lookups.OfType(IPageHost::LookupOrganisation), organisation);
    EXPECT_NE(lookups.OfType(IPageHost::LookupPost), nullptr);
    EXPECT_NE(lookups.Master(), nullptr);
    EXPECT_NE(lookups.Classification(), nullptr);
}

TEST(Lookups, TheEmployeeListFollowsTheClassification)
{
    QmxTest::DemoArea area;
    ViewLookups lookups;
    // No Prepare() is needed for the employee list: setting a filter brings it, and the empty
    // filter below takes it away again.
    lookups.SetEmployeeListFilter(employeeClassification(), QmxTest::DemoArea::ReferenceDate);
    EXPECT_NE(lookups.EmployeeList(), nullptr);
    lookups.SetEmployeeListFilter(QString(), 0);
    EXPECT_EQ(lookups.EmployeeList(), nullptr);
}

TEST(Lookups, WithoutTheOrganisationLookupNoOrganisationIsFound)
{
    QmxTest::DemoArea area;
    ViewLookups lookups;
    // Prepare() has not run, so there is no organisation lookup to ask. The answer has to be a
    // plain false, whatever the id.
    EXPECT_FALSE(lookups.HasOrganisation(1, QmxTest::DemoArea::ReferenceDate));
}

} // namespace
