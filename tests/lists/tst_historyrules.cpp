/*
 * Checks how change-history entries become table rows and CSV text. Both tests take the same two
 * entries from twoEntries(). The first compares the rows, the filter by field label, the list of
 * labels and the column titles directly. The second sends the titles and rows through CsvWriter
 * into a memory buffer, then decodes and parses the bytes, so writing and reading are checked
 * against each other.
 */
#include "lists/output/csvwriter.h"
#include "lists/rules/historyrules.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// The deletion has no field lines and the update has two, which gives 1 + 2 = 3 rows. The
// deletion's time is a day later, so it is expected first.
QList<ChangeEntry> twoEntries()
{
    ChangeEntry deletion{2,
                         7,
                         QStringLiteral("000007"),
                         20240401,
                         QStringLiteral("削除"),
                         QStringLiteral("sato"),
                         QStringLiteral("desk2"),
                         QStringLiteral("2025-01-02 10:00:00"),
                         {}};
    ChangeEntry update{1,
                       7,
                       QStringLiteral("000007"),
                       20200101,
                       QStringLiteral("更新"),
                       QStringLiteral("ito"),
                       QStringLiteral("desk1"),
                       QStringLiteral("2025-01-01 09:00:00"),
                       {{QStringLiteral("EmployeeOldName"),
                         QStringLiteral("旧姓"),
                         QStringLiteral("=SUM(A1)"),
                         QStringLiteral("北")},
                        {QStringLiteral("EmployeeTel"),
                         QStringLiteral("電話番号"),
                         QStringLiteral("03-1"),
                         QStringLiteral("03-2")}}};
    return {deletion, update};
}

TEST(HistoryRules, OneRowPerFieldLineNewestFirstAndAFilterByField)
{
    const QList<QStringList> all = HistoryRules::rows(twoEntries());
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.at(0).value(3), QStringLiteral("削除"));
    EXPECT_EQ(all.at(0).value(6), QString()); // an entry without lines keeps one row
    EXPECT_EQ(all.at(1),
              (QStringList{QStringLiteral("2025-01-01 09:00:00"),
                           QStringLiteral("ito"),
                           QStringLiteral("desk1"),
                           QStringLiteral("更新"),
                           QStringLiteral("000007"),
                           QStringLiteral("2020/01/01"),
                           QStringLiteral("旧姓"),
                           QStringLiteral("=SUM(A1)"),
                           QStringLiteral("北")}));
    // The filter compares the field's label, not its internal name. The deletion drops out too,
    // having no line with that label, so three rows become one.
    const QList<QStringList> phone = HistoryRules::rows(twoEntries(), QStringLiteral("電話番号"));
    ASSERT_EQ(phone.size(), 1);
    EXPECT_EQ(phone.first().value(8), QStringLiteral("03-2"));
    EXPECT_EQ(HistoryRules::labels(twoEntries()),
              (QStringList{QStringLiteral("旧姓"), QStringLiteral("電話番号")}));
    // Titles and cells are matched by position, so both must have the same width.
    EXPECT_EQ(HistoryRules::columnTitles().size(), all.first().size());
}

TEST(HistoryRules, CsvReadsBackAsTheRowsWithFormulasDefused)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block and is flushed and gone before the buffer is read.
        CsvWriter csv(buffer, CsvWriter::Utf8WithBom);
        csv.writeRow(HistoryRules::columnTitles());
        for (const QStringList &row : HistoryRules::rows(twoEntries()))
            csv.writeRow(row);
        ASSERT_TRUE(csv.flush());
    }
    const QList<QStringList> back = CsvWriter::parse(
        CsvWriter::decode(buffer.data(), CsvWriter::Utf8WithBom));
    // One title row and three data rows: data row n of rows() is found at n + 1 here.
    ASSERT_EQ(back.size(), 4);
    EXPECT_EQ(back.at(0), HistoryRules::columnTitles());
    // rows() keeps the plain "=SUM(A1)"; the apostrophe is added on writing, so that a spreadsheet
    // takes the cell as text, and parsing does not strip it.
    EXPECT_EQ(back.at(2).value(7), QStringLiteral("'=SUM(A1)"));
    EXPECT_EQ(back.at(3).value(8), QStringLiteral("03-2"));
}

} // namespace
