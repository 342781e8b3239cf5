/*
 * Drives the reference list window with keys, clicks and input method commits, then checks the row
 * it stands on and the message it sends back. The fixture's master list opens the window as a
 * direct child of m_opener, and two tests open a lookup component's list the same way. The
 * window's answer arrives in m_recorder, so tests deliver posted events before they look there. A
 * choice carries the chosen row, while leaving without a choice carries none.
 */
#include "referencefixture.h"

#include "suite/dialogs/qmxmaster2.h"
#include "suite/dialogs/referencemodel.h"

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// The numbers are compared with what the recorder received, so changing either one in the suite
// breaks these tests. The first comes with the chosen row, the second with a null row.
constexpr uint UM_REF_SELECTED = 0x0466;
constexpr uint UM_REF_FOCUS_BACK = 0x0468;

class ReferenceWindow : public ReferenceTest
{
protected:
    void SetUp() override
    {
        ReferenceTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the lines below would run on without what the base prepares.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_host.show();
        m_opener = new QWidget(&m_host);
        m_list = std::make_unique<CQMX88Master2>(QStringLiteral("M7310"));
        // Old filters are cleared before the group filter is set. Tests count on the group: the
        // chosen row must carry 130, and swapping the filter for 999 empties the list.
        m_list->ClearRefWndFilter();
        m_list->LoadMaster(74, Date, Date);
        m_list->AddRefWndFilter(QStringLiteral("EmployeeGroupCode"),
                                0,
                                Variant(QStringLiteral("130")));
    }

