/*
 * Checks that the two files of an export, the employees' CSV and the dependents' beside it, are
 * replaced as a pair or left alone as a pair, and likewise the two reports of refused rows. The
 * exchange tab is driven in this process with a scripted save answer and scripted message boxes;
 * qmxadmin runs as a child process on a temporary home. A test puts known bytes at the paths,
 * notes the names in the folder, runs the write, then compares bytes and names, so that a
 * half-written or left-over file shows up.
 */
#include "tests/exchange/dependentsfixture.h"

#include "lists/rules/listsettings.h"
#include "lists/widgets/exchangetab.h"
#include "lists/widgets/outputrunner.h"
#include "lists/widgets/savefile.h"
#include "tests/common/folderfiles.h"
#include "tests/common/messageanswerer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

enum class Which { Employees, Dependents };
enum class Obstacle {
    Folder,   // a folder where the file should go
    ReadOnly, // the old file may not be written
};

// One row of the failure table. The name becomes the last part of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct PairFailure
{
    const char *name;
    Which which;
    Obstacle obstacle;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// PairFailure.
void PrintTo(const PairFailure &c, std::ostream *os)
{
    *os << c.name;
}

// The exchange tab's CSV command writing over an export of before.
class ExchangePair : public DependentsExchange
{
protected:
    void SetUp() override
    {
        DependentsExchange::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it is asked
        // for here before the rest relies on what the base prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("従業員データ.csv"));
        beside = DependentsFile::PathBeside(path);
        tab.showAt(ListsContext{Date, 1, 5});
        ListSettings::setCsvEncoding(CsvWriter::Utf8WithBom); // the first filter is UTF-8
        // The answerer holds this fixture's address and is set through a free function, not on the
        // tab, so it would outlast the fixture if TearDown did not replace it.
        setSaveFileAnswerer([this](const SaveFileRequest &) { return SaveFileAnswer{path, 0}; });
    }
    void TearDown() override { setSaveFileAnswerer({}); }

    std::string names() const { return QmxTest::namesIn(dir.path()); }
    QString run() { return OutputRunner(&tab).csv(tab, ListsContext{Date, 1, 5}); }

    QTemporaryDir dir;
    QString path;
    QString beside;
    ExchangeTab tab;
    QmxTest::ScriptedMessageBoxes boxes;
};

TEST_F(ExchangePair, BothFilesOfAnOldExportAreReplacedAndKeepTheirPermissions)
{
    QmxTest::writeBytes(path, "old employees\r\n");
    QmxTest::writeBytes(beside, "old dependents\r\n");
    const auto kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // QFile::permissions also reports the current user's rights, so a file with owner read and
    // write and group read can come back as 0x6640; the mask leaves 0x6040, which equals kept.
    const auto OwnerGroupOther = QFileDevice::Permissions(0x7077); // not the user's bits
    for (const QString &file : {path, beside})
        ASSERT_TRUE(QFile::setPermissions(file, kept));
    const std::string before = names();
    const QString status = run();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    EXPECT_TRUE(
        status.contains(QStringLiteral("扶養 %1 人は %2 に。").arg(depRows.size()).arg(beside)))
        << status.toStdString();
    EXPECT_EQ(QmxTest::bytesOf(beside), depFile());
    EXPECT_EQ(CsvReader::read(QmxTest::bytesOf(path), CsvReader::Utf8).rows.size(), rows.size());
    for (const QString &file : {path, beside})
        EXPECT_EQ(QFile::permissions(file) & OwnerGroupOther, kept) << file.toStdString();
    EXPECT_EQ(names(), before);
}

// The administration tool over a home of its own with the demo company, whose files are
// larger than the fixture's.
class AdminHome
{
public:
    AdminHome()
        : m_environment(QProcessEnvironment::systemEnvironment())
    {
        // Both variables point into the temporary folder, so the tool's process keeps its home and
        // registry there; the rest of the environment is passed on.
        m_environment.insert(QStringLiteral("QMX_HOME"), m_dir.filePath(QStringLiteral("home")));
        m_environment.insert(QStringLiteral("QMX_REGISTRY"),
                             m_dir.filePath(QStringLiteral("registry.reg")));
    }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // The tool's exit code; inChild runs in its process before it starts.
    int run(const QStringList &args, const std::function<void()> &inChild = {})
    {
        QProcess p;
        p.setProcessEnvironment(m_environment);
        // The modifier runs in the child after the fork and before the tool's program is loaded,
        // so a limit set there binds the tool and not the test process.
        if (inChild)
            p.setChildProcessModifier(inChild);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qmxadmin"), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }
    int exportTo(const QString &csv, const std::function<void()> &inChild = {})
    {
        // The trial export and the limited one use the same date, so the sizes measured on the
        // first hold for the second.
        const QString date = QString::number(QmxTest::DemoArea::ReferenceDate);
        return run({QStringLiteral("export"),
                    QStringLiteral("--csv"),
                    csv,
                    QStringLiteral("--date"),
                    date},
                   inChild);
    }

    QString output;

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

// The administration tool's export failing half way through the employees' file, as on a full
// disk (the file outgrows what the tool's process may write): neither file of the earlier
// export is replaced.
TEST(ExchangeCommand, AnExportFailingHalfWayLeavesTheOldPairWhole)
{
    AdminHome home;
    ASSERT_EQ(home.run({QStringLiteral("init")}), 0) << home.output.toStdString();
    const QString sizes = home.filePath(QStringLiteral("sizes.csv"));
    ASSERT_EQ(home.exportTo(sizes), 0) << home.output.toStdString();
    // Only the employees' file outgrows the limit; the tool's own writes to its data area stay
    // below it.
    const qint64 employees = QFileInfo(sizes).size();
    const qint64 dependents = QFileInfo(DependentsFile::PathBeside(sizes)).size();
    // Half the sum lies midway between the two sizes: with 100000 and 20000 bytes the limit is
    // 60000, which the dependents' file stays under and the employees' file exceeds.
    const rlim_t limit = rlim_t(employees + dependents) / 2;
    // If dependents + 16384 is below half the sum, then employees is above dependents + 32768, so
    // this also makes sure that the employees' file is larger than the limit.
    ASSERT_LT(dependents + 16384, qint64(limit));

    const QString out = home.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkdir(out));
    const QString path = out + QStringLiteral("/e.csv");
    QmxTest::writeBytes(path, "old employees\r\n");
    QmxTest::writeBytes(DependentsFile::PathBeside(path), "old dependents\r\n");
    const std::string before = QmxTest::namesIn(out);
    EXPECT_EQ(home.exportTo(path,
                            [limit] {
                                // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends a process by
                                // default. Ignored, it turns into a failed write that the tool can
                                // report; the ignored signal and the limit both stay in force when
                                // the tool's program is loaded.
                                std::signal(SIGXFSZ, SIG_IGN);
                                const rlimit small{limit, limit};
                                ::setrlimit(RLIMIT_FSIZE, &small);
                            }),
              1)
        << home.output.toStdString();
    EXPECT_TRUE(home.output.contains(QStringLiteral("cannot write %1: ").arg(path)))
        << home.output.toStdString();
    EXPECT_EQ(QmxTest::bytesOf(path), "old employees\r\n");
    EXPECT_EQ(QmxTest::bytesOf(DependentsFile::PathBeside(path)), "old dependents\r\n");
    EXPECT_EQ(QmxTest::namesIn(out), before);
}

// ExchangePair is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ExchangePairFailure
    : public ExchangePair
    , public ::testing::WithParamInterface<PairFailure>
{};

TEST_P(ExchangePairFailure, ReplacesNeitherFileAndSaysWhichCouldNotBeWritten)
{
    const PairFailure &c = GetParam();
    const QString failing = c.which == Which::Employees ? path : beside;
    if (c.obstacle == Obstacle::ReadOnly && ::geteuid() == 0)
        GTEST_SKIP() << "run as root, a read-only file is writable: not checked";
    const QByteArray oldEmployees = "old employees\r\n";
    const QByteArray oldDependents = "old dependents\r\n";
    QmxTest::writeBytes(path, oldEmployees);
    QmxTest::writeBytes(beside, oldDependents);
    if (c.obstacle == Obstacle::Folder) {
        ASSERT_TRUE(QFile::remove(failing));
        ASSERT_TRUE(QDir().mkdir(failing));
        // A folder with something in it cannot be removed or renamed over as an empty one could,
        // and its content shows afterwards whether it was touched.
        QmxTest::writeBytes(failing + QStringLiteral("/kept"), "kept");
    }
    if (c.obstacle == Obstacle::ReadOnly) {
        // Renaming a new file over this one needs rights on the folder only, so the export must
        // heed the old file's own permissions to fail here.
        ASSERT_TRUE(QFile::setPermissions(failing, QFile::ReadOwner | QFile::ReadGroup));
    }
    const std::string before = names();

    const QString status = run();
    EXPECT_TRUE(status.isEmpty()) << status.toStdString();
    ASSERT_EQ(boxes.count(), 1);
    // The box has to name the file that failed: for the dependents that is beside, not the path
    // chosen in the dialog.
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("ファイル「%1」に書き込めませんでした。")
                                                 .arg(QDir::toNativeSeparators(failing))))
        << boxes.last().text.toStdString();
    EXPECT_EQ(names(), before);
    if (c.obstacle == Obstacle::Folder) {
        EXPECT_EQ(QmxTest::bytesOf(failing + QStringLiteral("/kept")), "kept");
        // The obstructed path is a folder now and has no bytes to compare, so only the other file
        // of the pair is read.
        EXPECT_EQ(QmxTest::bytesOf(c.which == Which::Employees ? beside : path),
                  c.which == Which::Employees ? oldDependents : oldEmployees);
    } else {
        EXPECT_EQ(QmxTest::bytesOf(path), oldEmployees);
        EXPECT_EQ(QmxTest::bytesOf(beside), oldDependents);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    ExchangePairFailure,
    ::testing::Values(PairFailure{"DependentsAFolder", Which::Dependents, Obstacle::Folder},
                      PairFailure{"EmployeesAFolder", Which::Employees, Obstacle::Folder},
                      PairFailure{"DependentsReadOnly", Which::Dependents, Obstacle::ReadOnly},
                      PairFailure{"EmployeesReadOnly", Which::Employees, Obstacle::ReadOnly}),
    [](const auto &info) { return std::string(info.param.name); });

// The refused rows' report and their dependents' beside it, corrected and imported again
// together: a folder where either should go replaces neither report of an earlier import.
class RefusedReportsPair
    : public DependentsExchange
    , public ::testing::WithParamInterface<Which>
{};

TEST_P(RefusedReportsPair, ReplaceNeitherReportWhenOneCannotBeWritten)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("e.csv"));
    const QString rowsReport = EmployeeImport::RefusedRowsPath(input);
    const QString dependentsReport = DependentsFile::PathBeside(rowsReport);
    const QString failing = GetParam() == Which::Employees ? rowsReport : dependentsReport;
    const QString other = GetParam() == Which::Employees ? dependentsReport : rowsReport;
    // 2023 is no leap year, so this birthday does not exist and the dry run refuses one row;
    // without a refused row there would be nothing to report.
    depCell(depRowsOf(firstCode()).first(), "生年月日") = QStringLiteral("20230229");
    const EmployeeImport::Plan plan = dryRunBoth();
    ASSERT_EQ(plan.refusedCount(), 1);
    QmxTest::writeBytes(other, "old report\r\n");
    // Must stay empty, since rmdir below removes only empty folders.
    ASSERT_TRUE(QDir().mkdir(failing));
    const std::string before = QmxTest::namesIn(dir.path());

    DependentsFile::Reports written;
    QString error;
    EXPECT_FALSE(DependentsFile::WriteReports(plan, input, true, CsvReader::Utf8, written, error));
    EXPECT_TRUE(error.contains(failing)) << error.toStdString();
    EXPECT_EQ(QmxTest::bytesOf(other), "old report\r\n");
    EXPECT_EQ(QmxTest::namesIn(dir.path()), before);

    // The folder gone, both are written.
    ASSERT_TRUE(QDir().rmdir(failing));
    ASSERT_TRUE(DependentsFile::WriteReports(plan, input, true, CsvReader::Utf8, written, error))
        << error.toStdString();
    // The old report's single line would parse as a header without rows, so finding rows shows
    // that new content was written.
    for (const QString &report : {rowsReport, dependentsReport})
        EXPECT_FALSE(CsvReader::read(QmxTest::bytesOf(report), CsvReader::Utf8).rows.isEmpty())
            << report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table,
                         RefusedReportsPair,
                         ::testing::Values(Which::Employees, Which::Dependents),
                         [](const auto &info) {
                             return std::string(info.param == Which::Employees
                                                    ? "RowsReport"
                                                    : "DependentsReport");
                         });

} // namespace
