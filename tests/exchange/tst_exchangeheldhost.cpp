// An import while another host process shows an employee for editing: that employee's row is
// refused with the suite's reason (at the dry run, or at the apply when the host took the
// employee after it); row by row the other rows are applied and the report of refused rows
// applies once the host has ended, as a whole file nothing is written until then. Through the
// exchange's own calls and through qmxadmin import, on the suite home the host and tool share.
#include "tests/e2e/hostjourney.h"

#include "lists/exchange/csvreader.h"
#include "lists/exchange/employeeexport.h"
#include "lists/exchange/employeeimport.h"
#include "lists/output/csvwriter.h"
#include "suite/components/componentfactory.h"
#include "suite/resources/q88resource.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/editrightprobe.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

namespace {

using QmxTest::HostJourney;

const QString kHeldCode = QStringLiteral("000003");
constexpr int HeldByAnotherText = 4301;

QString heldReason()
{
    return Q88Resource::Text(HeldByAnotherText);
}

enum class Through { Calls, Command };

struct ImportCase
{
    const char *name;
    Through through;
    bool wholeFile; // the whole file in one transaction: the held row stops every row
};

// The held row as the command's output lists it: line, code, ..., the column and the reason.
QStringList refusedLines(const QString &output)
{
    QStringList found;
    for (const QString &line : output.split(u'\n')) {
        if (line.startsWith(QStringLiteral("3\t%1\t").arg(kHeldCode)))
            found.append(line);
    }
    return found;
}

void PrintTo(const ImportCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExchangeHeldByHost : public ::testing::TestWithParam<ImportCase>
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void write(const QString &path,
                      const QStringList &header,
                      const QList<QStringList> &rows);

    // The real host on the same suite home opens the held employee and takes its edit right.
    bool startHost();
    bool endHost();

    EmployeeImport::Plan dryRun(const QString &path) const;
    EmployeeImport::Options options() const;
    // qmxadmin import on the home: its exit code, stdout and stderr in output.
    int import(const QStringList &arguments, QString &output) const;
    // The reasons of the report's rows (its last column), by code.
    QMap<QString, QString> reportReasons(const QString &path) const;

    void importThroughCalls(bool wholeFile);
    void importThroughCommand(bool wholeFile);

    const qint32 date = QmxTools::Today();
    HostJourney j;
    QStringList header;
    QList<QStringList> rows;
    QString file;
    qint32 key = 0;
    QProcess host;

private:
    std::unique_ptr<ComponentFactory> m_factory;
    std::unique_ptr<ScopedComponentFactory> m_scope;
};

void ExchangeHeldByHost::SetUp()
{
    QMX_ASSERT_JOURNEY_READY(j);
    m_factory = std::make_unique<SqliteComponentFactory>(j.databasePath());
    m_scope = std::make_unique<ScopedComponentFactory>(*m_factory);
    // Three employees of the demo company, the held one between two others, each with a
    // new street.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_FALSE(EmployeeExport::Write(buffer, *m_factory, {date, false, 0}).writeFailed);
    const CsvReader::Result all = CsvReader::read(buffer.data(), CsvReader::Utf8);
    ASSERT_TRUE(all.ok()) << all.error.toStdString();
    header = all.header;
    const qsizetype code = header.indexOf(QStringLiteral("コード"));
    const qsizetype street = header.indexOf(QStringLiteral("番地"));
    ASSERT_GE(code, 0);
    ASSERT_GE(street, 0);
    for (const CsvReader::Row &r : all.rows) {
        const bool held = r.cells.at(code) == kHeldCode;
        if (held || (rows.size() != 1 && rows.size() < 3))
            rows.append(r.cells);
        if (held) {
            ASSERT_EQ(rows.size(), 2);
        }
    }
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i)
        rows[i][street] = QStringLiteral("千代田9-9-%1").arg(i + 1);
    file = QDir(j.homePath()).filePath(QStringLiteral("changes.csv"));
    write(file, header, rows);
    const EmployeeImport::Plan plan = dryRun(file);
    ASSERT_EQ(plan.changeCount(), 3);
    key = plan.rows.at(1).employeeKey;
    ASSERT_GT(key, 0);
}

