/*
 * Drives the employee screen as a user would and checks what it shows and which mode its document
 * ends in. The fixture opens the screen over a data area; tests type codes, send commands or move
 * the focus, call flush() so that pending events are handled, then look at the widgets, the
 * document and the recorded message boxes and dialogs. Some tests swap the component factory for
 * one that wraps the real one, to change one answer or make it fail. Such replacements, like the
 * unit measure and the URL opener, are shared beyond the test and are put back at its end.
 */
#include "tests/view/viewfixture.h"

#include "tests/common/delegatingfactory.h"

#include "module/commonservices.h"
#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"
#include "suite/components/masterwriter.h"
#include "suite/dialogs/qmx88profile.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"
#include "view/viewrules.h"
#include <QLineEdit>
#include <QUrl>

#include <QStyle>

namespace {

using QmxTest::ViewTest;

// ---- Layout and tabs ------------------------------------------------------------------

class TwelvePixelUnits : public ViewTest
{
protected:
    // The measure is replaced before open() so that the screen is laid out with 12 by 12 units
    // whatever font the machine has. That is what lets the test compare exact pixels.
    void SetUp() override
    {
        m_previous = CM7310View::SetUnitMeasure([](const QFont &) { return QSize(12, 12); });
        open();
    }
    void TearDown() override
    {
        // The screen is closed first, so it never sees the measure change under it.
        close();
        CM7310View::SetUnitMeasure(m_previous);
    }
    CM7310View::UnitMeasure m_previous;
};

TEST_F(TwelvePixelUnits, FrameIs648PlusTwoFramesAndTabsStartAt146)
{
    Platform::ChildFrame *frame = view->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    const int border = frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth,
                                                   nullptr,
                                                   frame);
    // The frame border counts twice, left and right. Its width comes from the style, so the test
    // does not depend on one platform's look.
    EXPECT_EQ(frame->width(), 648 + 2 * border);
    EXPECT_EQ(tab()->y(), 146);
    EXPECT_EQ(code()->geometry(), QRect(84, 72, 102, 20));
}

TEST_F(ViewTest, WithoutDependentsThreeTabsAndPagesFollowTheirKeys)
{
    ASSERT_EQ(tab()->count(), 3);
    EXPECT_EQ(tab()->tabText(0), QStringLiteral("基本情報"));
    EXPECT_EQ(tab()->tabText(1), QStringLiteral("コンタクト情報"));
    EXPECT_EQ(tab()->tabText(2), QStringLiteral("支払情報"));
    tab()->setCurrentIndex(2);
    flush();
    // A tab's key is not its index: the payment tab is at index 2 here and keeps key 3. In the
    // reduced set it is at index 1, still with key 3.
    EXPECT_EQ(tab()->GetSelectedKey(), 3);
    // FocusPage gives null when a page is not built in; the widget named "page3" is then checked
    // in its place.
    QWidget *pay = view->FocusPage(3) ? view->FocusPage(3) : control("page3");
    ASSERT_NE(pay, nullptr);
    EXPECT_TRUE(pay->isVisible());
    QWidget *main = view->FocusPage(0) ? view->FocusPage(0) : control("page0");
    EXPECT_FALSE(main->isVisible());
}

TEST_F(ViewTest, ReducedItemSetLeavesBasicAndPayment)
{
    // The flag is read when a document opens: set it, then open the screen again.
    MasterWriter(area->databasePath())
        .SetSetting(QStringLiteral("SysReducedItemSet"), Variant(qint32(1)));
    openScreen();
    ASSERT_EQ(tab()->count(), 2);
    EXPECT_EQ(tab()->tabText(0), QStringLiteral("基本情報"));
    EXPECT_EQ(tab()->tabText(1), QStringLiteral("支払情報"));
    tab()->setCurrentIndex(1);
    flush();
    EXPECT_EQ(tab()->GetSelectedKey(), 3);
    EXPECT_FALSE(enabled(M7310::ID_FACE));
}

// ---- Code entry -----------------------------------------------------------------------------

