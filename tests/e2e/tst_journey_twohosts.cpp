// Two hosts on one employee: the edit right belongs to whoever opened it first; the other
// sees it read-only and takes the right when it begins to edit after the first moved on or
// died. The first is a real second qmxhost process, or a second screen of this host.
#include "tests/common/editrightprobe.h"
#include "tests/e2e/hostjourney.h"

#include "platform/childframe.h"
#include "platform/view.h"
#include "suite/components/areadatabase.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/statestatic.h"
#include "suite/host/hostwindow.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using QmxTest::EmployeeKey;
using QmxTest::HostJourney;

// Whether anyone holds the edit right on the employee, seen without taking it.
bool editRightTaken(const QString &database, qint64 key)
{
    return QmxTest::EditRightProbe(database, QStringLiteral("Employee")).taken(qint32(key));
}

// One screen of the host, its controls found under its own view.
struct Screen
{
    QWidget *view = nullptr;

    template<typename T = QWidget>
    T *control(const char *name) const
    {
        return view ? view->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    int state() const
    {
        auto *badge = control<CStateStatic>("IDC_STATE");
        return badge ? badge->State() : -1;
    }
    QString code() const
    {
        auto *field = control<QLineEdit>("IDC_CODE");
        return field ? field->text() : QString();
    }
    bool canRegister() const
    {
        QWidget *button = control("IDC_REGIST");
        return button && button->isEnabled();
    }
};

QList<Screen> screens(const HostJourney &j)
{
    QList<Screen> list;
    for (Platform::ChildFrame *frame : j.host()->ChildFrames())
        list.append(Screen{frame->GetActiveView()});
    return list;
}

// A click into the screen's code field (which makes its window the active one), the code, Enter.
void enterCode(HostJourney &j, const Screen &screen, const QString &code)
{
    QWidget *field = screen.control("IDC_CODE");
    ASSERT_NE(field, nullptr);
    HostJourney::activate(field->window());
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    HostJourney::flush();
    j.key(Qt::Key_A, Qt::ControlModifier);
    j.type(code);
    j.enter();
}

// Whether the host's menu offers the command (its item enabled), as the user sees it.
bool offered(const HostJourney &j, const QString &command)
{
    j.host()->RefreshCommandStates();
    for (QAction *title : j.host()->menuBar()->actions()) {
        for (QAction *item : title->menu() ? title->menu()->actions() : QList<QAction *>()) {
            if (item->text() == command)
                return item->isEnabled();
        }
    }
    return false;
}

// Chooses an item of the host's window menu: Alt+W opens it (its items are made as it opens),
// Down until the item is highlighted, Enter.
bool windowCommand(HostJourney &j, const QString &text)
{
    QMenu *menu = j.host()->WindowMenu();
    HostJourney::activate(j.host());
    j.key(Qt::Key_W, Qt::AltModifier);
    if (!menu->isVisible())
        return false;
    for (int i = 0; i < 2 * menu->actions().size(); ++i) {
        if (menu->activeAction() && menu->activeAction()->text() == text) {
            QTest::keyClick(menu, Qt::Key_Return);
            HostJourney::flush();
            return true;
        }
        QTest::keyClick(menu, Qt::Key_Down);
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    HostJourney::flush();
    return false;
}

// The user starts to change the shown employee: Tab from where the focus is into a field of
// the pages (the pages then ask the screen to begin the edit).
void beginEditByTab(HostJourney &j)
{
    j.tab();
    HostJourney::flush();
}

class JourneyTwoHosts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(j.homeReady()) << j.error().toStdString();
        key = EmployeeKey(j.databasePath(), code);
        ASSERT_GT(key, 0);
    }
    void TearDown() override
    {
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished();
        }
    }

    // Starts a second host process on the same suite home that opens the employee, and waits
    // until it holds the edit right (false when it ended or never took it).
    bool startOtherHost()
    {
        return QmxTest::StartHostHolding(other, code, [this] {
            return editRightTaken(j.databasePath(), key);
        });
    }

    const QString code = QStringLiteral("000003");
    qint64 key = 0;
    HostJourney j;
    QProcess other;
};

