/*
 * Checks the size, accessibility and answers of MessageBoxDialog, which is built from a request
 * with Win32 style flags. The parameterised tests run each sample box through the same steps:
 * build, show, process events, then measure or query. The remaining tests cover Escape and the
 * title width helper on their own.
 */
#include "platform/messageboxdialog.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

struct BoxCase
{
    const char *name;
    unsigned style;
    const char16_t *text;
};

class MessageBoxDialogTest : public ::testing::TestWithParam<BoxCase>
{
protected:
    // The title is the same for each case, so only text length and style vary. The null first
    // member leaves the box without an owner.
    MessageBoxRequest request() const
    {
        return {nullptr,
                QString::fromUtf16(GetParam().text),
                QStringLiteral("従業員の登録"),
                GetParam().style};
    }
};

TEST_P(MessageBoxDialogTest, IsNeverNarrowerThanItsTitle)
{
    MessageBoxDialog box(request());
    box.show();
    QCoreApplication::processEvents();
    EXPECT_GE(box.width(), titleBarWidth(box.windowTitle()));
    // The text still fits its label.
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // heightForWidth() gives the height the wrapped text needs at the label's present width. A
    // lower label would cut off the last lines.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    box.close();
}

TEST_P(MessageBoxDialogTest, IsAnnouncedAsAnAlertWithItsText)
{
    MessageBoxDialog box(request());
    box.show();
    QCoreApplication::processEvents();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::AlertMessage);
    // Title and message are reported apart: the title as the accessible name, the message within
    // the value.
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("従業員の登録"));
    EXPECT_TRUE(iface->text(QAccessible::Value).contains(QString::fromUtf16(GetParam().text)));
    // Every button is named, without its mnemonic marker.
    for (QAbstractButton *button : box.findChildren<QAbstractButton *>()) {
        QAccessibleInterface *b = QAccessible::queryAccessibleInterface(button);
        EXPECT_FALSE(b->text(QAccessible::Name).isEmpty());
        EXPECT_FALSE(b->text(QAccessible::Name).contains(u'&'));
    }
    box.close();
}

// The one-character text is far shorter than the title, so there the title has to set the width,
// while the long error has to wrap. The last argument supplies the test names, which must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Boxes,
    MessageBoxDialogTest,
    ::testing::Values(
        BoxCase{"ShortNotice", MB_ICONASTERISK, u"登録しました。"},
        BoxCase{"TinyError", MB_ICONHAND, u"！"},
        BoxCase{"Question", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, u"削除しますか？"},
        BoxCase{"LongError",
                MB_ICONEXCLAMATION,
                u"従業員コードが正しくありません。従業員コードは半角の数字で入力してください。"
                u"既に登録されている従業員コードは使えません。"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MessageBoxDialog, AnswersTheButtonPressedAndEscWhereThereIsCancel)
{
    MessageBoxDialog box({nullptr,
                          QStringLiteral("保存しますか？"),
                          QStringLiteral("従業員の登録"),
                          MB_YESNOCANCEL | MB_ICONQUESTION});
    box.show();
    QCoreApplication::processEvents();
    // Escape is sent without a modal loop, so the answer can be read straight afterwards. The
    // style includes Cancel, hence IDCANCEL.
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(box.answer(), IDCANCEL);
}

TEST(TitleBarWidth, GrowsWithTheTitle)
{
    EXPECT_GT(titleBarWidth(QStringLiteral("従業員の登録")), titleBarWidth(QStringLiteral("登録")));
    // Even an empty title needs room, so the width does not fall to zero.
    EXPECT_GT(titleBarWidth(QString()), 0);
}

} // namespace
