/*
 * Drives CQmxEdit with simulated keys and focus changes and checks what it tells its surroundings.
 * A key goes from QTest to the edit, which may send a message to its parent; the parent's answer
 * decides whether the edit goes on with the key. Leaving the field completes codes and raises
 * committed, unless the focus only went to the menu bar. The limit tests need no window: they set
 * kind, character mode and limit, then the text, and compare what was kept. Focus works only in an
 * active window, so the tests that need it wait for that first.
 */
#include "layouttext.h"
#include "platform/windowmessage.h"
#include "suite/controls/qmxcontrols.h"
#include "suite/controls/qmxedit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A parent that records UM_KEY_NAVIGATE and answers it.
class NavigateParent : public QWidget
{
public:
    struct Received
    {
        Platform::WPARAM wParam;
        int key;
        int shift;
    };
    QList<Received> received;
    // 0 lets the edit go on with the key; -1 tells it the parent has used it.
    Platform::LRESULT answer = 0;

protected:
    bool event(QEvent *e) override
    {
        if (auto *m = Platform::asWindowMessage(e); m && m->msg == QmxControls::KeyNavigateMessage) {
            // The key is in the high 16 bits of lParam and the Shift state in the low 16:
            // 0x00090001 reads as key 9, shift 1.
            received.append({m->wParam, int(m->lParam >> 16), int(m->lParam & 0xFFFF)});
            m->result = answer;
            return true;
        }
        return QWidget::event(e);
    }
};

class EditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both children belong to parent, which deletes them. The edit is made first, so Tab leads
        // from it to next.
        edit = new CQmxEdit(&parent);
        edit->setObjectName(QStringLiteral("edit"));
        next = new QLineEdit(&parent);
        next->move(0, 40);
        parent.show();
        parent.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
        edit->setFocus();
    }

    NavigateParent parent;
    CQmxEdit *edit = nullptr;
    QLineEdit *next = nullptr;
};

struct KeyCase
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int caret;      // -1 at the end
    int virtualKey; // 0: no message
    bool shift;
};

class EditKeyTest
    : public EditTest
    , public ::testing::WithParamInterface<KeyCase>
{};

} // namespace

TEST_P(EditKeyTest, SendsKeyNavigateToItsParent)
{
    const KeyCase c = GetParam();
    edit->SetText(QStringLiteral("1234"));
    // -1 stands for behind the last of the four characters; 2 is in the middle, where Left and
    // Right can still move.
    edit->setCursorPosition(c.caret < 0 ? 4 : c.caret);
    QTest::keyClick(edit, c.key, c.modifiers);
    if (c.virtualKey == 0) {
        EXPECT_TRUE(parent.received.isEmpty()) << c.name;
        return;
    }
    ASSERT_EQ(parent.received.size(), 1) << c.name;
    EXPECT_EQ(parent.received.at(0).wParam, Platform::WPARAM(edit)) << c.name;
    EXPECT_EQ(parent.received.at(0).key, c.virtualKey) << c.name;
    EXPECT_EQ(parent.received.at(0).shift != 0, c.shift) << c.name;
}

// The codes are the Windows virtual keys. Left and Right are reported only at the end they cannot
// pass, Up and Down also from inside the text, and Shift+Tab, a key of its own in Qt, arrives as 9
// with shift set. No name generator is given, so the case name shows only in the failure messages.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    EditKeyTest,
    ::testing::Values(KeyCase{"enter", Qt::Key_Return, Qt::NoModifier, -1, 13, false},
                      KeyCase{"shiftEnter", Qt::Key_Return, Qt::ShiftModifier, -1, 13, true},
                      KeyCase{"keypadEnter", Qt::Key_Enter, Qt::KeypadModifier, -1, 13, false},
                      KeyCase{"tab", Qt::Key_Tab, Qt::NoModifier, -1, 9, false},
                      KeyCase{"shiftTab", Qt::Key_Backtab, Qt::ShiftModifier, -1, 9, true},
                      KeyCase{"up", Qt::Key_Up, Qt::NoModifier, 2, 38, false},
                      KeyCase{"down", Qt::Key_Down, Qt::NoModifier, 2, 40, false},
                      KeyCase{"shiftDown", Qt::Key_Down, Qt::ShiftModifier, 2, 40, true},
                      KeyCase{"leftAtStart", Qt::Key_Left, Qt::NoModifier, 0, 37, false},
                      KeyCase{"rightAtEnd", Qt::Key_Right, Qt::NoModifier, -1, 39, false},
                      KeyCase{"leftInside", Qt::Key_Left, Qt::NoModifier, 2, 0, false},
                      KeyCase{"rightInside", Qt::Key_Right, Qt::NoModifier, 2, 0, false},
                      KeyCase{"letter", Qt::Key_A, Qt::NoModifier, -1, 0, false}));

TEST_F(EditTest, AnAnswerOfMinusOneConsumesTheKey)
{
    parent.answer = -1;
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(returned.count(), 0) << "Enter never reached the edit";
    parent.answer = 0;
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return next->hasFocus(); }));
}

