// The commands of the employee screen over the demo company, driven with real keys; their
// dialogs are answered through the modal service, their questions through the message-box
// service.
#include "tests/view/viewfixture.h"

#include "module/commonservices.h"
#include "record/displayinfo.h"
#include "suite/components/componentfactory.h"
#include "suite/dialogs/referencewindow.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/delegatingfactory.h"
#include "tests/common/dialogkeys.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTableView>

namespace {

using QmxTest::childOf;
using QmxTest::confirm;
using QmxTest::DelegatingFactory;
using QmxTest::drivenBy;
using QmxTest::enterDate;
using QmxTest::retype;
using QmxTest::ViewTest;

QString dateText(CM7310View *view, qint32 date)
{
    return M7310::DateText(view->DateForm(), date);
}

// ---- Registration of a code usable only later ------------------------------------------------

struct LaterCodeCase
{
    const char *name;
    uint command;
    int answer;
};

class CodeUsableOnlyLater
    : public ViewTest
    , public ::testing::WithParamInterface<LaterCodeCase>
{};

// A new employee is being entered when another clerk gives the code to someone else for a
// time to come: 登録 asks with 1639 (the last day the code is taken); Yes registers from
// the first free day, No registers nothing and keeps the entry.
TEST_P(CodeUsableOnlyLater, AsksWith1639AndRegistersFromThatDate)
{
    const LaterCodeCase c = GetParam();
    const QString newCode = QStringLiteral("009990");
    typeCode(newCode);
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeNew);
    enterNewEmployee(QStringLiteral("後藤"), QStringLiteral("ゴトウ"));
    const qint32 reference = document->GetReferenceDate();
    const qint32 taken = QmxTools::AddDays(reference, 30);
    const qint32 free = QmxTools::AddDays(reference, 400);
    seedEmployee(newCode, QStringLiteral("先約"), taken, free);

    // 履歴登録 asks for the start first: the reference date, before the code is free.
    modals->setRunner(drivenBy([&](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("CQMXDCDlg"));
        enterDate(d, reference);
        confirm(d);
    }));
    boxes->clear();
    boxes->then(c.answer);
    command(c.command);
    ASSERT_GE(boxes->count(), 1) << boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(boxes->requests().front().text,
              M7310::ResourceText(1639, dateText(view, QmxTools::AddDays(free, -1))));
    EXPECT_EQ(boxes->requests().front().style, 292u);
    EXPECT_EQ(modals->count(), c.command == M7310::ID_FILE_REGIST_AS ? 1 : 0);

    const QList<ViewTest::StoredPeriod> stored = periodsOf(newCode);
    if (c.answer == Platform::IDYES) {
        EXPECT_EQ(boxes->count(), 1) << boxes->texts().join(u'|').toStdString();
        ASSERT_EQ(stored.size(), 2);
        EXPECT_EQ(stored.at(1).start, free);
        EXPECT_EQ(stored.at(1).lastName, QStringLiteral("後藤"));
        EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
        EXPECT_EQ(code()->text(), QString());
    } else {
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.at(0).lastName, QStringLiteral("先約"));
        EXPECT_EQ(document->GetMode(), CM7310Doc::ModeNew);
        EXPECT_EQ(view->LastCode(), newCode); // a question ended the command
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers,
    CodeUsableOnlyLater,
    ::testing::Values(LaterCodeCase{"RegistYes", M7310::ID_FILE_REGIST, Platform::IDYES},
                      LaterCodeCase{"RegistNo", M7310::ID_FILE_REGIST, Platform::IDNO},
                      LaterCodeCase{"RegistAsYes", M7310::ID_FILE_REGIST_AS, Platform::IDYES},
                      LaterCodeCase{"RegistAsNo", M7310::ID_FILE_REGIST_AS, Platform::IDNO}),
    [](const auto &info) { return std::string(info.param.name); });

// 履歴登録 from a day on which the code is free again asks nothing and registers from it.
TEST_F(ViewTest, HistoryRegistrationFromAFreeDayAsksNothing)
{
    const QString newCode = QStringLiteral("009990");
    typeCode(newCode);
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeNew);
    enterNewEmployee(QStringLiteral("後藤"), QStringLiteral("ゴトウ"));
    const qint32 reference = document->GetReferenceDate();
    const qint32 free = QmxTools::AddDays(reference, 400);
    seedEmployee(newCode, QStringLiteral("先約"), QmxTools::AddDays(reference, 30), free);
    const qint32 chosen = QmxTools::AddDays(free, 10);
    modals->setRunner(drivenBy([&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("使用開始日の指定"));
        enterDate(d, chosen);
        confirm(d);
    }));
    boxes->clear();
    command(M7310::ID_FILE_REGIST_AS);
    EXPECT_EQ(boxes->texts(), QStringList());
    const QList<ViewTest::StoredPeriod> stored = periodsOf(newCode);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(1).start, chosen);
    EXPECT_EQ(stored.at(1).lastName, QStringLiteral("後藤"));
}

