/*
 * Checks that an employee's dependents travel through the data exchange in a second CSV beside the
 * employees' one. The fixture keeps both exported files as editable rows; a test changes cells,
 * dryRunBoth() turns the rows into a plan, and apply() writes that plan to the database. The tests
 * compare the plan with the edit first and the stored data afterwards, since a dry run must leave
 * the data alone. The reports for refused rows go back in through the same import. The last tests
 * use real files in a temporary directory, through the tab and through the admin commands, where
 * the second file is found by its name.
 */
#include "tests/exchange/dependentsfixture.h"

#include "lists/output/savefileset.h"
#include "lists/widgets/exchangetab.h"
#include "suite/components/changehistory.h"
#include "tests/common/messageanswerer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

TEST_F(DependentsExchange, ExportThenImportOfBothFilesChangesNothing)
{
    // The pairs vary the two export arguments one at a time against {false, 0}, so a failure
    // points to either the period choice or the encoding.
    for (const auto &[everyPeriod, encoding] : {std::pair{false, 0}, {true, 0}, {false, 1}}) {
        const auto [employees, dependents] = exportedPair(everyPeriod, encoding);
        EmployeeImport::Plan plan = dryRunBoth(employees, dependents);
        ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
        EXPECT_EQ(plan.changeCount(), 0);
        EXPECT_EQ(plan.refusedCount(), 0);
        // Applying a plan without changes must count nothing as applied, or an untouched file
        // would still cause writes.
        EXPECT_EQ(apply(plan).applied, 0);
    }
    // The fixture's parsed rows, written out again, must equal the export byte for byte. The other
    // tests rely on this: what they edit in depRows is then the only difference between depFile()
    // and the stored data.
    EXPECT_EQ(exportedPair().second, depFile());
    // Pins the column names and their order, which users' files depend on.
    EXPECT_EQ(depHeader,
              QString::fromUtf8("コード,基準日,番号,区分,氏名,ふりがな,続柄,生年月日,障害者等,職業,"
                                "住所,備考")
                  .split(QLatin1Char(',')));
}

TEST_F(DependentsExchange, ADependentAddedInTheFileIsExactlyWhatTheDryRunShowsAndApplyWrites)
{
    const QString code = firstCode();
    const QList<int> own = depRowsOf(code);
    const int count = dependentCount(code);
    // One row per dependent is assumed below, where count + 1 serves as the next free number.
    ASSERT_EQ(own.size(), count);
    // A copy of the employee's last row brings the right code and reference date; the columns that
    // describe the person are all overwritten below.
    QStringList added = depRows.at(own.last());
    added[depColumn("番号")] = QString::number(count + 1);
    added[depColumn("区分")] = QStringLiteral("扶養親族");
    added[depColumn("氏名")] = QStringLiteral("試験　次郎");
    added[depColumn("ふりがな")] = QStringLiteral("シケン　ジロウ");
    added[depColumn("続柄")] = QStringLiteral("子");
    added[depColumn("生年月日")] = QStringLiteral("20200505");
    added[depColumn("障害者等")] = QString();
    added[depColumn("職業")] = QString();
    added[depColumn("住所")] = QString();
    added[depColumn("備考")] = QString();
    // Inserted straight after the employee's own rows, so the rows of one employee stay together
    // in the file.
    depRows.insert(own.last() + 1, added);

    EmployeeImport::Plan plan = dryRunBoth();
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    EXPECT_EQ(plan.refusedCount(), 0);
    ASSERT_EQ(plan.changeCount(), 1);
    const QString who = QStringLiteral("扶養 %1 ").arg(count + 1);
    // Only the five filled columns give a line. The ones left empty were empty before too, so they
    // are no change. With two dependents stored, the first line reads "扶養 3 区分:  → 扶養親族", with
    // nothing before the arrow because there is no old value.
    EXPECT_EQ(changeLines(plan.rows.at(rowOfCode(code))),
              (QStringList{who + QStringLiteral("区分:  → 扶養親族"),
                           who + QStringLiteral("氏名:  → 試験　次郎"),
                           who + QStringLiteral("ふりがな:  → シケン　ジロウ"),
                           who + QStringLiteral("続柄:  → 子"),
                           who + QStringLiteral("生年月日:  → 20200505")}));

    EXPECT_EQ(dependentCount(code), count); // the dry run wrote nothing
    EXPECT_EQ(apply(plan).applied, 1);
    EXPECT_EQ(dependentCount(code), count + 1);
    // The same files read again show no change, so what was stored reads back just as the file has
    // it.
    EXPECT_EQ(dryRunBoth().changeCount(), 0);

    ChangeEntry e;
    QStringList columns;
    // An ASSERT inside the helper only leaves the helper; this wrapper ends the test as well,
    // before columns is used half filled.
    ASSERT_NO_FATAL_FAILURE(checkNewestEntry(code, QStringLiteral("更新"), &e, &columns));
    // The change history names columns by the dependent's number: with two stored before, the new
    // one's begin with "Fuyo3.". A column outside that prefix would mean that applying touched
    // another dependent.
    const QString prefix = QStringLiteral("Fuyo%1.").arg(count + 1);
    EXPECT_TRUE(columns.contains(prefix + QStringLiteral("FuyoName")))
        << columns.join(u' ').toStdString();
    for (const QString &c : columns)
        EXPECT_TRUE(c.startsWith(prefix)) << c.toStdString();
}

