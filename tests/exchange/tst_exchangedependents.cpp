#include "tests/exchange/exchangefixture.h"

#include "lists/exchange/dependentsfile.h"
#include "lists/widgets/exchangetab.h"
#include "suite/components/changehistory.h"
#include "suite/components/interfaces.h"
#include "tests/common/messageanswerer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QSysInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The demo company's employees and their dependents exported at a date, the second file
// editable as rows.
class DependentsExchange : public ExchangeFixture
{
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        if (IsSkipped())
            return;
        const auto [employees, dependents] = exportedPair();
        const CsvReader::Result r = CsvReader::read(dependents, CsvReader::Utf8);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        depHeader = r.header;
        for (const CsvReader::Row &row : r.rows)
            depRows.append(row.cells);
        ASSERT_GT(depRows.size(), 3);
    }

    std::pair<QByteArray, QByteArray> exportedPair(bool everyPeriod = false) const
    {
        QBuffer employees;
        QBuffer dependents;
        employees.open(QIODevice::WriteOnly);
        dependents.open(QIODevice::WriteOnly);
        EmployeeExport::Request request{Date, everyPeriod, 0};
        request.dependents = &dependents;
        const auto result = EmployeeExport::Write(employees, factory(), request);
        EXPECT_FALSE(result.writeFailed);
        EXPECT_EQ(result.dependents,
                  CsvReader::read(dependents.data(), CsvReader::Utf8).rows.size());
        return {employees.data(), dependents.data()};
    }

    qsizetype depColumn(const char *label) const
    {
        const qsizetype i = depHeader.indexOf(QString::fromUtf8(label));
        EXPECT_GE(i, 0) << label;
        return i;
    }
    QString &depCell(int row, const char *label) { return depRows[row][depColumn(label)]; }
    QByteArray depFile() const { return fileOf(depHeader, depRows); }

    EmployeeImport::Plan dryRunBoth(const QByteArray &employees, const QByteArray &dependents)
    {
        m_dependents = CsvReader::read(dependents, CsvReader::Auto);
        EmployeeImport::Options options;
        options.referenceDate = Date;
        options.dependents = &m_dependents;
        return EmployeeImport::DryRun(CsvReader::read(employees, CsvReader::Auto),
                                      factory(),
                                      options);
    }
    EmployeeImport::Plan dryRunBoth() { return dryRunBoth(file(), depFile()); }

    // The employee row of the file with this code.
    int rowOfCode(const QString &code) const
    {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).at(column("コード")) == code)
                return i;
        }
        return -1;
    }
    int dependentCount(const QString &code) const
    {
        auto master = factory().CreateEmployeeMaster();
        const RecordsetPtr found = master->FindCode(4, 0, code, Date);
        const qint32 key = found->value(QStringLiteral("EmployeeOldID")).toInt32();
        const RecordsetPtr rs = master->ReadDependents(key, Date);
        return rs->isEmpty() ? 0 : int(rs->recordCount());
    }

    // The rows of one employee's dependents in the file.
    QList<int> depRowsOf(const QString &code) const
    {
        QList<int> found;
        for (int i = 0; i < depRows.size(); ++i) {
            if (depRows.at(i).at(depColumn("コード")) == code)
                found.append(i);
        }
        return found;
    }
    QString firstCode() const { return depRows.first().at(depColumn("コード")); }

    QStringList depHeader;
    QList<QStringList> depRows;

private:
    CsvReader::Result m_dependents;
};