// A new code that another employee holds for a time to come is refused at once with 737
// and the first free day; the screen stays empty for another code.
TEST_F(ViewTest, NewCodeNotUsableYetIsRefusedWith737)
{
    const qint32 reference = document->GetReferenceDate();
    const qint32 free = QmxTools::AddDays(reference, 200);
    seedEmployee(QStringLiteral("009997"),
                 QStringLiteral("予定"),
                 QmxTools::AddDays(reference, 10),
                 free);
    activate();
    code()->setFocus();
    flush();
    QTest::keyClicks(code(), QStringLiteral("009997"));
    QTest::keyClick(code(), Qt::Key_Return);
    flush();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, M7310::ResourceText(737, dateText(view, free)));
    EXPECT_EQ(boxes->last().style, 64u);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_EQ(code()->text(), QString());
    EXPECT_EQ(view->LastCode(), QString());
    EXPECT_EQ(QApplication::focusWidget(), code()); // for another code
    // The same code typed again is asked about again (it was forgotten).
    typeCode(QStringLiteral("009997"));
    EXPECT_EQ(boxes->count(), 2);
}

// A code another employee holds from a coming date with no end never becomes free: it is
// refused without a date at entry, and at 登録 when it was taken meanwhile.
TEST_F(ViewTest, CodeThatNeverBecomesFreeIsRefusedWithoutADate)
{
    const QString refusal = QStringLiteral(
        "このコードは他の従業員に使用されているため使用できません。");
    const qint32 reference = document->GetReferenceDate();
    seedEmployee(QStringLiteral("009998"),
                 QStringLiteral("予定"),
                 QmxTools::AddDays(reference, 10),
                 M7310::OpenEnd);
    typeCode(QStringLiteral("009998"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, refusal);
    EXPECT_EQ(boxes->last().style, 64u);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);

    if (!view->FocusPage(0))
        return;
    typeCode(QStringLiteral("009990"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeNew);
    enterNewEmployee();
    seedEmployee(QStringLiteral("009990"),
                 QStringLiteral("先約"),
                 QmxTools::AddDays(reference, 10),
                 M7310::OpenEnd);
    boxes->clear();
    command(M7310::ID_FILE_REGIST);
    EXPECT_EQ(boxes->texts(), QStringList{refusal});
    EXPECT_EQ(boxes->last().style, 64u);
    EXPECT_EQ(periodsOf(QStringLiteral("009990")).size(), 1); // only the other employee
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeNew);
}

// Another clerk registered the employee after it was read: 登録 shows the master's refusal
// in the component error box and the change stays on the screen, still editable.
TEST_F(ViewTest, RegistrationRefusedByTheMasterLosesNothing)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    editMainCell("IDC_NAMES", QStringLiteral("NAME2"), QStringLiteral("佐藤課長"));
    changeData("UPDATE EmployeeKey SET EmployeeUpdateTime = EmployeeUpdateTime + 1"
               " WHERE EmployeeOldID IN"
               " (SELECT EmployeeOldID FROM Employee WHERE EmployeeCode = '000003')");
    const QList<ViewTest::StoredPeriod> before = periodsOf(QStringLiteral("000003"));
    boxes->clear();
    command(M7310::ID_FILE_REGIST);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text,
              QStringLiteral("この従業員は、読み込んだ後に他の処理で変更されています。"
                             "従業員を読み込み直してから、もう一度登録してください。"));
    EXPECT_EQ(boxes->last().style, 48u);
    EXPECT_EQ(periodsOf(QStringLiteral("000003")), before);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
    auto *names = view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_NAMES"));
    EXPECT_EQ(names->CellValue(0, QStringLiteral("NAME2")).toString(), QStringLiteral("佐藤課長"));
}

// ---- Search mode ------------------------------------------------------------------------------

class SearchModeTest : public ViewTest
{
protected:
    // 検索 with the code range typed into the search dialog and OK pressed.
    void searchCodes(const QString &from, const QString &to)
    {
        modals->setRunner(drivenBy([&](QDialog &d) {
            retype(childOf(d, "IDC_CODE_FROM"), from);
            retype(childOf(d, "IDC_CODE_TO"), to);
            confirm(d);
        }));
        command(M7310::ID_FIND_MASTER);
        modals->setRunner({});
    }
};