TEST_F(DependentsExchange, AChangedFieldIsShownOldToNewByTheDependentsNumber)
{
    const QString code = firstCode();
    // Copied before the next line overwrites the cell, as depCell() gives access to the row
    // itself.
    const QString old = depCell(0, "職業");
    depCell(0, "職業") = QStringLiteral("会社員");
    const EmployeeImport::Plan plan = dryRunBoth();
    ASSERT_EQ(plan.changeCount(), 1);
    // The plan has a row for each employee row, so it is looked up by code; row 0 of the
    // dependents has to belong to firstCode() for this to fit.
    const EmployeeImport::RowPlan &row = plan.rows.at(rowOfCode(code));
    ASSERT_EQ(row.changes.size(), 1);
    // The label takes the number from the 番号 cell, not from the row's place in the file.
    EXPECT_EQ(row.changes.at(0).label, QStringLiteral("扶養 %1 職業").arg(depCell(0, "番号")));
    EXPECT_EQ(row.changes.at(0).before, old);
    EXPECT_EQ(row.changes.at(0).after, QStringLiteral("会社員"));
}

TEST_F(DependentsExchange, APeriodWithoutRowsKeepsItsDependentsAndAnEmptyNumberRemovesThemAll)
{
    const QString code = firstCode();
    const int count = dependentCount(code);
    QList<QStringList> kept;
    for (const QStringList &r : std::as_const(depRows)) {
        if (r.at(depColumn("コード")) != code)
            kept.append(r);
    }
    depRows = kept;
    // Leaving a period's rows out is not a deletion, so a file with only some employees'
    // dependents can't wipe the others.
    EXPECT_EQ(dryRunBoth().changeCount(), 0);

    // Starts with every cell empty and fills just the code and the date. A row with a period but
    // no 番号 is the explicit way to say that the period has no dependents.
    QStringList none(depHeader.size());
    none[depColumn("コード")] = code;
    none[depColumn("基準日")] = QString::number(Date);
    depRows.append(none);
    EmployeeImport::Plan plan = dryRunBoth();
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    ASSERT_EQ(plan.changeCount(), 1);
    const EmployeeImport::RowPlan &row = plan.rows.at(rowOfCode(code));
    // A removal is one change per dependent, not one per field: its label has no column name and
    // its new value is the deletion mark.
    ASSERT_EQ(row.changes.size(), count);
    EXPECT_EQ(row.changes.at(0).label, QStringLiteral("扶養 1"));
    EXPECT_EQ(row.changes.at(0).after, QStringLiteral("（削除）"));
    EXPECT_EQ(apply(plan).applied, 1);
    EXPECT_EQ(dependentCount(code), 0);
}