    // Open type 2 starts the list at the given value, and an empty string starts it at the first
    // row. The answer 0 means a window is there; an empty list answers 1, and the search for a
    // child would then give null.
    CReferenceWindow *open(const QString &initial)
    {
        EXPECT_EQ(m_list->OpenRefWnd(2, Variant(initial), Date, &m_recorder, m_opener), 0);
        return m_opener->findChild<CReferenceWindow *>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Key clicks add to the text already in the field. Without the clear, typing 999999 after
    // 000012 would search for 000012999999.
    static void typeAgain(CReferenceWindow *w, const QString &text)
    {
        w->SearchField()->clear();
        QTest::keyClicks(w->SearchField(), text);
    }

    static QString currentCode(CReferenceWindow *w)
    {
        return w->Model()->FieldText(w->Table()->currentIndex().row(),
                                     QStringLiteral("EmployeeCode"));
    }

    // Members are destroyed from the bottom up: the list and the recorder go first, then m_host
    // takes m_opener and any reference window still under it.
    QWidget m_host;
    QWidget *m_opener = nullptr;
    MessageRecorder m_recorder;
    std::unique_ptr<CQMX88Master2> m_list;
};

TEST_F(ReferenceWindow, OpensAtTheInitialValueAndEnterChoosesIt)
{
    CReferenceWindow *window = open(code(200));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(currentCode(window), code(200));
    // One step down from 200 makes 201 the expected code, which shows that Enter takes the current
    // row and not the value the window was opened with.
    QTest::keyClick(window->SearchField(), Qt::Key_Down);
    QTest::keyClick(window->SearchField(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(m_recorder.received.size(), 1);
    const auto &m = m_recorder.received.first();
    EXPECT_EQ(m.msg, UM_REF_SELECTED);
    EXPECT_EQ(m.wParam, Platform::WPARAM(m_opener));
    ASSERT_TRUE(m.row);
    EXPECT_EQ(m.row->recordCount(), 1);
    EXPECT_EQ(m.row->value(QStringLiteral("EmployeeCode")).toString(), code(201));
    EXPECT_EQ(m.row->value(QStringLiteral("EmployeeGroupCode")).toString(), QStringLiteral("130"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ReferenceWindow, DoubleClickChooses)
{
    CReferenceWindow *window = open(code(5));
    QTableView *table = window->Table();
    QCoreApplication::sendPostedEvents(); // laid out
    // Two rows below the initial code 5 is code 7, so a choice of the row that was already current
    // would fail. The row is scrolled into view before its rectangle is taken, since the click has
    // to land inside the viewport.
    const QModelIndex index = window->Model()->index(table->currentIndex().row() + 2, 1);
    table->scrollTo(index);
    const QPoint at = table->visualRect(index).center();
    // A double click as the window system sends it: press and release, then the double click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::sendPostedEvents();
    // The plain click and the double click together must give one answer; a click that chose by
    // itself would add a second.
    ASSERT_EQ(m_recorder.received.size(), 1);
    EXPECT_EQ(m_recorder.received.first().row->value(QStringLiteral("EmployeeCode")).toString(),
              code(7));
}

TEST_F(ReferenceWindow, EscAndClosingGiveTheFocusBack)
{
    CReferenceWindow *window = open(code(3));
    QTest::keyClick(window->Table(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents();
    window = open(code(3));
    window->close();
    QCoreApplication::sendPostedEvents();
    // One message from Escape and one from close(). Both name the opener in wParam and carry no
    // row, so a receiver has to check the row before using it.
    ASSERT_EQ(m_recorder.received.size(), 2);
    for (const auto &m : m_recorder.received) {
        EXPECT_EQ(m.msg, UM_REF_FOCUS_BACK);
        EXPECT_EQ(m.wParam, Platform::WPARAM(m_opener));
        EXPECT_FALSE(m.row);
    }
}

struct SearchCase
{
    const char *name;
    const char *typed;
    const char *landsOn; // code; "" to check the reading instead
};

class IncrementalSearch
    : public ReferenceWindow
    , public ::testing::WithParamInterface<SearchCase>
{};

TEST_P(IncrementalSearch, LandsOnTheRightRow)
{
    const SearchCase c = GetParam();
    CReferenceWindow *window = open(QString());
    const QString typed = QString::fromUtf8(c.typed);
    // The first character decides how the text is sent, so the typed text must not be empty.
    // Digits lie below 0x80 and go as key clicks; た is far above and goes as a commit.
    if (typed.at(0).unicode() < 0x80) {
        QTest::keyClicks(window->SearchField(), typed);
    } else {
        // Kana arrive as the input method's commit.
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QCoreApplication::sendEvent(window->SearchField(), &commit);
    }
    if (*c.landsOn) {
        EXPECT_EQ(currentCode(window), QString::fromUtf8(c.landsOn));
        return;
    }
    // A kana search switches to reading order and lands on the first reading not before it.
    EXPECT_EQ(window->Model()->Order(), IReferenceList::OrderReading);
    // The typed た is hiragana while the readings are compared with katakana タ, so the search has
    // to treat the two as equal. The landing row must be the boundary: its reading is not before
    // タ, and the reading one row up is.
    const int row = window->Table()->currentIndex().row();
    const QString reading = window->Model()->FieldText(row, QStringLiteral("EmployeeLastKana"))
                            + window->Model()->FieldText(row, QStringLiteral("Employee1stKana"));
    EXPECT_GE(reading, QStringLiteral("タ"));
    // Row 0 has no row before it in the model to compare with.
    if (row > 0) {
        const QString before = window->Model()->FieldText(row - 1,
                                                          QStringLiteral("EmployeeLastKana"))
                               + window->Model()->FieldText(row - 1,
                                                            QStringLiteral("Employee1stKana"));
        EXPECT_LT(before, QStringLiteral("タ"));
    }
}

// The short code 77 finds 000077 because it is matched by value, not by its leading characters.
// 999999 lies past the end and lands on the last row, 000450. The empty code sends た to the
// reading check. The names become part of the test names, so they must stay unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Table,
                         IncrementalSearch,
                         ::testing::Values(SearchCase{"FullCode", "000321", "000321"},
                                           SearchCase{"ShortCodeByValue", "77", "000077"},
                                           SearchCase{"BeyondTheLastCode", "999999", "000450"},
                                           SearchCase{"Kana", "た", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReferenceWindow, TheStatusLineSaysWhenNothingMatches)
{
    CReferenceWindow *window = open(QString());
    auto *status = window->findChild<QLabel *>(QStringLiteral("IDC_REF_STATUS"));
    QTest::keyClicks(window->SearchField(), QStringLiteral("000012"));
    EXPECT_FALSE(status->text().contains(QStringLiteral("ありません")))
        << qPrintable(status->text());
    // A search past the last code still moves to a row, as the BeyondTheLastCode case shows, so
    // the status line is what tells the user that nothing matched.
    typeAgain(window, QStringLiteral("999999"));
    EXPECT_TRUE(status->text().contains(QStringLiteral("「999999」に当たるものはありません")))
        << qPrintable(status->text());
}

TEST_F(ReferenceWindow, TypingOnTheListSearches)
{
    CReferenceWindow *window = open(QString());
    window->Table()->setFocus();
    // Six keys go to the table, so the test also fails if just the first one is passed on to the
    // search field.
    QTest::keyClicks(window->Table(), QStringLiteral("000300"));
    EXPECT_EQ(window->SearchField()->text(), QStringLiteral("000300"));
    EXPECT_EQ(currentCode(window), QStringLiteral("000300"));
}

TEST_F(ReferenceWindow, AltLetterSearchesNothing)
{
    CReferenceWindow *window = open(QString());
    QTest::keyClicks(window->SearchField(), QStringLiteral("0003"));
    QTest::keyClick(window->SearchField(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(window->SearchField()->text(), QStringLiteral("0003"));
    // The table hands typed characters on to the search field, so Alt with a letter has to be held
    // back there as well as in the field itself.
    window->Table()->setFocus();
    QTest::keyClick(window->Table(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(window->SearchField()->text(), QStringLiteral("0003"));
}

TEST_F(ReferenceWindow, PagesFollowTheKeysAndMemoryStaysBounded)
{
    CReferenceWindow *window = open(QString());
    EXPECT_EQ(currentCode(window), code(1));
    // Ten more presses than there are employees: the surplus ones must stay on the last row.
    for (int i = 0; i < Employees + 10; ++i)
        QTest::keyClick(window->SearchField(), Qt::Key_Down);
    EXPECT_EQ(currentCode(window), code(Employees));
    // The walk has passed through the whole list by now, yet the model may hold no more than
    // MaxRows rows. Home must therefore reach the first code even if its row was dropped on the
    // way.
    EXPECT_LE(window->Model()->rowCount(), CReferenceModel::MaxRows);
    QTest::keyClick(window->SearchField(), Qt::Key_Home);
    EXPECT_EQ(currentCode(window), code(1));
    QTest::keyClick(window->SearchField(), Qt::Key_End);
    EXPECT_EQ(currentCode(window), code(Employees));
    for (int i = 0; i < Employees; ++i)
        QTest::keyClick(window->SearchField(), Qt::Key_Up);
    EXPECT_EQ(currentCode(window), code(1));
    QTest::keyClick(window->SearchField(), Qt::Key_PageDown);
    EXPECT_GT(currentCode(window), code(1));
}

TEST_F(ReferenceWindow, OpeningAgainReusesTheWindowAtTheNewValue)
{
    CReferenceWindow *first = open(code(10));
    CReferenceWindow *second = open(code(400));
    EXPECT_EQ(first, second);
    EXPECT_EQ(currentCode(second), code(400));
    // Counting the windows under the opener shows that the second call left no extra one behind.
    EXPECT_EQ(m_opener->findChildren<CReferenceWindow *>().size(), 1);
}

TEST_F(ReferenceWindow, AnEmptyListAnswersOneWithoutAWindow)
{
    m_list->ClearRefWndFilter();
    m_list->AddRefWndFilter(QStringLiteral("EmployeeGroupCode"), 0, Variant(QStringLiteral("999")));
    // No row passes the filter, so the answer is 1 instead of 0 and no window is made. A caller
    // has to look at the answer before it waits for a message.
    EXPECT_EQ(m_list->OpenRefWnd(2, Variant(), Date, &m_recorder, m_opener), 1);
    EXPECT_TRUE(m_opener->findChildren<CReferenceWindow *>().isEmpty());
}

TEST_F(ReferenceWindow, TheLookupComponentOpensItsListToo)
{
    auto posts = m_factory->CreateLookup();
    posts->LoadList(81, 19890401, 40001231);
    posts->SetListOption(0);
    EXPECT_EQ(posts->OpenList(0, Variant(), Date, &m_recorder, m_opener), 0);
    auto *window = m_opener->findChild<CReferenceWindow *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(window);
    // Enter without any movement chooses the row that is current when the list opens.
    QTest::keyClick(window->SearchField(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(m_recorder.received.size(), 1);
    EXPECT_FALSE(
        m_recorder.received.first().row->value(QStringLiteral("PostCode")).toString().isEmpty());
}

TEST_F(ReferenceWindow, ANumberAsInitialValueFindsItsRow)
{
    // The closing-day list is opened with the code as a number (open type 2).
    auto days = m_factory->CreateLookup();
    days->LoadList(53, 0, 0);
    // The window is looked up again on each use, so the test does not depend on whether the second
    // OpenList reuses it.
    auto window = [this] {
        return m_opener->findChild<CReferenceWindow *>(QString(), Qt::FindDirectChildrenOnly);
    };
    ASSERT_EQ(days->OpenList(0, Variant(), 0, &m_recorder, m_opener), 0);
    // The last row is the target because a list that ignored the initial value would not stand
    // there. This needs at least two rows, hence the check that last is above 0.
    const int last = window()->Model()->rowCount() - 1;
    ASSERT_GT(last, 0);
    const QString wanted = window()->Model()->FieldText(last, QStringLiteral("NSmbCode"));
    // Turning the code into a number drops leading zeros, so a code written 05 would arrive as 5
    // and must be matched by value.
    ASSERT_EQ(days->OpenList(2, Variant(qint32(wanted.toInt())), 0, &m_recorder, m_opener), 0);
    EXPECT_EQ(window()->Table()->currentIndex().row(), last);
}

TEST_F(ReferenceWindow, ClickingTheReadingHeadingListsByReading)
{
    CReferenceWindow *window = open(code(100));
    QHeaderView *header = window->Table()->horizontalHeader();
    const int reading = window->Model()->ReadingColumn();
    ASSERT_GT(reading, 0);
    // The section position already takes horizontal scrolling into account, so the click hits the
    // reading heading wherever it lies in the viewport.
    QTest::mouseClick(header->viewport(),
                      Qt::LeftButton,
                      {},
                      QPoint(header->sectionViewportPosition(reading) + 4, header->height() / 2));
    EXPECT_EQ(window->Model()->Order(), IReferenceList::OrderReading);
    // The window was opened at code 100, but the change of order starts again from the top instead
    // of following that employee.
    EXPECT_EQ(window->Table()->currentIndex().row(), 0);
    EXPECT_EQ(header->sortIndicatorSection(), reading);
    QTest::keyClick(window->SearchField(), Qt::Key_Down);
    auto readingAt = [window](int row) {
        return window->Model()->FieldText(row, QStringLiteral("EmployeeLastKana"))
               + window->Model()->FieldText(row, QStringLiteral("Employee1stKana"));
    };
    EXPECT_LE(readingAt(0), readingAt(1));
}

} // namespace
