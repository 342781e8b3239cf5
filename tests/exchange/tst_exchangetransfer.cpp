/*
 * Checks how the bank transfer columns of the employee exchange file are exported, changed,
 * cleared and refused. Tests pick a row that has an account, edit its cells in the fixture's rows
 * and dry-run the file built from them. Where the plan is applied, a new export is compared with
 * the edited file, or with an earlier export if nothing may be written. One parameterised test
 * runs the table of bad values. The last test imports into another area, with its own bank master.
 */
#include "tests/exchange/exchangefixture.h"

#include "suite/components/changehistory.h"

#include <QTemporaryDir>

namespace {

// Column headings as they stand in the file: cell() and column() look cells up by them, and a
// refusal names its column with them.
const char *const BankLabel = "振込口座 銀行コード";
const char *const BranchLabel = "振込口座 支店コード";
const char *const KindLabel = "振込口座 預金種目";
const char *const NumberLabel = "振込口座 口座番号";
const char *const RecipientLabel = "振込口座 受取人名";

class ExchangeTransfer : public ExchangeFixture
{
protected:
    // The first row with a transfer account, and one whose bank differs from it.
    int withAccount(int after = -1) const
    {
        // The scan starts at row 0 on each call; after is the row to differ from, not a place to
        // resume. With banks "", 0001, 0001, 0005 the first call gives 1 and withAccount(1) gives
        // 3. The result is -1 if no row fits, so callers assert it before indexing.
        for (int i = 0; i < rows.size(); ++i) {
            const QString bank = rows.at(i).at(column(BankLabel));
            if (!bank.isEmpty() && (after < 0 || bank != rows.at(after).at(column(BankLabel))))
                return i;
        }
        return -1;
    }
    QString keyOf(int row) const { return rows.at(row).at(column("コード")); }
};

TEST_F(ExchangeTransfer, TheAccountIsExportedAndChangedFromTheFileWithTheNumberNeverShown)
{
    const int r = withAccount();
    ASSERT_GE(r, 0);
    const int other = withAccount(r);
    ASSERT_GE(other, 0);
    EXPECT_EQ(rows.at(r).at(column(NumberLabel)).size(), 7);
    // Copied before the cell is overwritten below; the plan and the history are later searched for
    // it.
    const QString oldNumber = cell(r, NumberLabel);
    // Bank and branch are taken from the same row, because a branch code is looked up within its
    // bank.
    cell(r, BankLabel) = rows.at(other).at(column(BankLabel));
    cell(r, BranchLabel) = rows.at(other).at(column(BranchLabel));
    cell(r, KindLabel) = QStringLiteral("当座");
    cell(r, NumberLabel) = QStringLiteral("１２３"); // full-width digits count, zero-filled
    cell(r, RecipientLabel) = QStringLiteral("やまだ　たろう");

    EmployeeImport::Plan plan = dryRun(file());
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    EXPECT_EQ(plan.refusedCount(), 0) << plan.rows.at(r).error.toStdString();
    // At least three fields of row r change, yet the count is 1: it counts rows, not fields.
    EXPECT_EQ(plan.changeCount(), 1);
    QStringList labels;
    for (const EmployeeImport::FieldChange &c : plan.rows.at(r).changes) {
        labels.append(c.label);
        EXPECT_FALSE(c.before.contains(oldNumber)) << c.label.toStdString();
        // Searching for 123 also catches the zero-filled 0000123.
        EXPECT_FALSE(c.after.contains(QStringLiteral("123"))) << c.label.toStdString();
    }
    // The number is still listed as changed, though neither its old nor its new digits appear.
    EXPECT_TRUE(labels.contains(QString::fromUtf8(NumberLabel)));
    EXPECT_TRUE(labels.contains(QString::fromUtf8(KindLabel)));
    EXPECT_TRUE(labels.contains(QString::fromUtf8(RecipientLabel)));
    EXPECT_EQ(apply(plan).applied, 1);

    // The cells are set to the stored form, １２３ as 0000123 and the name in half-width kana, so
    // that the file can equal the export byte for byte.
    cell(r, NumberLabel) = QStringLiteral("0000123");
    cell(r, RecipientLabel) = QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ");
    EXPECT_EQ(exported(), file());
    // A second import of the same file changes nothing.
    EXPECT_EQ(dryRun(file()).changeCount(), 0);

    const QList<ChangeEntry> entries = factory().CreateChangeHistory()->ReadByCode(keyOf(r));
    ASSERT_FALSE(entries.isEmpty());
    // Without this flag the loop would also pass if the history had no line for the number.
    bool numberSeen = false;
    for (const ChangeLine &l : entries.first().lines) {
        if (l.column.endsWith(QLatin1String("FmAccountNo"))) {
            numberSeen = true;
            EXPECT_FALSE(l.newValue.contains(QStringLiteral("123")));
            EXPECT_FALSE(l.oldValue.contains(oldNumber));
        }
    }
    EXPECT_TRUE(numberSeen);
}

TEST_F(ExchangeTransfer, EmptyCellsRemoveTheAccount)
{
    const int r = withAccount();
    ASSERT_GE(r, 0);
    // All five cells are cleared together, which means removal. An empty branch, number or
    // recipient in an otherwise filled account is refused, as the table further down shows.
    for (const char *label : {BankLabel, BranchLabel, KindLabel, NumberLabel, RecipientLabel})
        cell(r, label).clear();
    EmployeeImport::Plan plan = dryRun(file());
    EXPECT_EQ(plan.refusedCount(), 0) << plan.rows.at(r).error.toStdString();
    EXPECT_EQ(plan.changeCount(), 1);
    EXPECT_EQ(apply(plan).applied, 1);
    EXPECT_EQ(exported(), file());
}

// One bad edit and the refusal expected for it: value goes into the cell under label. The refusal
// may name another column, as when clearing the bank is reported on the branch.
struct BadTransfer
{
    const char *name;
    const char *label;
    const char *value;
    const char *column; // the column named by the refusal
    // Matched with contains(), so a part of the text is enough.
    const char *message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadTransfer. It puts the case's name in the output, as the instantiation gives no name generator
// and the tests are only numbered.
void PrintTo(const BadTransfer &b, std::ostream *os)
{
    *os << b.name;
}

class ExchangeBadTransfer
    : public ExchangeTransfer
    , public ::testing::WithParamInterface<BadTransfer>
{};

TEST_P(ExchangeBadTransfer, IsRefusedWithTheSheetsMessageAndNothingIsWritten)
{
    const BadTransfer &b = GetParam();
    const int r = withAccount();
    ASSERT_GE(r, 0);
    const QString number = cell(r, NumberLabel);
    cell(r, b.label) = QString::fromUtf8(b.value);
    // Taken from the stored data, not from the edited cells, so the same export at the end proves
    // that nothing was written.
    const QByteArray before = exported();
    EmployeeImport::Plan plan = dryRun(file());
    // The file as a whole is readable; the refusal belongs to the row alone.
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    const EmployeeImport::RowPlan &row = plan.rows.at(r);
    ASSERT_TRUE(row.refused());
    EXPECT_EQ(row.errorColumn, QString::fromUtf8(b.column));
    EXPECT_TRUE(row.error.contains(QString::fromUtf8(b.message))) << row.error.toStdString();
    EXPECT_FALSE(row.error.contains(number));
    EXPECT_EQ(plan.refusedCount(), 1);
    EXPECT_EQ(apply(plan).applied, 0);
    EXPECT_EQ(exported(), before);
}

// Each case spoils one cell of an existing account, so the refusal has a single cause. For
// example, 12345678 is one digit over the limit of seven.
INSTANTIATE_TEST_SUITE_P(
    Table,
    ExchangeBadTransfer,
    ::testing::Values(
        BadTransfer{"unknown_bank", BankLabel, "9998", BankLabel, "9998 は銀行マスタにありません。"},
        BadTransfer{"bank_not_a_code", BankLabel, "12A", BankLabel, "は銀行マスタにありません。"},
        BadTransfer{"unknown_branch",
                    BranchLabel,
                    "998",
                    BranchLabel,
                    "に支店コード 998 はありません。"},
        BadTransfer{"branch_without_bank",
                    BankLabel,
                    "",
                    BranchLabel,
                    "先に金融機関を選んでください。"},
        BadTransfer{"no_branch", BranchLabel, "", BranchLabel, "支店を選んでください。"},
        BadTransfer{"number_with_a_letter",
                    NumberLabel,
                    "12A4",
                    NumberLabel,
                    "口座番号は7桁以内の数字で入力してください。"},
        BadTransfer{"number_too_long",
                    NumberLabel,
                    "12345678",
                    NumberLabel,
                    "口座番号は7桁以内の数字で入力してください。"},
        BadTransfer{"no_number", NumberLabel, "", NumberLabel, "口座番号を入力してください。"},
        BadTransfer{"deposit_kind", KindLabel, "定期", KindLabel, "預金種目「定期」"},
        BadTransfer{"recipient_in_kanji",
                    RecipientLabel,
                    "山田",
                    RecipientLabel,
                    "使えない文字「山」"},
        BadTransfer{"recipient_too_long",
                    RecipientLabel,
                    "ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ",
                    RecipientLabel,
                    "受取人は半角30文字までです。"},
        BadTransfer{"no_recipient",
                    RecipientLabel,
                    "",
                    RecipientLabel,
                    "受取人を入力してください。"}));

} // namespace

// The same company in an area of its own with a bank that the home's area lacks: the import into
// that area checks the account against its bank master, not the current area's.
TEST_F(ExchangeTransfer, TheBanksAreThoseOfTheAreaImportedInto)
{
    QTemporaryDir dir;
    QString target = location(); // on a server: not the home's area already
    if (!QmxTest::OnServer()) {
        target = dir.filePath(QStringLiteral("other.sqlite"));
        // VACUUM INTO writes a full copy and needs a target that does not exist yet or is empty,
        // which the new temporary directory provides.
        AreaDatabase(location(), QStringLiteral("test"))
            .prepare("VACUUM INTO ?1")
            .bind(1, target)
            .run();
    }
    {
        // The inner scope ends this connection before the factory is given the same target.
        AreaDatabase db(target, QStringLiteral("test"));
        db.prepare(
              "INSERT INTO Bank (BankCode, BankName, BankKana) VALUES ('9990', 'テスト', 'ﾃｽﾄ')")
            .run();
        db.prepare("INSERT INTO BankBranch (BankCode, BranchCode, BranchName, BranchKana)"
                   " VALUES ('9990', '001', '本店', 'ﾎﾝﾃﾝ')")
            .run();
    }
    const int r = withAccount();
    ASSERT_GE(r, 0);
    // This bank was added to the target only, so a check against the current area's banks would
    // refuse the row.
    cell(r, BankLabel) = QStringLiteral("9990");
    cell(r, BranchLabel) = QStringLiteral("001");
    SqliteComponentFactory other(target);
    EmployeeImport::Options options;
    options.referenceDate = Date;
    // EmployeeImport::DryRun is called directly in order to pass the target's factory. The file
    // holds just the edited row, so its plan is at index 0, not r.
    const EmployeeImport::Plan plan = EmployeeImport::DryRun(CsvReader::read(fileOf(header,
                                                                                    {rows.at(r)}),
                                                                             CsvReader::Auto),
                                                             other,
                                                             options);
    ASSERT_EQ(plan.rows.size(), 1);
    EXPECT_FALSE(plan.rows.at(0).refused()) << plan.rows.at(0).error.toStdString();
    EXPECT_FALSE(plan.rows.at(0).changes.isEmpty());
}
