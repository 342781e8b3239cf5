/*
 * Runs the qmxadmin program as a separate process against the fixture's data area and checks its
 * exit code, its two output streams and the files it leaves behind. The admin() helper starts the
 * process, waits for it and returns the results as an AdminRun, which the tests inspect.
 * Successful runs are followed by reading the CSV back through CsvWriter. The refusal suites take
 * their arguments from tables and add the database path themselves, so that a run fails for the
 * reason its case names.
 */
#include "lists/output/csvwriter.h"
#include "lists/output/registerreport.h"
#include "registerfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace {

// admin() fills this by position, so the order code, out, err has to stay.
struct AdminRun
{
    int code = -1;
    QString out;
    QString err;
};

// Runs the command to its end and returns what it left. Tests check the exit code first and print
// err with it, since that is where the command explains a refusal.
AdminRun admin(const QStringList &arguments)
{
    QProcess p;
    // Starts from the full environment and takes out just the display settings, so that library
    // paths and the like still reach the command. It has to be set before start(), which hands it
    // to the new process.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the command needs no display of its own
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    // The program is looked up beside the test executable, so the result does not depend on the
    // current directory.
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qmxadmin"), arguments);
    // start() returns while the command is still running; the exit code and the complete output
    // can be read only after this wait of at most 60 seconds.
    p.waitForFinished(60000);
    // An exit code has meaning only after a normal exit. A crash becomes -1, which differs from
    // the codes 0, 1 and 2 expected below.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class AdminCommands : public RegisterFixture
{
protected:
    // The base builds the area first. If it has already skipped the test, the server check is left
    // out and the first reason stands.
    void SetUp() override
    {
        RegisterFixture::SetUp();
        if (!IsSkipped() && QmxTest::OnServer())
            GTEST_SKIP() << "the command line reads the embedded file here";
    }
};

// On 20240331 the entries are 000001 and 000002 in 本社, 000003 in 東京営業部 and 000005 without a
// workplace; 000004 starts a day later. That makes four entries in three groups.
TEST_F(AdminCommands, RegisterWritesTheCsvAndThePdfWithoutADisplay)
{
    const QString csv = m_home.filePath(QStringLiteral("r.csv"));
    const QString pdf = m_home.filePath(QStringLiteral("r.pdf"));
    const AdminRun run = admin({QStringLiteral("register"),
                                QStringLiteral("--date"),
                                QStringLiteral("20240331"),
                                QStringLiteral("--database"),
                                m_path,
                                QStringLiteral("--csv"),
                                csv,
                                QStringLiteral("--pdf"),
                                pdf,
                                QStringLiteral("--encoding"),
                                QStringLiteral("cp932")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("CSV: 4 entries in 3 workplaces")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("PDF: 4 pages"))) << run.out.toStdString();
    // A missing address is reported on the error stream while the exit code stays 0, so a warning
    // does not make the run a failure.
    EXPECT_TRUE(run.err.contains(QStringLiteral("000003 上田 三郎：住所がありません")));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto rows = CsvWriter::parse(CsvWriter::decode(file.readAll(), CsvWriter::Cp932));
    // One title row and four entries. Entries follow the workplaces, so 000003 stands in row 3,
    // behind the title and the two workers of 本社.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], RegisterReport::csvTitles());
    EXPECT_EQ(rows[3][RegisterRules::Code], QStringLiteral("000003"));
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Every PDF file starts with this signature, so five bytes show the kind of file without
    // depending on its layout.
    EXPECT_EQ(written.read(5), QByteArray("%PDF-"));
}

TEST_F(AdminCommands, ListWritesTheConditionsList)
{
    const QString csv = m_home.filePath(QStringLiteral("l.csv"));
    const AdminRun run = admin({QStringLiteral("list"),
                                QStringLiteral("--date"),
                                QStringLiteral("20240401"),
                                QStringLiteral("--database"),
                                m_path,
                                QStringLiteral("--status"),
                                QStringLiteral("1"),
                                QStringLiteral("--order"),
                                QStringLiteral("kana"),
                                QStringLiteral("--csv"),
                                csv});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // No encoding was given on the command line, so this also fixes the default: UTF-8 with a byte
    // order mark.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const auto rows = CsvWriter::parse(CsvWriter::decode(bytes, CsvWriter::Utf8WithBom));
    ASSERT_EQ(rows.size(), 5); // the title and the four at work
    // In kana order アオキ comes ahead of ウエダ, エトウ and オノ. The retired 000002 is not among the rows.
    EXPECT_EQ(rows[1][0], QStringLiteral("000001"));
}

// A command line to refuse and the exit code it must give: 2 for an argument that is invalid in
// itself, 1 for a valid one that names nothing in the data. The name becomes part of the test's
// name, so it has to be unique in its suite and made of letters and digits.
struct RefusedCase
{
    const char *name;
    QStringList arguments;
    int code;
};

// RegisterFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class AdminRefusals
    : public AdminCommands
    , public ::testing::WithParamInterface<RefusedCase>
{};

TEST_P(AdminRefusals, BadArgumentsAreNamedAndWriteNothing)
{
    const QString csv = m_home.filePath(QStringLiteral("x.csv"));
    QStringList arguments = GetParam().arguments;
    // The common options go behind the case's own. The CSV path is a real, writable one, so a
    // missing file afterwards shows that the refusal came before any output.
    arguments << QStringLiteral("--database") << m_path << QStringLiteral("--csv") << csv;
    const AdminRun run = admin(arguments);
    EXPECT_EQ(run.code, GetParam().code) << run.err.toStdString();
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_FALSE(QFile::exists(csv));
}

// 20240230 has the right eight digits but is no day of the calendar, and 777 is a well-formed code
// that none of the fixture's organisations has.
INSTANTIATE_TEST_SUITE_P(
    Admin,
    AdminRefusals,
    ::testing::Values(
        RefusedCase{"badDate",
                    {QStringLiteral("register"),
                     QStringLiteral("--date"),
                     QStringLiteral("20240230")},
                    2},
        RefusedCase{"unknownWorkplace",
                    {QStringLiteral("register"),
                     QStringLiteral("--date"),
                     QStringLiteral("20240331"),
                     QStringLiteral("--workplace"),
                     QStringLiteral("777")},
                    1},
        RefusedCase{"badRetention",
                    {QStringLiteral("register"), QStringLiteral("--retention"), QStringLiteral("4")},
                    2},
        RefusedCase{"badOrder",
                    {QStringLiteral("list"), QStringLiteral("--order"), QStringLiteral("random")},
                    2},
        RefusedCase{"badEncoding",
                    {QStringLiteral("list"), QStringLiteral("--encoding"), QStringLiteral("latin1")},
                    2}),
    [](const auto &info) { return std::string(info.param.name); });

// Kept apart from AdminRefusals because these runs get no CSV path; here an empty standard output
// shows that nothing was delivered.
class HistoryRefusals
    : public AdminCommands
    , public ::testing::WithParamInterface<RefusedCase>
{};

TEST_P(HistoryRefusals, BadArgumentsAreNamed)
{
    QStringList arguments = GetParam().arguments;
    arguments << QStringLiteral("--database") << m_path;
    const AdminRun run = admin(arguments);
    EXPECT_EQ(run.code, GetParam().code) << run.err.toStdString();
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_TRUE(run.out.isEmpty());
}

// In noCode the word history is followed directly by the database option, so the employee code is
// what is missing. The two date cases give a valid code, which leaves the date as the reason for
// the refusal.
INSTANTIATE_TEST_SUITE_P(Admin,
                         HistoryRefusals,
                         ::testing::Values(RefusedCase{"noCode", {QStringLiteral("history")}, 2},
                                           RefusedCase{"badFrom",
                                                       {QStringLiteral("history"),
                                                        QStringLiteral("000001"),
                                                        QStringLiteral("--from"),
                                                        QStringLiteral("20240230")},
                                                       2},
                                           RefusedCase{"badTo",
                                                       {QStringLiteral("history"),
                                                        QStringLiteral("000001"),
                                                        QStringLiteral("--to"),
                                                        QStringLiteral("soon")},
                                                       2}),
                         [](const auto &info) { return std::string(info.param.name); });
