/*
 * Checks how an import file is read, before any employee is involved. A table of damaged files
 * must be refused as a whole, each with its line and reason, while quoted cells must come through
 * alike from UTF-8 and CP932. Smaller tests cover the apostrophe put before formula-like text and
 * the date forms a cell may hold.
 */
#include "lists/exchange/csvreader.h"
#include "lists/exchange/exchangecolumns.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

struct BadFile
{
    const char *name;
    QByteArray bytes;
    CsvReader::Encoding encoding;
    const char *message; // part of the refusal
    // The line where the faulty record starts, counting the header as 1. It is 0 when the encoding
    // or a NUL byte condemns the file as a whole.
    int line;
};

// GoogleTest finds this by the argument's type and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const BadFile &f, std::ostream *os)
{
    *os << f.name;
}

// Adds the byte order mark. The text ends at its first NUL, so a case with NUL bytes has to build
// its array with a length.
QByteArray utf8(const char *text)
{
    return QByteArray("\xEF\xBB\xBF") + text;
}

class CsvReaderBadFile : public ::testing::TestWithParam<BadFile>
{};

TEST_P(CsvReaderBadFile, IsRefusedWithItsLineAndReason)
{
    const BadFile &f = GetParam();
    const CsvReader::Result r = CsvReader::read(f.bytes, f.encoding);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QString::fromUtf8(f.message))) << r.error.toStdString();
    EXPECT_EQ(r.errorLine, f.line);
    // A refused file hands out nothing, not even the rows before the bad line, so a caller cannot
    // import half of it.
    EXPECT_TRUE(r.rows.isEmpty());
    EXPECT_TRUE(r.header.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    CsvReaderBadFile,
    ::testing::Values(
        BadFile{"cp932_read_as_utf8",
                QByteArray("\x83\x52\x81\x5B\x83\x68\r\n1\r\n"),
                CsvReader::Utf8,
                "UTF-8 ではありません",
                0},
        BadFile{"utf8_read_as_cp932", utf8("コード\r\n1\r\n"), CsvReader::Cp932, "UTF-8 です", 0},
        BadFile{"neither",
                QByteArray("a,b\r\n\xFF\xFF,\x80\r\n"),
                CsvReader::Auto,
                "CP932 (Shift_JIS) ではありません",
                0},
        BadFile{"binary", QByteArray("a,b\r\n\0\0", 7), CsvReader::Auto, "NUL", 0},
        BadFile{"open_quote",
                utf8("コード,姓\r\n\"000001,清水\r\n"),
                CsvReader::Utf8,
                "閉じられていません",
                2},
        BadFile{"quote_inside_cell",
                utf8("コード,姓\r\n000001,清\"水\r\n"),
                CsvReader::Utf8,
                "セルの途中に引用符",
                2},
        BadFile{"text_after_quote",
                utf8("コード,姓\r\n\"000001\"x,清水\r\n"),
                CsvReader::Utf8,
                "閉じたセルの後",
                2},
        BadFile{"too_many_cells",
                utf8("コード,姓\r\n000001,清水\r\n000002,原,誠\r\n"),
                CsvReader::Utf8,
                "セルが 3 個",
                3},
        BadFile{"too_few_cells", utf8("コード,姓\r\n000001\r\n"), CsvReader::Utf8, "セルが 1 個", 2},
        BadFile{"empty", QByteArray(), CsvReader::Auto, "見出しの行がありません", 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CsvReader, ReadsQuotedCellsAcrossLinesInEitherEncoding)
{
    const QString text = QStringLiteral(
        "コード,住所\r\n000001,\"東京都\r\n千代田区, \"\"1\"\"\"\r\n000002,\r\n");
    const QByteArray cp932 = QStringEncoder("Shift_JIS").encode(text);
    // The CP932 bytes are read twice, once with the encoding named and once with Auto, which has
    // to find it without a mark.
    for (const auto &[bytes, encoding] :
         {std::pair{utf8(text.toUtf8().constData()), CsvReader::Utf8},
          std::pair{cp932, CsvReader::Cp932},
          std::pair{cp932, CsvReader::Auto}}) {
        const CsvReader::Result r = CsvReader::read(bytes, encoding);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        ASSERT_EQ(r.rows.size(), 2);
        // Inside quotes the line break and the comma belong to the cell, and each doubled quote
        // becomes a single one.
        EXPECT_EQ(r.rows.at(0).cells.at(1), QStringLiteral("東京都\r\n千代田区, \"1\""));
        EXPECT_EQ(r.rows.at(1).line, 4);
        // The comma at the end of the record still makes a second, empty cell.
        EXPECT_EQ(r.rows.at(1).cells.at(1), QString());
    }
}

TEST(CsvReader, DropsTheApostropheOfADefusedCellOnly)
{
    // The apostrophe goes before an equals sign and also before a full-width minus, but stays
    // before a plain letter, where it is part of the text.
    EXPECT_EQ(CsvReader::undefused(QStringLiteral("'=SUM(A1)")), QStringLiteral("=SUM(A1)"));
    EXPECT_EQ(CsvReader::undefused(QStringLiteral("'－1")), QStringLiteral("－1"));
    EXPECT_EQ(CsvReader::undefused(QStringLiteral("'abc")), QStringLiteral("'abc"));
}

struct DateCase
{
    const char *cell;
    // 0 is a good result too: an empty cell means no date.
    qint32 date; // -1: refused
    const char *message;
};

class ExchangeDate : public ::testing::TestWithParam<DateCase>
{};

TEST_P(ExchangeDate, IsADayOrRefusedWithWhy)
{
    qint32 date = -1;
    QString error;
    const bool ok = ExchangeColumns::ParseDate(QString::fromUtf8(GetParam().cell), date, error);
    // So success is expected for 0 as well as for a real day, and refusal only for -1.
    EXPECT_EQ(ok, GetParam().date >= 0);
    if (ok)
        EXPECT_EQ(date, GetParam().date);
    else
        EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().message))) << error.toStdString();
}

// Three ways of writing 1 April 2024 give the same number. 2023 is no leap year, so 20230229 has
// the right form but is no day, and gets another message than text that is no date at all. Years
// of the Japanese era are recognised and refused with a message of their own.
INSTANTIATE_TEST_SUITE_P(Table,
                         ExchangeDate,
                         ::testing::Values(DateCase{"20240401", 20240401, ""},
                                           DateCase{"2024/4/1", 20240401, ""},
                                           DateCase{"2024-04-01", 20240401, ""},
                                           DateCase{"", 0, ""},
                                           DateCase{"20230229", -1, "ない日付"},
                                           DateCase{"2024/13/01", -1, "ない日付"},
                                           DateCase{"R6.4.1", -1, "和暦"},
                                           DateCase{"令和6年4月1日", -1, "和暦"},
                                           DateCase{"4月1日", -1, "日付ではありません"}));

} // namespace