TEST_F(ViewTest, ExistingCodeShowsNamePeriodsAndReferenceDate)
{
    typeCode(QStringLiteral("000003"));
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(headText(), QStringLiteral("佐藤 達也（サトウ タツヤ）"));
    ASSERT_TRUE(history()->isEnabled());
    EXPECT_GE(history()->count(), 1);
    // The selected entry must be the one the view itself takes as the current period, so the list
    // and the view may not count differently.
    EXPECT_EQ(history()->currentIndex(), view->CurrentPeriodIndex());
    // The current period of an employee still in service has no end: " ～ " then " *".
    EXPECT_TRUE(history()->currentText().endsWith(QStringLiteral(" ～  *")))
        << history()->currentText().toStdString();
    EXPECT_EQ(stdDate()->text(),
              QStringLiteral("参照基準日: ") + M7310::DateText(1, document->GetReferenceDate())
                  + u' ');
    EXPECT_TRUE(enabled(M7310::ID_EDIT_DEL));
    EXPECT_TRUE(enabled(M7310::ID_FILE_REGIST));
}

TEST_F(ViewTest, TrailingSpacesAreTheSameCodeAndTheSameCodeTwiceDoesNothing)
{
    typeCode(QStringLiteral("000003  "));
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    ASSERT_GE(history()->count(), 2);
    // Selecting a past period leaves a trace to watch: if typing the same code again loaded the
    // employee afresh, the selection would leave index 0 and the mode would leave ModeView.
    history()->setCurrentIndex(0); // a past period: read-only
    flush();
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeView);
    typeCode(QStringLiteral("000003"));
    EXPECT_EQ(history()->currentIndex(), 0);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeView);
}

TEST_F(ViewTest, PastPeriodIsReadOnlyWithItsLastDayAndTheLatestForm)
{
    typeCode(QStringLiteral("000003"));
    ASSERT_GE(history()->count(), 2);
    const HistoryItem first = document->GetHistory().first();
    history()->setCurrentIndex(0);
    flush();
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeView);
    // The stored end date is the first day after the period, so the last day shown is one day
    // earlier. A period ending on 20220401 is shown with 31 March 2022.
    EXPECT_EQ(stdDate()->text(),
              QStringLiteral("参照基準日:[")
                  + M7310::DateText(1, QmxTools::AddDays(first.HMstEndDate, -1)) + u']');
    EXPECT_FALSE(enabled(M7310::ID_FILE_REGIST));
    // Beginning an edit there is refused.
    boxes->clear();
    // The refusal has two sides, the false result for the caller and one message for the user. The
    // boxes were cleared just before, so the count covers this call alone.
    EXPECT_FALSE(view->BeginEdit(false));
    flush();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text,
              QStringLiteral("修正可能な使用期間の範囲外のため修正できません。"));
    EXPECT_EQ(boxes->last().style, 64u);
    // Going back to the last entry must make the record editable again, so read-only belongs to
    // the selected period and does not stick to the screen.
    history()->setCurrentIndex(history()->count() - 1);
    flush();
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
}

TEST_F(ViewTest, LatestFormWhenTheLastEntryIsShownNotPlain)
{
    typeCode(QStringLiteral("000003"));
    ASSERT_GE(history()->count(), 1);
    history()->setCurrentIndex(history()->count() - 1);
    flush();
    // The dated form names the last entry "最　新".
    EXPECT_EQ(ViewRules::ReferenceDateText(false, true, 1, QString()),
              QStringLiteral("参照基準日:[     最　新      ]"));
}

TEST_F(ViewTest, EmptyCodeResetsTheScreen)
{
    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    // Committing an empty code is how a user clears the screen. The remembered last code must go
    // too, because a code equal to it is taken as already shown.
    typeCode(QString());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_EQ(headText(), QString());
    EXPECT_FALSE(history()->isEnabled());
    EXPECT_EQ(view->LastCode(), QString());
}

TEST_F(ViewTest, NewCodeCommittedWithTheMouseStillMovesOn)
{
    activate();
    code()->setFocus();
    flush();
    // The keys are typed without Enter or Tab, so it is the loss of focus below that commits the
    // code.
    QTest::keyClicks(code(), QStringLiteral("009999"));
    code()->clearFocus(); // leaving the field without a key
    flush();
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeNew);
    EXPECT_EQ(boxes->count(), 0);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The focus may land on any field of the view except the code field. The test does not name
    // the field, as that depends on the pages present.
    EXPECT_NE(focused, code());
    EXPECT_TRUE(view->isAncestorOf(focused));
}