TEST_F(DependentsExchange, ExportThenImportOfBothFilesChangesNothing)
{
    for (bool everyPeriod : {false, true}) {
        const auto [employees, dependents] = exportedPair(everyPeriod);
        EmployeeImport::Plan plan = dryRunBoth(employees, dependents);
        ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
        EXPECT_EQ(plan.changeCount(), 0);
        EXPECT_EQ(plan.refusedCount(), 0);
        EXPECT_EQ(apply(plan).applied, 0);
    }
    EXPECT_EQ(exportedPair().second, depFile());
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
    ASSERT_EQ(own.size(), count);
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
    depRows.insert(own.last() + 1, added);

    EmployeeImport::Plan plan = dryRunBoth();
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    EXPECT_EQ(plan.refusedCount(), 0);
    ASSERT_EQ(plan.changeCount(), 1);
    const EmployeeImport::RowPlan &row = plan.rows.at(rowOfCode(code));
    QStringList shown;
    for (const EmployeeImport::FieldChange &c : row.changes)
        shown.append(c.label + QStringLiteral(": ") + c.before + QStringLiteral(" → ") + c.after);
    const QString who = QStringLiteral("扶養 %1 ").arg(count + 1);
    EXPECT_EQ(shown,
              (QStringList{who + QStringLiteral("区分:  → 扶養親族"),
                           who + QStringLiteral("氏名:  → 試験　次郎"),
                           who + QStringLiteral("ふりがな:  → シケン　ジロウ"),
                           who + QStringLiteral("続柄:  → 子"),
                           who + QStringLiteral("生年月日:  → 20200505")}));

    EXPECT_EQ(dependentCount(code), count); // the dry run wrote nothing
    EXPECT_EQ(apply(plan).applied, 1);
    EXPECT_EQ(dependentCount(code), count + 1);
    EXPECT_EQ(dryRunBoth().changeCount(), 0);

    const QList<ChangeEntry> entries = factory().CreateChangeHistory()->ReadByCode(code);
    ASSERT_FALSE(entries.isEmpty());
    const ChangeEntry &e = entries.first();
    EXPECT_EQ(e.operation, QStringLiteral("更新"));
    EXPECT_FALSE(e.who.isEmpty());
    EXPECT_EQ(e.place, QSysInfo::machineHostName().left(15));
    // Besides the transfer row's bookkeeping columns (written as the screen writes them).
    QStringList columns;
    for (const ChangeLine &l : e.lines) {
        if (!l.column.startsWith(QLatin1String("Fm")))
            columns.append(l.column);
    }
    const QString prefix = QStringLiteral("Fuyo%1.").arg(count + 1);
    EXPECT_TRUE(columns.contains(prefix + QStringLiteral("FuyoName")))
        << columns.join(u' ').toStdString();
    for (const QString &c : columns)
        EXPECT_TRUE(c.startsWith(prefix)) << c.toStdString();
}

TEST_F(DependentsExchange, AChangedFieldIsShownOldToNewByTheDependentsNumber)
{
    const QString code = firstCode();
    const QString old = depCell(0, "職業");
    depCell(0, "職業") = QStringLiteral("会社員");
    const EmployeeImport::Plan plan = dryRunBoth();
    ASSERT_EQ(plan.changeCount(), 1);
    const EmployeeImport::RowPlan &row = plan.rows.at(rowOfCode(code));
    ASSERT_EQ(row.changes.size(), 1);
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
    EXPECT_EQ(dryRunBoth().changeCount(), 0);

    QStringList none(depHeader.size());
    none[depColumn("コード")] = code;
    none[depColumn("基準日")] = QString::number(Date);
    depRows.append(none);
    EmployeeImport::Plan plan = dryRunBoth();
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    ASSERT_EQ(plan.changeCount(), 1);
    const EmployeeImport::RowPlan &row = plan.rows.at(rowOfCode(code));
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
    depCell(own.first(), "生年月日") = QStringLiteral("20230229");
    const EmployeeImport::Plan plan = dryRunBoth();
    ASSERT_EQ(plan.refusedCount(), 1);
    QBuffer report;
    report.open(QIODevice::WriteOnly);
    ASSERT_TRUE(DependentsFile::WriteRefusedDependents(plan, report, 0));
    const CsvReader::Result back = CsvReader::read(report.data(), CsvReader::Auto);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    ASSERT_EQ(back.rows.size(), own.size());
    const qsizetype result = back.header.indexOf(QStringLiteral("取込結果"));
    ASSERT_EQ(result, depHeader.size());
    EXPECT_TRUE(back.rows.first().cells.at(result).contains(QStringLiteral("生年月日: ")))
        << back.rows.first().cells.at(result).toStdString();
    EXPECT_TRUE(back.rows.first().cells.at(result).contains(QStringLiteral("ない日付です")));
    for (int i = 0; i < own.size(); ++i)
        EXPECT_EQ(back.rows.at(i).cells.mid(0, depHeader.size()), depRows.at(own.at(i)));
    EXPECT_EQ(DependentsFile::PathBeside(
                  EmployeeImport::RefusedRowsPath(QStringLiteral("/x/e.csv"))),
              QStringLiteral("/x/e.refused-扶養.csv"));
}

