/*
 * Takes the demo company through export, edited cells, dry run and import, and then looks at the
 * database, the change history and the files left behind. Two tables list cells and headers that
 * must be refused with the right column and message. Further tests cover employees held or changed
 * by someone else, the all-or-nothing mode, a cancel, the report of refused rows and the command
 * line tool. Many tests end with another dry run of the same file: a row already applied no longer
 * counts as a change, so the count shows what is still unwritten.
 */
#include "tests/exchange/exchangefixture.h"

#include "suite/components/changehistory.h"
#include "suite/components/componentfactory.h"
#include "suite/resources/q88resource.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using EmployeeImport::Action;

// A device that takes nothing, as a full disk.
class FullDisk : public QIODevice
{
protected:
    // QIODevice requires this one too, though the tests only write.
    qint64 readData(char *, qint64) override { return -1; }
    // -1 is how a device reports an error. Opening it still works, so the failure shows only when
    // something is written.
    qint64 writeData(const char *, qint64) override { return -1; }
};

qint32 keyOf(ComponentFactory &factory, const QString &code, qint32 date)
{
    // Gives 0 when no employee has the code at the date.
    const RecordsetPtr rs = factory.CreateEmployeeMaster()->FindCode(4, 0, code, date);
    return rs->isEmpty() ? 0 : rs->value(QStringLiteral("EmployeeOldID")).toInt32();
}

QList<qint32> periodStarts(ComponentFactory &factory, qint32 key)
{
    // Kept in the order the periods are read; the tests compare whole lists, so the order counts.
    QList<qint32> starts;
    const RecordsetPtr rs = factory.CreateEmployeeMaster()->ReadPeriods(key);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        starts.append(rs->value(QStringLiteral("HMstStartDate")).toInt32());
    return starts;
}

// Another organisation code of the file than the row's.
QString otherOrganisation(const QList<QStringList> &rows, qsizetype column, int row)
{
    // Taking the code from the file itself gives one that some exported employee really has. Empty
    // cells are passed over, and the result is empty when all rows share one organisation, so the
    // caller has to check it.
    for (const QStringList &r : rows) {
        if (r.at(column) != rows.at(row).at(column) && !r.at(column).isEmpty())
            return r.at(column);
    }
    return {};
}

class Exchange : public ExchangeFixture
{
protected:
    // The row's employee's newest history entry: the operation on the period, and besides the
    // bookkeeping columns, which the version read lacks, exactly the changed field.
    void expectNewestEntry(int row, const char *member, const QString &operation, qint32 period) const
    {
        ChangeEntry e;
        QStringList columns;
        // A fatal assertion inside the helper only leaves the helper. This macro stops here as
        // well, before the unset entry is read.
        ASSERT_NO_FATAL_FAILURE(
            checkNewestEntry(rows.at(row).at(column("コード")), operation, &e, &columns));
        EXPECT_EQ(e.periodStart, period);
        // The member is the name of the database column, not the label in the file. Comparing the
        // whole list also catches a column changed by mistake.
        EXPECT_EQ(columns, QStringList{QString::fromLatin1(member)});
    }
    // The start of the employee's period valid at the fixture's date.
    qint32 startAtDate(qint32 key) const
    {
        // An update is recorded under the start of the period it falls in, which can lie well
        // before the fixture's date.
        return factory()
            .CreateEmployeeMaster()
            ->ReadVersion(key, Date)
            ->value(QStringLiteral("EmployeeStartDate"))
            .toInt32();
    }
};

TEST_F(Exchange, ExportThenImportChangesNothing)
{
    // With an empty export all the checks below would pass without proving anything.
    ASSERT_GT(rows.size(), 30);
    // Once with one row per employee and once with a row for each period, where an employee can
    // appear several times.
    for (bool everyPeriod : {false, true}) {
        const QByteArray bytes = exported({Date, everyPeriod, 0});
        EmployeeImport::Plan plan = dryRun(bytes);
        ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
        EXPECT_EQ(plan.changeCount(), 0);
        EXPECT_EQ(plan.refusedCount(), 0);
        EXPECT_EQ(apply(plan).applied, 0);
    }
    // Holds only if the imports wrote nothing and if reading the cells and writing them again
    // gives the very same bytes.
    EXPECT_EQ(exported(), file());
}