TEST_F(JourneyTwoHosts, SecondProcessHoldsTheEmployee_ReadOnlyHereUntilTheProcessIsKilled)
{
    ASSERT_TRUE(startOtherHost()) << other.readAll().toStdString();
    ASSERT_TRUE(j.openHost()) << j.error().toStdString();

    // Here the employee opens read-only; 登録 and 削除 are not offered.
    j.enterCode(code);
    EXPECT_EQ(j.codeText(), code);
    EXPECT_EQ(j.state(), 2);
    EXPECT_FALSE(offered(j, QStringLiteral("登録")));
    EXPECT_FALSE(offered(j, QStringLiteral("削除")));
    // The code commits before Enter moves on, so the focus goes to the usage periods listed.
    ASSERT_EQ(j.focusName(), QStringLiteral("IDC_HISTORY"));
    // Moving on into the pages asks for the edit right: refused with 4301 while the other
    // host lives, the focus back on the usage periods.
    beginEditByTab(j);
    EXPECT_EQ(j.state(), 2);
    ASSERT_GE(j.boxes().count(), 1);
    EXPECT_EQ(j.boxes().texts().filter(QmxTest::NoEditRightMessage()).size(), j.boxes().count());
    EXPECT_EQ(j.focusName(), QStringLiteral("IDC_HISTORY"));
    beginEditByTab(j);
    EXPECT_EQ(j.state(), 2);
    EXPECT_EQ(j.focusName(), QStringLiteral("IDC_HISTORY"));
    const int refusals = j.boxes().count();
    EXPECT_GE(refusals, 2);
    EXPECT_EQ(j.boxes().texts().filter(QmxTest::NoEditRightMessage()).size(), refusals);

    // The other host dies: the kernel frees its lock, and the next move into the pages takes
    // the right (the record read again), with no message.
    other.kill();
    ASSERT_TRUE(other.waitForFinished(30000));
    EXPECT_FALSE(editRightTaken(j.databasePath(), key));
    beginEditByTab(j);
    EXPECT_EQ(j.state(), 3);
    EXPECT_EQ(j.boxes().count(), refusals);
    EXPECT_EQ(j.codeText(), code);
    EXPECT_TRUE(editRightTaken(j.databasePath(), key));
    EXPECT_TRUE(offered(j, QStringLiteral("登録")));
    EXPECT_TRUE(offered(j, QStringLiteral("削除")));
    // Neither host wrote: the employee has no history.
    EXPECT_TRUE(j.historyLines(code).isEmpty());
}

// Enter in the code field once moved the focus into the first cell before the field committed,
// so that cell was entered while the screen was still empty and took input in the record then
// shown read-only.
TEST_F(JourneyTwoHosts, ReadOnlyRecordTakesNoInputInTheCellTheCodeMovedTo)
{
    ASSERT_TRUE(startOtherHost()) << other.readAll().toStdString();
    ASSERT_TRUE(j.openHost()) << j.error().toStdString();
    j.enterCode(code);
    ASSERT_EQ(j.state(), 2);
    const QString head = j.headName();
    j.type(QStringLiteral("X"));
    j.enter();
    EXPECT_EQ(j.headName(), head);
    EXPECT_EQ(j.boxes().texts().value(0), QmxTest::NoEditRightMessage());
}

TEST_F(JourneyTwoHosts, SecondScreenOfThisHostGetsTheEditRightOnceTheFirstMovesOn)
{
    ASSERT_TRUE(j.openHost()) << j.error().toStdString();
    ASSERT_EQ(screens(j).size(), 1);
    const Screen first = screens(j).at(0);
    enterCode(j, first, code);
    ASSERT_EQ(first.state(), 3);

    // The host opens the employee screen a second time; there the employee is read-only and
    // moving into its pages is refused.
    ASSERT_TRUE(j.host()->OpenScreen(QStringLiteral("M7310")))
        << j.host()->ErrorString().toStdString();
    for (int round = 0; round < 1000 && !j.host()->ScreensReady(); ++round)
        HostJourney::flush();
    ASSERT_EQ(screens(j).size(), 2);
    const Screen second = screens(j).at(1);
    enterCode(j, second, code);
    EXPECT_EQ(second.code(), code);
    EXPECT_EQ(second.state(), 2);
    EXPECT_FALSE(second.canRegister());
    beginEditByTab(j);
    EXPECT_EQ(second.state(), 2);
    ASSERT_GE(j.boxes().count(), 1);
    EXPECT_EQ(j.boxes().texts().filter(QmxTest::NoEditRightMessage()).size(), j.boxes().count());
    const int refusals = j.boxes().count();

    // The first screen moves on to the next employee: ウィンドウ > 次のウィンドウ, 次コード.
    ASSERT_TRUE(windowCommand(j, QStringLiteral("次のウィンドウ(&N)")));
    ASSERT_TRUE(first.view->isAncestorOf(j.focus())) << j.focus();
    ASSERT_TRUE(j.command(QStringLiteral("次コード")));
    EXPECT_NE(first.code(), code);
    EXPECT_EQ(first.state(), 3);
    EXPECT_FALSE(editRightTaken(j.databasePath(), key));

    // Back in the second screen, moving into the pages takes the right.
    ASSERT_TRUE(windowCommand(j, QStringLiteral("次のウィンドウ(&N)")));
    ASSERT_TRUE(second.view->isAncestorOf(j.focus())) << j.focus();
    EXPECT_EQ(second.state(), 2);
    beginEditByTab(j);
    EXPECT_EQ(second.state(), 3);
    EXPECT_TRUE(second.canRegister());
    EXPECT_TRUE(editRightTaken(j.databasePath(), key));
    EXPECT_EQ(j.boxes().count(), refusals);
    // And the first, back at the employee, now sees it read-only.
    ASSERT_TRUE(windowCommand(j, QStringLiteral("次のウィンドウ(&N)")));
    ASSERT_TRUE(j.command(QStringLiteral("前コード")));
    EXPECT_EQ(first.code(), code);
    EXPECT_EQ(first.state(), 2);
    EXPECT_EQ(j.boxes().count(), refusals + 1);
    EXPECT_EQ(j.boxes().texts().last(), QmxTest::NoEditRightMessage());
}

} // namespace