TEST_F(DependentsExchange, ARefusedRowsDependentsGoToTheReportBesideItsReportWhole)
{
    const QString code = firstCode();
    const QList<int> own = depRowsOf(code);
    // 2023 is not a leap year, so the 29th of February passes as eight digits but not as a date.
    depCell(own.first(), "生年月日") = QStringLiteral("20230229");
    const EmployeeImport::Plan plan = dryRunBoth();
    ASSERT_EQ(plan.refusedCount(), 1);
    QBuffer report;
    report.open(QIODevice::WriteOnly);
    ASSERT_TRUE(DependentsFile::WriteRefusedDependents(plan, report, 0));
    const CsvReader::Result back = CsvReader::read(report.data(), CsvReader::Auto);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    // All of the employee's rows are reported, though only the first is wrong. With the wrong one
    // alone, importing the corrected report would present a shorter list of dependents.
    ASSERT_EQ(back.rows.size(), own.size());
    const qsizetype result = back.header.indexOf(QStringLiteral("取込結果"));
    // The result column comes after the file's own twelve, so its index equals the size of the
    // header, 12.
    ASSERT_EQ(result, depHeader.size());
    EXPECT_TRUE(back.rows.first().cells.at(result).contains(QStringLiteral("生年月日: ")))
        << back.rows.first().cells.at(result).toStdString();
    EXPECT_TRUE(back.rows.first().cells.at(result).contains(QStringLiteral("ない日付です")));
    // Cut to the original columns, the rows must be the ones sent in, in the same order and with
    // the wrong date still in place.
    for (int i = 0; i < own.size(); ++i)
        EXPECT_EQ(back.rows.at(i).cells.mid(0, depHeader.size()), depRows.at(own.at(i)));
    // The two naming rules combine: e.csv gives e.refused.csv, and the name beside that is
    // e.refused-扶養.csv. A report's dependents are thus found the same way as those of an ordinary
    // file.
    EXPECT_EQ(DependentsFile::PathBeside(
                  EmployeeImport::RefusedRowsPath(QStringLiteral("/x/e.csv"))),
              QStringLiteral("/x/e.refused-扶養.csv"));

    // Corrected, both reports import again: the employee's row changes nothing else.
    QBuffer employees;
    // WriteOnly on a QBuffer fills its own byte array, which data() still returns after the
    // writing.
    employees.open(QIODevice::WriteOnly);
    ASSERT_TRUE(EmployeeImport::WriteRefusedRows(plan, employees, 0));
    QList<QStringList> fixed;
    for (const CsvReader::Row &r : back.rows)
        fixed.append(r.cells);
    // Row 0 of the report is the row spoiled above, because the report keeps the order of the
    // rows.
    fixed[0][depColumn("生年月日")] = QStringLiteral("20230228");
    // Both files go in with their 取込結果 column still there; the import has to pass over it rather
    // than refuse an unknown header.
    EmployeeImport::Plan again = dryRunBoth(employees.data(), fileOf(back.header, fixed));
    ASSERT_TRUE(again.error.isEmpty()) << again.error.toStdString();
    // The employees' report holds only the refused employee, so the plan has a single row, and the
    // corrected date is its one difference from the stored data.
    ASSERT_EQ(again.rows.size(), 1);
    EXPECT_EQ(again.refusedCount(), 0);
    ASSERT_EQ(again.rows.first().changes.size(), 1);
    EXPECT_EQ(again.rows.first().changes.first().after, QStringLiteral("20230228"));
}

