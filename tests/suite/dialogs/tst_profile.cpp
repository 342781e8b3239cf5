/*
 * Checks which help page QMX88Profile opens, what it tells the user when it cannot, and how the
 * dialog font follows the settings file. The fixture swaps the URL opener for one that records
 * every URL and answers with a flag, so a test sees the page without starting a browser and can
 * play a missing one. Messages to the user are read back from a DialogDriver, and settings and
 * local pages are written into a TestHome.
 */
#include "dialogdriver.h"

#include "suite/dialogs/qmx88profile.h"
#include "tests/common/testhome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class Help : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The opener captures this fixture, so it must not outlive it: TearDown puts back the one
        // returned here.
        m_previous = QMX88Profile::SetUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return browserThere;
        });
    }
    void TearDown() override { QMX88Profile::SetUrlOpener(m_previous); }

    QmxTest::TestHome m_home;
    QList<QUrl> opened;
    bool browserThere = true;
    QMX88Profile::UrlOpener m_previous;
};

TEST_F(Help, TheEmployeeScreensPageShipsWithTheBuild)
{
    DialogDriver driver([](QDialog &) {});
    EXPECT_TRUE(QMX88Profile::OpenHelp(nullptr, 11144001));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().isLocalFile());
    QFile page(opened.first().toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    for (const char *part :
         {"従業員の登録", "履歴登録", "コード変更", "削除", "検索", "並び順", "初期設定", "キー操作"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_TRUE(driver.messages.isEmpty());
}

TEST_F(Help, ThePageInTheSuitesProgramFolderComesFirst)
{
    // The previous test finds a page shipped with the build for the same topic, so this copy has
    // to win over that one.
    m_home.writeFile(QStringLiteral("BIN/help/11144001.html"), "<p>local</p>");
    EXPECT_EQ(QMX88Profile::HelpPagePath(11144001),
              m_home.filePath(QStringLiteral("BIN/help/11144001.html")));
}

TEST_F(Help, AnUnknownTopicSaysSo)
{
    DialogDriver driver([](QDialog &) {});
    EXPECT_FALSE(QMX88Profile::OpenHelp(nullptr, 99999));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_TRUE(driver.messages.first().contains(QStringLiteral("99999")));
    EXPECT_TRUE(driver.messages.first().contains(QStringLiteral("見つかりません")));
}

TEST_F(Help, NoBrowserSaysSoAndNamesThePage)
{
    browserThere = false;
    DialogDriver driver([](QDialog &) {});
    EXPECT_FALSE(QMX88Profile::OpenHelp(nullptr, 11144001));
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_TRUE(driver.messages.first().contains(QStringLiteral("ブラウザー")));
    EXPECT_TRUE(driver.messages.first().contains(QStringLiteral("11144001.html")));
}

TEST(DialogFont, DefaultAndSettings)
{
    QmxTest::TestHome home;
    const QFont standard = QMX88Profile::GetDialogFont();
    EXPECT_EQ(standard.family(), QStringLiteral("Noto Sans CJK JP"));
    // Named once: a second name of the same face would only make Qt look for fallbacks.
    EXPECT_EQ(standard.families(), QStringList{QStringLiteral("Noto Sans CJK JP")});
    EXPECT_EQ(standard.pointSize(), 10);
    // The defaults were already asked for above, so this passes only if the file is read again.
    // The named font goes first and the standard one stays behind it as fallback.
    home.writeFile(QStringLiteral("QMX88.CFG"),
                   "[DESIGN]\r\nDialogFontName=IPAGothic\r\nDialogFontSize=12\r\n");
    const QFont set = QMX88Profile::GetDialogFont();
    EXPECT_EQ(set.families(),
              (QStringList{QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")}));
    EXPECT_EQ(set.pointSize(), 12);
    // A size of 200 is refused and gives the default 10; it is not cut down to some largest size.
    home.writeFile(QStringLiteral("QMX88.CFG"), "[DESIGN]\r\nDialogFontSize=200\r\n");
    EXPECT_EQ(QMX88Profile::GetDialogFont().pointSize(), 10);
}

} // namespace