TEST_F(Exchange, AnAddressAndAMoveFromADateAreTheOnlyChangesAndApplyAsUpdateAndNewPeriod)
{
    const QString street = QStringLiteral("千代田9-9-9");
    // Row 0 keeps its exported action and is a correction. Row 1 below becomes a new period that
    // starts on 20250501 with another organisation.
    cell(0, "番地") = street;
    const QString org = otherOrganisation(rows, column("組織コード"), 1);
    ASSERT_FALSE(org.isEmpty());
    // Copied before the cell is overwritten, for the comparison with the plan's old value.
    const QString oldOrg = cell(1, "組織コード");
    cell(1, "組織コード") = org;
    cell(1, "区分") = QStringLiteral("履歴");
    cell(1, "基準日") = QStringLiteral("20250501");
    // Kept as bytes, so the dry run at the end reads exactly the file that was applied.
    const QByteArray changed = file();

    EmployeeImport::Plan plan = dryRun(changed);
    ASSERT_EQ(plan.changeCount(), 2);
    EXPECT_EQ(plan.refusedCount(), 0);
    const EmployeeImport::RowPlan &first = plan.rows.at(0);
    ASSERT_EQ(first.changes.size(), 1);
    EXPECT_EQ(first.changes.at(0).label, QStringLiteral("番地"));
    EXPECT_EQ(first.changes.at(0).after, street);
    const EmployeeImport::RowPlan &second = plan.rows.at(1);
    EXPECT_EQ(second.action, Action::NewPeriod);
    // Just the organisation counts as a change. The edited action and date cells tell how and from
    // when to write it.
    ASSERT_EQ(second.changes.size(), 1);
    EXPECT_EQ(second.changes.at(0).label, QStringLiteral("組織コード"));
    EXPECT_EQ(second.changes.at(0).before, oldOrg);
    EXPECT_EQ(second.changes.at(0).after, org);

    // Keys and periods are read before the import, as the state to compare with afterwards.
    const qint32 firstKey = keyOf(factory(), rows.at(0).at(column("コード")), Date);
    const qint32 secondKey = keyOf(factory(), rows.at(1).at(column("コード")), Date);
    const QList<qint32> firstPeriods = periodStarts(factory(), firstKey);
    const QList<qint32> secondPeriods = periodStarts(factory(), secondKey);
    const auto result = apply(plan);
    EXPECT_EQ(result.applied, 2);
    EXPECT_EQ(result.refused, 0);
    // A correction changes the period in place, so no start is added or moved.
    EXPECT_EQ(periodStarts(factory(), firstKey), firstPeriods);
    // The new start is later than those already there, so it belongs at the end of the list.
    QList<qint32> expected = secondPeriods;
    expected.append(20250501);
    EXPECT_EQ(periodStarts(factory(), secondKey), expected);
    const RecordsetPtr v = factory().CreateEmployeeMaster()->ReadVersion(firstKey, Date);
    EXPECT_EQ(v->value(QStringLiteral("EmployeeAddress")).toString(), street);

    // The history shows both, with who and where.
    expectNewestEntry(0, "EmployeeAddress", QStringLiteral("更新"), startAtDate(firstKey));
    // The history names the stored column, which holds the organisation's key and not the code
    // typed in the file. The entry belongs to the new period, not to the one valid at the
    // fixture's date.
    expectNewestEntry(1, "EmployeeSoshikiOldID", QStringLiteral("履歴登録"), 20250501);

    // Again: nothing left to change.
    EmployeeImport::Plan again = dryRun(changed);
    // The second row still asks for a new period on 20250501, but that period now exists with the
    // same values, so there is nothing to do.
    EXPECT_EQ(again.changeCount(), 0);
    EXPECT_EQ(again.refusedCount(), 0);
}

struct BadRow
{
    const char *name;
    const char *label; // the cell changed in the first row
    const char *value;
    const char *action; // 区分 of the row (nullptr: as exported)
    // Not always the cell that was changed: asking for a new employee under a registered code
    // changes 区分, but the refusal names コード.
    const char *column; // the column named by the refusal
    const char *message;
};

