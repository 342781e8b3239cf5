/*
 * Checks the Win32-style helpers that run on Qt: decoding of message box styles, message boxes
 * answered by a callback, sent and posted window messages, and the nested wait cursor. The
 * answerer and the cursor are state shared by the whole process, so the tests put them back or
 * measure against the value found at the start.
 */
#include "platform/messagebox.h"
#include "platform/waitcursor.h"
#include "platform/windowmessage.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QObject>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Platform;

namespace {

struct StyleCase
{
    unsigned style;
    std::vector<int> buttons;
    MessageIcon icon;
    int defaultButton;
    bool taskModal;
};

class MessageBoxStyleTest : public ::testing::TestWithParam<StyleCase>
{};

// The style packs several choices into one number. 292 is 0x124: 0x4 gives Yes and No, 0x20 the
// question icon, and 0x100 makes the second button the default, hence IDNO.
TEST_P(MessageBoxStyleTest, DecodesButtonsIconAndDefault)
{
    const StyleCase &c = GetParam();
    const MessageBoxStyle style = decodeMessageBoxStyle(c.style);
    EXPECT_EQ(style.buttons, c.buttons);
    EXPECT_EQ(style.icon, c.icon);
    EXPECT_EQ(style.defaultButton, c.defaultButton);
    EXPECT_EQ(style.taskModal, c.taskModal);
}

INSTANTIATE_TEST_SUITE_P(
    Styles,
    MessageBoxStyleTest,
    ::testing::Values(StyleCase{48, {IDOK}, MessageIcon::Warning, IDOK, false},
                      StyleCase{64, {IDOK}, MessageIcon::Information, IDOK, false},
                      StyleCase{292, {IDYES, IDNO}, MessageIcon::Question, IDNO, false},
                      // 35 is 0x20 | 0x3: the Win32 bits give the question icon.
                      StyleCase{35, {IDYES, IDNO, IDCANCEL}, MessageIcon::Question, IDYES, false},
                      StyleCase{36, {IDYES, IDNO}, MessageIcon::Question, IDYES, false},
                      StyleCase{48 | 0x2000, {IDOK}, MessageIcon::Warning, IDOK, true},
                      // A default beyond the buttons falls back to the first.
                      StyleCase{0x200 | MB_YESNO, {IDYES, IDNO}, MessageIcon::None, IDYES, false}));

TEST(MessageBox, AnswererSeesTheRequestAndAnswers)
{
    // The answerer replaces the dialog, so messageBox() returns its reply without waiting for a
    // user.
    MessageBoxRequest seen;
    auto previous = setMessageBoxAnswerer([&](const MessageBoxRequest &r) {
        seen = r;
        return IDNO;
    });
    EXPECT_EQ(messageBox(nullptr,
                         QStringLiteral("削除しますか？"),
                         QStringLiteral("従業員の登録"),
                         292),
              IDNO);
    EXPECT_EQ(seen.text, QStringLiteral("削除しますか？"));
    EXPECT_EQ(seen.caption, QStringLiteral("従業員の登録"));
    EXPECT_EQ(seen.style, 292u);
    // The lambda refers to the local variable seen, so it has to be replaced before this test
    // returns.
    setMessageBoxAnswerer(previous);
}

class Receiver : public QObject
{
public:
    // Records each window message and answers with the sum of its parameters, or with -1 for
    // 0x0464, so a test can tell that the result came from here. Other events go on to QObject.
    bool event(QEvent *e) override
    {
        if (WindowMessage *m = asWindowMessage(e)) {
            received.push_back(m->msg);
            m->result = m->msg == 0x0464 ? -1 : qintptr(m->wParam + m->lParam);
            return true;
        }
        return QObject::event(e);
    }
    std::vector<uint> received;
};

TEST(WindowMessage, SendAnswersAtOncePostWaitsForTheLoop)
{
    Receiver receiver;
    EXPECT_EQ(sendMessage(&receiver, 0x05BC, 2, 3), 5);
    EXPECT_EQ(sendMessage(&receiver, 0x0464), -1);
    // With no receiver the result is 0 and nothing is recorded, which is why the count below is
    // still 2.
    EXPECT_EQ(sendMessage(nullptr, 0x0464), 0);

    postMessage(&receiver, 0x04C9, 1, 0);
    EXPECT_EQ(receiver.received.size(), 2u);
    // The posted message stays queued until this call delivers it.
    QCoreApplication::sendPostedEvents(&receiver);
    ASSERT_EQ(receiver.received.size(), 3u);
    EXPECT_EQ(receiver.received.back(), 0x04C9u);
}

TEST(WaitCursor, EndsOnScopeExitAndOnException)
{
    // Depth is compared with its starting value, not with 0.
    const int before = WaitCursor::depth();
    {
        WaitCursor outer;
        WaitCursor inner;
        EXPECT_EQ(WaitCursor::depth(), before + 2);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(WaitCursor::depth(), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Unwinding destroys the guard before the exception is caught, which must restore the cursor
    // as a normal scope exit does.
    EXPECT_THROW(
        {
            WaitCursor guard;
            throw std::runtime_error("component failed");
        },
        std::runtime_error);
    EXPECT_EQ(WaitCursor::depth(), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
