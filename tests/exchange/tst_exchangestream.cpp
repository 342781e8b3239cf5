/*
 * Holds the streamed export of employees and dependents against PerKeyExport: both must give the
 * same bytes, also when cancelled half way. Below the export, the visitor interface ReadVersions
 * is held against the single reads ReadVersion and ReadDependents. AwkwardExport changes the demo
 * data with deletions, a future period and odd cells, while the fixture's rows remain the way to
 * pick an employee by row number. Further tests cover refused field names and a visitor that reads
 * through other components and stops early.
 */
#include "tests/exchange/exchangefixture.h"
#include "tests/exchange/perkeyexport.h"

#include "lists/exchange/exchangecolumns.h"
#include "suite/schema/comerror.h"

namespace {

// The reference date is the fixture's Date; it must lie between Before and After, and ahead of
// Later, or the cases below lose their meaning.
constexpr qint32 Later = 20260101;  // a new period from this date: after the reference date
constexpr qint32 Before = 20250101; // deleted from this date: gone at the reference date
constexpr qint32 After = 20250901;  // deleted from this date: still there at the reference date

// The employees' file, then the dependents' file.
using Files = std::pair<QByteArray, QByteArray>;

// Runs either writer into two memory buffers. The request is taken by value because its dependents
// pointer is set here to a local buffer, which must not reach the caller.
template<typename Write>
Files written(Write write, EmployeeExport::Request request)
{
    QBuffer employees;
    QBuffer dependents;
    employees.open(QIODevice::WriteOnly);
    dependents.open(QIODevice::WriteOnly);
    request.dependents = &dependents;
    write(employees, request);
    return {employees.data(), dependents.data()};
}

Files perKey(ComponentFactory &factory,
             const EmployeeExport::Request &request,
             const EmployeeExport::Progress &progress = {})
{
    return written([&](QIODevice &device,
                       const EmployeeExport::Request
                           &r) { PerKeyExport::Write(device, factory, r, progress); },
                   request);
}

Files streamed(ComponentFactory &factory,
               const EmployeeExport::Request &request,
               const EmployeeExport::Progress &progress = {},
               EmployeeExport::Result *result = nullptr)
{
    return written(
        [&](QIODevice &device, const EmployeeExport::Request &r) {
            const EmployeeExport::Result done = EmployeeExport::Write(device, factory, r, progress);
            if (result)
                *result = done;
        },
        request);
}

// Gives 0 when nobody has the code at the date. The key stays the same when the code is changed,
// which SetUp below relies on.
qint32 keyOf(ComponentFactory &factory, const QString &code, qint32 date)
{
    const RecordsetPtr rs = factory.CreateEmployeeMaster()->FindCode(4, 0, code, date);
    return rs->isEmpty() ? 0 : rs->value(QStringLiteral("EmployeeOldID")).toInt32();
}

// The demo company with what an export must get right: a future period, employees deleted
// before and after the date, one without transfer account, cells a spreadsheet would run, a
// code that starts with a sign, the catch-all record of other employees.
class AwkwardExport : public ExchangeFixture
{
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Reads the fixture's rows, not the database: after the updates below, code(7) and code(8)
        // still give the old codes.
        code = [this](int row) { return rows.at(row).at(column("コード")); };
        // The future period, made as a clerk makes it.
        cell(2, "区分") = ExchangeColumns::NewPeriodText();
        cell(2, "基準日") = QString::number(Later);
        cell(2, "番地") = QStringLiteral("新町1-2-3");
        // Only the edited row is imported; as a new period it is added, and the employee's earlier
        // period stays.
        EmployeeImport::Plan plan = dryRun(fileOf(header, {rows.at(2)}));
        ASSERT_EQ(apply(plan).applied, 1);
        auto master = factory().CreateEmployeeMaster();
        const QString program = QStringLiteral("M7310");
        master->DeleteEmployee(keyOf(factory(), code(4), Date), Before, {}, program, 0);
        master->DeleteEmployee(keyOf(factory(), code(5), Date), After, {}, program, 0);
        // The keys are looked up while the old codes still stand; the updates below change two of
        // those codes.
        const qint32 plain = keyOf(factory(), code(6), Date);
        const qint32 signs = keyOf(factory(), code(7), Date);
        const qint32 catchAll = keyOf(factory(), code(8), Date);
        AreaDatabase db(location(), QStringLiteral("test"));
        db.prepare("DELETE FROM BankTransfer WHERE EmployeeID IN"
                   " (SELECT EmployeeID FROM Employee WHERE EmployeeOldID = ?1)")
            .bind(1, plain)
            .run();
        // The four values start with -, =, @ and +; the address also holds a comma and quotes,
        // which CSV has to quote. Matching on EmployeeOldID changes whatever rows share the key.
        db.prepare("UPDATE Employee SET EmployeeCode = '-0107', EmployeeLastName = '=1+2',"
                   " EmployeeAddress = '@A1, \"quoted\"', EmployeeTel = '+81-3'"
                   " WHERE EmployeeOldID = ?1")
            .bind(1, signs)
            .run();
        db.prepare("UPDATE Employee SET EmployeeCode = '0000000' WHERE EmployeeOldID = ?1")
            .bind(1, catchAll)
            .run();
    }