void ExchangeHeldByHost::TearDown()
{
    if (host.state() != QProcess::NotRunning) {
        host.kill();
        host.waitForFinished();
    }
}

void ExchangeHeldByHost::write(const QString &path,
                               const QStringList &header,
                               const QList<QStringList> &rows)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    CsvWriter csv(f, CsvWriter::Utf8WithBom);
    csv.writeRow(header);
    for (const QStringList &r : rows)
        csv.writeRow(r);
    ASSERT_TRUE(csv.flush());
}

bool ExchangeHeldByHost::startHost()
{
    const QmxTest::EditRightProbe probe(j.databasePath(), QStringLiteral("Employee"));
    return QmxTest::StartHostHolding(host, kHeldCode, [&] { return probe.taken(key); });
}

bool ExchangeHeldByHost::endHost()
{
    host.kill();
    return host.waitForFinished(30000);
}

EmployeeImport::Plan ExchangeHeldByHost::dryRun(const QString &path) const
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return EmployeeImport::DryRun(CsvReader::read(f.readAll(), CsvReader::Auto),
                                  *m_factory,
                                  options());
}

EmployeeImport::Options ExchangeHeldByHost::options() const
{
    EmployeeImport::Options o;
    o.referenceDate = date;
    return o;
}

int ExchangeHeldByHost::import(const QStringList &arguments, QString &output) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qmxadmin"),
            QStringList{QStringLiteral("import")} + arguments
                + QStringList{QStringLiteral("--date"), QString::number(date)});
    EXPECT_TRUE(p.waitForFinished(60000));
    output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QMap<QString, QString> ExchangeHeldByHost::reportReasons(const QString &path) const
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const CsvReader::Result r = CsvReader::read(f.readAll(), CsvReader::Auto);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    QMap<QString, QString> reasons;
    EXPECT_EQ(r.header.last(), QStringLiteral("取込結果"));
    for (const CsvReader::Row &row : r.rows)
        reasons.insert(row.cells.at(r.header.indexOf(QStringLiteral("コード"))), row.cells.last());
    return reasons;
}

// The dry run made while the employee was free; the host takes it before the apply.
void ExchangeHeldByHost::importThroughCalls(bool wholeFile)
{
    const auto apply = [&](EmployeeImport::Plan &plan) {
        return wholeFile ? EmployeeImport::ApplyWhole(plan, *m_factory, options())
                         : EmployeeImport::Apply(plan, *m_factory, options());
    };
    EmployeeImport::Plan plan = dryRun(file);
    ASSERT_EQ(plan.refusedCount(), 0);
    ASSERT_TRUE(startHost()) << host.readAll().toStdString();
    const EmployeeImport::ApplyResult result = apply(plan);
    EXPECT_EQ(result.applied, wholeFile ? 0 : 2);
    EXPECT_EQ(result.refused, 1);
    EXPECT_EQ(plan.rows.at(0).applied, !wholeFile);
    EXPECT_FALSE(plan.rows.at(1).applied);
    EXPECT_EQ(plan.rows.at(1).error, heldReason());
    EXPECT_EQ(plan.rows.at(2).applied, !wholeFile);
    const QString report = EmployeeImport::RefusedRowsPath(file);
    QString error;
    ASSERT_TRUE(EmployeeImport::WriteRefusedRows(plan, report, CsvWriter::Utf8WithBom, error))
        << error.toStdString();
    EXPECT_EQ(reportReasons(report).value(kHeldCode),
              QStringLiteral("%1 行目: %2").arg(plan.rows.at(1).line).arg(heldReason()));

    // While the host holds it, a dry run of the report refuses the row at once, on its code.
    const EmployeeImport::Plan stillHeld = dryRun(report);
    ASSERT_EQ(stillHeld.rows.size(), 1);
    EXPECT_EQ(stillHeld.rows.at(0).error, heldReason());
    EXPECT_EQ(stillHeld.rows.at(0).errorColumn, QStringLiteral("コード"));
    EXPECT_TRUE(stillHeld.rows.at(0).changes.isEmpty());

    // Once the host has ended, what is left goes in: the held row, or the whole file again.
    ASSERT_TRUE(endHost());
    const int left = wholeFile ? 3 : 1;
    EmployeeImport::Plan again = dryRun(wholeFile ? file : report);
    ASSERT_EQ(again.refusedCount(), 0);
    ASSERT_EQ(again.changeCount(), left);
    EXPECT_EQ(apply(again).applied, left);
}

