/*
 * Drives the suite's dialog and sheet base classes with key events and checks focus moves, hint
 * lines, help text and which pages get confirmed. A test that opens a dialog builds a DialogDriver
 * first; DoModal then hands the shown dialog to the driver's script, which presses keys and copies
 * what it sees into locals for the assertions that follow. The driver must stay alive through
 * DoModal, because its destructor puts the previous runner back. It reports 2 both for a cancelled
 * dialog and for one still visible when the script ends, so tests that care about the difference
 * also look at focus or recorded state.
 */
#include "dialogdriver.h"

#include "suite/dialogs/qmx88dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Two fields, OK and Cancel, as the suite's dialogs lay them out.
class TwoFieldDialog : public CQMX88Dialog
{
public:
    // Creates the widgets in the order first, second, OK, Cancel, which is also Qt's default tab
    // order. The object names matter: the key table and child() find the controls by them.
    TwoFieldDialog()
    {
        auto *layout = new QVBoxLayout(Body());
        first = new QLineEdit(Body());
        first->setObjectName(QStringLiteral("IDC_FIRST"));
        second = new QLineEdit(Body());
        second->setObjectName(QStringLiteral("IDC_SECOND"));
        ok = new QPushButton(QStringLiteral("OK"), Body());
        ok->setObjectName(QStringLiteral("IDOK"));
        cancel = new QPushButton(QStringLiteral("キャンセル"), Body());
        cancel->setObjectName(QStringLiteral("IDCANCEL"));
        for (QWidget *w : {static_cast<QWidget *>(first),
                           static_cast<QWidget *>(second),
                           static_cast<QWidget *>(ok),
                           static_cast<QWidget *>(cancel)})
            layout->addWidget(w);
        SetOkButton(ok);
        SetCancelButton(cancel);
        connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
        connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
        // Only the first field has a hint of its own and only the second has help text. The hint
        // test needs the second field to fall back to the dialog's text, and the F1 test needs a
        // field with nothing to show.
        SetControlHint(first, QStringLiteral("最初の項目の説明"));
        SetContextHelp(second, QStringLiteral("二番目の項目のヘルプ"));
    }

    bool OnInitDialog() override
    {
        // Counted so that DialogKeys can check that one DoModal initialises the dialog exactly
        // once.
        initialised++;
        SetHintText(QStringLiteral("ダイアログの説明"));
        first->setFocus();
        return false;
    }

    int initialised = 0;
    QLineEdit *first;
    QLineEdit *second;
    QPushButton *ok;
    QPushButton *cancel;
};

// One row of the key table: where the focus starts, the key sent there, and either the result of a
// closed dialog or the focus in one that stayed open.
struct KeyCase
{
    const char *name;
    const char *focus; // object name of the focused control
    int key;
    Qt::KeyboardModifiers modifiers;
    // State given to the Cancel button before the key is sent. With false, Esc is expected to
    // leave the dialog open.
    bool cancelEnabled;
    int result;        // the dialog's result, 0: still open
    const char *after; // focus afterwards when still open
};

class DialogKeys : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(DialogKeys, EnterEscAndTabConventions)
{
    const KeyCase c = GetParam();
    QString focusAfter;
    DialogDriver driver([&](QDialog &d) {
        // The cast holds because the only dialog run under this driver is the TwoFieldDialog
        // created below.
        auto &dlg = static_cast<TwoFieldDialog &>(d);
        dlg.cancel->setEnabled(c.cancelEnabled);
        auto *focus = child<QWidget>(d, c.focus);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(c.key), c.modifiers);
        // The focus has to be read here, since the driver hides the dialog as soon as the script
        // returns. For a dialog that has closed the name stays empty and is not compared.
        if (d.isVisible() && d.focusWidget())
            focusAfter = d.focusWidget()->objectName();
    });
    TwoFieldDialog dialog;
    const int result = dialog.DoModal();
    EXPECT_EQ(dialog.initialised, 1);
    // A 0 in the table is never what DoModal returns. EnterMovesOn, for example, leaves the dialog
    // visible, so the driver returns 2 and the row is decided by the focus being on IDC_SECOND.
    if (c.result == 0) {
        EXPECT_EQ(result, 2) << "the dialog stayed open";
        EXPECT_EQ(focusAfter, QString::fromLatin1(c.after));
    } else {
        EXPECT_EQ(result, c.result);
    }
}

