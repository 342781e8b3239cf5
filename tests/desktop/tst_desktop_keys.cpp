// A keyboard user at a real desktop: the host under an X server with a window manager, keys
// typed on the server's keyboard. What the offscreen platform does not have (activation by
// the window manager, the menu bar's keyboard mode and its popups, keys through the X11
// plug-in) is here as a clerk meets it.
#include "tests/desktop/desktopjourney.h"

#include "suite/host/hostwindow.h"
#include "suite/resources/q88resource.h"

#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using QmxTest::DesktopJourney;
using QmxTest::DesktopKeys;

class DesktopKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(j.keys().ready()) << qPrintable(j.keys().error());
        ASSERT_TRUE(j.homeReady()) << qPrintable(j.error());
        ASSERT_TRUE(j.openOnDesktop()) << qPrintable(j.error());
    }

    DesktopJourney j;
};

} // namespace

// Alt+A in the header's code field takes the user to 名称's first field; no letter is typed.
TEST_F(DesktopKeysTest, PageMnemonicFromTheCodeField)
{
    ASSERT_TRUE(j.showEmployee(QStringLiteral("000001")));
    ASSERT_TRUE(j.press(Qt::Key_C, Qt::AltModifier, [&] { return j.focusName() == u"IDC_CODE"; }));
    EXPECT_TRUE(j.press(Qt::Key_A, Qt::AltModifier, [&] {
        return j.focusCell() == u"IDC_NAMES.NAME0";
    })) << qPrintable(j.focusName());
    EXPECT_EQ(j.codeText(), QStringLiteral("000001"));
    EXPECT_EQ(j.boxes().count(), 0) << qPrintable(j.boxes().texts().join(u'\n'));
}

// In the empty screen 登録(&S) is disabled: Alt+S does nothing, it does not type "s".
TEST_F(DesktopKeysTest, AltOfADisabledButtonTypesNothing)
{
    ASSERT_TRUE(j.press(Qt::Key_C, Qt::AltModifier, [&] { return j.focusName() == u"IDC_CODE"; }));
    j.keys().press(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(j.press(Qt::Key_9, [&] { return !j.codeText().isEmpty(); }));
    EXPECT_EQ(j.codeText(), QStringLiteral("9"));
}

// A menu opened from the keyboard and left with Esc, Esc gives the focus back to the cell the
// user was in: the next Tab goes on to the next field.
TEST_F(DesktopKeysTest, MenuLeftWithEscGivesTheCellBack)
{
    ASSERT_TRUE(j.showEmployee(QStringLiteral("000001")));
    ASSERT_TRUE(j.tabToCell(QStringLiteral("IDC_NAMES.NAME0")));
    QMenuBar *bar = j.host()->menuBar();
    ASSERT_TRUE(j.press(Qt::Key_Alt, [&] { return bar->activeAction() != nullptr; }));
    QMenu *menu = bar->activeAction()->menu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(j.press(Qt::Key_Down, [&] { return menu->isVisible(); }));
    ASSERT_TRUE(j.press(Qt::Key_Escape, [&] { return !menu->isVisible(); }));
    ASSERT_TRUE(j.press(Qt::Key_Escape, [&] { return !j.focusCell().isEmpty(); }))
        << "the focus is on "
        << (j.focus() ? qPrintable(j.focus()->metaObject()->className()) : "nothing");
    EXPECT_EQ(j.focusCell(), QStringLiteral("IDC_NAMES.NAME0"));
    EXPECT_TRUE(j.press(Qt::Key_Tab, [&] { return j.focusCell() == u"IDC_NAMES.KANA0"; }))
        << qPrintable(j.focusCell());
}

// 初期設定: Ctrl+Tab goes to the page 初期値, Ctrl+Shift+Tab back to 入力項目.
TEST_F(DesktopKeysTest, CtrlTabSwitchesTheSettingsSheetsPages)
{
    QList<int> pages;
    j.answerDialog([&](QDialog &sheet) {
        auto *tabs = sheet.findChild<QTabWidget *>(QStringLiteral("IDC_TAB"));
        ASSERT_TRUE(tabs);
        ASSERT_TRUE(j.keys().waitForKeyboard(&sheet));
        pages.append(tabs->currentIndex());
        j.press(Qt::Key_Tab, Qt::ControlModifier, [&] { return tabs->currentIndex() == 1; });
        pages.append(tabs->currentIndex());
        j.press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, [&] {
            return tabs->currentIndex() == 0;
        });
        pages.append(tabs->currentIndex());
        j.press(Qt::Key_Escape, [&] { return !sheet.isVisible(); });
    });
    ASSERT_TRUE(j.chooseCommand(QStringLiteral("初期設定")));
    EXPECT_EQ(j.dialogNames(), QStringList{QStringLiteral("CInitCfgSheet")});
    EXPECT_EQ(pages, (QList<int>{0, 1, 0}));
}