    // Empty until AwkwardExport's SetUp has run; in the StreamedExport cases that are not awkward
    // it stays empty, and a call would throw.
    std::function<QString(int)> code;
};

struct Case
{
    const char *name;
    bool awkward;
    bool everyPeriod;
    int encoding;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class StreamedExport
    : public AwkwardExport
    , public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        // The plain cases skip the awkward preparation and go straight to the base fixture, so
        // they export the demo data without those changes.
        if (GetParam().awkward)
            AwkwardExport::SetUp();
        else
            ExchangeFixture::SetUp();
    }
};

TEST_P(StreamedExport, WritesTheFileThePerKeyReadsWroteByteForByte)
{
    const Case &c = GetParam();
    const EmployeeExport::Request request{Date, c.everyPeriod, c.encoding};
    const Files files = streamed(factory(), request);
    const Files expected = perKey(factory(), request);
    EXPECT_EQ(files.first, expected.first);
    EXPECT_EQ(files.second, expected.second);
    // Two empty outputs would be equal as well; the minimum number of line ends makes sure that
    // something was compared.
    EXPECT_GT(files.first.count("\r\n"), 30);
    EXPECT_GT(files.second.count("\r\n"), 10);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         StreamedExport,
                         ::testing::Values(Case{"demo_at_date", false, false, 0},
                                           Case{"demo_every_period", false, true, 0},
                                           Case{"awkward_at_date", true, false, 0},
                                           Case{"awkward_every_period", true, true, 0},
                                           Case{"awkward_every_period_cp932", true, true, 1}));

using AwkwardFile = AwkwardExport;

TEST_F(AwkwardFile, HoldsWhatTheDateAndThePeriodsSayAndReadsBackUnchanged)
{
    const auto parsed = [](const QByteArray &bytes) {
        return CsvReader::read(bytes, CsvReader::Utf8).rows;
    };
    const auto rowsOf = [&](const QList<CsvReader::Row> &file, const QString &code) {
        QList<QStringList> found;
        for (const CsvReader::Row &r : file) {
            if (r.cells.at(column("コード")) == code)
                found.append(r.cells);
        }
        return found;
    };
    const QByteArray atDate = exported({Date, false, 0});
    const QByteArray periods = exported({Date, true, 0});
    const auto dated = parsed(atDate);
    const auto all = parsed(periods);
    // The deletion took effect ahead of the reference date, so this employee is in neither file:
    // asking for every period does not bring a deleted employee back.
    EXPECT_TRUE(rowsOf(dated, code(4)).isEmpty());
    EXPECT_TRUE(rowsOf(all, code(4)).isEmpty());
    EXPECT_EQ(rowsOf(dated, code(5)).size(), 1);
    EXPECT_TRUE(rowsOf(dated, QStringLiteral("0000000")).isEmpty());
    EXPECT_TRUE(rowsOf(all, QStringLiteral("0000000")).isEmpty());
    // The future period and the ones before the date, each at its start.
    QList<qint32> starts;
    for (const QStringList &r : rowsOf(all, code(2)))
        starts.append(r.at(column("基準日")).toInt());
    ASSERT_GE(starts.size(), 2);
    EXPECT_EQ(starts.last(), Later);
    EXPECT_LT(starts.first(), Date);
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    // value(0) gives an empty list when no row has the code, so the assertion fails instead of an
    // index going out of range.
    const QStringList plain = rowsOf(dated, code(6)).value(0);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_TRUE(plain.at(column("振込口座 銀行コード")).isEmpty());
    EXPECT_TRUE(plain.at(column("振込口座 口座番号")).isEmpty());
    // Cells a spreadsheet would run are written behind an apostrophe.
    const QStringList signs = rowsOf(dated, QStringLiteral("'-0107")).value(0);
    ASSERT_FALSE(signs.isEmpty());
    EXPECT_EQ(signs.at(column("姓")), QStringLiteral("'=1+2"));
    // The CSV reader undoes the quoting of comma and quotes but not the apostrophe, which belongs
    // to the cell's text.
    EXPECT_EQ(signs.at(column("番地")), QStringLiteral("'@A1, \"quoted\""));
    EXPECT_EQ(signs.at(column("電話番号")), QStringLiteral("'+81-3"));
    for (const QByteArray &bytes : {atDate, periods}) {
        // No change means the import takes the apostrophes off again: '=1+2 kept as it stands
        // would differ from the stored =1+2.
        EmployeeImport::Plan plan = dryRun(bytes);
        EXPECT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
        EXPECT_EQ(plan.changeCount(), 0);
    }
}