TEST_F(SearchModeTest, RegistrationKeepsTheSearchResult)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    searchCodes(QStringLiteral("000003"), QStringLiteral("000006"));
    ASSERT_EQ(boxes->texts(), QStringList());
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    ASSERT_TRUE(view->IsSearchMode());
    const QString shown = code()->text();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(code()->isEnabled());
    EXPECT_TRUE(control("IDC_SEARCH_END")->isVisible());
    EXPECT_FALSE(control("IDC_RESET")->isVisible());

    // Entering a cell of the read-only result begins the edit (mode 4, search mode kept).
    editMainCell("IDC_NAMES", QStringLiteral("NAME2"), QStringLiteral("検索中"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    ASSERT_TRUE(view->IsSearchMode());
    command(M7310::ID_FILE_REGIST);
    EXPECT_EQ(boxes->texts(), QStringList());
    // Stored; the screen stays in the result and shows its next employee, read-only.
    EXPECT_TRUE(view->IsSearchMode());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    EXPECT_TRUE(control("IDC_SEARCH_END")->isVisible());
    EXPECT_FALSE(code()->isEnabled());
    const QString next = code()->text();
    EXPECT_GT(next, shown);
    EXPECT_LE(next, QStringLiteral("000006"));
    EXPECT_EQ(view->LastCode(), next);
    EXPECT_EQ(document->GetRecord().EmployeeCode, next);

    // 検索終了 leaves the result; the change is there when the code is typed again.
    command(M7310::ID_EDIT_DEFAULT);
    EXPECT_FALSE(view->IsSearchMode());
    typeCode(shown);
    EXPECT_EQ(document->GetRecord().EmployeeName, QStringLiteral("検索中"));
}

// A past period of a search result is read-only inside the result (mode 3, not 2).
TEST_F(SearchModeTest, PastPeriodStaysInTheResult)
{
    searchCodes(QStringLiteral("000008"), QStringLiteral("000008"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    ASSERT_EQ(history()->count(), 3);
    const int current = history()->currentIndex();
    ASSERT_EQ(current, 2);
    history()->setCurrentIndex(0);
    flush();
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    EXPECT_TRUE(view->IsSearchMode());
    EXPECT_EQ(stdDate()->text(), QStringLiteral("参照基準日:[") + dateText(view, 20220331) + u']');
    EXPECT_FALSE(enabled(M7310::ID_FILE_REGIST));
    history()->setCurrentIndex(current);
    flush();
    EXPECT_TRUE(view->IsSearchMode());
    EXPECT_EQ(stdDate()->text(),
              QStringLiteral("参照基準日: ") + dateText(view, document->GetReferenceDate()) + u' ');
    EXPECT_EQ(boxes->texts(), QStringList());
}

// 削除 on a search result: the employee goes, the result stays on screen with the next one.
TEST_F(SearchModeTest, DeletionKeepsTheSearchResult)
{
    searchCodes(QStringLiteral("000003"), QStringLiteral("000006"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    const QString shown = code()->text();
    if (!enabled(M7310::ID_EDIT_DEL))
        GTEST_SKIP() << "no edit right on a search result";
    const qint32 reference = document->GetReferenceDate();
    modals->setRunner(drivenBy([&](QDialog &d) {
        auto *whole = childOf<QCheckBox>(d, "IDC_OPTION");
        if (whole->isChecked())
            whole->click();
        enterDate(d, QmxTools::AddDays(reference, -1));
        confirm(d);
    }));
    boxes->then(Platform::IDYES);
    command(M7310::ID_EDIT_DEL);
    EXPECT_EQ(boxes->texts(), QStringList{M7310::ResourceText(936)});
    ASSERT_FALSE(periodsOf(shown).isEmpty());
    EXPECT_EQ(periodsOf(shown).last().end, reference);
    EXPECT_TRUE(view->IsSearchMode());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    EXPECT_GT(code()->text(), shown);
    EXPECT_LE(code()->text(), QStringLiteral("000006"));
}

// ---- 前コード / 次コード ---------------------------------------------------------------------

// One employee reads as gone, as when another clerk deleted it after the order was read.
class VanishedEmployee : public QmxTest::DelegatingMaster
{
public:
    VanishedEmployee(std::unique_ptr<IEmployeeMaster> real, qint32 key)
        : DelegatingMaster(std::move(real))
        , m_key(key)
    {}
    RecordsetPtr ReadVersion(qint32 key, qint32 date) override
    {
        return m_real->ReadVersion(key, key == m_key ? 0 : date);
    }

private:
    qint32 m_key;
};

class VanishingFactory : public DelegatingFactory
{
public:
    VanishingFactory(ComponentFactory &real, qint32 key)
        : DelegatingFactory(real)
        , m_key(key)
    {}
    std::unique_ptr<IEmployeeMaster> CreateEmployeeMaster() override
    {
        return std::make_unique<VanishedEmployee>(m_real.CreateEmployeeMaster(), m_key);
    }

private:
    qint32 m_key;
};

struct StepCase
{
    const char *name;
    uint command;
    const char *from;
    const char *vanished;
    const char *expected;
    const char16_t *message; // null: none
};

class StepOverUnreadable
    : public ViewTest
    , public ::testing::WithParamInterface<StepCase>
{
protected:
    qint32 keyOf(const QString &employeeCode) const
    {
        AreaDatabase db(area->databasePath(), QStringLiteral("test"));
        Statement st = db.prepare("SELECT EmployeeOldID FROM Employee WHERE EmployeeCode = ?1");
        st.bind(1, employeeCode);
        return st.step() ? st.int32(0) : 0;
    }
};

// An employee that cannot be read is stepped over; with none left the user is told and
// the employee on the screen stays.
TEST_P(StepOverUnreadable, GoesOnToTheNextThatLoads)
{
    const StepCase c = GetParam();
    if (*c.from) {
        typeCode(QLatin1String(c.from));
        ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    }
    const QString shownName = headText();
    VanishingFactory factory(area->factory(), keyOf(QLatin1String(c.vanished)));
    ScopedComponentFactory scope(factory);
    command(c.command);
    if (c.message)
        EXPECT_EQ(boxes->texts(), QStringList{QString::fromUtf16(c.message)});
    else
        EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(code()->text(), QLatin1String(c.expected));
    EXPECT_EQ(document->GetRecord().EmployeeCode, QLatin1String(c.expected));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    if (c.message) {
        EXPECT_EQ(headText(), shownName);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps,
    StepOverUnreadable,
    ::testing::Values(StepCase{"Next", M7310::ID_NEXT, "000003", "000004", "000005", nullptr},
                      StepCase{"Previous", M7310::ID_PREV, "000005", "000004", "000003", nullptr},
                      StepCase{"FromAnEmptyScreen", M7310::ID_NEXT, "", "000000", "000001", nullptr},
                      StepCase{"NoneLeft",
                               M7310::ID_PREV,
                               "000001",
                               "000000",
                               "000001",
                               u"前データはありません。"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- 基準日 --------------------------------------------------------------------------------------

// Demo employee 000008 has three periods; the screen moves to the start of the middle one
// and shows the employee as at that date.
TEST_F(ViewTest, ReferenceDateShowsTheScreenAtThatDate)
{
    typeCode(QStringLiteral("000008"));
    const HistoryList periods = document->GetHistory();
    ASSERT_GE(periods.size(), 3);
    const HistoryItem &middle = periods.at(periods.size() - 2);
    const qint32 date = middle.HMstStartDate;
    QString caption;
    qint32 shownFirst = 0;
    modals->setRunner(drivenBy([&](QDialog &d) {
        caption = d.windowTitle();
        shownFirst = QmxTest::childOf<QLineEdit>(d, "IDC_YEAR")->text().toInt();
        enterDate(d, date);
        confirm(d);
    }));
    command(M7310::ID_GET_STDDATE);
    EXPECT_EQ(caption, QStringLiteral("基準日の指定"));
    EXPECT_GT(shownFirst, 0);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(document->GetReferenceDate(), date);
    // The screen was reset for the new date.
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_EQ(code()->text(), QString());
    EXPECT_EQ(stdDate()->text(), QStringLiteral("参照基準日: ") + dateText(view, date) + u' ');

    typeCode(QStringLiteral("000008"));
    ASSERT_EQ(history()->count(), periods.size());
    const int middleIndex = int(periods.size()) - 2;
    EXPECT_EQ(history()->currentIndex(), middleIndex);
    EXPECT_TRUE(history()->currentText().endsWith(QStringLiteral(" *")));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(document->GetRecord().EmployeeStartDate, middle.HMstStartDate);

    // An earlier period is read-only, dated by its last day.
    history()->setCurrentIndex(0);
    flush();
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeView);
    EXPECT_EQ(stdDate()->text(),
              QStringLiteral("参照基準日:[")
                  + dateText(view, QmxTools::AddDays(periods.first().HMstEndDate, -1)) + u']');
    // The last period lies after the reference date: read-only, shown as the latest.
    history()->setCurrentIndex(history()->count() - 1);
    flush();
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeView);
    EXPECT_EQ(stdDate()->text(),
              view->DateForm() != 0 ? QStringLiteral("参照基準日:[     最　新      ]")
                                    : QStringLiteral("参照基準日:[    最　新    ]"));
    EXPECT_EQ(boxes->texts(), QStringList());
}

TEST_F(ViewTest, ReferenceDateCancelledKeepsTheScreen)
{
    typeCode(QStringLiteral("000003"));
    const qint32 before = document->GetReferenceDate();
    modals->setRunner(drivenBy([](QDialog &d) {
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
    }));
    command(M7310::ID_GET_STDDATE);
    EXPECT_EQ(modals->count(), 1);
    EXPECT_EQ(document->GetReferenceDate(), before);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
}

// The check box "履歴を管理する" of the 基準日 dialog is remembered: the deletion dialog then
// offers the whole history exactly when history is not kept.
TEST_F(ViewTest, ReferenceDateOptionIsRemembered)
{
    const bool before = view->Settings()->Recordable;
    bool shown = !before;
    modals->setRunner(drivenBy([&](QDialog &d) {
        auto *keep = childOf<QCheckBox>(d, "IDC_OPTION");
        ASSERT_NE(keep, nullptr);
        EXPECT_EQ(keep->text(), QStringLiteral("履歴を管理する(&R)"));
        shown = keep->isChecked();
        keep->click();
        confirm(d);
    }));
    command(M7310::ID_GET_STDDATE);
    EXPECT_EQ(shown, before);
    EXPECT_EQ(view->Settings()->Recordable, !before);

    typeCode(QStringLiteral("000005"));
    bool offeredWhole = !before;
    modals->setRunner(drivenBy([&](QDialog &d) {
        offeredWhole = childOf<QCheckBox>(d, "IDC_OPTION")->isChecked();
    })); // left open: cancelled
    command(M7310::ID_EDIT_DEL);
    EXPECT_EQ(offeredWhole, before);
    EXPECT_EQ(boxes->count(), 0);
}

// ---- コード変更 --------------------------------------------------------------------------------

struct CodeChangeCase
{
    const char *name;
    bool fromDate;
};

class CodeChange
    : public ViewTest
    , public ::testing::WithParamInterface<CodeChangeCase>
{};

TEST_P(CodeChange, StoresTheEmployeeUnderTheNewCode)
{
    const QString oldCode = QStringLiteral("000004");
    const QString newCode = QStringLiteral("009994");
    typeCode(oldCode);
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    const int periods = int(periodsOf(oldCode).size());
    const QString name = document->GetRecord().EmployeeLastName;
    const qint32 reference = document->GetReferenceDate();
    modals->setRunner(drivenBy([&](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("CQMXCCExDlg"));
        retype(childOf(d, "IDC_CODE"), newCode);
        if (GetParam().fromDate) {
            childOf<QRadioButton>(d, "IDC_FROM_DATE")->click();
            enterDate(d, reference);
        }
        confirm(d);
    }));
    command(M7310::ID_MOD_CODE);
    EXPECT_EQ(modals->count(), 1);
    EXPECT_EQ(boxes->texts(), QStringList());
    const QList<ViewTest::StoredPeriod> moved = periodsOf(newCode);
    const QList<ViewTest::StoredPeriod> kept = periodsOf(oldCode);
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last().lastName, name);
    if (GetParam().fromDate) {
        EXPECT_EQ(moved.first().start, reference);
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_EQ(kept.last().end, reference);
        EXPECT_EQ(kept.size() + moved.size(), periods + 1); // the period was split
    } else {
        EXPECT_TRUE(kept.isEmpty());
        EXPECT_EQ(moved.size(), periods);
    }
    // The screen shows the employee under the new code.
    EXPECT_EQ(code()->text(), newCode);
    EXPECT_EQ(document->GetRecord().EmployeeCode, newCode);
    EXPECT_EQ(document->GetRecord().EmployeeLastName, name);
}

INSTANTIATE_TEST_SUITE_P(Ranges,
                         CodeChange,
                         ::testing::Values(CodeChangeCase{"WholeHistory", false},
                                           CodeChangeCase{"FromTheReferenceDate", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A new code that another employee holds is refused by the employee master: its
// description in the component error box, and nothing changes.
TEST_F(ViewTest, CodeChangeToACodeInUseIsRefused)
{
    typeCode(QStringLiteral("000004"));
    const QList<ViewTest::StoredPeriod> before = periodsOf(QStringLiteral("000004"));
    modals->setRunner(drivenBy([](QDialog &d) {
        retype(childOf(d, "IDC_CODE"), QStringLiteral("000005"));
        confirm(d);
    }));
    command(M7310::ID_MOD_CODE);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_FALSE(boxes->last().text.isEmpty());
    EXPECT_EQ(boxes->last().style, 48u);
    EXPECT_EQ(periodsOf(QStringLiteral("000004")), before);
    EXPECT_EQ(code()->text(), QStringLiteral("000004"));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
}

// The list leaves out the periods that end by its earliest date (a setting of its own): after
// a code change the entry of the reference date is still the one selected, editable.
TEST_F(ViewTest, CodeChangeKeepsThePeriodWhenEarlyPeriodsAreNotListed)
{
    // 000008: 20170401-20220401, 20220401-20240401, 20240401- (open); the first not listed.
    MasterWriter(area->databasePath())
        .SetSetting(QStringLiteral("EarliestListDate"), Variant(qint32(20220401)));
    modals->setRunner(drivenBy([](QDialog &d) {
        enterDate(d, 20230101);
        confirm(d);
    }));
    command(M7310::ID_GET_STDDATE);
    ASSERT_EQ(document->GetReferenceDate(), 20230101);
    typeCode(QStringLiteral("000008"));
    ASSERT_EQ(history()->count(), 2);
    ASSERT_EQ(history()->currentIndex(), 0);
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    modals->setRunner(drivenBy([](QDialog &d) {
        retype(childOf(d, "IDC_CODE"), QStringLiteral("009996"));
        confirm(d);
    }));
    command(M7310::ID_MOD_CODE);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(code()->text(), QStringLiteral("009996"));
    EXPECT_EQ(history()->currentIndex(), 0);
    EXPECT_TRUE(history()->currentText().endsWith(QStringLiteral(" *")));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(stdDate()->text(), QStringLiteral("参照基準日: ") + dateText(view, 20230101) + u' ');
}

// ---- マスター複写 ------------------------------------------------------------------------------

class CopyMasterTest : public ViewTest
{
protected:
    void copyTo(const QString &newCode)
    {
        modals->setRunner(drivenBy([newCode](QDialog &d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("CQMXCIDlg"));
            retype(childOf(d, "IDC_CODE"), newCode);
            confirm(d);
        }));
        command(M7310::ID_COPY_MASTER);
        modals->setRunner({});
    }
};

TEST_F(CopyMasterTest, CodeNotUsableYetShows737AndKeepsTheEmployee)
{
    const qint32 reference = document->GetReferenceDate();
    const qint32 free = QmxTools::AddDays(reference, 200);
    seedEmployee(QStringLiteral("009992"),
                 QStringLiteral("予定"),
                 QmxTools::AddDays(reference, 10),
                 free);
    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    copyTo(QStringLiteral("009992"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, M7310::ResourceText(737, dateText(view, free)));
    EXPECT_EQ(boxes->last().style, 64u);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit); // the former mode
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
    EXPECT_TRUE(history()->isEnabled());
}

TEST_F(CopyMasterTest, CopiedEmployeeIsRegisteredUnderTheNewCode)
{
    typeCode(QStringLiteral("000003"));
    const QString name = document->GetRecord().EmployeeLastName;
    copyTo(QStringLiteral("009993"));
    EXPECT_EQ(boxes->texts(), QStringList());
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeNew);
    EXPECT_EQ(code()->text(), QStringLiteral("009993"));
    EXPECT_EQ(view->LastCode(), QStringLiteral("009993"));
    EXPECT_FALSE(history()->isEnabled());
    EXPECT_EQ(history()->count(), 0);
    activate();
    if (view->FocusPage(0)) {
        EXPECT_EQ(focusName(), QStringLiteral("IDC_NAMES")); // the first field of the pages
    }
    command(M7310::ID_FILE_REGIST);
    EXPECT_EQ(boxes->texts(), QStringList());
    const QList<ViewTest::StoredPeriod> stored = periodsOf(QStringLiteral("009993"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().lastName, name);
    EXPECT_FALSE(periodsOf(QStringLiteral("000003")).isEmpty()); // the original stays
}

TEST_F(CopyMasterTest, NoCodeReturnsToTheFormerMode)
{
    typeCode(QStringLiteral("000003"));
    history()->setCurrentIndex(0); // a past period, read-only
    flush();
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeView);
    copyTo(QString());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeView);
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
}

// ---- 削除 ----------------------------------------------------------------------------------------

struct DeleteCase
{
    const char *name;
    bool wholeHistory; // "全期間を削除する" checked in the dialog
    int answer;        // to 936
    bool byButton;     // the header's 削除 button pressed with the space bar, not the menu
};

class DeleteFlow
    : public ViewTest
    , public ::testing::WithParamInterface<DeleteCase>
{};

// The deletion date dialog offers the day before the reference date; confirmed, 936 is
// asked; Yes ends the employee from the reference date on (or deletes every period).
TEST_P(DeleteFlow, EndsTheEmployeeFromTheDayAfterTheChosenDate)
{
    const DeleteCase c = GetParam();
    const QString shown = QStringLiteral("000005");
    typeCode(shown);
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    const QList<ViewTest::StoredPeriod> before = periodsOf(shown);
    const qint32 reference = document->GetReferenceDate();
    QString caption;
    bool offeredWhole = false;
    modals->setRunner(drivenBy([&](QDialog &d) {
        caption = d.windowTitle();
        auto *whole = childOf<QCheckBox>(d, "IDC_OPTION");
        offeredWhole = whole->isChecked();
        if (whole->isChecked() != c.wholeHistory)
            whole->click();
        if (!c.wholeHistory)
            enterDate(d, QmxTools::AddDays(reference, -1));
        confirm(d);
    }));
    boxes->then(c.answer);
    if (c.byButton) {
        QWidget *button = control("IDC_DELETE");
        activate();
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        flush();
    } else {
        command(M7310::ID_EDIT_DEL);
    }
    EXPECT_EQ(caption, QStringLiteral("削除日の指定"));
    // The whole history is offered exactly when history is not kept.
    EXPECT_EQ(offeredWhole, !view->Settings()->Recordable);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, M7310::ResourceText(936));
    EXPECT_EQ(boxes->last().style, 292u);
    const QList<ViewTest::StoredPeriod> after = periodsOf(shown);
    if (c.answer != Platform::IDYES) {
        EXPECT_EQ(after, before);
        EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
        EXPECT_EQ(code()->text(), shown);
        return;
    }
    if (c.wholeHistory) {
        EXPECT_TRUE(after.isEmpty());
    } else {
        ASSERT_FALSE(after.isEmpty());
        EXPECT_EQ(after.last().end, reference);
    }
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_EQ(code()->text(), QString());
    // At the reference date the code is free again: typing it starts a new employee.
    boxes->clear();
    typeCode(shown);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeNew);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         DeleteFlow,
                         ::testing::Values(DeleteCase{"FromADate", false, Platform::IDYES, false},
                                           DeleteCase{"WholeHistory", true, Platform::IDYES, false},
                                           DeleteCase{"NotConfirmed", false, Platform::IDNO, false},
                                           DeleteCase{"ButtonByKey", false, Platform::IDYES, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ViewTest, DeleteCancelledInTheDateDialogAsksNothing)
{
    typeCode(QStringLiteral("000005"));
    const QList<ViewTest::StoredPeriod> before = periodsOf(QStringLiteral("000005"));
    command(M7310::ID_EDIT_DEL); // the scripted modals cancel
    EXPECT_EQ(modals->count(), 1);
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(periodsOf(QStringLiteral("000005")), before);
}

// The other employees' code typed over a shown employee and not yet committed: 削除 commits
// it (the focus goes to the button), the catch-all record shows, and it is not deleted.
TEST_F(ViewTest, DeleteRefusesTheOtherEmployeesRecord)
{
    typeCode(QStringLiteral("000003"));
    ASSERT_TRUE(control("IDC_DELETE")->isEnabled());
    activate();
    code()->setFocus();
    flush();
    code()->selectAll();
    QTest::keyClicks(code(), QStringLiteral("000000"));
    const QList<ViewTest::StoredPeriod> before = periodsOf(QStringLiteral("000000"));
    ASSERT_FALSE(before.isEmpty());
    boxes->clear();
    command(M7310::ID_EDIT_DEL);
    EXPECT_EQ(modals->count(), 0);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("｢その他従業員｣を削除することはできません。"));
    EXPECT_EQ(boxes->last().style, 64u);
    EXPECT_EQ(periodsOf(QStringLiteral("000000")), before);
}

// ---- 更新 ----------------------------------------------------------------------------------------

// Another clerk renames the organisation of the shown employee and adds an employee:
// 更新 shows the new name and the employee list holds the new employee.
TEST_F(ViewTest, RefreshShowsOtherClerksChanges)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    typeCode(QStringLiteral("000003"));
    auto *career = view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_CAREER"));
    ASSERT_NE(career, nullptr);
    const QString soshiki = career->CellValue(0, QStringLiteral("SOSHIKI")).toString();
    ASSERT_FALSE(soshiki.isEmpty());
    const QString before = career->CellValue(0, QStringLiteral("SOSHIKINAME")).toString();
    ASSERT_NE(before, QStringLiteral("改称部"));
    changeData(qPrintable(QStringLiteral("UPDATE Soshiki SET SoshikiName = '改称部',"
                                         " SoshikiShortName = '改称部' WHERE SoshikiCode = '%1'")
                              .arg(soshiki)));
    const qint32 reference = document->GetReferenceDate();
    seedEmployee(QStringLiteral("009995"), QStringLiteral("新顔"), reference, M7310::OpenEnd);

    command(M7310::ID_EDIT_REFRESH);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(career->CellValue(0, QStringLiteral("SOSHIKINAME")).toString(),
              QStringLiteral("改称部"));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit); // the employee stays on screen

    // The employee list, opened at the new code, has it.
    activate();
    code()->setFocus();
    flush();
    code()->selectAll();
    QTest::keyClicks(code(), QStringLiteral("009995"));
    command(M7310::ID_OPEN_REF);
    auto *window = control<QWidget>("IDC_CODE_REF")->findChild<CReferenceWindow *>();
    ASSERT_NE(window, nullptr);
    const RecordsetPtr row = window->CurrentRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->value(QStringLiteral("EmployeeCode")).toString(), QStringLiteral("009995"));
    window->close();
}

// ---- 参照 ----------------------------------------------------------------------------------------

struct ReferenceCase
{
    const char *name;
    int page; // -1 the header
    const char *field;
    const char *cell; // of a grid, or ""
    const char16_t *title;
};

class ReferenceRouting
    : public ViewTest
    , public ::testing::WithParamInterface<ReferenceCase>
{};

// 参照 opens the list of the field that has the focus, beside its lookup button.
TEST_P(ReferenceRouting, OpensTheListOfTheFocusedField)
{
    const ReferenceCase c = GetParam();
    typeCode(QStringLiteral("000003"));
    QWidget *field = nullptr;
    if (c.page < 0) {
        field = control(c.field);
    } else {
        if (!view->FocusPage(c.page))
            GTEST_SKIP() << "page " << c.page << " is not built in";
        view->ShowFocusPage(c.page);
        flush();
        field = view->FocusPage(c.page)->findChild<QWidget *>(QLatin1String(c.field));
    }
    ASSERT_NE(field, nullptr);
    activate();
    if (*c.cell)
        static_cast<CQmxTbl2 *>(field)->SetCurrentCell(0, QLatin1String(c.cell));
    field->setFocus(Qt::OtherFocusReason);
    flush();
    command(M7310::ID_OPEN_REF);
    EXPECT_EQ(boxes->texts(), QStringList());
    QStringList open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<CReferenceWindow *>(w) && w->isVisible())
            open << w->windowTitle();
    }
    EXPECT_EQ(open, QStringList{QString::fromUtf16(c.title)});
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<CReferenceWindow *>(w))
            w->close();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields,
    ReferenceRouting,
    ::testing::Values(ReferenceCase{"CodeField", -1, "IDC_CODE", "", u"従業員の参照"},
                      ReferenceCase{"Organisation", 0, "IDC_CAREER", "SOSHIKI", u"組織の参照"},
                      ReferenceCase{"Post", 0, "IDC_CAREER", "POST", u"役職の参照"},
                      ReferenceCase{"HandlingAccount", 3, "IDC_ACCOUNT", "", u"取扱口座の参照"},
                      ReferenceCase{"ClosingDay", 3, "IDC_SMB", "", u"締日の参照"}),
    [](const auto &info) { return std::string(info.param.name); });

