// A new employee entered on the four pages in the real host with keys only, registered, and
// found identical after the host was closed and started again.
#include "tests/e2e/hostjourney.h"

#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

using QmxTest::HostJourney;

// 基本情報: names through the input method (readings and 略称 follow), gender, dates in era
// form, 所属 and 役職 chosen in their reference windows.
void enterBasicInformation(HostJourney &j)
{
    ASSERT_EQ(j.focusCell(), QStringLiteral("IDC_NAMES.NAME0"));
    j.typeIme({QStringLiteral("や"), QStringLiteral("やま"), QStringLiteral("やまだ")},
              QStringLiteral("山田"));
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_NAMES.NAME1"), 2));
    j.typeIme({QStringLiteral("は"), QStringLiteral("はな"), QStringLiteral("はなこ")},
              QStringLiteral("花子"));
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_PERSONAL.GENDER"), 8));
    j.key(Qt::Key_Down); // 女
    j.tab();
    j.key(Qt::Key_Down); // 昭和 → 平成: born 平成2年5月10日
    for (const char *part : {"2", "5", "10"}) {
        j.tab();
        j.type(QString::fromLatin1(part));
    }
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_CAREER.ENTERGENGO"), 3)); // 就労状況 stays 在職
    j.key(Qt::Key_Down); // 平成 → 令和: 令和6年4月1日
    for (const char *part : {"6", "4", "1"}) {
        j.tab();
        j.type(QString::fromLatin1(part));
    }
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_CAREER.SOSHIKI"), 2));
    // The reference window takes the focus; digits jump by code, Enter chooses.
    ASSERT_TRUE(j.command(QStringLiteral("参照")));
    ASSERT_EQ(j.focusName(), QStringLiteral("IDC_REF_SEARCH"));
    j.type(QStringLiteral("210"));
    j.enter();
    ASSERT_EQ(j.focusCell(), QStringLiteral("IDC_CAREER.POST"));
    ASSERT_TRUE(j.command(QStringLiteral("参照")));
    ASSERT_EQ(j.focusName(), QStringLiteral("IDC_REF_SEARCH"));
    j.type(QStringLiteral("05"));
    j.enter();
    ASSERT_EQ(j.focusCell(), QStringLiteral("IDC_CAREER.POST"));
}

// コンタクト情報: the postal code through the dictionary plug-in fills prefecture and
// municipality with their readings; the town and number typed into 番地.
void enterContact(HostJourney &j)
{
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_ZIPCODE"), 3));
    j.type(QStringLiteral("1500001"));
    j.tab();
    ASSERT_EQ(j.focusCell(), QStringLiteral("IDC_ADDRESS.NAME2"));
    j.typeIme({QStringLiteral("じんぐう"), QStringLiteral("じんぐうまえ")},
              QStringLiteral("神宮前"));
    j.type(QStringLiteral("1-2-3"));
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_CONTACT.NAME0"), 4));
    j.type(QStringLiteral("03-1234-5678"));
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_CONTACT.NAME3"), 3));
    j.type(QStringLiteral("hanako@example.jp"));
    j.tab();
}