TEST_F(AwkwardFile, ACancelKeepsTheWholeEmployeesWrittenAsThePerKeyReadsDid)
{
    for (bool everyPeriod : {false, true}) {
        const EmployeeExport::Request request{Date, everyPeriod, 0};
        QList<std::pair<int, int>> calls;
        // The progress call answers whether to go on: with n = 5, done 1 to 4 give true and 5
        // gives false. n is copied because the inner function outlives this call.
        const auto stopAt = [&calls](int n) {
            return [&calls, n](int done, int total) {
                calls.append({done, total});
                return done < n;
            };
        };
        EmployeeExport::Result result;
        const Files cut = streamed(factory(), request, stopAt(5), &result);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ(cut, perKey(factory(), request, stopAt(5)));
        // Both cut runs added to calls; the checks below are about the full run alone.
        calls.clear();
        streamed(factory(), request, stopAt(1000), &result);
        EXPECT_FALSE(result.cancelled);
        ASSERT_FALSE(calls.isEmpty());
        // One call per employee, counted against the employees known beforehand.
        EXPECT_EQ(calls.last().first, calls.last().second);
        EXPECT_EQ(calls.first(), std::make_pair(1, calls.last().second));
    }
}

using VersionStream = ExchangeFixture;

void expectSame(const Variant &value, const Variant &expected, const QString &field)
{
    // Type and text are both compared, since the number 5 and the text 5 read the same as strings.
    EXPECT_EQ(value.type(), expected.type()) << field.toStdString();
    EXPECT_EQ(value.toString(), expected.toString()) << field.toStdString();
}

// Every field and dependent the single read gives, for every employee at the date and every
// period.
TEST_F(VersionStream, GivesEveryFieldAsReadVersionDoes)
{
    auto master = factory().CreateEmployeeMaster();
    const RecordsetPtr first = master->ReadVersion(keyOf(factory(), rows.at(0).at(2), Date), Date);
    // The fields ReadVersion leaves unset are no column of the version.
    QStringList fields;
    for (const FieldInfo &f : first->fields()) {
        if (first->value(f.name).type() != Variant::Empty)
            fields.append(f.name);
    }
    ASSERT_GT(fields.size(), 80);
    for (bool everyPeriod : {false, true}) {
        int versions = 0;
        factory()
            .CreateWorkerRegister()
            ->ReadVersions({Date, everyPeriod, fields, true}, [&](const EmployeeVersion &v) {
                // The version's own date is used, not Date: with every period, the versions of one
                // employee are told apart by it.
                const RecordsetPtr one = master->ReadVersion(v.employeeKey, v.date);
                EXPECT_FALSE(one->isEmpty());
                for (qsizetype i = 0; i < fields.size(); ++i)
                    expectSame(v.values.at(i), one->value(fields.at(i)), fields.at(i));
                const RecordsetPtr expected = master->ReadDependents(v.employeeKey, v.date);
                EXPECT_EQ(v.dependents->recordCount(), expected->recordCount());
                // expected is rewound, v.dependents is not: it must arrive on its first record,
                // and both are then moved on in step.
                for (expected->moveFirst(); !expected->eof(); expected->moveNext()) {
                    for (const FieldInfo &f : expected->fields())
                        expectSame(v.dependents->value(f.name), expected->value(f.name), f.name);
                    v.dependents->moveNext();
                }
                ++versions;
                return true;
            });
        EXPECT_GE(versions, rows.size());
    }
}

TEST_F(VersionStream, RefusesAFieldTheVersionDoesNotHave)
{
    auto source = factory().CreateWorkerRegister();
    // Among these is a real column name with more SQL behind it: a check of only the start of the
    // name would let it through.
    for (const char *name : {"EmployeeNothing", "EmployeeCode FROM Employee; --", ""}) {
        try {
            source->ReadVersions({Date, false, {QString::fromUtf8(name)}},
                                 [](const EmployeeVersion &) { return true; });
            ADD_FAILURE() << name;
        } catch (const ComError &e) {
            EXPECT_EQ(e.code(), ComCode::E_INVALIDARG);
        }
    }
}

// The rows of the one statement keep coming while the visitor reads through the other
// components, and a read left early leaves the area usable.
TEST_F(VersionStream, LetsTheVisitorUseTheAreaAndStopEarly)
{
    auto source = factory().CreateWorkerRegister();
    auto master = factory().CreateEmployeeMaster();
    int seen = 0;
    const int visited = source->ReadVersions({Date, false, {QStringLiteral("EmployeeCode")}},
                                             [&](const EmployeeVersion &v) {
                                                 master->ReadDependents(v.employeeKey, v.date);
                                                 // seen is raised only after this check, so it is the
                                                 // index of the current row; the versions must come
                                                 // in the order of the fixture's rows.
                                                 EXPECT_EQ(v.values.at(0).toString(),
                                                           rows.at(seen).at(column("コード")));
                                                 // The third visit gives 3 < 3, which is false and
                                                 // stops the read; visited counts that employee too,
                                                 // hence 3.
                                                 return ++seen < 3;
                                             });
    EXPECT_EQ(visited, 3);
    // A full count and a full export after the broken-off read show that it left nothing behind
    // that disturbs later reads.
    EXPECT_EQ(source->CountList(EmployeeListConditions{}, Date), int(rows.size()));
    EXPECT_EQ(exported(), file());
}

} // namespace
