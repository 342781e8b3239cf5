// 検索 by reading in the real host with keys only: the first match is shown, 次コード and
// 前コード step inside the result only, and 検索終了 gives the whole order back.
#include "tests/e2e/hostjourney.h"

#include "suite/components/areadatabase.h"

#include <QDate>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using QmxTest::HostJourney;

qint32 today()
{
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Codes valid today whose family reading starts with prefix (empty: all), in code order.
QStringList codesByReading(const QString &database, const QString &prefix)
{
    AreaDatabase db(database, QStringLiteral("journey"));
    Statement st = db.prepare(
        "SELECT EmployeeCode FROM Employee WHERE EmployeeStartDate <= ?1"
        " AND EmployeeEndDate > ?1 AND substr(EmployeeLastKana, 1, length(?2)) = ?2"
        " ORDER BY EmployeeCode");
    st.bind(1, today());
    st.bind(2, prefix);
    QStringList codes;
    while (st.step())
        codes << st.text(0);
    return codes;
}

// A fingerprint of the stored employees: looking at them must not write.
QString storedEmployees(const QString &database)
{
    AreaDatabase db(database, QStringLiteral("journey"));
    Statement st = db.prepare(
        "SELECT count(*), max(EmployeeID), coalesce(sum(EmployeeGender), 0),"
        " (SELECT coalesce(sum(EmployeeUpdateTime), 0) FROM EmployeeKey),"
        " (SELECT count(*) FROM Dependent), (SELECT count(*) FROM BankTransfer) FROM Employee");
    QStringList values;
    if (st.step()) {
        for (int c = 0; c < st.columnCount(); ++c)
            values << st.text(c);
    }
    return values.join(QLatin1Char('|'));
}

bool visible(const HostJourney &j, const char *name)
{
    QWidget *w = j.widget(QLatin1String(name));
    return w && w->isVisible();
}

class JourneySearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QMX_ASSERT_JOURNEY_READY(j);
        ASSERT_TRUE(j.openHost()) << j.error().toStdString();
    }
    HostJourney j;
};

TEST_F(JourneySearch, ByReadingStepsThroughTheResultAndSearchEndGivesTheWholeOrderBack)
{
    const QString reading = QStringLiteral("ハヤシ");
    const QStringList expected = codesByReading(j.databasePath(), reading);
    ASSERT_GE(expected.size(), 3);
    const QStringList all = codesByReading(j.databasePath(), QString());
    ASSERT_FALSE(expected.contains(all.first()));
    const QString stored = storedEmployees(j.databasePath());

    j.answerDialog(j.searchByReading(reading));
    ASSERT_TRUE(j.command(QStringLiteral("検索")));
    EXPECT_EQ(j.dialogNames(), QStringList{QStringLiteral("CSearchDlg")});
    EXPECT_EQ(j.boxes().texts(), QStringList());
    // The first match, read-only, in search mode: 検索終了 instead of リセット.
    EXPECT_EQ(j.codeText(), expected.first());
    EXPECT_EQ(j.state(), 2);
    EXPECT_TRUE(visible(j, "IDC_SEARCH_END"));
    EXPECT_FALSE(visible(j, "IDC_RESET"));
    EXPECT_TRUE(j.headName().contains(reading)) << j.headName().toStdString();

    // 次コード through the result; past its end the last one stays.
    for (int i = 1; i < expected.size(); ++i) {
        ASSERT_TRUE(j.command(QStringLiteral("次コード")));
        EXPECT_EQ(j.codeText(), expected.at(i));
        EXPECT_TRUE(j.headName().contains(reading)) << j.headName().toStdString();
        EXPECT_TRUE(visible(j, "IDC_SEARCH_END"));
    }
    EXPECT_EQ(j.boxes().texts(), QStringList());
    ASSERT_TRUE(j.command(QStringLiteral("次コード")));
    EXPECT_EQ(j.boxes().texts(), QStringList{QStringLiteral("次データはありません。")});
    EXPECT_EQ(j.codeText(), expected.last());
    // 前コード back to the first, and not beyond.
    for (int i = expected.size() - 2; i >= 0; --i) {
        ASSERT_TRUE(j.command(QStringLiteral("前コード")));
        EXPECT_EQ(j.codeText(), expected.at(i));
    }
    ASSERT_TRUE(j.command(QStringLiteral("前コード")));
    EXPECT_EQ(j.boxes().texts().last(), QStringLiteral("前データはありません。"));
    EXPECT_EQ(j.codeText(), expected.first());
    EXPECT_EQ(j.boxes().count(), 2);

    // 検索終了 by its mnemonic: the screen is empty, リセット is back, the code field takes codes.
    // The mnemonic clicks the button the way a button shows its click (a short timer).
    j.key(Qt::Key_Z, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return visible(j, "IDC_RESET"); }, 5000));
    EXPECT_EQ(j.state(), 0);
    EXPECT_EQ(j.codeText(), QString());
    EXPECT_FALSE(visible(j, "IDC_SEARCH_END"));
    EXPECT_TRUE(visible(j, "IDC_RESET"));
    EXPECT_TRUE(j.widget(QStringLiteral("IDC_CODE"))->isEnabled());
    // The conditions went with the search: 次コード starts the whole order.
    ASSERT_TRUE(j.command(QStringLiteral("次コード")));
    EXPECT_EQ(j.codeText(), all.first());
    ASSERT_TRUE(j.command(QStringLiteral("次コード")));
    EXPECT_EQ(j.codeText(), all.at(1));
    EXPECT_EQ(j.boxes().count(), 2) << j.boxes().texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(storedEmployees(j.databasePath()), stored);
    // Looking leaves no history either.
    EXPECT_TRUE(j.historyLines(all.first()).isEmpty());
    EXPECT_TRUE(j.historyLines(all.at(1)).isEmpty());
}

TEST_F(JourneySearch, ReadingWithoutMatchSaysSoAndLeavesTheScreenEmpty)
{
    ASSERT_TRUE(codesByReading(j.databasePath(), QStringLiteral("ヲヲ")).isEmpty());
    j.answerDialog(j.searchByReading(QStringLiteral("ヲヲ")));
    ASSERT_TRUE(j.command(QStringLiteral("検索")));
    EXPECT_EQ(j.boxes().texts(), QStringList{QStringLiteral("対象データはありませんでした。")});
    EXPECT_EQ(j.state(), 0);
    EXPECT_TRUE(visible(j, "IDC_RESET"));
    EXPECT_FALSE(visible(j, "IDC_SEARCH_END"));
}

} // namespace