// A report read again and refused again keeps its one 取込結果 column, with the new reason.
TEST_F(DependentsExchange, BothReportsRefusedAgainKeepOneResultColumnWithTheNewReason)
{
    const QList<int> own = depRowsOf(firstCode());
    depCell(own.first(), "生年月日") = QStringLiteral("20230229");
    // Writes both reports and parses them again. It returns a value, so it can only use EXPECT: a
    // failing ASSERT does a plain return, which doesn't compile here.
    const auto reports = [](const EmployeeImport::Plan &plan) {
        QBuffer employees;
        QBuffer dependents;
        employees.open(QIODevice::WriteOnly);
        dependents.open(QIODevice::WriteOnly);
        EXPECT_TRUE(EmployeeImport::WriteRefusedRows(plan, employees, 0));
        EXPECT_TRUE(DependentsFile::WriteRefusedDependents(plan, dependents, 0));
        return std::pair{CsvReader::read(employees.data(), CsvReader::Auto),
                         CsvReader::read(dependents.data(), CsvReader::Auto)};
    };
    const auto [employees, dependents] = reports(dryRunBoth());
    ASSERT_EQ(employees.rows.size(), 1);
    ASSERT_EQ(dependents.rows.size(), own.size());

    QList<QStringList> wrongAgain;
    for (const CsvReader::Row &r : dependents.rows)
        wrongAgain.append(r.cells);
    // Wrong in another way and written in another form, so the text of the new reason can't be
    // mistaken for the old one, which names 20230229.
    wrongAgain[0][depColumn("生年月日")] = QStringLiteral("2023/02/30");
    const EmployeeImport::Plan again = dryRunBoth(fileOf(employees.header,
                                                         {employees.rows.first().cells}),
                                                  fileOf(dependents.header, wrongAgain));
    ASSERT_TRUE(again.error.isEmpty()) << again.error.toStdString();
    ASSERT_EQ(again.refusedCount(), 1);
    const auto [employees2, dependents2] = reports(again);
    // Equal headers show that the second round neither added a result column nor moved the first
    // one.
    EXPECT_EQ(employees2.header, employees.header);
    EXPECT_EQ(dependents2.header, dependents.header);
    EXPECT_EQ(employees2.header.count(QStringLiteral("取込結果")), 1);
    EXPECT_EQ(dependents2.header.count(QStringLiteral("取込結果")), 1);
    ASSERT_EQ(employees2.rows.size(), 1);
    ASSERT_EQ(dependents2.rows.size(), own.size());
    const qsizetype result = dependents2.header.indexOf(QStringLiteral("取込結果"));
    // The reason must be replaced, not added to: it names the new value and no longer the old one.
    for (const QString &reason :
         {employees2.rows.first().cells.last(), dependents2.rows.first().cells.at(result)}) {
        EXPECT_TRUE(reason.contains(QStringLiteral("2023/02/30"))) << reason.toStdString();
        EXPECT_FALSE(reason.contains(QStringLiteral("20230229"))) << reason.toStdString();
    }
    // The result cell is the only one allowed to differ from what was sent, so it is taken out of
    // both sides before comparing. One index serves both because the headers are equal.
    for (int i = 0; i < own.size(); ++i) {
        QStringList cells = dependents2.rows.at(i).cells;
        cells.removeAt(result);
        QStringList sent = wrongAgain.at(i);
        sent.removeAt(result);
        EXPECT_EQ(cells, sent) << i;
    }
}

