// A keyboard user at a real desktop: the host under an X server with a window manager, keys
// typed on the server's keyboard. What the offscreen platform does not have (activation by
// the window manager, the menu bar's keyboard mode and its popups, keys through the X11
// plug-in) is here as a clerk meets it.
#include "tests/desktop/desktopjourney.h"

#include "suite/host/hostwindow.h"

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

// Alt with a letter in the header's code field is a mnemonic, never text.
TEST_F(DesktopKeysTest, AltLetterInTheCodeFieldIsNoText)
{
    ASSERT_TRUE(j.showEmployee(QStringLiteral("000001")));
    ASSERT_TRUE(j.press(Qt::Key_C, Qt::AltModifier, [&] { return j.focusName() == u"IDC_CODE"; }));
    j.keys().press(Qt::Key_A, Qt::AltModifier);
    // Tab leaves the field: by then the Alt key before it has been handled.
    ASSERT_TRUE(j.press(Qt::Key_Tab, [&] { return j.focusName() != u"IDC_CODE"; }));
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