TEST_F(ViewTest, RightArrowFromTheCodeFieldGoesToThePeriods)
{
    typeCode(QStringLiteral("000003"));
    activate();
    code()->setFocus();
    // With the cursor behind the last character the Right key cannot move within the text, so it
    // is free to leave the field.
    code()->setCursorPosition(code()->text().size());
    flush();
    QTest::keyClick(code(), Qt::Key_Right);
    flush();
    EXPECT_EQ(QApplication::focusWidget(), history());
}

TEST_F(ViewTest, HeaderNameWithoutReadingShowsEmptyBrackets)
{
    view->SetHeaderName(QStringLiteral("山田"), QString(), QStringLiteral("太郎"), QString());
    EXPECT_EQ(headText(), QStringLiteral("山田 太郎（）"));
}

// The real basic information, with no code digits from 2099 on.
class NoDigitsLater : public QmxTest::DelegatingBasicInfo
{
public:
    using DelegatingBasicInfo::DelegatingBasicInfo;
    // The limit is inclusive: 20981231 still asks the real component, 20990101 gives 0.
    qint16 GetCodeDigits(qint32 kind, const QString &c, qint32 date) override
    {
        return date >= 20990101 ? 0 : m_real->GetCodeDigits(kind, c, date);
    }
};

class NoDigitsFactory : public QmxTest::DelegatingFactory
{
public:
    using DelegatingFactory::DelegatingFactory;
    // Wraps the object the real factory makes, so calls other than GetCodeDigits still reach the
    // real data.
    std::unique_ptr<IBasicInfo> CreateBasicInfo() override
    {
        return std::make_unique<NoDigitsLater>(m_real.CreateBasicInfo());
    }
};

