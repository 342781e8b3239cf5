// 登録 and 履歴登録 of the employee screen over the demo company, driven with real keys: codes
// another employee holds, and the master's refusal; dialogs answered through the modal service,
// questions through the message-box service.
#include "tests/view/viewfixture.h"

#include "module/commonservices.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/dialogkeys.h"

namespace {

using namespace QmxTest;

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
    const qint32 free = seedLaterHolder(QStringLiteral("009997"));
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

} // namespace