TEST_F(DependentsExchange, ANewEmployeeAndANewPeriodTakeTheirRowsAndTheOldPeriodKeepsItsOwn)
{
    const QString code = firstCode();
    const int count = dependentCount(code);
    const int at = rowOfCode(code);
    // A new period from a date for the employee, with one dependent less from then on.
    rows[at][column("区分")] = QStringLiteral("履歴");
    rows[at][column("基準日")] = QStringLiteral("20250501");
    QList<QStringList> kept;
    for (const QStringList &r : std::as_const(depRows)) {
        // Other employees' rows stay as they are. This one's move to the new date except the last:
        // of three dependents, 1 and 2 move and 3 is left out, so no row speaks for the old period
        // any more.
        if (r.at(depColumn("コード")) != code)
            kept.append(r);
        else if (r.at(depColumn("番号")).toInt() < count) {
            kept.append(r);
            kept.last()[depColumn("基準日")] = QStringLiteral("20250501");
        }
    }
    depRows = kept;
    addNewEmployeeWithSpouse(at, QStringLiteral("777001"));

    EmployeeImport::Plan plan = dryRunBoth();
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    // Names the line, column and reason of a refused row, which the bare count below would not
    // tell.
    for (const EmployeeImport::RowPlan &r : plan.rows)
        EXPECT_FALSE(r.refused()) << r.line << ' ' << r.errorColumn.toStdString() << ' '
                                  << r.error.toStdString();
    // One change is the employee's new period, the other the added employee.
    ASSERT_EQ(plan.changeCount(), 2);
    // The dependent missing from the new period is listed last, under a label without a column
    // name, as a removal is.
    EXPECT_EQ(plan.rows.at(at).changes.last().label, QStringLiteral("扶養 %1").arg(count));
    EXPECT_EQ(apply(plan).applied, 2);

    // Each period has its own list: the old one keeps its full count while the new one has one
    // less.
    EXPECT_EQ(dependentCount(code, Date), count);
    EXPECT_EQ(dependentCount(code, 20250501), count - 1);
    EXPECT_EQ(dependentCount(QStringLiteral("777001"), Date), 1);
    EXPECT_EQ(dryRunBoth().changeCount(), 0);
}

TEST_F(DependentsExchange, TheTabsCsvCommandWritesTheDependentsBesideItsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("従業員データ.csv"));
    ExchangeTab tab;
    SaveFileSet files;
    QIODevice *out = files.add(path);
    ASSERT_NE(out, nullptr);
    // The target carries the file set as well as the open device, since the command has a second
    // file to write beside the first.
    ListsTab::CsvTarget target{*out, CsvWriter::Utf8WithBom, {}, {}, &files};
    ASSERT_TRUE(tab.writeCsv(ListsContext{Date, 1, 5}, target));
    // Both files are looked for under their final names only after the commit.
    ASSERT_TRUE(files.commit());
    QFile beside(dir.filePath(QStringLiteral("従業員データ-扶養.csv")));
    ASSERT_TRUE(beside.open(QIODevice::ReadOnly));
    EXPECT_EQ(beside.readAll(), depFile());
    EXPECT_TRUE(target.report.contains(QStringLiteral("扶養 %1 人").arg(depRows.size())))
        << target.report.toStdString();
}

TEST_F(DependentsExchange, TheCommandsWriteAndFindTheDependentsBesideTheEmployees)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("e.csv"));
    const QString beside = dir.filePath(QStringLiteral("e-扶養.csv"));
    EXPECT_EQ(runAdminOnDate({QStringLiteral("export"), QStringLiteral("--csv"), csv}), 0);
    QFile f(beside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), depFile());
    // Closed so that the same QFile can be opened again for writing; open() fails on a file that
    // is already open.
    f.close();

    const QString code = firstCode();
    depCell(0, "備考") = QStringLiteral("同居");
    // WriteOnly empties the file first, so no bytes of the export are left behind the new content.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(depFile());
    f.close();
    QString output;
    EXPECT_EQ(runAdminOnDate({QStringLiteral("import"), csv, QStringLiteral("--dry-run")}, &output),
              0);
    EXPECT_TRUE(output.contains(QStringLiteral("備考:  → 同居"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("1 change, 0 refused"))) << output.toStdString();
    // The same two files, but with the switch the dependents' file is left out, and the change
    // just seen is gone.
    EXPECT_EQ(runAdminOnDate({QStringLiteral("import"),
                              csv,
                              QStringLiteral("--dry-run"),
                              QStringLiteral("--no-dependents")},
                             &output),
              0);
    EXPECT_TRUE(output.contains(QStringLiteral("0 change, 0 refused"))) << output.toStdString();

    depCell(0, "生年月日") = QStringLiteral("20230229");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(depFile());
    f.close();
    // This run has no --dry-run. Refused rows give the exit code 3, which a calling script can
    // tell from success.
    EXPECT_EQ(runAdminOnDate({QStringLiteral("import"), csv}, &output), 3);
    EXPECT_TRUE(output.contains(QStringLiteral("ない日付です"))) << output.toStdString();
    // Both reports land beside the imported file without being asked for.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("e.refused.csv"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("e.refused-扶養.csv"))));
    EXPECT_EQ(dryRunBoth(file(), exportedPair().second).changeCount(), 0); // nothing written
}

