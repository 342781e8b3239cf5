/*
 * Drives the import tab by keyboard and checks what it shows and stores. Two tests edit cells of
 * the fixture's rows, save them to a temporary file and press Return in the file field for a dry
 * run, then Space on the apply button to store the accepted rows. A third writes a malformed file
 * by hand and expects apply to stay off. Results are read from the tab, from a fresh dry run and
 * from the file of refused rows.
 */
#include "lists/widgets/exchangetab.h"
#include "tests/common/messageanswerer.h"
#include "tests/exchange/exchangefixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ExchangeTabTest : public ExchangeFixture
{
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it has
        // to be tested before the tab is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        tab = std::make_unique<ExchangeTab>();
        tab->showAt(ListsContext{Date, 1, 5});
        tab->resize(900, 500);
        tab->show();
        // hasFocus() is true only for a widget in the active window, and the first test checks it.
        tab->activateWindow();
        path = dir.filePath(QStringLiteral("changes.csv"));
    }

    template<typename W>
    W *find(const char *name) const
    {
        W *w = tab->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void writeInput(CsvWriter::Encoding encoding = CsvWriter::Utf8WithBom) const
    {
        // f closes on leaving this function, which flushes the bytes before the tab opens the
        // path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file(encoding));
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<ExchangeTab> tab;
};

TEST_F(ExchangeTabTest, EnterOnTheFileShowsTheDryRunAndApplyTakesItIn)
{
    cell(0, "番地") = QStringLiteral("千代田9-9-1");
    // 2023 is no leap year, so 29 February makes row 1 the refused one while row 0 stays a good
    // change.
    cell(1, "生年月日") = QStringLiteral("20230229");
    writeInput();
    QmxTest::ScriptedMessageBoxes boxes;
    auto *fileEdit = find<QLineEdit>("exchangeFile");
    fileEdit->setFocus();
    QTest::keyClicks(fileEdit, path);
    QTest::keyClick(fileEdit, Qt::Key_Return);
    auto *table = find<QTableView>("exchangeTable");
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(table->model()->index(0, 4).data().toString(), QStringLiteral("番地"));
    EXPECT_EQ(table->model()->index(0, 6).data().toString(), QStringLiteral("千代田9-9-1"));
    EXPECT_EQ(table->model()->index(1, 4).data().toString(), QStringLiteral("生年月日"));
    auto *applyButton = find<QPushButton>("exchangeApply");
    ASSERT_TRUE(applyButton->isEnabled());
    EXPECT_TRUE(applyButton->hasFocus());
    EXPECT_EQ(dryRun(file()).changeCount(), 1); // nothing written by the dry run
    QTest::keyClick(applyButton, Qt::Key_Space);
    // The count was 1 with the refused row in the file, so refused rows are not counted; 0 means
    // row 0's value is now stored.
    EXPECT_EQ(dryRun(file()).changeCount(), 0);
    EXPECT_TRUE(find<QLabel>("exchangeSummary")->text().contains(QStringLiteral("取込済み 1 行")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("changes.refused.csv"))));
    EXPECT_FALSE(applyButton->isEnabled());
}

// A file found to be CP932 (文字コード 自動) gets its refused rows back in CP932, as the
// administration tool's import writes them.
TEST_F(ExchangeTabTest, TheRefusedRowsComeBackInTheEncodingTheFileWasReadAs)
{
    cell(0, "番地") = QStringLiteral("千代田9-9-1");
    cell(1, "生年月日") = QStringLiteral("20230229");
    writeInput(CsvWriter::Cp932);
    QmxTest::ScriptedMessageBoxes boxes;
    auto *fileEdit = find<QLineEdit>("exchangeFile");
    fileEdit->setFocus();
    QTest::keyClicks(fileEdit, path);
    QTest::keyClick(fileEdit, Qt::Key_Return);
    auto *applyButton = find<QPushButton>("exchangeApply");
    ASSERT_TRUE(applyButton->isEnabled());
    QTest::keyClick(applyButton, Qt::Key_Space);
    QFile report(dir.filePath(QStringLiteral("changes.refused.csv")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const CsvReader::Result back = CsvReader::read(report.readAll(), CsvReader::Auto);
    EXPECT_EQ(back.encoding, CsvReader::Cp932);
    // Only the refused row comes back; the applied one is left out.
    ASSERT_EQ(back.rows.size(), 1);
    EXPECT_TRUE(back.rows.front().cells.contains(QStringLiteral("20230229")));
}

TEST_F(ExchangeTabTest, ABrokenFileIsRefusedWithItsReasonAndApplyStaysOff)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A BOM, a two-column header, then a cell whose opening quote is never closed.
    f.write("\xEF\xBB\xBF\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x89,x\r\n\"000001,1\r\n");
    // f is still in scope when the tab reads the path, so it must be closed here to flush the
    // buffer.
    f.close();
    QmxTest::ScriptedMessageBoxes boxes;
    auto *fileEdit = find<QLineEdit>("exchangeFile");
    fileEdit->setText(path);
    QTest::keyClick(fileEdit, Qt::Key_Return);
    EXPECT_FALSE(find<QPushButton>("exchangeApply")->isEnabled());
    EXPECT_TRUE(
        find<QLabel>("exchangeSummary")->text().contains(QStringLiteral("閉じられていません")));
}

} // namespace