// The last argument names each case after its row, so the names must be unique and made of letters
// and digits that gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Table,
    DialogKeys,
    ::testing::Values(
        KeyCase{"EnterMovesOn", "IDC_FIRST", Qt::Key_Return, Qt::NoModifier, true, 0, "IDC_SECOND"},
        KeyCase{"KeypadEnterMovesOn",
                "IDC_FIRST",
                Qt::Key_Enter,
                Qt::KeypadModifier,
                true,
                0,
                "IDC_SECOND"},
        KeyCase{"ShiftEnterMovesBack",
                "IDC_SECOND",
                Qt::Key_Return,
                Qt::ShiftModifier,
                true,
                0,
                "IDC_FIRST"},
        KeyCase{"EnterOnOkConfirms", "IDOK", Qt::Key_Return, Qt::NoModifier, true, 1, ""},
        KeyCase{"KeypadEnterOnOkConfirms", "IDOK", Qt::Key_Enter, Qt::KeypadModifier, true, 1, ""},
        KeyCase{"EnterOnCancelCancels", "IDCANCEL", Qt::Key_Return, Qt::NoModifier, true, 2, ""},
        KeyCase{"EscCancels", "IDC_SECOND", Qt::Key_Escape, Qt::NoModifier, true, 2, ""},
        KeyCase{"EscWithCancelDisabledStays",
                "IDC_FIRST",
                Qt::Key_Escape,
                Qt::NoModifier,
                false,
                0,
                "IDC_FIRST"},
        KeyCase{"CtrlBreakCancels", "IDC_FIRST", Qt::Key_Pause, Qt::ControlModifier, true, 2, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DialogBase, HintLineFollowsTheFocusedControl)
{
    QString onFirst, onSecond;
    DialogDriver driver([&](QDialog &d) {
        auto *hint = child<QLabel>(d, "IDC_HINT");
        auto &dlg = static_cast<TwoFieldDialog &>(d);
        // OnInitDialog has put the focus on the first field, so the label should already show that
        // field's own hint rather than the dialog's.
        onFirst = hint->text();
        dlg.second->setFocus();
        // Delivers queued events before the label is read, so a hint update that was posted has
        // arrived too.
        QCoreApplication::sendPostedEvents();
        onSecond = hint->text();
    });
    TwoFieldDialog dialog;
    dialog.DoModal();
    EXPECT_EQ(onFirst, QStringLiteral("最初の項目の説明"));
    EXPECT_EQ(onSecond, QStringLiteral("ダイアログの説明"));
}

// Alt with a letter that no mnemonic of the dialog answers types nothing into a field.
TEST(DialogBase, AltLetterIsNoTextInAField)
{
    QString typed;
    DialogDriver driver([&](QDialog &d) {
        auto &dlg = static_cast<TwoFieldDialog &>(d);
        dlg.first->setFocus();
        // The plain 7 shows that the field does take typing. The two Alt combinations after it
        // must add nothing, so the text stays "7".
        QTest::keyClick(dlg.first, Qt::Key_7);
        QTest::keyClick(dlg.first, Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(dlg.first, Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
        typed = dlg.first->text();
    });
    TwoFieldDialog dialog;
    dialog.DoModal();
    EXPECT_EQ(typed, QStringLiteral("7"));
}

TEST(DialogBase, F1ShowsTheControlsHelpBalloon)
{
    QStringList shown;
    DialogDriver driver([&](QDialog &d) {
        auto &dlg = static_cast<TwoFieldDialog &>(d);
        // Balloons are observed through the signal. Two F1 presses must give one entry, the second
        // field's text.
        QObject::connect(&dlg,
                         &CQMX88Dialog::contextHelpShown,
                         &dlg,
                         [&](QWidget *, const QString &t) { shown.append(t); });
        dlg.second->setFocus();
        QTest::keyClick(dlg.second, Qt::Key_F1);
        dlg.first->setFocus();
        QTest::keyClick(dlg.first, Qt::Key_F1); // no help text: handled, nothing shown
    });
    TwoFieldDialog dialog;
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(shown, QStringList{QStringLiteral("二番目の項目のヘルプ")});
}

TEST(DialogBase, UsesTheSuiteFontAndMeasuresUnits)
{
    // No DoModal here: the font and the units must be in place once the constructor has run, and
    // SetFontInfo must take effect on a dialog not yet shown.
    TwoFieldDialog dialog;
    EXPECT_TRUE(dialog.font().families().contains(QStringLiteral("Noto Sans CJK JP")));
    EXPECT_GT(dialog.UnitWidth(), 0);
    EXPECT_GT(dialog.UnitHeight(), 0);
    CDlgFontInfo info;
    info.font = QFont(QStringLiteral("DejaVu Sans"), 14);
    info.hintLineId = 19000;
    dialog.SetFontInfo(info);
    EXPECT_EQ(dialog.font().pointSize(), 14);
}

// ---- Sheet ------------------------------------------------------------------

class CountingPage : public CQMX88Page
{
public:
    // The title doubles as the object name of the first field. That field comes first in the
    // layout, and the sheet tests expect the focus on it when its page is opened by Ctrl+Tab.
    CountingPage(const QString &title, const QString &hint)
        : CQMX88Page(0, title)
    {
        SetHintText(hint);
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        edit->setObjectName(title);
        other = new QLineEdit(this);
        layout->addWidget(edit);
        layout->addWidget(other);
    }
    bool OnInitDialog() override
    {
        ++inits;
        return true;
    }
    void OnOK() override { ++confirms; }
    QLineEdit *edit;
    QLineEdit *other;
    int inits = 0;
    int confirms = 0;
};

// The script visits pages one and two and never three. After OK the counts must be 1, 1 and 0 for
// both initialising and confirming, so a page is set up when it is first opened and an unopened
// one is left out of the confirmation.
TEST(Sheet, ConfirmsOnlyOpenedPagesAndShowsEachPagesHint)
{
    auto *one = new CountingPage(QStringLiteral("一"), QStringLiteral("一の説明"));
    auto *two = new CountingPage(QStringLiteral("二"), QStringLiteral("二の説明"));
    auto *three = new CountingPage(QStringLiteral("三"), QStringLiteral("三の説明"));
    QString hintOne, hintTwo, focusAfterEnter;
    DialogDriver driver([&](QDialog &d) {
        auto &sheet = static_cast<CQMX88Sheet &>(d);
        auto *hint = child<QLabel>(d, "IDC_HINT");
        hintOne = hint->text();
        one->edit->setFocus();
        // Enter inside a page moves to the next field, as in a plain dialog, and does not confirm
        // the sheet.
        pressEnter(one->edit);
        focusAfterEnter = d.focusWidget() == one->other ? QStringLiteral("other") : QString();
        sheet.SetActivePage(1);
        hintTwo = hint->text();
        pressEnter(child<QWidget>(d, "IDOK"));
    });
    CQMX88Sheet sheet(QStringLiteral("初期設定"));
    sheet.AddPage(one);
    sheet.AddPage(two);
    sheet.AddPage(three);
    EXPECT_EQ(sheet.DoModal(), 1);
    EXPECT_EQ(hintOne, QStringLiteral("一の説明"));
    EXPECT_EQ(hintTwo, QStringLiteral("二の説明"));
    EXPECT_EQ(focusAfterEnter, QStringLiteral("other"));
    EXPECT_EQ(one->inits, 1);
    EXPECT_EQ(two->inits, 1);
    EXPECT_EQ(three->inits, 0);
    EXPECT_EQ(one->confirms, 1);
    EXPECT_EQ(two->confirms, 1);
    EXPECT_EQ(three->confirms, 0);
}

TEST(Sheet, CancelConfirmsNothing)
{
    auto *one = new CountingPage(QStringLiteral("一"), QString());
    // Esc goes to the field in the page, not to the sheet, so it has to find its way up to close
    // the sheet with 2.
    DialogDriver driver([&](QDialog &d) { QTest::keyClick(one->edit, Qt::Key_Escape); });
    CQMX88Sheet sheet(QStringLiteral("初期設定"));
    sheet.AddPage(one);
    EXPECT_EQ(sheet.DoModal(), 2);
    EXPECT_EQ(one->confirms, 0);
}

// A sheet opened from a screen inside an MDI frame: Ctrl+Tab switches the sheet's pages,
// not the frame's windows, and lands on the new page's first field.
TEST(Sheet, CtrlTabSwitchesPagesInsideAnMdiFrame)
{
    QMdiArea area;
    auto *screen = new QWidget;
    QMdiSubWindow *frame = area.addSubWindow(screen);
    // A second window gives the frame something to switch to. Without it, a Ctrl+Tab that reached
    // the frame would go unnoticed.
    auto *other = area.addSubWindow(new QWidget);
    area.resize(600, 400);
    area.show();
    frame->show();
    other->show();
    area.setActiveSubWindow(frame);
    auto *one = new CountingPage(QStringLiteral("一"), QString());
    auto *two = new CountingPage(QStringLiteral("二"), QString());
    auto *three = new CountingPage(QStringLiteral("三"), QString());
    QList<int> pages;
    QList<QWidget *> focused;
    DialogDriver driver([&](QDialog &d) {
        auto &sheet = static_cast<CQMX88Sheet &>(d);
        one->edit->setFocus();
        // Sends the key to whatever has the focus at that moment, because the focus moves to
        // another page with each press.
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            pages.append(sheet.GetActiveIndex());
            focused.append(QApplication::focusWidget());
        };
        // From page 0 the three presses give 1, 2 and, wrapping round, 0. Ctrl+Shift+Tab then
        // wraps backwards from 0 to 2.
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // With the screen as its parent, the sheet belongs to a widget inside the MDI frame, which is
    // the situation under test.
    CQMX88Sheet sheet(QStringLiteral("初期設定"), screen);
    sheet.AddPage(one);
    sheet.AddPage(two);
    sheet.AddPage(three);
    EXPECT_EQ(sheet.DoModal(), 2);
    EXPECT_EQ(pages, (QList<int>{1, 2, 0, 2}));
    EXPECT_EQ(focused, (QList<QWidget *>{two->edit, three->edit, one->edit, three->edit}));
    EXPECT_EQ(area.activeSubWindow(), frame) << "the frame's windows stay as they were";
}

} // namespace