// The host holds the employee before the file is looked at: the dry run says so.
void ExchangeHeldByHost::importThroughCommand(bool wholeFile)
{
    const QStringList mode = wholeFile
                                 ? QStringList{QStringLiteral("--mode"), QStringLiteral("file")}
                                 : QStringList();
    ASSERT_TRUE(startHost()) << host.readAll().toStdString();
    const QString refusedTail = QStringLiteral("\trefused\tコード: ") + heldReason();
    QString output;
    EXPECT_EQ(import(QStringList{file, QStringLiteral("--dry-run")} + mode, output), 3);
    EXPECT_TRUE(output.contains(QStringLiteral("3 rows: 2 change, 1 refused")))
        << output.toStdString();
    ASSERT_EQ(refusedLines(output).size(), 1) << output.toStdString();
    EXPECT_TRUE(refusedLines(output).at(0).endsWith(refusedTail)) << output.toStdString();
    EXPECT_EQ(output.split(u'\n').filter(QStringLiteral("\t番地: ")).size(), 2)
        << output.toStdString();
    EXPECT_EQ(dryRun(file).changeCount(), 2); // the dry run wrote nothing

    EXPECT_EQ(import(QStringList{file} + mode, output), 3);
    EXPECT_EQ(refusedLines(output).size(), 1) << output.toStdString();
    if (wholeFile)
        EXPECT_TRUE(output.contains(
            QStringLiteral("whole-file mode: 1 rows are refused, nothing was imported")))
            << output.toStdString();
    else
        EXPECT_TRUE(output.contains(QStringLiteral("applied 2, unchanged 0, refused now 0")))
            << output.toStdString();
    EXPECT_EQ(dryRun(file).changeCount(), wholeFile ? 2 : 0);
    const QString report = EmployeeImport::RefusedRowsPath(file);
    EXPECT_TRUE(output.contains(QStringLiteral("refused rows: ") + QDir::toNativeSeparators(report)))
        << output.toStdString();
    const QMap<QString, QString> reasons = reportReasons(report);
    EXPECT_EQ(reasons.keys(), QStringList{kHeldCode});
    EXPECT_EQ(reasons.value(kHeldCode), QStringLiteral("3 行目 コード: ") + heldReason());

    // Once the host has ended, what is left goes in: the report, or the whole file again.
    ASSERT_TRUE(endHost());
    EXPECT_EQ(import(QStringList{wholeFile ? file : report} + mode, output), 0)
        << output.toStdString();
    EXPECT_TRUE(output.contains(
        QStringLiteral("applied %1, unchanged 0, refused now 0").arg(wholeFile ? 3 : 1)))
        << output.toStdString();
}

TEST_P(ExchangeHeldByHost, TheHeldRowIsRefusedWithItsReasonAndTheRestGoesInOnceTheHostEnded)
{
    if (GetParam().through == Through::Calls)
        importThroughCalls(GetParam().wholeFile);
    else
        importThroughCommand(GetParam().wholeFile);
    if (HasFatalFailure())
        return;
    // Every row is in now, and a second import of the file changes nothing.
    const EmployeeImport::Plan done = dryRun(file);
    EXPECT_EQ(done.refusedCount(), 0);
    EXPECT_EQ(done.changeCount(), 0);
}

const ImportCase kCases[] = {
    {"calls", Through::Calls, false},
    {"calls_whole_file", Through::Calls, true},
    {"command", Through::Command, false},
    {"command_whole_file", Through::Command, true},
};

INSTANTIATE_TEST_SUITE_P(Import,
                         ExchangeHeldByHost,
                         ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ImportCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