// 扶養情報: the spouse and a child through the payroll companion's member dialog, opened
// with 追加(&B) from the list; the surname and its reading come filled in.
void enterDependents(HostJourney &j)
{
    ASSERT_EQ(j.focusName(), QStringLiteral("IDC_FUYOLIST"));
    j.answerDialog([&](QDialog &) {
        ASSERT_EQ(j.focus()->objectName(), QStringLiteral("kind"));
        j.key(Qt::Key_Up); // 配偶者
        ASSERT_TRUE(j.tabTo(QStringLiteral("firstName"), 2));
        j.typeIme({QStringLiteral("たろう")}, QStringLiteral("太郎"));
        ASSERT_TRUE(j.tabTo(QStringLiteral("firstKana"), 2));
        j.type(QStringLiteral("タロウ"));
        j.tab();
        j.typeIme({QStringLiteral("おっと")}, QStringLiteral("夫"));
        j.enter();
    });
    j.key(Qt::Key_B, Qt::AltModifier);
    j.answerDialog([&](QDialog &) {
        j.key(Qt::Key_Down); // 扶養親族
        ASSERT_TRUE(j.tabTo(QStringLiteral("firstName"), 2));
        j.typeIme({QStringLiteral("いちろう")}, QStringLiteral("一郎"));
        ASSERT_TRUE(j.tabTo(QStringLiteral("firstKana"), 2));
        j.type(QStringLiteral("イチロウ"));
        j.tab();
        j.typeIme({QStringLiteral("ちょうなん")}, QStringLiteral("長男"));
        j.tab();
        j.key(Qt::Key_Space); // 生年月日: 入力
        j.tab();
        j.type(QStringLiteral("20150620"));
        j.enter();
    });
    j.key(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(j.dialogNames(),
              QStringList({QStringLiteral("FuyoMemberDialog"), QStringLiteral("FuyoMemberDialog")}));
    j.tab();
}

// 支払情報: closing day and handling account by code; the transfer account in the
// bank-transfer sheet, bank and branch found by their readings.
void enterPayment(HostJourney &j)
{
    ASSERT_EQ(j.focusName(), QStringLiteral("IDC_SMB"));
    j.key(Qt::Key_A, Qt::ControlModifier);
    j.type(QStringLiteral("0002"));
    j.tab();
    ASSERT_EQ(j.focusName(), QStringLiteral("IDC_ACCOUNT"));
    j.type(QStringLiteral("003"));
    j.tab();
    ASSERT_EQ(j.focusName(), QStringLiteral("IDC_TRANSFER_SET"));
    j.answerDialog([&](QDialog &) {
        ASSERT_EQ(j.focusName(), QStringLiteral("IDC_FURI_BANK"));
        j.type(QStringLiteral("ミツイ"));
        j.enter();
        ASSERT_EQ(j.focusName(), QStringLiteral("IDC_FURI_BRANCH"));
        j.type(QStringLiteral("ジンボウ"));
        j.enter();
        ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_FURI_ACCOUNTNO"), 3)); // 普通 stays
        j.type(QStringLiteral("1234567"));
        j.enter();
        ASSERT_EQ(j.focusName(), QStringLiteral("IDC_FURI_RECIPIENT"));
        j.type(QStringLiteral("ヤマダ ハナコ"));
        ASSERT_TRUE(j.tabTo(QStringLiteral("IDOK"), 6));
        j.key(Qt::Key_Space);
    });
    j.key(Qt::Key_Space);
    ASSERT_EQ(j.pendingDialogs(), 0);
}

// What the journey typed and chose, as the pages show it.
const QMap<QString, QString> &expectedEntry()
{
    static const QMap<QString, QString> fields = {
        {QStringLiteral("IDC_NAMES.NAME0"), QStringLiteral("山田")},
        {QStringLiteral("IDC_NAMES.KANA0"), QStringLiteral("ヤマダ")},
        {QStringLiteral("IDC_NAMES.NAME1"), QStringLiteral("花子")},
        {QStringLiteral("IDC_NAMES.KANA1"), QStringLiteral("ハナコ")},
        {QStringLiteral("IDC_NAMES.NAME2"), QStringLiteral("山田 花子")},
        {QStringLiteral("IDC_NAMES.KANA2"), QStringLiteral("ヤマダ ハナコ")},
        {QStringLiteral("IDC_PERSONAL.GENDER"), QStringLiteral("女")},
        {QStringLiteral("IDC_PERSONAL.GENGO"), QStringLiteral("平成")},
        {QStringLiteral("IDC_PERSONAL.YEAR"), QStringLiteral("2")},
        {QStringLiteral("IDC_PERSONAL.WEEK"), QStringLiteral("(木)")},
        {QStringLiteral("IDC_CAREER.ENTERGENGO"), QStringLiteral("令和")},
        {QStringLiteral("IDC_CAREER.ENTERWEEK"), QStringLiteral("(月)")},
        {QStringLiteral("IDC_CAREER.SOSHIKINAME"), QStringLiteral("東京営業部")},
        {QStringLiteral("IDC_CAREER.POSTNAME"), QStringLiteral("課長")},
        {QStringLiteral("IDC_ZIPCODE"), QStringLiteral("1500001")},
        {QStringLiteral("IDC_ADDRESS.NAME1"), QStringLiteral("渋谷区")},
        {QStringLiteral("IDC_ADDRESS.KANA1"), QStringLiteral("シブヤク")},
        {QStringLiteral("IDC_ADDRESS.NAME2"), QStringLiteral("神宮前1-2-3")},
        {QStringLiteral("IDC_CONTACT.NAME0"), QStringLiteral("03-1234-5678")},
        {QStringLiteral("IDC_CONTACT.NAME3"), QStringLiteral("hanako@example.jp")},
        {QStringLiteral("IDC_FUYOLIST[0]"), QStringLiteral("配偶者|山田　太郎|ヤマダ　タロウ|夫||")},
        {QStringLiteral("IDC_FUYOLIST[1]"),
         QStringLiteral("扶養親族|山田　一郎|ヤマダ　イチロウ|長男|平成 27年6月20日|")},
        {QStringLiteral("IDC_SMB_NAME"), QStringLiteral("20日締め")},
        {QStringLiteral("IDC_ACCOUNT"), QStringLiteral("003")},
        {QStringLiteral("IDC_BANK"), QStringLiteral("0009 三井住友")},
        {QStringLiteral("IDC_BRANCH"), QStringLiteral("001  神保町")},
        {QStringLiteral("IDC_KIND"), QStringLiteral("普通")},
        {QStringLiteral("IDC_ACCOUNT_NO"), QStringLiteral("1234567")},
        {QStringLiteral("IDC_RECIPIENT"), QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ")},
    };
    return fields;
}

void expectSameFields(const QMap<QString, QString> &shown, const QMap<QString, QString> &expected)
{
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(shown.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(shown.keys(), expected.keys());
}

TEST(JourneyNew, NewEmployeeOnAllFourPagesIsRegisteredAndComesBackAfterARestart)
{
    HostJourney j;
    QMX_ASSERT_JOURNEY_READY(j);
    ASSERT_TRUE(j.openHost()) << j.error().toStdString();
    ASSERT_EQ(j.focusName(), QStringLiteral("IDC_CODE"));
    j.enterCode(QStringLiteral("900001"));
    ASSERT_EQ(j.state(), 1); // new

    ASSERT_NO_FATAL_FAILURE(enterBasicInformation(j));
    ASSERT_NO_FATAL_FAILURE(enterContact(j));
    ASSERT_NO_FATAL_FAILURE(enterDependents(j));
    ASSERT_NO_FATAL_FAILURE(enterPayment(j));
    QMap<QString, QString> entered = j.pagesShown();
    for (auto it = expectedEntry().begin(); it != expectedEntry().end(); ++it)
        EXPECT_EQ(entered.value(it.key()), it.value()) << it.key().toStdString();

    // 登録 from its header button, reached by Tab.
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_REGIST"), 6));
    j.key(Qt::Key_Space);
    EXPECT_EQ(j.boxes().texts(), QStringList());
    EXPECT_EQ(j.state(), 0);
    EXPECT_EQ(j.focusName(), QStringLiteral("IDC_CODE"));

    j.enterCode(QStringLiteral("900001"));
    ASSERT_EQ(j.state(), 3); // editing
    EXPECT_TRUE(j.headName().startsWith(QStringLiteral("山田 花子"))) << j.headName().toStdString();
    const QMap<QString, QString> registered = j.pagesShown();
    // A code typed shows the account's name, a record its long name.
    EXPECT_EQ(registered.value(QStringLiteral("IDC_ACCOUNT_NAME")),
              QStringLiteral("三井住友銀行 神保町支店 普通 7654321"));
    entered.insert(QStringLiteral("IDC_ACCOUNT_NAME"),
                   registered.value(QStringLiteral("IDC_ACCOUNT_NAME")));
    expectSameFields(registered, entered);

    ASSERT_TRUE(j.reopenHost()) << j.error().toStdString();
    EXPECT_EQ(j.state(), 0);
    j.enterCode(QStringLiteral("900001"));
    ASSERT_EQ(j.state(), 3);
    expectSameFields(j.pagesShown(), registered);
    EXPECT_EQ(j.boxes().texts(), QStringList());

    // The database says so too, read by the administration tool.
    const QStringList listed = j.runAdmin({QStringLiteral("list"),
                                           QStringLiteral("--first"),
                                           QStringLiteral("1000")})
                                   .split(u'\n')
                                   .filter(QStringLiteral("900001"));
    EXPECT_EQ(listed,
              QStringList{QStringLiteral("900001  山田 花子（ヤマダ ハナコ）  東京営業部  課長  在職"
                                         "  入社 令和6年4月1日  期間 1")});

    // One entry, the new employee's fields; the account number only by its last two digits.
    const QStringList lines = j.historyLines(QStringLiteral("900001"));
    EXPECT_FALSE(lines.isEmpty());
    const QString by = QStringLiteral("  %1@%2  新規登録  ")
                           .arg(j.historyWho(), QSysInfo::machineHostName());
    for (const QString &line : lines) {
        EXPECT_TRUE(line.contains(by)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("1234567"))) << line.toStdString();
    }
    EXPECT_EQ(lines.filter(QStringLiteral("  姓:  → 山田")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("口座番号:  → 変更（末尾 67）")).size(), 1)
        << lines.join(u'\n').toStdString();
}

} // namespace