// A choice from the employee list is the same as typing the code.
TEST_F(ViewTest, ChoiceFromTheEmployeeListIsLikeTypingTheCode)
{
    activate();
    code()->setFocus();
    flush();
    QTest::keyClicks(code(), QStringLiteral("000003"));
    command(M7310::ID_OPEN_REF);
    auto *window = control<QWidget>("IDC_CODE_REF")->findChild<CReferenceWindow *>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(window->Table(), Qt::Key_Down);
    const QString chosen = window->CurrentRow()->value(QStringLiteral("EmployeeCode")).toString();
    ASSERT_NE(chosen, QStringLiteral("000003"));
    QTest::keyClick(window->Table(), Qt::Key_Return);
    flush();
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(code()->text(), chosen);
    EXPECT_EQ(view->LastCode(), chosen);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(document->GetRecord().EmployeeCode, chosen);
}

// The code's lookup button pressed with the space bar opens the employee list; Esc there
// gives the focus back to the code field and changes nothing.
TEST_F(ViewTest, EscapeInTheEmployeeListGivesTheFocusBackToTheCode)
{
    typeCode(QStringLiteral("000003"));
    QWidget *button = control("IDC_CODE_REF");
    activate();
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    flush();
    auto *window = button->findChild<CReferenceWindow *>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentRow()->value(QStringLiteral("EmployeeCode")).toString(),
              QStringLiteral("000003"));
    QTest::keyClick(window->Table(), Qt::Key_Escape);
    flush();
    activate();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), code());
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(boxes->texts(), QStringList());
}

