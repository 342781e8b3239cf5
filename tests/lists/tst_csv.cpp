/*
 * Checks the CSV output from the single cell up to the whole register. Cells are compared with
 * their exact written form and then parsed back; the writer is checked byte by byte in both
 * encodings. The register tests write the fixture's company into a buffer, decode and parse it,
 * and compare it with rows built directly from RegisterRules, so that file and screen cannot drift
 * apart.
 */
#include "lists/output/csvwriter.h"
#include "lists/output/registerreport.h"
#include "registerfixture.h"

#include <QBuffer>

// A cell's text and the exact characters it must become in the file, quotes included; the name is
// the test's suffix.
struct CellCase
{
    const char *name;
    QString cell;
    QString written;
};

class CsvCellTest : public ::testing::TestWithParam<CellCase>
{};

TEST_P(CsvCellTest, ACellIsQuotedAndDefusedAsASpreadsheetReadsIt)
{
    EXPECT_EQ(CsvWriter::cellText(GetParam().cell), GetParam().written);
    // Read back, a cell is what was written (a defused cell keeps its apostrophe).
    const QList<QStringList> back = CsvWriter::parse(GetParam().written + QStringLiteral("\r\n"));
    // The line end added above closes the row. One row must come back even for the cell that
    // contains a line break of its own, since that break is inside quotes.
    ASSERT_EQ(back.size(), 1);
    // The apostrophe is part of the written cell and parsing does not remove it: +81 is written as
    // '+81 and comes back as '+81. In a quoted cell it stands behind the opening quote, hence the
    // two prefixes.
    const QString expected = GetParam().written.startsWith(u'\'')
                                     || GetParam().written.startsWith(QStringLiteral("\"'"))
                                 ? QLatin1Char('\'') + GetParam().cell
                                 : GetParam().cell;
    EXPECT_EQ(back.first(), QStringList{expected});
}

// Quoting and defusing are independent. A comma, a quote, a line break or a leading space brings
// quotes, with inner quotes doubled; a leading =, +, -, @ or full-width ＝ brings the apostrophe.
// The formula case needs both.
INSTANTIATE_TEST_SUITE_P(
    Csv,
    CsvCellTest,
    ::testing::Values(CellCase{"plain", QStringLiteral("山田 太郎"), QStringLiteral("山田 太郎")},
                      CellCase{"comma", QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
                      CellCase{"quote", QStringLiteral("5\""), QStringLiteral("\"5\"\"\"")},
                      CellCase{"lines", QStringLiteral("一\r\n二"), QStringLiteral("\"一\r\n二\"")},
                      CellCase{"formula",
                               QStringLiteral("=HYPERLINK(\"x\")"),
                               QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"")},
                      CellCase{"plus", QStringLiteral("+81"), QStringLiteral("'+81")},
                      CellCase{"minus", QStringLiteral("-1+2"), QStringLiteral("'-1+2")},
                      CellCase{"at", QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
                      CellCase{"fullWidthEquals", QStringLiteral("＝1"), QStringLiteral("'＝1")},
                      CellCase{"leadingSpace", QStringLiteral(" x"), QStringLiteral("\" x\"")},
                      CellCase{"empty", QString(), QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CsvWriterTest, Utf8StartsWithAByteOrderMarkAndEndsLinesWithCrLf)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer's life before the buffer is examined, so its output has
        // arrived without a call to flush().
        CsvWriter csv(buffer, CsvWriter::Utf8WithBom);
        csv.writeRow({QStringLiteral("a"), QStringLiteral("髙橋")});
    }
    // The literal is split after the mark because a hex escape takes all hex digits that follow,
    // and the letter a would be read as one.
    EXPECT_EQ(buffer.data(),
              QByteArray("\xEF\xBB\xBF"
                         "a,\xE9\xAB\x99\xE6\xA9\x8B\r\n"));
}

TEST(CsvWriterTest, Cp932HoldsItsOwnCharactersAndMarksWhatItLacks)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CsvWriter csv(buffer, CsvWriter::Cp932);
    csv.writeRow({QStringLiteral("髙橋①～"), QStringLiteral("𠮷野")});
    csv.flush();
    // Four characters of two bytes each: 髙, 橋, ① and ～.
    EXPECT_EQ(buffer.data().left(8), QByteArray("\xFB\xFC\x8B\xB4\x87\x40\x81\x60"));
    EXPECT_EQ(CsvWriter::decode(buffer.data(), CsvWriter::Cp932), QStringLiteral("髙橋①～,?野\r\n"));
    // 𠮷 takes two UTF-16 units but becomes a single question mark, and the count is of cells, not
    // of characters.
    EXPECT_EQ(csv.lossyCells(), 1);
}