TEST_F(EditTest, CodeFormFillsCodesWhenTheFieldIsLeft)
{
    QSignalSpy committed(edit, &CQmxEdit::committed);
    edit->SetInputKind(CQmxEdit::KindCode);
    edit->SetIndexedSetting(1, 5);
    edit->SetCharMode(1);
    edit->SetCodeForm(true);
    typeText(edit, QStringLiteral("12"));
    // "12" is padded to the limit of 5 with three zeros when the focus goes, and committed is
    // raised once.
    next->setFocus();
    EXPECT_EQ(edit->Text(), QStringLiteral("00012"));
    EXPECT_EQ(committed.count(), 1);

    edit->SetCodeForm(false);
    edit->SetText(QStringLiteral("7"));
    edit->setFocus();
    next->setFocus();
    EXPECT_EQ(edit->Text(), QStringLiteral("7"));
}

// The menu bar taking the focus (Alt) does not leave the field: nothing is committed, and
// the field goes on with what was typed when the menu gives the focus back.
TEST_F(EditTest, MenuBarTakingTheFocusCommitsNothing)
{
    QSignalSpy committed(edit, &CQmxEdit::committed);
    edit->SetInputKind(CQmxEdit::KindCode);
    edit->SetIndexedSetting(1, 5);
    edit->SetCodeForm(true);
    typeText(edit, QStringLiteral("12"));
    next->setFocus(Qt::MenuBarFocusReason);
    EXPECT_EQ(committed.count(), 0);
    EXPECT_EQ(edit->Text(), QStringLiteral("12"));
    edit->setFocus(Qt::MenuBarFocusReason);
    // Only this second move, with the Tab reason, is a real leaving: it pads and commits once.
    next->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(edit->Text(), QStringLiteral("00012"));
}

TEST_F(EditTest, FocusGainedIsRaised)
{
    // SetUp left the focus on the edit, and focusing it again would raise nothing.
    next->setFocus();
    QSignalSpy gained(edit, &CQmxEdit::focusGained);
    edit->setFocus();
    EXPECT_EQ(gained.count(), 1);
}

struct LimitCase
{
    int kind;
    short index;
    int limit;
    int charMode;
    const char *text;
    const char *kept;
};

class EditLimitTest : public ::testing::TestWithParam<LimitCase>
{};

TEST_P(EditLimitTest, KeepsWhatFits)
{
    const LimitCase c = GetParam();
    CQmxEdit edit;
    edit.SetInputKind(c.kind);
    edit.SetCharMode(c.charMode);
    // The limit is in place before the text, so SetText does the cutting.
    edit.SetIndexedSetting(c.index, c.limit);
    edit.SetText(QString::fromUtf8(c.text));
    EXPECT_EQ(edit.Text(), QString::fromUtf8(c.kept)) << c.text;
}

// For index 3 the limit applies to the reading: each voiced kana takes two half-width places, so
// three need 6 and only two fit into 4. In the kind 1 case the letter is dropped although three
// characters would fit the limit of 3.
INSTANTIATE_TEST_SUITE_P(
    Limits,
    EditLimitTest,
    ::testing::Values(LimitCase{0,
                                1,
                                14,
                                3,
                                "山田 太郎右衛門之助",
                                "山田 太郎右衛"}, // width 14: 2+2+1+2+2+2+2 = 13, next 2 too many
                      LimitCase{0, 1, 4, 1, "abcdef", "abcd"},
                      LimitCase{0, 3, 4, 4, "がぎぐ", "がぎ"}, // half-width reading: ｶﾞｷﾞ is 4
                      LimitCase{0, 3, 4, 2, "がぎぐ", "がぎ"}, // hiragana reading: full width
                      LimitCase{1, 1, 3, 1, "12a", "12"},      // digits only
                      LimitCase{2048, 1, 6, 1, "AB-12", "AB-12"},
                      LimitCase{16423, 1, 6, 1, "0001", "0001"}));

TEST(EditSelect, ZeroAndMinusOneSelectAll)
{
    CQmxEdit edit;
    edit.SetText(QStringLiteral("山田太郎"));
    edit.Select(0, -1);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("山田太郎"));
    // The second argument is an end position and not a length: 1 to 3 takes the characters at 1
    // and 2.
    edit.Select(1, 3);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("田太"));
}

namespace {

// A parent that sees the keys its child does not take (a mnemonic's way up).
class KeyParent : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

struct AltCase
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class EditAltTest : public ::testing::TestWithParam<AltCase>
{};

} // namespace

// An Alt combination is a mnemonic or nothing, never a character: also where no target
// takes it (a disabled button's mnemonic).
TEST_P(EditAltTest, NeverBecomesText)
{
    const AltCase c = GetParam();
    KeyParent parent;
    auto *edit = new CQmxEdit(&parent);
    edit->SetText(QStringLiteral("000001"));
    parent.show();
    parent.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    edit->setFocus();
    QTest::keyClick(edit, c.key, c.modifiers);
    EXPECT_EQ(edit->text(), QStringLiteral("000001")) << c.name;
    ASSERT_FALSE(parent.keys.isEmpty()) << c.name;
    // keyClick presses the modifier keys as well, so Alt or Shift may come before the letter; the
    // last key is the one to compare.
    EXPECT_EQ(parent.keys.back(), c.key) << c.name << ": the key goes on to the parent";
}

// The case names become part of the test names and so must be unique and without spaces or signs.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    EditAltTest,
    ::testing::Values(AltCase{"altA", Qt::Key_A, Qt::AltModifier},
                      AltCase{"altS", Qt::Key_S, Qt::AltModifier},
                      AltCase{"altShiftA", Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier},
                      AltCase{"alt1", Qt::Key_1, Qt::AltModifier}),
    [](const auto &info) { return std::string(info.param.name); });