// ---- 1795 ----------------------------------------------------------------------------------------

struct EmptyListCase
{
    const char *name;
    const char *emptied; // the statement that empties the master
    int page;            // -1 the header
    const char *field;
};

class EmptyMasterList
    : public ViewTest
    , public ::testing::WithParamInterface<EmptyListCase>
{};

// A master reference list with nothing to show answers 1: the user reads 1795.
TEST_P(EmptyMasterList, Shows1795)
{
    const EmptyListCase c = GetParam();
    typeCode(QStringLiteral("000003"));
    changeData(c.emptied);
    command(M7310::ID_EDIT_REFRESH);
    QWidget *field = c.page < 0 ? control(c.field)
                     : view->FocusPage(c.page)
                         ? view->FocusPage(c.page)->findChild<QWidget *>(QLatin1String(c.field))
                         : nullptr;
    if (!field)
        GTEST_SKIP() << c.field << " is not built in";
    if (c.page >= 0)
        view->ShowFocusPage(c.page);
    activate();
    field->setFocus(Qt::OtherFocusReason);
    flush();
    boxes->clear();
    command(M7310::ID_OPEN_REF);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, M7310::ResourceText(1795));
    EXPECT_EQ(boxes->last().style, 64u);
}

INSTANTIATE_TEST_SUITE_P(
    Lists,
    EmptyMasterList,
    ::testing::Values(
        EmptyListCase{"Employees", "DELETE FROM Employee", -1, "IDC_CODE"},
        EmptyListCase{"HandlingAccounts", "DELETE FROM HandlingAccount", 3, "IDC_ACCOUNT"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