// 参照 chosen from the menu where there is nothing to open: the cell keeps the focus.
TEST_F(DesktopKeysTest, ReferenceFromTheMenuWithNothingToOpenKeepsTheCell)
{
    ASSERT_TRUE(j.showEmployee(QStringLiteral("000001")));
    ASSERT_TRUE(j.tabToCell(QStringLiteral("IDC_NAMES.NAME0")));
    ASSERT_TRUE(j.chooseCommand(QStringLiteral("参照")));
    EXPECT_TRUE(DesktopKeys::waitFor([&] {
        return j.focusCell() == u"IDC_NAMES.NAME0" && j.focus()->isVisible();
    })) << qPrintable(j.focusCell());
    EXPECT_TRUE(j.press(Qt::Key_Tab, [&] { return j.focusCell() == u"IDC_NAMES.KANA0"; }))
        << qPrintable(j.focusCell());
}

// 前コード from the menu until the first employee: "前データはありません。", the focus on the
// usage periods and their guidance in the status line.
TEST_F(DesktopKeysTest, NoPreviousEmployeeLeavesTheListsGuidance)
{
    ASSERT_TRUE(j.showEmployee(QStringLiteral("000001")));
    for (int i = 0; i < 60 && j.boxes().count() == 0; ++i)
        ASSERT_TRUE(j.chooseCommand(QStringLiteral("前コード")));
    ASSERT_EQ(j.boxes().texts(), QStringList{QStringLiteral("前データはありません。")});
    EXPECT_TRUE(DesktopKeys::waitFor([&] { return j.focusName() == u"IDC_HISTORY"; }));
    EXPECT_EQ(j.statusText(), Q88Resource::Text(2765));
}

// 入社年月日 typed as year 2, February 30 (no such day in any era), then 登録 from the menu:
// refused with its text, the employee stays on screen as typed.
TEST_F(DesktopKeysTest, ImpossibleEntryDateIsRefused)
{
    ASSERT_TRUE(j.showEmployee(QStringLiteral("000003")));
    ASSERT_TRUE(j.tabToCell(QStringLiteral("IDC_CAREER.ENTERYEAR")));
    for (const char *part : {"2", "2", "30"}) {
        const QString cell = j.focusCell();
        j.keys().type(QString::fromLatin1(part));
        ASSERT_TRUE(j.press(Qt::Key_Tab, [&] { return j.focusCell() != cell; }));
    }
    ASSERT_TRUE(j.chooseCommand(QStringLiteral("登録")));
    ASSERT_TRUE(DesktopKeys::waitFor([&] { return j.boxes().count() > 0; }));
    EXPECT_EQ(j.boxes().texts(), QStringList{QStringLiteral("入社日が不正です。")});
    EXPECT_EQ(j.codeText(), QStringLiteral("000003"));
}

// A code half typed, then the menu opened from the keyboard and left: the code is not looked
// up meanwhile, and typing goes on in the field.
TEST_F(DesktopKeysTest, MenuLeftWithEscKeepsTheCodeBeingTyped)
{
    ASSERT_TRUE(j.press(Qt::Key_C, Qt::AltModifier, [&] { return j.focusName() == u"IDC_CODE"; }));
    j.keys().type(QStringLiteral("00000"));
    ASSERT_TRUE(DesktopKeys::waitFor([&] { return j.codeText() == u"00000"; }));
    QMenuBar *bar = j.host()->menuBar();
    ASSERT_TRUE(j.press(Qt::Key_Alt, [&] { return bar->activeAction() != nullptr; }))
        << "focus on " << (j.focus() ? qPrintable(j.focus()->objectName()) : "nothing")
        << ", state " << j.state() << ", code " << qPrintable(j.codeText());
    ASSERT_TRUE(j.press(Qt::Key_Escape, [&] { return j.focusName() == u"IDC_CODE"; }))
        << "focus on " << (j.focus() ? qPrintable(j.focus()->objectName()) : "nothing")
        << ", state " << j.state() << ", code " << qPrintable(j.codeText());
    EXPECT_EQ(j.state(), 0) << "nothing looked up";
    ASSERT_TRUE(j.press(Qt::Key_1, [&] { return j.codeText().size() == 6; }));
    EXPECT_EQ(j.codeText(), QStringLiteral("000001"));
}