TEST_F(DependentsExchange, TheTabFindsTheDependentsBesideTheFileAndShowsTheirChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("changes.csv"));
    depCell(0, "職業") = QStringLiteral("学生");
    // Each QFile closes at the end of its turn, so the bytes are on disk before the tab reads
    // them.
    for (const auto &[name, bytes] :
         {std::pair{path, file()}, std::pair{DependentsFile::PathBeside(path), depFile()}}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ExchangeTab tab;
    tab.showAt(ListsContext{Date, 1, 5});
    tab.show();
    QmxTest::ScriptedMessageBoxes boxes;
    // The widgets are found by object name, so renaming one in the tab makes the lookup return
    // null here.
    auto *fileEdit = tab.findChild<QLineEdit *>(QStringLiteral("exchangeFile"));
    auto *dependents = tab.findChild<QLineEdit *>(QStringLiteral("exchangeDependentsFile"));
    ASSERT_TRUE(fileEdit && dependents);
    fileEdit->setFocus();
    QTest::keyClicks(fileEdit, path);
    // Return in the first field loads the file and also fills in the second name, which nobody has
    // typed.
    QTest::keyClick(fileEdit, Qt::Key_Return);
    EXPECT_EQ(dependents->text(), DependentsFile::PathBeside(path));
    auto *table = tab.findChild<QTableView *>(QStringLiteral("exchangeTable"));
    ASSERT_EQ(table->model()->rowCount(), 1);
    // Column 4 holds the label of the change and column 6 the new value.
    EXPECT_EQ(table->model()->index(0, 4).data().toString(),
              QStringLiteral("扶養 %1 職業").arg(depCell(0, "番号")));
    EXPECT_EQ(table->model()->index(0, 6).data().toString(), QStringLiteral("学生"));

    // Emptied by hand: the dependents are left alone; a name typed stays.
    dependents->setFocus();
    dependents->selectAll();
    QTest::keyClick(dependents, Qt::Key_Delete);
    QTest::keyClick(dependents, Qt::Key_Return);
    EXPECT_TRUE(dependents->text().isEmpty());
    // Without the dependents the employees' file alone has no difference, so the table is empty.
    EXPECT_EQ(table->model()->rowCount(), 0);
    dependents->insert(DependentsFile::PathBeside(path)); // kanji come from an input method
    QTest::keyClick(dependents, Qt::Key_Return);
    EXPECT_EQ(table->model()->rowCount(), 1);
    // The cursor stands at the end after insert(), so the name becomes one with "x" after ".csv",
    // which no file has.
    QTest::keyClicks(dependents, QStringLiteral("x"));
    QTest::keyClick(dependents, Qt::Key_Return);
    EXPECT_EQ(table->model()->rowCount(), 1); // unreadable: the plan stays as it was
    // The table still shows the earlier plan, but it no longer belongs to the names in the fields,
    // so it must not be possible to apply it.
    EXPECT_FALSE(tab.findChild<QPushButton *>(QStringLiteral("exchangeApply"))->isEnabled());
}

} // namespace
