/*
 * Checks the buttons, the state label and the date control through their public methods. The focus
 * case needs a shown, active window and uses Receiver widgets that record the focus messages they
 * get. Those messages are posted, so the case delivers posted events itself before it counts. The
 * other cases work on a single widget that is never shown.
 */
#include "platform/windowmessage.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxcontrols.h"
#include "suite/controls/qmxdatetimectrl.h"
#include "suite/controls/statestatic.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Receiver : public QWidget
{
public:
    QList<QPair<Platform::WPARAM, Platform::LPARAM>> focus;

protected:
    bool event(QEvent *e) override
    {
        // The event may be no window message at all, so m is tested before msg is read.
        if (auto *m = Platform::asWindowMessage(e); m && m->msg == QmxControls::ButtonFocusMessage) {
            focus.append({m->wParam, m->lParam});
            return true;
        }
        return QWidget::event(e);
    }
};

QIcon someIcon()
{
    // A QPixmap needs a running GUI application, so call this from a test and not to initialise a
    // static.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

} // namespace

TEST(Button, IconShowsOnlyWhenVisible)
{
    CQmxButton button;
    button.SetText(QStringLiteral("登録(&S)"));
    EXPECT_EQ(button.Text(), QStringLiteral("登録(&S)"));
    // The icon is set while hidden and must be remembered: turning visibility on shows it without
    // a second SetIcon.
    button.SetIconVisible(false);
    button.SetIcon(someIcon());
    EXPECT_FALSE(button.showsIcon());
    button.SetIconVisible(true);
    EXPECT_TRUE(button.showsIcon());
}

TEST(Button, ClickEvent)
{
    CQmxButton button;
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    button.SetEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonEx, PostsButtonFocusToParentOrNotifyWindow)
{
    Receiver parent;
    Receiver notify;
    auto *button = new CQmxButtonEx(&parent);
    auto *other = new CQmxButton(&parent);
    other->move(0, 40);
    parent.show();
    parent.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    EXPECT_EQ(button->StatusTextId(), -1);
    button->SetStatusTextId(4585);
    // Moving the focus away, delivering what is posted and clearing the list gives a count that
    // starts at zero.
    other->setFocus();
    QCoreApplication::sendPostedEvents();
    parent.focus.clear();
    button->setFocus();
    EXPECT_TRUE(parent.focus.isEmpty()) << "posted, not sent";
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(parent.focus.size(), 1);
    // The first parameter identifies the button by its address, the second carries its status text
    // id.
    EXPECT_EQ(parent.focus.at(0).first, Platform::WPARAM(button));
    EXPECT_EQ(parent.focus.at(0).second, 4585);

    button->SetNotifyWindow(&notify);
    other->setFocus();
    button->setFocus();
    QCoreApplication::sendPostedEvents();
    // The notify window replaces the parent as receiver, so the parent's count stays at 1.
    EXPECT_EQ(parent.focus.size(), 1);
    EXPECT_EQ(notify.focus.size(), 1);

    // A notify window that went away is never posted to.
    {
        Receiver gone;
        button->SetNotifyWindow(&gone);
    }
    // The last notify window has been destroyed by now. The button must have noticed and gone back
    // to its parent, whose count rises from 1 to 2.
    other->setFocus();
    button->setFocus();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(parent.focus.size(), 2);
}

TEST(StateStatic, FourStates)
{
    CStateStatic state;
    const char *texts[] = {"", "新規", "参照", "修正"};
    for (int s = 0; s <= 3; ++s) {
        state.SetState(s);
        EXPECT_EQ(state.State(), s);
        EXPECT_EQ(state.stateText(), QString::fromUtf8(texts[s]));
    }
    // A number past the last state falls back to 0, the blank one, and does not keep the 3 set
    // before.
    state.SetState(7);
    EXPECT_EQ(state.State(), 0);
}

TEST(DateTimeCtrl, DateAsNumber)
{
    CQmxDateTimeCtrl date;
    EXPECT_TRUE(date.SetDate(19890401));
    EXPECT_EQ(date.Date(), 19890401);
    // The number is year * 10000 + month * 100 + day, so this is 31 February. It is refused and
    // the earlier date stays.
    EXPECT_FALSE(date.SetDate(19890231));
    EXPECT_EQ(date.Date(), 19890401);
}