TEST_F(DependentsExchange, TheSpouseIsOneAndLeadsTheList)
{
    const QString code = firstCode();
    QList<QStringList> kept;
    for (const QStringList &r : std::as_const(depRows)) {
        if (r.at(depColumn("コード")) != code)
            kept.append(r);
    }
    QStringList first(depHeader.size());
    first[depColumn("コード")] = code;
    first[depColumn("基準日")] = QString::number(Date);
    first[depColumn("番号")] = QStringLiteral("1");
    first[depColumn("氏名")] = QStringLiteral("試験　花子");
    QStringList second = first;
    second[depColumn("番号")] = QStringLiteral("2");
    second[depColumn("氏名")] = QStringLiteral("試験　一郎");
    const struct
    {
        const char *firstKind;
        const char *secondKind;
        const char *message;
    } cases[] = {{"配偶者", "控除対象配偶者", "配偶者は一人だけ登録できます。"},
                 {"扶養親族", "配偶者", "配偶者は扶養情報の先頭に置いてください。"}};
    for (const auto &c : cases) {
        first[depColumn("区分")] = QString::fromUtf8(c.firstKind);
        second[depColumn("区分")] = QString::fromUtf8(c.secondKind);
        depRows = kept + QList<QStringList>{first, second};
        const EmployeeImport::Plan plan = dryRunBoth();
        const EmployeeImport::RowPlan &row = plan.rows.at(rowOfCode(code));
        EXPECT_EQ(row.error, QString::fromUtf8(c.message));
        EXPECT_EQ(row.errorColumn,
                  QStringLiteral("扶養ファイル %1 行目 区分").arg(depRows.size() + 1));
        EXPECT_EQ(plan.refusedCount(), 1);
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
        if (r.at(depColumn("コード")) != code)
            kept.append(r);
        else if (r.at(depColumn("番号")).toInt() < count) {
            kept.append(r);
            kept.last()[depColumn("基準日")] = QStringLiteral("20250501");
        }
    }
    // A new employee with a spouse.
    QStringList fresh = rows.at(at);
    fresh[column("区分")] = QStringLiteral("新規");
    fresh[column("コード")] = QStringLiteral("777001");
    fresh[column("基準日")] = QString::number(Date);
    for (const char *label : {"振込口座 銀行コード",
                              "振込口座 支店コード",
                              "振込口座 預金種目",
                              "振込口座 口座番号",
                              "振込口座 受取人名"})
        fresh[column(label)].clear();
    rows.append(fresh);
    QStringList spouse(depHeader.size());
    spouse[depColumn("コード")] = QStringLiteral("777001");
    spouse[depColumn("番号")] = QStringLiteral("1");
    spouse[depColumn("区分")] = QStringLiteral("控除対象配偶者");
    spouse[depColumn("氏名")] = QStringLiteral("新井　秋子");
    spouse[depColumn("続柄")] = QStringLiteral("妻");
    kept.append(spouse);
    depRows = kept;

    EmployeeImport::Plan plan = dryRunBoth();
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    for (const EmployeeImport::RowPlan &r : plan.rows)
        EXPECT_FALSE(r.refused()) << r.line << ' ' << r.errorColumn.toStdString() << ' '
                                  << r.error.toStdString();
    ASSERT_EQ(plan.changeCount(), 2);
    EXPECT_EQ(plan.rows.at(at).changes.last().label, QStringLiteral("扶養 %1").arg(count));
    EXPECT_EQ(apply(plan).applied, 2);

    auto master = factory().CreateEmployeeMaster();
    const auto countAt = [&](const QString &c, qint32 date) {
        const qint32 key
            = master->FindCode(4, 0, c, date)->value(QStringLiteral("EmployeeOldID")).toInt32();
        const RecordsetPtr rs = master->ReadDependents(key, date);
        return rs->isEmpty() ? 0 : rs->recordCount();
    };
    EXPECT_EQ(countAt(code, Date), count);
    EXPECT_EQ(countAt(code, 20250501), count - 1);
    EXPECT_EQ(countAt(QStringLiteral("777001"), Date), 1);
    EXPECT_EQ(dryRunBoth().changeCount(), 0);
}

TEST_F(DependentsExchange, TheTabsCsvCommandWritesTheDependentsBesideItsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("従業員データ.csv"));
    ExchangeTab tab;
    QSaveFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ListsTab::CsvTarget target{out, CsvWriter::Utf8WithBom, {}, {}};
    ASSERT_TRUE(tab.writeCsv(ListsContext{Date, 1, 5}, target));
    ASSERT_TRUE(out.commit());
    QFile beside(dir.filePath(QStringLiteral("従業員データ-扶養.csv")));
    ASSERT_TRUE(beside.open(QIODevice::ReadOnly));
    EXPECT_EQ(beside.readAll(), depFile());
    EXPECT_TRUE(target.report.contains(QStringLiteral("扶養 %1 人").arg(depRows.size())))
        << target.report.toStdString();
}