// Makes GoogleTest show the case name instead of the bytes of the struct.
void PrintTo(const BadRow &r, std::ostream *os)
{
    *os << r.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ExchangeBadRow
    : public ExchangeFixture
    , public ::testing::WithParamInterface<BadRow>
{};

TEST_P(ExchangeBadRow, IsRefusedWithColumnAndMessageAndNothingIsWritten)
{
    const BadRow &b = GetParam();
    cell(0, b.label) = QString::fromUtf8(b.value);
    if (b.action)
        cell(0, "区分") = QString::fromUtf8(b.action);
    // Taken before the dry run, so the comparison at the end covers the dry run as well as the
    // import.
    const QByteArray before = exported();
    EmployeeImport::Plan plan = dryRun(file());
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    const EmployeeImport::RowPlan &row = plan.rows.at(0);
    ASSERT_TRUE(row.refused());
    EXPECT_EQ(row.errorColumn, QString::fromUtf8(b.column));
    EXPECT_TRUE(row.error.contains(QString::fromUtf8(b.message))) << row.error.toStdString();
    // One bad row must not spoil the others. They are unchanged, so there is nothing to apply
    // either.
    EXPECT_EQ(plan.refusedCount(), 1);
    EXPECT_EQ(apply(plan).applied, 0);
    EXPECT_EQ(exported(), before);
}

// Some limits are checked in two ways, each with its own message: a code of 7 digits breaks the
// rule on the number of digits, while one of 14 no longer fits its column of 13. The old name has
// 17 letters for a column of 16. Without an action of its own a row is a correction, so the code
// 777777 fails for being unknown, and a registered code fails only when the row asks for a new
// employee.
INSTANTIATE_TEST_SUITE_P(
    Table,
    ExchangeBadRow,
    ::testing::Values(
        BadRow{"no_day", "生年月日", "20230229", nullptr, "生年月日", "ない日付です"},
        BadRow{"era_date", "入社年月日", "H5.4.1", nullptr, "入社年月日", "和暦"},
        BadRow{"code_too_long", "コード", "1234567", "新規", "コード", "コードの桁数が不正です。"},
        BadRow{"code_wider_than_its_column",
               "コード",
               "12345678901234",
               "新規",
               "コード",
               "13 文字まで"},
        BadRow{"short_name_too_wide",
               "略称",
               "あいうえおかきくけこさしすせそ",
               nullptr,
               "略称",
               "略称の桁数が不正です。"},
        BadRow{"street_too_wide",
               "番地",
               "１２３４５６７８９０１２３４５６",
               nullptr,
               "番地",
               "番地の桁数が不正です。"},
        BadRow{"old_name_wider_than_its_column",
               "旧姓",
               "ABCDEFGHIJKLMNOPQ",
               nullptr,
               "旧姓",
               "16 文字まで"},
        BadRow{"no_surname", "姓", "", nullptr, "姓", "姓が未入力です。"},
        BadRow{"gender", "性別", "不明", nullptr, "性別", "性別が不正です。"},
        BadRow{"condition", "就労状況", "9", nullptr, "就労状況", "就労状況が不正です。"},
        BadRow{"unknown_organisation",
               "組織コード",
               "999999",
               nullptr,
               "組織コード",
               "組織コードが存在していないか未入力です。"},
        BadRow{"unknown_post",
               "役職コード",
               "99",
               nullptr,
               "役職コード",
               "役職コードが存在していないか未入力です。"},
        BadRow{"unknown_action", "区分", "変更", nullptr, "区分", "区分「変更」"},
        BadRow{"new_but_registered", "区分", "新規", nullptr, "コード", "登録されています"},
        BadRow{"correct_but_unknown", "コード", "777777", nullptr, "コード", "登録されていません"}),
    [](const auto &info) { return std::string(info.param.name); });

struct BadHeader
{
    const char *name;
    // Must be a label of the exported header, as it is looked up there.
    const char *from; // header label replaced
    const char *to;
    const char *message;
};

class ExchangeBadHeader
    : public ExchangeFixture
    , public ::testing::WithParamInterface<BadHeader>
{};

TEST_P(ExchangeBadHeader, RefusesTheFileBeforeAnyRow)
{
    // Only the label changes; the rows keep their number of cells, so the header alone can be the
    // reason for the refusal.
    header[column(GetParam().from)] = QString::fromUtf8(GetParam().to);
    const EmployeeImport::Plan plan = dryRun(file());
    EXPECT_TRUE(plan.error.contains(QString::fromUtf8(GetParam().message)))
        << plan.error.toStdString();
    EXPECT_EQ(plan.errorLine, 1);
    EXPECT_TRUE(plan.rows.isEmpty());
}

// Renaming FAX to 電話番号 makes that label appear twice. For the missing code the replacement is
// 取込結果, the result column an import accepts without reading, so the message is about the code and
// not about an unknown label.
INSTANTIATE_TEST_SUITE_P(
    Table,
    ExchangeBadHeader,
    ::testing::Values(
        BadHeader{"unknown", "FAX", "ファクス", "「ファクス」は取り込める列ではありません"},
        BadHeader{"repeated", "FAX", "電話番号", "「電話番号」が二度あります"},
        BadHeader{"no_code", "コード", "取込結果", "「コード」の列がありません"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Exchange, ARowOfAnEmployeeHeldElsewhereIsRefusedAndTheOthersApplied)
{
    cell(0, "番地") = QStringLiteral("千代田9-9-1");
    cell(1, "番地") = QStringLiteral("千代田9-9-2");
    EmployeeImport::Plan plan = dryRun(file());
    ASSERT_EQ(plan.changeCount(), 2);
    // Another desk holds the second employee (a host process of its own: tst_exchangeheldhost).
    auto holder = factory().CreateExclusiveUse();
    // The lock must be taken under the same name and key as the import's own, or the two would not
    // meet.
    holder->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
    holder->Lock(plan.rows.at(1).employeeKey);
    // If the lock had failed, the import would succeed for both rows and the counts below would
    // mislead.
    ASSERT_TRUE(holder->IsHeld());
    const auto result = apply(plan);
    // In the default mode each row stands for itself: the free employee is written although the
    // other is refused.
    EXPECT_EQ(result.applied, 1);
    EXPECT_EQ(result.refused, 1);
    EXPECT_EQ(plan.rows.at(1).error, Q88Resource::Text(4301));
    // A dry run meanwhile says so at once.
    EmployeeImport::Plan held = dryRun(file());
    // The dry run tests the lock too, so the user learns of it before applying.
    EXPECT_EQ(held.rows.at(1).error, Q88Resource::Text(4301));
    EXPECT_EQ(held.rows.at(1).errorColumn, QStringLiteral("コード"));
    holder->Unlock();
    // Once it is free, the same file applies the rest and nothing twice.
    EmployeeImport::Plan again = dryRun(file());
    // The first row already matches the database, so only the one that was held is left.
    EXPECT_EQ(again.changeCount(), 1);
    EXPECT_EQ(apply(again).applied, 1);
}

TEST_F(Exchange, AChangeMadeSinceTheDryRunRefusesTheRow)
{
    cell(0, "番地") = QStringLiteral("千代田9-9-1");
    // This plan remembers the address as it is now. The second plan then writes 9-9-2, so the old
    // value no longer fits when the first is applied, and it is refused instead of overwriting the
    // newer address.
    EmployeeImport::Plan plan = dryRun(file());
    cell(0, "番地") = QStringLiteral("千代田9-9-2");
    EmployeeImport::Plan other = dryRun(file());
    ASSERT_EQ(apply(other).applied, 1);
    const auto result = apply(plan);
    EXPECT_EQ(result.applied, 0);
    EXPECT_EQ(result.refused, 1);
    EXPECT_TRUE(plan.rows.at(0).error.contains(QStringLiteral("他の処理で変更されています")))
        << plan.rows.at(0).error.toStdString();
}

TEST_F(Exchange, TheWholeFileModeWritesAllOrNothing)
{
    cell(0, "番地") = QStringLiteral("千代田9-9-1");
    cell(1, "番地") = QStringLiteral("千代田9-9-2");
    // The state that has to survive the refused import unchanged.
    const QByteArray before = exported();
    EmployeeImport::Plan plan = dryRun(file());
    auto holder = factory().CreateExclusiveUse();
    holder->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
    holder->Lock(plan.rows.at(1).employeeKey);
    // The second employee is held, so the first row, which could be written by itself, must not be
    // written either.
    const auto refused = apply(plan, true);
    EXPECT_EQ(refused.applied, 0);
    EXPECT_EQ(refused.refused, 1);
    EXPECT_EQ(exported(), before);
    holder->Unlock();
    EmployeeImport::Plan again = dryRun(file());
    // With the lock gone the same call writes both rows, so it was the lock alone that stopped the
    // first attempt.
    EXPECT_EQ(apply(again, true).applied, 2);
    EXPECT_EQ(dryRun(file()).changeCount(), 0);
}

TEST_F(Exchange, RefusedRowsAreWrittenBesideTheInputReadyToImportAgain)
{
    cell(0, "生年月日") = QStringLiteral("20230229");
    cell(1, "番地") = QStringLiteral("千代田9-9-2");
    // One row is refused and one is good, to show that only the refused one goes into the report.
    EmployeeImport::Plan plan = dryRun(file());
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("changes.csv"));
    const QString report = EmployeeImport::RefusedRowsPath(input);
    // The addition goes before the extension, so the report lies beside its input and is still a
    // CSV file.
    EXPECT_EQ(report, dir.filePath(QStringLiteral("changes.refused.csv")));
    QString error;
    ASSERT_TRUE(EmployeeImport::WriteRefusedRows(plan, report, CsvWriter::Utf8WithBom, error));
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const CsvReader::Result back = CsvReader::read(f.readAll(), CsvReader::Auto);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.header.last(), QStringLiteral("取込結果"));
    ASSERT_EQ(back.rows.size(), 1);
    EXPECT_TRUE(back.rows.at(0).cells.last().contains(QStringLiteral("2 行目 生年月日")));
    // Corrected, it imports (the result column is not read).
    QStringList corrected = back.rows.at(0).cells;
    // 1980 was a leap year, so this day exists, unlike the one refused above. The result column
    // comes last, so the positions from column() still fit the report's rows.
    corrected[column("生年月日")] = QStringLiteral("19800229");
    EmployeeImport::Plan fixed = dryRun(fileOf(back.header, {corrected}));
    EXPECT_EQ(fixed.refusedCount(), 0);
    EXPECT_EQ(fixed.changeCount(), 1);
    // A full disk, and a name that is no file, are refused with a reason.
    FullDisk full;
    full.open(QIODevice::WriteOnly);
    EXPECT_FALSE(EmployeeImport::WriteRefusedRows(plan, full, CsvWriter::Utf8WithBom));
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    // A named pipe exists under its name but is no regular file. Opening one for writing can wait
    // for a reader without end, so it must be refused by its kind.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(EmployeeImport::WriteRefusedRows(plan, fifo, 0, error));
    EXPECT_TRUE(error.contains(QStringLiteral("ファイルではない"))) << error.toStdString();
    // A missing folder is an error; it is not created.
    EXPECT_FALSE(EmployeeImport::WriteRefusedRows(plan,
                                                  dir.filePath(QStringLiteral("no/such/r.csv")),
                                                  0,
                                                  error));
}

TEST_F(Exchange, TheCommandsExportAndImportWithADryRun)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("e.csv"));
    EXPECT_EQ(runAdminOnDate({QStringLiteral("export"), QStringLiteral("--csv"), csv}), 0);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The tool must write the same bytes as the export called directly, so the file can be
    // compared whole.
    EXPECT_EQ(f.readAll(), exported());
    f.close();
    QString output;
    EXPECT_EQ(runAdminOnDate({QStringLiteral("import"), csv, QStringLiteral("--dry-run")}, &output),
              0);
    EXPECT_TRUE(output.contains(QStringLiteral("0 change, 0 refused"))) << output.toStdString();

    cell(0, "番地") = QStringLiteral("千代田9-9-1");
    cell(1, "生年月日") = QStringLiteral("20230229");
    // Opening for writing empties the file first, so nothing of the export stays behind the new
    // text.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file());
    // Closing brings the buffered bytes to the disk before the tool, a process of its own, reads
    // them.
    f.close();
    // The exit code tells the outcomes apart: 0 when nothing was refused, 3 when some rows were,
    // and 1 when the file as a whole could not be read.
    EXPECT_EQ(runAdminOnDate({QStringLiteral("import"), csv}, &output), 3);
    EXPECT_TRUE(output.contains(QStringLiteral("番地: "))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("applied 1"))) << output.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("e.refused.csv"))));
    // The address is written by now, and the row with the bad date is refused and so is no change.
    EXPECT_EQ(dryRun(file()).changeCount(), 0);

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The quote in the second line is never closed, so the reader refuses the whole file.
    f.write("\xEF\xBB\xBF\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x89\r\n\"000001\r\n");
    f.close();
    EXPECT_EQ(runAdmin({QStringLiteral("import"), csv}, &output), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("nothing was imported"))) << output.toStdString();
}

} // namespace

namespace {

TEST_F(Exchange, ACancelKeepsTheRowsAppliedSoFarAndSaysHowMany)
{
    // Three changed rows, so that one is still left after a cancel at the second.
    for (int i = 0; i < 3; ++i)
        cell(i, "番地") = QStringLiteral("千代田9-9-%1").arg(i);
    EmployeeImport::Plan plan = dryRun(file());
    ASSERT_EQ(plan.changeCount(), 3);
    EmployeeImport::Options options;
    options.referenceDate = Date;
    // Called after each row with the number done so far: 1 gives true and goes on, 2 gives false
    // and stops before the third row.
    const auto result = EmployeeImport::Apply(plan, factory(), options, [](int done, int) {
        return done < 2; // the user cancels after the second row
    });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.applied, 2);
    // The two applied rows stay written and match the file; only the third still differs. The same
    // file can therefore be imported again to finish the work.
    EXPECT_EQ(dryRun(file()).changeCount(), 1);
}

} // namespace
