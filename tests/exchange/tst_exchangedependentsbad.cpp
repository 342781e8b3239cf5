/*
 * Feeds the import dependents' files that are wrong in one way each and checks the message, the
 * place it names and that the stored data stays the same. A mistake in the header, or a row that
 * can't be matched to an employee's period, refuses the file as a whole through plan.error; any
 * other mistake in the table refuses just that employee's row. The table drives one test body,
 * which edits the fixture's rows, makes the plan and tries to apply it. The rules about the spouse
 * need two rows working together and so have a test of their own.
 */
#include "tests/exchange/dependentsfixture.h"

namespace {

TEST_F(DependentsExchange, TheSpouseIsOneAndLeadsTheList)
{
    const QString code = firstCode();
    // The employee's real dependents are taken out so that the two rows built below are the whole
    // list.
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
    // The first case shows that 配偶者 and 控除対象配偶者 both count as the spouse; the second puts the only
    // spouse at number 2, behind a relative.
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
        // Built from kept each time, so the rows of the first case are not still there in the
        // second.
        depRows = kept + QList<QStringList>{first, second};
        const EmployeeImport::Plan plan = dryRunBoth();
        const EmployeeImport::RowPlan &row = plan.rows.at(rowOfCode(code));
        EXPECT_EQ(row.error, QString::fromUtf8(c.message));
        EXPECT_EQ(row.errorColumn,
                  QStringLiteral("扶養ファイル %1 行目 区分").arg(depRows.size() + 1));
        EXPECT_EQ(plan.refusedCount(), 1);
    }
}

// One wrong edit and the refusal it must lead to. A null column with header false means a row that
// refuses the whole file, because it has no employee row to be reported on.
struct BadDependents
{
    const char *name;
    const char *label; // the cell of the employee's first dependent changed (or the header's)
    const char *value;
    bool header;        // the file is refused whole
    const char *column; // the column the refusal names (row refusals)
    const char *message;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the struct;
// without it a failure prints the raw bytes.
void PrintTo(const BadDependents &b, std::ostream *os)
{
    *os << b.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class DependentsBadFile
    : public DependentsExchange
    , public ::testing::WithParamInterface<BadDependents>
{};

TEST_P(DependentsBadFile, IsRefusedWithItsMessageAndNothingIsWritten)
{
    const BadDependents &b = GetParam();
    const QString code = firstCode();
    // Looked up before the edit, as a changed コード would no longer be found under this employee.
    const int first = depRowsOf(code).first();
    // The duplicate case is recognised by its name, because it adds a row instead of changing a
    // cell; its value is not used. Renaming it in the table would send it to the last branch.
    if (b.header)
        depHeader[depColumn(b.label)] = QString::fromUtf8(b.value);
    else if (qstrcmp(b.name, "duplicate_number") == 0)
        depRows.append(depRows.at(first));
    else
        depCell(first, b.label) = QString::fromUtf8(b.value);
    // Taken from the stored data, not from the edited rows, so it can be compared after the
    // attempt to apply.
    const auto before = exportedPair();
    EmployeeImport::Plan plan = dryRunBoth();
    const QString message = QString::fromUtf8(b.message);
    if (b.header || !b.column) {
        EXPECT_TRUE(plan.error.contains(message)) << plan.error.toStdString();
        // Two files are read at once, so the message has to say that the dependents' one is at
        // fault.
        EXPECT_TRUE(plan.error.startsWith(QStringLiteral("扶養ファイル ")))
            << plan.error.toStdString();
        EXPECT_TRUE(plan.rows.isEmpty());
    } else {
        ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
        ASSERT_EQ(plan.refusedCount(), 1);
        const EmployeeImport::RowPlan &row = plan.rows.at(rowOfCode(code));
        ASSERT_TRUE(row.refused());
        EXPECT_TRUE(row.errorColumn.startsWith(QStringLiteral("扶養ファイル ")));
        // The place ends with the column's name, after the file and the line.
        EXPECT_TRUE(row.errorColumn.endsWith(QString::fromUtf8(b.column)))
            << row.errorColumn.toStdString();
        EXPECT_TRUE(row.error.contains(message)) << row.error.toStdString();
        EXPECT_TRUE(EmployeeImport::PlanRows(plan).first().contains(row.error));
    }
    // Even a refused plan is passed to apply(), which must write nothing from it.
    EXPECT_EQ(apply(plan).applied, 0);
    EXPECT_EQ(exportedPair(), before);
}

// The width cases go one over the limit: 21 characters where 職業 takes 20, and 11 before the wide
// space where a surname takes 10. In no_number_column the header becomes 取込結果, which the import
// accepts, so the missing 番号 is what gets reported. The case names end up in the test names and
// must be unique, with only letters, digits and underscores.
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