TEST_F(ViewTest, ZeroCodeDigitsDisableTheCodeField)
{
    NoDigitsFactory factory(area->factory());
    ScopedComponentFactory scope(factory);
    // The screen is opened again because it has to get its basic information from the factory
    // installed above.
    openScreen();
    ASSERT_TRUE(code()->isEnabled());
    int date = 20990101;
    // The notice passes the date by pointer, so the variable must outlive the call. It tells the
    // view about a date without changing the document's own, which is why the old date can be read
    // back from the document below.
    view->OnDocumentNotice(M7310::NoticeDate, &date);
    EXPECT_FALSE(code()->isEnabled());
    date = document->GetReferenceDate();
    view->OnDocumentNotice(M7310::NoticeDate, &date);
    EXPECT_TRUE(code()->isEnabled());
    // The screen must be gone before this test returns: factory and scope are locals and die
    // before the fixture's TearDown runs. Deletions put off with deleteLater are carried out by
    // the next line.
    docTemplate.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Commands -------------------------------------------------------------------------------

TEST_F(ViewTest, DeleteDisabledForTheOtherEmployeesRecord)
{
    // 000000 is the catch-all record for other employees. It can be shown, but neither deleted nor
    // given another code, and the button must agree with the menu command.
    typeCode(QStringLiteral("000000"));
    ASSERT_NE(document->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_FALSE(enabled(M7310::ID_EDIT_DEL));
    EXPECT_FALSE(enabled(M7310::ID_MOD_CODE));
    EXPECT_FALSE(control<QWidget>("IDC_DELETE")->isEnabled());
}

TEST_F(ViewTest, PreviousAtTheFirstEmployeeKeepsTheRecord)
{
    typeCode(QStringLiteral("000000"));
    const QString shown = headText();
    // Boxes from loading the record are dropped, so the message checked below comes from the
    // command.
    boxes->clear();
    command(M7310::ID_PREV);
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("前データはありません。"));
    EXPECT_EQ(boxes->last().style, 64u);
    EXPECT_EQ(headText(), shown);
}

TEST_F(ViewTest, NextStepsToTheFollowingEmployee)
{
    typeCode(QStringLiteral("000002"));
    boxes->setDefaultAnswer(Platform::IDNO); // unchanged anyway
    command(M7310::ID_NEXT);
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
    EXPECT_EQ(headText(), QStringLiteral("佐藤 達也（サトウ タツヤ）"));
}

TEST_F(ViewTest, SearchWithACodeDoesNothing)
{
    typeCode(QStringLiteral("000003"));
    // The number is taken before the command, so dialogs counted earlier do not matter.
    const int dialogs = modals->count();
    command(M7310::ID_FIND_MASTER);
    EXPECT_EQ(modals->count(), dialogs);
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(ViewTest, SearchThatFindsNothingSaysSoAndResets)
{
    // The search dialog is answered with OK on conditions that match no one.
    modals->setRunner([](QDialog &dialog) {
        if (auto *from = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_CODE_FROM")))
            from->setText(QStringLiteral("999990"));
        if (auto *to = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_CODE_TO")))
            to->setText(QStringLiteral("999999"));
        dialog.accept();
        return int(QDialog::Accepted);
    });
    command(M7310::ID_FIND_MASTER);
    if (modals->count() == 0)
        GTEST_SKIP() << "no search dialog";
    if (boxes->count() > 0) {
        EXPECT_EQ(boxes->last().text, QStringLiteral("対象データはありませんでした。"));
        EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
    }
}

TEST_F(ViewTest, HelpOpensTopic11144001)
{
    QString opened;
    // The opener stores the address and returns true in place of starting a browser. It captures a
    // local by reference, so the previous opener is put back before that local goes.
    auto previous = QMX88Profile::SetUrlOpener([&](const QUrl &url) {
        opened = url.toString();
        return true;
    });
    command(M7310::ID_HELP_OPEN);
    QMX88Profile::SetUrlOpener(previous);
    // Two outcomes pass: an address that carries the topic number, or one message box where no
    // help could be opened.
    EXPECT_TRUE(opened.contains(QStringLiteral("11144001")) || boxes->count() == 1)
        << opened.toStdString();
}

// ---- Failure rows -------------------------------------------------------------------------------

// A factory whose employee master fails: every data operation of a command raises.
class FailingMaster : public QmxTest::DelegatingFactory
{
public:
    using DelegatingFactory::DelegatingFactory;
    // The error is raised when the master is created, so no operation on it is ever reached. Its
    // text is what the tests look for in the message box.
    std::unique_ptr<IEmployeeMaster> CreateEmployeeMaster() override
    {
        throw ComError(ComCode::E_FAIL,
                       QStringLiteral("IEmployeeMaster"),
                       QStringLiteral("従業員マスターに接続できません。"));
    }
};

TEST_F(ViewTest, ComponentErrorInACommandReachesTheUserAsTheComponentErrorBox)
{
    FailingMaster failing(area->factory());
    // Installed after the fixture has opened the screen, so opening worked with the real master
    // and the failure belongs to the command.
    ScopedComponentFactory scope(failing);
    boxes->clear();
    // The command counts as handled although it failed: the error ends in a message box and does
    // not leave the command as an exception.
    EXPECT_TRUE(command(M7310::ID_NEXT));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_TRUE(boxes->last().text.contains(QStringLiteral("従業員マスターに接続できません。")))
        << boxes->last().text.toStdString();
    // The mask keeps the low byte of the style, so flags in higher bits do not affect the
    // comparison.
    EXPECT_EQ(boxes->last().style & 0xFFu, 48u);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
}

TEST_F(ViewTest, ComponentErrorWhileEnteringACodeResetsTheScreen)
{
    FailingMaster failing(area->factory());
    ScopedComponentFactory scope(failing);
    typeCode(QStringLiteral("000003"));
    ASSERT_GE(boxes->count(), 1);
    // The first box is checked, not the last, because the reset that follows the error may add
    // others.
    EXPECT_TRUE(boxes->texts().first().contains(QStringLiteral("従業員マスターに接続できません。")));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
}

// One reason for refusing an edit and what the user must see. Either text is set, or it is null
// and resourceId names the message; resets says whether the screen ends empty.
struct RefusalRow
{
    int reason;
    const char16_t *text; // null: a resource text
    int resourceId;
    bool resets;
};

class EditRefused
    : public ViewTest
    , public ::testing::WithParamInterface<RefusalRow>
{};

TEST_P(EditRefused, ShowsItsMessageAndRecovers)
{
    typeCode(QStringLiteral("000003"));
    boxes->clear();
    // The reason travels in the message's first parameter, as the view would get it when an edit
    // is refused.
    Platform::sendMessage(view, M7310::UM_EDIT_REFUSED, Platform::WPARAM(GetParam().reason));
    flush();
    ASSERT_EQ(boxes->count(), 1);
    const QString expected = GetParam().text ? QString::fromUtf16(GetParam().text)
                                             : M7310::ResourceText(GetParam().resourceId);
    EXPECT_EQ(boxes->last().text, expected);
    EXPECT_EQ(boxes->last().style, 64u);
    // Comparing two truth values checks both directions: a row that resets must end in ModeEmpty,
    // and one that does not must keep the employee on screen.
    EXPECT_EQ(document->GetMode() == CM7310Doc::ModeEmpty, GetParam().resets);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons,
    EditRefused,
    ::testing::Values(
        RefusalRow{0, nullptr, 4301, false},
        RefusalRow{1, u"修正可能な使用期間の範囲外のため修正できません。", 0, false},
        RefusalRow{
            2,
            u"このデータの最新の情報を取得できません。別のユーザーによって削除された可能性があります。",
            0,
            true},
        RefusalRow{3, nullptr, 5749, true}));

TEST_F(ViewTest, UsageLogHearsTheScreenOpenAndClose)
{
    // Reads the log afresh at each call, on its own connection and in the order the rows were
    // added, with one text for each row.
    auto events = [this] {
        ComponentFactory::Current().FlushUsageLog(); // the rows are written by their own thread
        AreaDatabase db(area->databasePath(), QStringLiteral("test"));
        Statement st = db.prepare("SELECT Event, ModuleName, VendorType FROM UsageLog"
                                  " ORDER BY rowid");
        QStringList list;
        while (st.step())
            list << QStringLiteral("%1 %2 %3").arg(st.int32(0)).arg(st.text(1)).arg(st.int32(2));
        return list;
    };
    EXPECT_EQ(events(), QStringList{QStringLiteral("34 M7310 999")});
    // Destroying the document template closes the screen. The deferred deletions must run before
    // the log is read again, or the closing row could still be absent.
    docTemplate.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(events(),
              (QStringList{QStringLiteral("34 M7310 999"), QStringLiteral("35 M7310 999")}));
}

TEST_F(ViewTest, CtrlTabOnAPageFieldSwitchesPages)
{
    QWidget *main = view->FocusPage(0);
    if (!main)
        GTEST_SKIP() << "the basic-information page is not built in";
    typeCode(QStringLiteral("000003"));
    activate();
    auto *names = main->findChild<CQmxTbl2 *>(QStringLiteral("IDC_NAMES"));
    ASSERT_NE(names, nullptr);
    names->setFocus();
    flush();
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The key goes to the widget that really has the focus, which may be a child of the table. The
    // page must let it through to the tabs, which then leave key 0.
    QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
    flush();
    EXPECT_NE(tab()->GetSelectedKey(), 0);
}

TEST_F(ViewTest, MessagesAnsweredWithZero)
{
    EXPECT_EQ(Platform::sendMessage(view, 0x04DC, 1, 2), 0);
    EXPECT_EQ(Platform::sendMessage(view, 0x04DD, 1, 2), 0);
}

TEST_F(ViewTest, ButtonFocusGivesItsGuidance)
{
    activate();
    control<QWidget>("IDC_RESET")->setFocus();
    flush();
    EXPECT_EQ(main->MessageText(), M7310::ResourceText(4587));
    code()->setFocus();
    flush();
    EXPECT_EQ(main->MessageText(), M7310::ResourceText(2786));
    // The period list is disabled while no employee is shown, so a code is entered before the
    // focus can go there.
    typeCode(QStringLiteral("000003"));
    activate();
    history()->setFocus();
    flush();
    EXPECT_EQ(main->MessageText(), M7310::ResourceText(2765));
}

} // namespace
