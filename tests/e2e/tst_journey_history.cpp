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

// The next code-change dialog gets the new code, 指定日以降のコードを変更する and the date.
void answerCodeChange(HostJourney &j, const QString &code, int reiwaYear, int month, int day)
{
    j.answerDialog([&j, code, reiwaYear, month, day](QDialog &dialog) {
        ASSERT_EQ(dialog.objectName(), QStringLiteral("CQMXCCExDlg"));
        j.type(code);
        j.tab();
        ASSERT_EQ(j.focus()->objectName(), QStringLiteral("IDC_WHOLE"));
        j.key(Qt::Key_Down);
        ASSERT_EQ(j.focus()->objectName(), QStringLiteral("IDC_FROM_DATE"));
        j.tab();
        ASSERT_TRUE(j.typeDate(QStringLiteral("令和"), reiwaYear, month, day));
        ASSERT_TRUE(j.tabTo(QStringLiteral("IDOK"), 4));
        j.key(Qt::Key_Space);
    });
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
        QMX_ASSERT_JOURNEY_READY(j);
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

    // One entry: the new period from the date, with the post it changed.
    const QStringList lines = j.historyLines(QStringLiteral("000001"));
    EXPECT_FALSE(lines.isEmpty());
    for (const QString &line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral("  履歴登録  2025/04/01  ")))
            << line.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("役職: ")).size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(
        lines.filter(QStringLiteral("役職: ")).value(0).endsWith(QStringLiteral(" 一般 → 06 係長")));
}

TEST_F(JourneyHistory, CodeChangedFromADateNamesTheEmployeeByTheNewCodeOnlyFromThen)
{
    // Employee 000004 (渡部 清, since 平成27年) is 900004 from 令和7年4月1日.
    j.enterCode(QStringLiteral("000004"));
    ASSERT_EQ(j.state(), 3);
    const QString name = j.headName();
    ASSERT_TRUE(name.startsWith(QStringLiteral("渡部 清"))) << name.toStdString();
    answerCodeChange(j, QStringLiteral("900004"), 7, 4, 1);
    ASSERT_TRUE(j.command(QStringLiteral("コード変更")));
    ASSERT_EQ(j.pendingDialogs(), 0);
    EXPECT_EQ(j.boxes().texts(), QStringList());
    // The screen shows the employee under the new code, in the period from the date.
    EXPECT_EQ(j.state(), 3);
    EXPECT_EQ(j.codeText(), QStringLiteral("900004"));
    EXPECT_EQ(j.headName(), name);
    EXPECT_EQ(periodTexts(j),
              QStringList({QStringLiteral("平成 27年10月1日 ～ 令和 7年3月31日"),
                           QStringLiteral("令和 7年4月1日 ～  *")}));

    // After the date the old code is free (a new employee), the new one is the employee.
    j.enterCode(QStringLiteral("000004"));
    EXPECT_FALSE(j.codeFieldByClick()); // Alt+C from the pages
    EXPECT_EQ(j.state(), 1);
    EXPECT_EQ(periodTexts(j), QStringList());
    j.enterCode(QStringLiteral("900004"));
    EXPECT_FALSE(j.codeFieldByClick()); // from a new, still empty employee
    EXPECT_EQ(j.state(), 3);
    EXPECT_EQ(j.headName(), name);

    // Before it the employee has the old code, and the new one belongs to no one then.
    chooseReferenceDate(j, 7, 3, 1);
    j.enterCode(QStringLiteral("000004"));
    EXPECT_EQ(j.state(), 3);
    EXPECT_EQ(j.headName(), name);
    EXPECT_EQ(periodTexts(j).value(0), QStringLiteral("平成 27年10月1日 ～ 令和 7年3月31日 *"));
    j.boxes().clear();
    j.enterCode(QStringLiteral("900004"));
    EXPECT_EQ(j.boxes().texts(),
              QStringList{
                  QStringLiteral("このコードは他の従業員に使用されているため使用できません。")});
    EXPECT_NE(j.state(), 3);

    // The history goes with the employee: found by either code, one code change line.
    const QStringList lines = j.historyLines(QStringLiteral("900004"));
    EXPECT_EQ(lines,
              QStringList{
                  lines.value(0).section(QStringLiteral("  コード変更"), 0, 0)
                  + QStringLiteral("  コード変更  2025/04/01  従業員コード: 000004 → 900004")});
    EXPECT_EQ(j.historyLines(QStringLiteral("000004")), lines);
}

TEST_F(JourneyHistory, EmployeeDeletedFromADateIsGoneAfterItAndPresentBefore)
{
    // Employee 000005 (原 誠, since 平成23年) is used up to 令和7年3月31日.
    j.enterCode(QStringLiteral("000005"));
    ASSERT_EQ(j.state(), 3);
    const QString name = j.headName();
    ASSERT_TRUE(name.startsWith(QStringLiteral("原 誠"))) << name.toStdString();
    j.answerDialog([&](QDialog &dialog) {
        ASSERT_EQ(dialog.windowTitle(), QStringLiteral("削除日の指定"));
        ASSERT_EQ(j.focus()->objectName(), QStringLiteral("IDC_OPTION"));
        j.key(Qt::Key_Space); // not 全期間を削除する: up to a date
        ASSERT_TRUE(j.typeDate(QStringLiteral("令和"), 7, 3, 31));
        ASSERT_TRUE(j.tabTo(QStringLiteral("IDOK"), 4));
        j.key(Qt::Key_Space);
    });
    j.boxes().then(Platform::IDYES);
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_DELETE")));
    j.key(Qt::Key_Space);
    ASSERT_EQ(j.pendingDialogs(), 0);
    ASSERT_EQ(j.boxes().count(), 1);
    EXPECT_EQ(j.boxes().last().style, 292u); // Yes/No, No the default
    EXPECT_EQ(j.state(), 0);

    j.enterCode(QStringLiteral("000005"));
    EXPECT_EQ(j.state(), 1); // gone: the code starts a new employee
    EXPECT_EQ(j.headName(), QString());
    EXPECT_EQ(periodTexts(j), QStringList());

    chooseReferenceDate(j, 7, 3, 1);
    j.enterCode(QStringLiteral("000005"));
    EXPECT_EQ(j.state(), 3);
    EXPECT_EQ(j.headName(), name);
    EXPECT_EQ(periodTexts(j), QStringList{QStringLiteral("平成 23年4月1日 ～ 令和 7年3月31日 *")});
    EXPECT_EQ(j.boxes().count(), 1);

    const QStringList lines = j.historyLines(QStringLiteral("000005"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(
        "  期間削除  2025/04/01  使用期間: 2011/04/01 ～  → 2011/04/01 ～ 2025/03/31")))
        << lines.first().toStdString();
}

} // namespace