struct BadDependents
{
    const char *name;
    const char *label; // the cell of the employee's first dependent changed (or the header's)
    const char *value;
    bool header;        // the file is refused whole
    const char *column; // the column the refusal names (row refusals)
    const char *message;
};

void PrintTo(const BadDependents &b, std::ostream *os)
{
    *os << b.name;
}

class DependentsBadFile
    : public DependentsExchange
    , public ::testing::WithParamInterface<BadDependents>
{};

TEST_P(DependentsBadFile, IsRefusedWithItsMessageAndNothingIsWritten)
{
    const BadDependents &b = GetParam();
    const QString code = firstCode();
    const int first = depRowsOf(code).first();
    if (b.header)
        depHeader[depColumn(b.label)] = QString::fromUtf8(b.value);
    else if (qstrcmp(b.name, "duplicate_number") == 0)
        depRows.append(depRows.at(first));
    else
        depCell(first, b.label) = QString::fromUtf8(b.value);
    const auto before = exportedPair();
    EmployeeImport::Plan plan = dryRunBoth();
    const QString message = QString::fromUtf8(b.message);
    if (b.header || !b.column) {
        EXPECT_TRUE(plan.error.contains(message)) << plan.error.toStdString();
        EXPECT_TRUE(plan.error.startsWith(QStringLiteral("扶養ファイル ")))
            << plan.error.toStdString();
        EXPECT_TRUE(plan.rows.isEmpty());
    } else {
        ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
        ASSERT_EQ(plan.refusedCount(), 1);
        const EmployeeImport::RowPlan &row = plan.rows.at(rowOfCode(code));
        ASSERT_TRUE(row.refused());
        EXPECT_TRUE(row.errorColumn.startsWith(QStringLiteral("扶養ファイル ")));
        EXPECT_TRUE(row.errorColumn.endsWith(QString::fromUtf8(b.column)))
            << row.errorColumn.toStdString();
        EXPECT_TRUE(row.error.contains(message)) << row.error.toStdString();
        EXPECT_TRUE(EmployeeImport::PlanRows(plan).first().contains(row.error));
    }
    EXPECT_EQ(apply(plan).applied, 0);
    EXPECT_EQ(exportedPair(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    DependentsBadFile,
    ::testing::Values(
        BadDependents{"unknown_header",
                      "職業",
                      "勤務先",
                      true,
                      nullptr,
                      "「勤務先」は取り込める列ではありません"},
        BadDependents{"repeated_header", "職業", "住所", true, nullptr, "「住所」が二度あります"},
        BadDependents{
            "no_number_column", "番号", "取込結果", true, nullptr, "「番号」の列がありません"},
        BadDependents{"code_not_in_the_employees_file",
                      "コード",
                      "777777",
                      false,
                      nullptr,
                      "コード 777777 基準日 20250401 の行が従業員のファイルにありません"},
        BadDependents{"period_not_in_the_employees_file",
                      "基準日",
                      "20250402",
                      false,
                      nullptr,
                      "基準日 20250402 の行が従業員のファイルにありません"},
        BadDependents{"bad_reference_date", "基準日", "R7.4.1", false, nullptr, "和暦"},
        BadDependents{"duplicate_number", "番号", "", false, "番号", "が二度あります"},
        BadDependents{
            "number_not_a_number", "番号", "一", false, "番号", "1 から 99 までの数ではありません"},
        BadDependents{"no_day", "生年月日", "20230229", false, "生年月日", "ない日付です"},
        BadDependents{"birthday_before_the_eras",
                      "生年月日",
                      "18000101",
                      false,
                      "生年月日",
                      "の生年月日が不正です。"},
        BadDependents{"occupation_too_wide",
                      "職業",
                      "あいうえおかきくけこさしすせそたちつてとな",
                      false,
                      "職業",
                      "職業 は 20 文字までです（21 文字あります）"},
        BadDependents{"surname_too_wide",
                      "氏名",
                      "あいうえおかきくけこさ　花子",
                      false,
                      "氏名",
                      "10 文字まで"},
        BadDependents{"no_name", "氏名", "", false, "氏名", "の氏名が未入力です。"},
        BadDependents{"unknown_kind", "区分", "同居人", false, "区分", "区分「同居人」"},
        BadDependents{"unknown_handicap", "障害者等", "軽度", false, "障害者等", "障害者等「軽度」"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST_F(DependentsExchange, TheCommandsWriteAndFindTheDependentsBesideTheEmployees)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("e.csv"));
    const QString beside = dir.filePath(QStringLiteral("e-扶養.csv"));
    const QString admin = QCoreApplication::applicationDirPath() + QStringLiteral("/qmxadmin");
    auto run = [&](const QStringList &args, QString *output = nullptr) {
        QProcess p;
        p.start(admin, args + QStringList{QStringLiteral("--database"), location()});
        EXPECT_TRUE(p.waitForFinished(60000));
        if (output)
            *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    };
    const QString date = QString::number(Date);
    EXPECT_EQ(run({QStringLiteral("export"),
                   QStringLiteral("--csv"),
                   csv,
                   QStringLiteral("--date"),
                   date}),
              0);
    QFile f(beside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), depFile());
    f.close();

    const QString code = firstCode();
    depCell(0, "備考") = QStringLiteral("同居");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(depFile());
    f.close();
    QString output;
    EXPECT_EQ(run({QStringLiteral("import"),
                   csv,
                   QStringLiteral("--dry-run"),
                   QStringLiteral("--date"),
                   date},
                  &output),
              0);
    EXPECT_TRUE(output.contains(QStringLiteral("備考:  → 同居"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("1 change, 0 refused"))) << output.toStdString();
    EXPECT_EQ(run({QStringLiteral("import"),
                   csv,
                   QStringLiteral("--dry-run"),
                   QStringLiteral("--no-dependents"),
                   QStringLiteral("--date"),
                   date},
                  &output),
              0);
    EXPECT_TRUE(output.contains(QStringLiteral("0 change, 0 refused"))) << output.toStdString();

    depCell(0, "生年月日") = QStringLiteral("20230229");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(depFile());
    f.close();
    EXPECT_EQ(run({QStringLiteral("import"), csv, QStringLiteral("--date"), date}, &output), 3);
    EXPECT_TRUE(output.contains(QStringLiteral("ない日付です"))) << output.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("e.refused.csv"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("e.refused-扶養.csv"))));
    EXPECT_EQ(dryRunBoth(file(), exportedPair().second).changeCount(), 0); // nothing written
}

TEST_F(DependentsExchange, TheTabFindsTheDependentsBesideTheFileAndShowsTheirChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("changes.csv"));
    depCell(0, "職業") = QStringLiteral("学生");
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
    auto *fileEdit = tab.findChild<QLineEdit *>(QStringLiteral("exchangeFile"));
    auto *dependents = tab.findChild<QLineEdit *>(QStringLiteral("exchangeDependentsFile"));
    ASSERT_TRUE(fileEdit && dependents);
    fileEdit->setFocus();
    QTest::keyClicks(fileEdit, path);
    QTest::keyClick(fileEdit, Qt::Key_Return);
    EXPECT_EQ(dependents->text(), DependentsFile::PathBeside(path));
    auto *table = tab.findChild<QTableView *>(QStringLiteral("exchangeTable"));
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(table->model()->index(0, 4).data().toString(),
              QStringLiteral("扶養 %1 職業").arg(depCell(0, "番号")));
    EXPECT_EQ(table->model()->index(0, 6).data().toString(), QStringLiteral("学生"));

    // Emptied by hand: the dependents are left alone; a name typed stays.
    dependents->setFocus();
    dependents->selectAll();
    QTest::keyClick(dependents, Qt::Key_Delete);
    QTest::keyClick(dependents, Qt::Key_Return);
    EXPECT_TRUE(dependents->text().isEmpty());
    EXPECT_EQ(table->model()->rowCount(), 0);
    dependents->insert(DependentsFile::PathBeside(path)); // kanji come from an input method
    QTest::keyClick(dependents, Qt::Key_Return);
    EXPECT_EQ(table->model()->rowCount(), 1);
    QTest::keyClicks(dependents, QStringLiteral("x"));
    QTest::keyClick(dependents, Qt::Key_Return);
    EXPECT_EQ(table->model()->rowCount(), 1); // unreadable: the plan stays as it was
    EXPECT_FALSE(tab.findChild<QPushButton *>(QStringLiteral("exchangeApply"))->isEnabled());
}

} // namespace