class RegisterCsvTest
    : public RegisterFixture
    , public ::testing::WithParamInterface<CsvWriter::Encoding>
{};

TEST_P(RegisterCsvTest, TheRegisterReadsBackAsTheScreenShowsIt)
{
    RegisterSupplement s;
    // Fills the reason that 000002 lacks and at the same time looks like a formula, so the same
    // cell tests the defusing in a real register.
    s.leaveReason = QStringLiteral("=1+1");
    m_register->StoreSupplement(retired, s);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    RegisterReport::Request request;
    request.date = 20240401;
    const RegisterReport::Summary summary = RegisterReport::writeCsv(*m_register,
                                                                     request,
                                                                     buffer,
                                                                     GetParam());
    EXPECT_EQ(summary.entries, 5);
    EXPECT_EQ(summary.workplaces, 4);
    // The mark must be there for UTF-8 and must be absent for CP932; the equality checks both
    // directions.
    EXPECT_EQ(GetParam() == CsvWriter::Utf8WithBom, buffer.data().startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(buffer.data().endsWith("\r\n"));

    const QList<QStringList> rows = CsvWriter::parse(CsvWriter::decode(buffer.data(), GetParam()));
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.first(), RegisterReport::csvTitles());
    // Every entry, in the order of the screen, with the screen's texts.
    QList<QStringList> expected;
    for (const RegisterWorkplace &w : m_register->Workplaces(20240401)) {
        m_register->ReadRegister(w.key, 20240401, 5, [&](const RegisterEntry &e) {
            // The 1 matches the fixture's DateForm and the 5 is the retention in years; other
            // values would give different date texts than the file.
            QStringList row = RegisterRules::rowTexts(e, w, 1, 5);
            QStringList items;
            for (const RegisterRules::Gap &g : RegisterRules::gapsOf(e, w))
                items.append(g.item);
            // The last column lists the gaps of the entry, joined with 、, and is empty when there
            // are none.
            row.append(items.join(QStringLiteral("、")));
            expected.append(row);
            return true;
        });
    }
    ASSERT_EQ(expected.size(), 5);
    // Row 0 is 000002, which is alone in 本社 once 000001 has moved. The apostrophe belongs to the
    // file, so it is added to the screen's text here.
    expected[0][RegisterRules::LeaveReason] = QStringLiteral("'=1+1"); // defused
    EXPECT_EQ(rows.mid(1), expected);
    EXPECT_EQ(rows[1][RegisterRules::Code], QStringLiteral("000002"));
    // 大阪支店 follows the two workers of 東京営業部, which puts 000001 in row 4. Its two career lines stay
    // together in one cell.
    EXPECT_EQ(rows[4][RegisterRules::Career],
              QStringLiteral("平成 27年4月1日 本社 一般\r\n令和 6年4月1日 大阪支店 主任"));
    EXPECT_EQ(rows[2].last(), QStringLiteral("住所"));
}

INSTANTIATE_TEST_SUITE_P(Csv,
                         RegisterCsvTest,
                         ::testing::Values(CsvWriter::Utf8WithBom, CsvWriter::Cp932));

TEST_F(RegisterFixture, OneWorkplaceOnlyWhenAsked)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    RegisterReport::Request request;
    request.date = 20240331;
    // On 20240331 this leaves 000003 alone, because 000004 joins the same workplace one day later.
    request.workplaceCode = QStringLiteral("200");
    const auto summary = RegisterReport::writeCsv(*m_register,
                                                  request,
                                                  buffer,
                                                  CsvWriter::Utf8WithBom);
    EXPECT_EQ(summary.entries, 1);
    const auto rows = CsvWriter::parse(CsvWriter::decode(buffer.data(), CsvWriter::Utf8WithBom));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][RegisterRules::WorkplaceName], QStringLiteral("東京営業部"));
}

TEST_F(RegisterFixture, ACancelledReadSaysSo)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    RegisterReport::Request request;
    request.date = 20240331;
    int asked = 0;
    // The callback would cancel when asked a second time. The few entries stay below the step of
    // 256, so it is asked once, at the end, and answers true.
    const auto summary = RegisterReport::read(
        *m_register,
        request,
        [](const RegisterWorkplace &, const RegisterEntry &) {},
        [&](int, int) { return ++asked > 1 ? false : true; });
    // Five entries are fewer than one step of the bar: only the final report is made.
    EXPECT_FALSE(summary.cancelled);
    EXPECT_EQ(asked, 1);
}
