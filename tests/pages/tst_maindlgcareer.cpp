// The basic-information page's organisation and post: their lookups and reference lists.
#include "tests/pages/mainpagefixture.h"

#include "module/screenids.h"
#include "record/displayinfo.h"
#include "suite/components/masterwriter.h"

#include <QTest>

namespace {

// ---- Organisation and post ------------------------------------------------------------------

TEST_F(MainPageTest, UnknownOrganisationBringsBackThePreviousOneAndStopsRegistration)
{
    build();
    QmxTest::ScriptedMessageBoxes boxes;
    // The helper puts the current cell on SOSHIKI and hands back its open editor. It is called
    // again before each new entry below because an editor from an earlier edit may no longer be
    // the cell's.
    QLineEdit *e = edit(career(), QStringLiteral("SOSHIKI"));
    QTest::keyClicks(e, QStringLiteral("100"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    // An accepted code is silent: 100 brings in the name 本社 and the id m_honsha without a message.
    // These three values are the state that the refusals below have to restore.
    ASSERT_EQ(boxes.count(), 0);
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKINAME")), u(u"本社"));
    EXPECT_EQ(m_page->SoshikiId(), m_honsha);

    e = edit(career(), QStringLiteral("SOSHIKI"));
    // Selecting first makes the typed 999 replace the 100 instead of being added to it.
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("999"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    // The count has to be asserted before last() is read, since there is a last message only if
    // one was shown.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, u(u"従業員の登録"));
    EXPECT_EQ(boxes.last().style, 64u);
    // A refusal puts back the code, the name and the id together, so the id that would be
    // registered always matches the code on the screen. The current cell also stays on SOSHIKI,
    // with the focus inside the grid, so the user can type again at once.
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKI")), QStringLiteral("100"));
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKINAME")), u(u"本社"));
    EXPECT_EQ(m_page->SoshikiId(), m_honsha);
    EXPECT_EQ(career()->CurrentCell(), QStringLiteral("SOSHIKI"));
    EXPECT_TRUE(career()->isAncestorOf(QApplication::focusWidget()));

    // A registration that ends this edit stops.
    e = edit(career(), QStringLiteral("SOSHIKI"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("998"));
    // There was no Tab, so 998 is still in the open editor. CommitPendingInput has to end that
    // edit itself, which runs the lookup, shows the second message and returns false. The refusal
    // restores 100, so a second call finds nothing to complain of and returns true.
    EXPECT_FALSE(m_page->CommitPendingInput());
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKI")), QStringLiteral("100"));
    EXPECT_TRUE(m_page->CommitPendingInput()) << "nothing pending any more";

    // A check that failed when the focus left the cell stops the next registration too,
    // unless a cell was changed since.
    e = edit(career(), QStringLiteral("SOSHIKI"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("997"));
    // Here the lookup runs on the loss of focus, before any registration, and gives the third
    // message. The failure is remembered for exactly one CommitPendingInput: the first call
    // returns false and uses it up, the second returns true.
    e->clearFocus();
    flush();
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_FALSE(m_page->CommitPendingInput());
    EXPECT_TRUE(m_page->CommitPendingInput());
    e = edit(career(), QStringLiteral("SOSHIKI"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("996"));
    e->clearFocus();
    flush();
    // The same kind of failure is set up with 996, but then another cell is changed, in a
    // different grid. That change drops the remembered failure, so the very first
    // CommitPendingInput returns true.
    e = edit(names(), QStringLiteral("NAME3"));
    imeType(e, {u(u"きゅうせい")}, u(u"旧姓"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_TRUE(m_page->CommitPendingInput());
}

TEST_F(MainPageTest, PostIsLookedUpAndUnknownPostIsRefused)
{
    build();
    QmxTest::ScriptedMessageBoxes boxes;
    QLineEdit *e = edit(career(), QStringLiteral("POST"));
    QTest::keyClicks(e, QStringLiteral("02"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    // The lookup sets both the visible name and the id behind it. The id is what the page answers
    // through PostId(), so both are checked.
    EXPECT_EQ(text(career(), QStringLiteral("POSTNAME")), u(u"課長"));
    EXPECT_EQ(m_page->PostId(), m_kacho);
    // After a post was set the next leaving request keeps the focus on it once.
    EXPECT_EQ(career()->CurrentCell(), QStringLiteral("POST"));

    e = edit(career(), QStringLiteral("POST"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("77"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, u(u"存在しない役職コードを指定しました。"));
    // The refused 77 leaves the last accepted post in place: 02 with its name 課長.
    EXPECT_EQ(text(career(), QStringLiteral("POST")), QStringLiteral("02"));
    EXPECT_EQ(text(career(), QStringLiteral("POSTNAME")), u(u"課長"));

    // Emptying the post clears its id and name.
    e = edit(career(), QStringLiteral("POST"));
    e->clear();
    QTest::keyClick(e, Qt::Key_Tab);
    // An empty code is a valid entry meaning no post, and id 0 stands for that. It is not treated
    // as an unknown code, which would have brought 02 back.
    EXPECT_EQ(m_page->PostId(), 0);
    EXPECT_TRUE(text(career(), QStringLiteral("POSTNAME")).isEmpty());
}

TEST_F(MainPageTest, NoLookupWithoutAnEditableEmployee)
{
    m_host.mode = 2;
    build();
    QmxTest::ScriptedMessageBoxes boxes;
    // The host now refuses to begin an edit. The code 999 is refused with a message in the first
    // test; here it stays as typed, without message or name, which shows that no lookup was run
    // for it.
    m_host.beginEditAnswer = false;
    QLineEdit *e = edit(career(), QStringLiteral("SOSHIKI"));
    QTest::keyClicks(e, QStringLiteral("999"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKI")), QStringLiteral("999"));
    EXPECT_TRUE(text(career(), QStringLiteral("SOSHIKINAME")).isEmpty());
}

// ---- Reference lists ----------------------------------------------------------------------

TEST_F(MainPageTest, ReferenceButtonByDocumentMode)
{
    build();
    QmxTest::ScriptedMessageBoxes boxes;
    // The same request from the same cell is made in three document modes. The mode is changed on
    // the host after build(), so the page has to ask for it at each request and must not keep a
    // copy.
    m_host.mode = 0;
    edit(career(), QStringLiteral("SOSHIKI"));
    m_page->OpenReferenceForFocus();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, u(u"従業員コードを入力してください。"));
    // In mode 0 the host is asked to focus the employee code field, yet the grid's own current
    // cell stays on SOSHIKI.
    EXPECT_EQ(m_host.countOf(QStringLiteral("FocusCodeField")), 1);
    EXPECT_EQ(career()->CurrentCell(), QStringLiteral("SOSHIKI"));

    m_host.mode = 2;
    m_page->OpenReferenceForFocus();
    // The box count runs on through the test, so 2 means one further message. In mode 4 it stays
    // at 2, because the list is opened without any message.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, u(u"データが１件もありません。"));

    m_host.mode = 4;
    QLineEdit *e = edit(career(), QStringLiteral("POST"));
    QTest::keyClicks(e, QStringLiteral("2"));
    m_page->OpenReferenceForFocus(); // the code typed is finished first: 02
    EXPECT_EQ(boxes.count(), 2);
    // The recorded call ends in 02 although only 2 was typed: the pending edit is completed to the
    // full code before the list is asked for. Opening the list first would pass the unfinished
    // text.
    EXPECT_EQ(m_host.callsOf(QStringLiteral("OpenReferenceList")),
              QStringList{QStringLiteral("OpenReferenceList(1,IDC_CAREER,CMainDlg,20240401,2,02)")});

    // Elsewhere 参照 does nothing.
    edit(names(), NAME0);
    m_page->OpenReferenceForFocus();
    // The count still includes the call made from POST, so 1 means that nothing was added from the
    // names grid.
    EXPECT_EQ(m_host.countOf(QStringLiteral("OpenReferenceList")), 1);
}

TEST_F(MainPageTest, ChosenOrganisationIsShownRememberedAndTheFocusMovesOn)
{
    build();
    edit(career(), QStringLiteral("SOSHIKI"));
    Variant reserved;
    // The row is queried from the master directly, in place of a choice made in the list. The
    // local RecordsetPtr keeps it alive, because the message carries only the raw pointer, and the
    // same row is sent once more at the end.
    RecordsetPtr row = m_organisations->QueryList(2,
                                                  Variant(QStringLiteral("200")),
                                                  20240401,
                                                  reserved);
    ASSERT_FALSE(row->isEmpty());
    // The message names its opener in the first parameter and the chosen row in the second. The
    // grid is cast to QObject * before it becomes a number, so a receiver can compare it or cast
    // it back as a QObject.
    Platform::sendMessage(m_page,
                          M7310::UM_REF_SELECTED,
                          Platform::WPARAM(static_cast<QObject *>(career())),
                          Platform::LPARAM(row.get()));
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKI")), QStringLiteral("200"));
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKINAME")), u(u"営業部"));
    EXPECT_EQ(m_page->SoshikiId(), m_eigyo);
    EXPECT_EQ(focusItem(), 23) << "on to 役職";

    // A post chosen: the focus stays.
    edit(career(), QStringLiteral("POST"));
    // The opener is the same grid as before; only the current cell and the row differ. The post's
    // code, name and id are filled this time, and the focus item stays 23.
    RecordsetPtr post = m_posts->QueryList(2, Variant(QStringLiteral("01")), 20240401, reserved);
    Platform::sendMessage(m_page,
                          M7310::UM_REF_SELECTED,
                          Platform::WPARAM(static_cast<QObject *>(career())),
                          Platform::LPARAM(post.get()));
    EXPECT_EQ(text(career(), QStringLiteral("POSTNAME")), u(u"部長"));
    EXPECT_EQ(m_page->PostId(), m_bucho);
    EXPECT_EQ(focusItem(), 23);

    // An answer to another opener changes nothing.
    Platform::sendMessage(m_page,
                          M7310::UM_REF_SELECTED,
                          Platform::WPARAM(static_cast<QObject *>(names())),
                          Platform::LPARAM(row.get()));
    // The organisation row was sent again, but with the names grid as opener. The post chosen
    // before is still there, so the page checks the opener before it uses the row.
    EXPECT_EQ(text(career(), QStringLiteral("POST")), QStringLiteral("01"));
}

TEST_F(MainPageTest, LookupsAreShownAgainAtANewReferenceDate)
{
    qint32 renamed = 0;
    {
        // The writer is closed by the end of the block, before build() creates the page that reads
        // the same master.
        MasterWriter w(m_path);
        renamed = w.AddOrganisation(QStringLiteral("300"),
                                    QStringLiteral("営業二部"),
                                    QStringLiteral("営業二"),
                                    0,
                                    19890401,
                                    20250101);
        // The second period is added to the same id: the organisation is 300 until 20250101 and
        // 310 from then on. Its id therefore stays valid across the renaming while its code and
        // name depend on the date.
        w.AddOrganisationPeriod(renamed,
                                QStringLiteral("310"),
                                QStringLiteral("第二営業部"),
                                QStringLiteral("第二営業"),
                                0,
                                20250101,
                                40001231);
    }
    build();
    CDisplayInfo r;
    r.EmployeeCondition = 1;
    r.EmployeeSoshikiCode = QStringLiteral("300");
    r.EmployeeSoshikiName = u(u"営業二部");
    r.EmployeeSoshikiOldID = renamed;
    r.EmployeePostCode = QStringLiteral("02");
    r.EmployeePostName = u(u"課長");
    r.EmployeePostOldID = m_kacho;
    m_page->ShowRecord(r);
    // The date moves only after the record was shown, so the cells still hold 300.
    // RedisplayLookups has to search by the id: 20250401 falls in the second period and gives 310
    // with 第二営業部. A search by the old code 300 would miss it.
    m_host.referenceDate = 20250401;
    QmxTest::ScriptedMessageBoxes boxes;
    m_page->RedisplayLookups();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKI")), QStringLiteral("310"));
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKINAME")), u(u"第二営業部"));
    EXPECT_EQ(text(career(), QStringLiteral("POSTNAME")), u(u"課長"));
    EXPECT_EQ(m_page->SoshikiId(), renamed);

    // Before the organisation existed: the failure is told.
    m_host.referenceDate = 19800101;
    // 19800101 lies before the first period, which starts on 19890401, so the id has no row at
    // that date. The check asks only that this message is among those shown, not that it is the
    // only one.
    m_page->RedisplayLookups();
    EXPECT_TRUE(boxes.texts().contains(u(u"組織コードの再表示に失敗しました。")));
}

TEST_F(MainPageTest, OrganisationCodeLengthAtTheDateBecomesTheCellLimit)
{
    {
        MasterWriter w(m_path);
        // The five-digit length starts on 20300101, so at the ordinary reference date the shorter
        // length still applies.
        w.SetCodeSetting(1, QStringLiteral("SOSHIKI"), 20300101, 40001231, 5);
    }
    build();
    // The limit is read from the grid at each call, so the lambda always gives the current value.
    auto limit = [&] {
        return career()->CellAttribute(0, QStringLiteral("SOSHIKI"), CQmxTbl2::AttrLimit).toInt();
    };
    EXPECT_EQ(limit(), 3);
    m_page->ApplyInputFormats(false, 20300101);
    // The first day of the new setting already counts: 20300101 gives 5. The date passed holds for
    // that call only, as the next call with 0 brings back 3.
    EXPECT_EQ(limit(), 5);
    m_page->ApplyInputFormats(false, 0); // no date: the reference date's length
    EXPECT_EQ(limit(), 3);
}

} // namespace
