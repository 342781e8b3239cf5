/*
 * Checks that the CSV and the list document report their progress while they read, and that a
 * refusal from the progress callback ends the read. ManyEntries stands in for a database: it makes
 * its entries in a loop and counts them, so a test can tell exactly how far a report went. A false
 * from the callback reaches that loop as the visitor's return value.
 */
#include "lists/output/listreport.h"
#include "lists/output/registerreport.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// A register of many entries in one workplace, counting what was read.
class ManyEntries : public IWorkerRegister
{
public:
    explicit ManyEntries(int entries)
        : m_entries(entries)
    {}
    QString CompanyName() override { return QStringLiteral("株式会社テスト"); }
    qint16 DateForm() override { return 0; }
    QList<RegisterWorkplace> Workplaces(qint32) override
    {
        return {{1, QStringLiteral("100"), QStringLiteral("本社")},
                {RegisterWorkplace::Unassigned, {}, {}}};
    }
    // The entries belong to workplace 1 alone; the unassigned group is empty, so nothing is read
    // twice.
    int ReadRegister(qint32 key, qint32, int, const EntryVisitor &visit) override
    {
        return key == 1 ? walk(visit) : 0;
    }
    int ReadList(const EmployeeListConditions &, qint32, const EntryVisitor &visit) override
    {
        return walk(visit);
    }
    // Both counts equal what walk() delivers, which lets the done value of the progress arrive
    // exactly at its total.
    int CountList(const EmployeeListConditions &, qint32) override { return m_entries; }
    int CountRegister(qint32) override { return m_entries; }
    int ReadVersions(const VersionRequest &, const VersionVisitor &) override { return 0; }
    RegisterSupplement ReadSupplement(qint32) override { return {}; }
    void StoreSupplement(qint32, const RegisterSupplement &) override {}

    int read = 0;

private:
    // Makes the entries one by one until the visitor returns false. The entry at which it stops
    // counts as read, both in the counter and in the return value.
    int walk(const EntryVisitor &visit)
    {
        for (int i = 0; i < m_entries; ++i) {
            RegisterEntry e;
            e.employeeKey = i + 1;
            e.code = QString::number(i + 1);
            e.name = QStringLiteral("社員");
            ++read;
            if (!visit(e))
                return i + 1;
        }
        return m_entries;
    }
    int m_entries;
};

} // namespace

TEST(OutputCancel, ACancelStopsTheReadAndTheCsvSaysSo)
{
    ManyEntries source(100000);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    RegisterReport::Request request;
    request.date = 20240401;
    QList<std::pair<int, int>> steps;
    const auto summary = RegisterReport::writeCsv(source,
                                                  request,
                                                  buffer,
                                                  CsvWriter::Utf8WithBom,
                                                  [&](int done, int total) {
                                                      steps.append({done, total});
                                                      // The step is appended before the comparison, so the
                                                      // calls see sizes 1, 2 and 3, and the third returns
                                                      // false after 768 entries.
                                                      return steps.size() < 3;
                                                  });
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(source.read, 3 * 256); // asked every 256 entries, stopped at the third
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps.first(), std::make_pair(256, 100000));
}

TEST(OutputCancel, TheProgressReachesTheEndOnceWhenNotCancelled)
{
    ManyEntries source(1000);
    ListReport::Summary summary;
    int last = 0;
    int calls = 0;
    const TableDocument doc = ListReport::document(source,
                                                   {},
                                                   20240401,
                                                   summary,
                                                   [&](int done, int total) {
                                                       ++calls;
                                                       last = done;
                                                       // 1000 is no multiple of 256, so the last report
                                                       // covers the remaining 232 entries and must not go
                                                       // beyond the total.
                                                       EXPECT_LE(done, total);
                                                       return true;
                                                   });
    EXPECT_FALSE(summary.cancelled);
    EXPECT_EQ(summary.rows, 1000);
    EXPECT_EQ(last, 1000);
    EXPECT_EQ(calls, 4); // 256, 512, 768 and the end
    EXPECT_EQ(doc.sections.first().rows.size(), 1000);
}
