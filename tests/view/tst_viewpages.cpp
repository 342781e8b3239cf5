// The record pages built when first needed: the start builds only the basic page, and a page
// built later ends as one built earlier.
#include "tests/view/viewfixture.h"
#include "view/m7310viewpages.h"

#include <QAbstractItemView>
#include <QPointer>

namespace {

using M7310ViewPages::LazyPage;
using QmxTest::ViewTest;

// A page that writes down what it is told.
class RecordingPage
    : public QWidget
    , public IM7310Page
{
public:
    // The log is held by reference and must outlive the page. Writing "built" here marks the
    // moment of creation among the other calls.
    explicit RecordingPage(QStringList &log)
        : m_log(log)
    {
        m_log << QStringLiteral("built");
    }
    // Arguments that hold a record are ignored; the tests look only at which calls arrive and in
    // what order.
    void ShowRecord(const CDisplayInfo &) override { m_log << QStringLiteral("show"); }
    void GatherRecord(CDisplayInfo &) override { m_log << QStringLiteral("gather"); }
    void ClearForNew() override { m_log << QStringLiteral("clear"); }
    void RedisplayLookups() override { m_log << QStringLiteral("lookups"); }
    void OpenReferenceForFocus() override { m_log << QStringLiteral("reference"); }
    void SetScreenMode(int mode) override { m_log << QStringLiteral("mode %1").arg(mode); }
    void ApplyInputFormats(bool firstTime, qint32 date) override
    {
        // The bool is written as a number, so ApplyInputFormats(true, 20260401) gives "formats 1
        // 20260401".
        m_log << QStringLiteral("formats %1 %2").arg(int(firstTime)).arg(date);
    }
    void SetEditable(bool editable) override
    {
        m_log << QStringLiteral("editable %1").arg(int(editable));
    }

private:
    QStringList &m_log;
};

struct LazyPageTest : ::testing::Test
{
    // Both lists stand before the page because its callbacks write to them: members are destroyed
    // in reverse order, so the page goes first.
    QStringList log;
    QStringList adopted;
    LazyPage page{[this] { return new RecordingPage(log); },
                  [this](QWidget *widget) {
                      // Noted twice: this list counts the adoptions, while the entry in log shows
                      // their place among the page's calls.
                      adopted << QStringLiteral("adopted");
                      log << QStringLiteral("adopted");
                      EXPECT_NE(widget, nullptr);
                  }};
};

// State calls made before the page exists are held back and replayed in their original order once
// PageWidget() creates it, after the second callback has received the widget.
TEST_F(LazyPageTest, StateCallsWaitAndReachThePageInOrderOnceItIsBuilt)
{
    page.SetScreenMode(0);
    page.ApplyInputFormats(true, 20260401);
    page.ClearForNew();
    page.SetEditable(false);
    page.OpenReferenceForFocus(); // no field of an unbuilt page has the focus
    EXPECT_EQ(log, QStringList());
    // BuiltWidget() only reports and creates nothing, unlike PageWidget() below.
    EXPECT_EQ(page.BuiltWidget(), nullptr);

    QWidget *widget = page.PageWidget();
    ASSERT_NE(widget, nullptr);
    // The four state calls follow "adopted"; the reference request is missing because it was
    // dropped and not held back.
    EXPECT_EQ(
        log,
        (QStringList{"built", "adopted", "mode 0", "formats 1 20260401", "clear", "editable 0"}));
    page.SetScreenMode(2);
    page.OpenReferenceForFocus();
    // The first six entries are those checked above, so mid(6) holds what arrived since. On a
    // built page the calls go straight through, the reference request included.
    EXPECT_EQ(log.mid(6), (QStringList{"mode 2", "reference"}));
    // Asking again returns the same widget, with no second page and no second adoption.
    EXPECT_EQ(page.PageWidget(), widget);
    EXPECT_EQ(adopted.size(), 1);
}

TEST_F(LazyPageTest, ARecordShownGatheredOrCommittedBuildsThePageFirst)
{
    for (int call = 0; call < 3; ++call) {
        // Declared outside the inner block, so that it outlives the lazy page whose widget writes
        // to it.
        QStringList calls;
        log.clear();
        {
            LazyPage lazy([&calls] { return new RecordingPage(calls); }, {});
            // A waiting call, there to show that it reaches the new page before the record does.
            lazy.ClearForNew();
            CDisplayInfo record;
            if (call == 0)
                lazy.ShowRecord(record);
            else if (call == 1)
                lazy.GatherRecord(record);
            else
                EXPECT_TRUE(lazy.CommitPendingInput());
            EXPECT_NE(lazy.BuiltWidget(), nullptr);
        }
        // The third list has no entry for the commit, because RecordingPage does not override
        // CommitPendingInput(); that call shows only in the page having been built.
        const QStringList expected[] = {{"built", "clear", "show"},
                                        {"built", "clear", "gather"},
                                        {"built", "clear"}};
        EXPECT_EQ(calls, expected[call]) << call;
    }
}

TEST_F(LazyPageTest, ManyWaitingCallsBuildThePageAndGoingDeletesIt)
{
    // Outside the block, to be looked at after the lazy page is gone. A QPointer turns null when
    // its object is destroyed.
    QPointer<QWidget> widget;
    {
        LazyPage lazy([this] { return new RecordingPage(log); }, {});
        for (int i = 0; i < 100; ++i)
            lazy.SetScreenMode(i % 5);
        // Nobody asked for the widget here: the number of waiting calls alone made the page, which
        // keeps the queue from growing without end.
        ASSERT_NE(lazy.BuiltWidget(), nullptr);
        widget = lazy.BuiltWidget();
        // One "built" and 100 modes, so no call was lost when waiting turned into passing on. The
        // last is 99 % 5 = 4.
        EXPECT_EQ(log.size(), 101);
        EXPECT_EQ(log.last(), QStringLiteral("mode 4"));
    }
    EXPECT_TRUE(widget.isNull());
}

// ---- In the view -----------------------------------------------------------------------------

const char *const PageClasses[] = {"CMainDlg", "CContactDlg", "CFuyoDlg", "CPayDlg"};

TEST_F(ViewTest, TheStartBuildsOnlyTheBasicPage)
{
    EXPECT_NE(control(PageClasses[0]), nullptr);
    // PageClasses is in the order of the page keys, so key 0 is the basic page and the loop starts
    // after it.
    for (int key = 1; key < M7310ViewPages::PageCount; ++key)
        EXPECT_EQ(control(PageClasses[key]), nullptr) << key;
    // Showing an employee builds the remaining pages, although none of them has been selected.
    typeCode(QStringLiteral("000001"));
    for (int key = 0; key < M7310ViewPages::PageCount; ++key)
        EXPECT_NE(control(PageClasses[key]), nullptr) << key;
}

// What a page shows and how its controls stand.
QStringList stateOf(QWidget *page)
{
    // Turns the page into one text line for itself and one for each IDC_ control, so that two
    // pages can be compared as lists and a difference names the control.
    QStringList state;
    state << QStringLiteral("page enabled=%1 hidden=%2 geometry=%3,%4 %5x%6 font=%7")
                 .arg(page->isEnabled())
                 .arg(page->isHidden())
                 .arg(page->x())
                 .arg(page->y())
                 .arg(page->width())
                 .arg(page->height())
                 .arg(page->font().toString());
    // The lines follow the order of the child tree, so controls created in another order also make
    // two states differ.
    for (QWidget *w : page->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (!name.startsWith(QLatin1String("IDC_")))
            continue;
        QString line = QStringLiteral("%1 enabled=%2 hidden=%3 font=%4")
                           .arg(name)
                           .arg(w->isEnabled())
                           .arg(w->isHidden())
                           .arg(w->font().toString());
        if (auto *grid = qobject_cast<CQmxTbl2 *>(w)) {
            for (const QString &cell : grid->CellIds())
                line += QStringLiteral(" %1=%2").arg(cell, grid->CellText(cell));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            line += u' ' + edit->text();
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            line += u' ' + label->text();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            line += u' ' + combo->currentText();
        } else if (auto *list = qobject_cast<QAbstractItemView *>(w)) {
            // Takes column 1 of each row; a view without a model adds nothing.
            const QAbstractItemModel *model = list->model();
            for (int row = 0; model && row < model->rowCount(); ++row)
                line += u' ' + model->index(row, 1).data().toString();
        }
        state << line;
    }
    return state;
}

class LatePageTest
    : public ViewTest
    , public ::testing::WithParamInterface<int>
{
protected:
    // The page's state after an employee was shown, the page built when it was first shown:
    // before the employee (early) or after it.
    QStringList pageAfterEmployee(bool early)
    {
        const int key = GetParam();
        // Shows the page once and returns to page 0 before the code is typed, so that both runs go
        // on from the same page and differ only in when this one was first shown.
        if (early) {
            view->ShowFocusPage(key);
            flush();
            view->ShowFocusPage(0);
            flush();
        }
        typeCode(QStringLiteral("000001"));
        view->ShowFocusPage(key);
        flush();
        QWidget *page = view->FocusPage(key);
        // A missing page gives an empty list, which the test refuses; otherwise two missing pages
        // would count as equal.
        return page ? stateOf(page) : QStringList();
    }
};

TEST_P(LatePageTest, APageBuiltForTheEmployeeEndsAsOneBuiltBeforeIt)
{
    const QStringList late = pageAfterEmployee(false);
    // The second run needs a fresh screen, because in this one the page is already built.
    close();
    open();
    const QStringList early = pageAfterEmployee(true);
    ASSERT_FALSE(late.isEmpty());
    EXPECT_EQ(late, early);
    // Placed where the basic page is; the dependents page is off when its tab was removed.
    QWidget *page = view->FocusPage(GetParam());
    EXPECT_EQ(page->pos(), view->FocusPage(0)->pos());
    EXPECT_EQ(page->parentWidget(), view->FocusPage(0)->parentWidget());
    if (GetParam() == M7310ViewPages::FuyoPage) {
        // The page must be enabled exactly when the tab still has a position for it, 0 or higher;
        // a negative position means that the tab is gone.
        EXPECT_EQ(page->isEnabled(), tab()->PositionOfKey(M7310ViewPages::FuyoPage) >= 0);
    }
}

// The basic page is left out because the start already builds it, so it has no late case.
INSTANTIATE_TEST_SUITE_P(Pages,
                         LatePageTest,
                         ::testing::Values(M7310ViewPages::ContactPage,
                                           M7310ViewPages::FuyoPage,
                                           M7310ViewPages::PayPage));

} // namespace
