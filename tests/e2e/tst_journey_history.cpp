// Dated changes in the real host with keys only: a post changed from a date (履歴登録) and
// seen through 基準日 before and after it, a code changed from a date (コード変更), and an
// employee deleted from a date (削除).
#include "tests/e2e/hostjourney.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using QmxTest::HostJourney;

// The next date dialog gets an era date typed and OK pressed.
void answerDate(HostJourney &j, int reiwaYear, int month, int day)
{
    j.answerDialog([&j, reiwaYear, month, day](QDialog &dialog) {
        ASSERT_EQ(dialog.objectName(), QStringLiteral("CQMXDCDlg"));
        ASSERT_TRUE(j.typeDate(QStringLiteral("令和"), reiwaYear, month, day));
        ASSERT_TRUE(j.tabTo(QStringLiteral("IDOK"), 4));
        j.key(Qt::Key_Space);
    });
}

// 基準日 from the menu, the date typed in its dialog.
void chooseReferenceDate(HostJourney &j, int reiwaYear, int month, int day)
{
    answerDate(j, reiwaYear, month, day);
    ASSERT_TRUE(j.command(QStringLiteral("基準日")));
    ASSERT_EQ(j.pendingDialogs(), 0);
    ASSERT_EQ(j.state(), 0); // the screen was reset for the new date
}

QString referenceText(const HostJourney &j)
{
    auto *label = j.find<QLabel>(QStringLiteral("IDC_STDDATE"));
    return label ? label->text() : QString();
}

QStringList periodTexts(const HostJourney &j)
{
    QStringList texts;
    if (auto *periods = j.find<QComboBox>(QStringLiteral("IDC_HISTORY"))) {
        for (int i = 0; i < periods->count(); ++i)
            texts << periods->itemText(i);
    }
    return texts;
}

QString shown(const HostJourney &j, const char *field)
{
    return j.pagesShown().value(QLatin1String(field));
}

class JourneyHistory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(j.homeReady()) << j.error().toStdString();
        ASSERT_TRUE(j.openHost()) << j.error().toStdString();
    }

    HostJourney j;
};

TEST_F(JourneyHistory, PostChangedFromADateShowsTheOldPostBeforeItAndTheNewOneAfter)
{
    // Employee 000001 (一般 since 平成3年) becomes 係長 from 令和7年4月1日.
    j.enterCode(QStringLiteral("000001"));
    ASSERT_EQ(j.state(), 3);
    ASSERT_EQ(shown(j, "IDC_CAREER.POSTNAME"), QStringLiteral("一般"));
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_CAREER.POST")));
    j.key(Qt::Key_A, Qt::ControlModifier);
    j.type(QStringLiteral("06"));
    j.tab();
    ASSERT_EQ(shown(j, "IDC_CAREER.POSTNAME"), QStringLiteral("係長"));
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_REGIST_AS")));
    answerDate(j, 7, 4, 1);
    j.key(Qt::Key_Space);
    ASSERT_EQ(j.pendingDialogs(), 0);
    EXPECT_EQ(j.boxes().texts(), QStringList());
    EXPECT_EQ(j.state(), 0);

    // Before the date: the old post in its own period.
    chooseReferenceDate(j, 7, 3, 1);
    EXPECT_EQ(referenceText(j), QStringLiteral("参照基準日: 令和 7年3月1日 "));
    j.enterCode(QStringLiteral("000001"));
    EXPECT_EQ(shown(j, "IDC_CAREER.POSTNAME"), QStringLiteral("一般"));
    EXPECT_EQ(periodTexts(j),
              QStringList({QStringLiteral("平成 3年4月1日 ～ 令和 7年3月31日 *"),
                           QStringLiteral("令和 7年4月1日 ～ ")}));

    // After it: the new post; the past period, chosen in the list, is shown read-only.
    chooseReferenceDate(j, 7, 5, 1);
    j.enterCode(QStringLiteral("000001"));
    EXPECT_EQ(j.state(), 3);
    EXPECT_EQ(shown(j, "IDC_CAREER.POSTNAME"), QStringLiteral("係長"));
    EXPECT_EQ(periodTexts(j).value(1), QStringLiteral("令和 7年4月1日 ～  *"));
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_HISTORY"), 10, true));
    j.key(Qt::Key_Up);
    EXPECT_EQ(j.state(), 2);
    EXPECT_EQ(shown(j, "IDC_CAREER.POSTNAME"), QStringLiteral("一般"));
    EXPECT_EQ(referenceText(j), QStringLiteral("参照基準日:[令和 7年3月31日]"));
    j.boxes().clear();
    j.tab(); // into the page: the edit is refused and the focus stays on the list
    EXPECT_EQ(j.boxes().texts(),
              QStringList{QStringLiteral("修正可能な使用期間の範囲外のため修正できません。")});
    EXPECT_EQ(j.focusName(), QStringLiteral("IDC_HISTORY"));
    EXPECT_EQ(j.state(), 2);
}

} // namespace
