/*
 * Lays the transfer account's cells of an imported row over a set of values, then decides whether
 * they make a complete account. Overlay sees one cell at a time, so it stores bank and branch
 * codes as typed, only trimmed. Check has to run after the last Overlay: it reads those typed
 * codes back from the same hash and replaces them with the codes and names found in the bank
 * directory. Both steps end a bad row by throwing a Refusal, which carries the column label and
 * the message.
 */
#include "lists/exchange/transfercells.h"

#include "suite/components/publicmasters.h"
#include "suite/dialogs/furisheetrules.h"

#include <algorithm>

namespace TransferCells {

namespace {

using ExchangeColumns::Kind;

constexpr int RecipientLimit = 30;
QString bankLabel()
{
    return QStringLiteral("振込口座 銀行コード");
}
QString branchLabel()
{
    return QStringLiteral("振込口座 支店コード");
}

QString text(const QHash<QString, Variant> &values, const char *member)
{
    return values.value(QLatin1String(member)).toString();
}

void set(QHash<QString, Variant> &values, const char *member, const Variant &value)
{
    values.insert(QLatin1String(member), value);
}

} // namespace

// Callers rely on this not returning: the code after a refuse call uses the parsed or looked-up
// value without testing it again.
void refuse(const QString &column, const QString &message)
{
    throw Refusal{column, message};
}

void Overlay(const ExchangeColumns::Column &c, const QString &raw, QHash<QString, Variant> &values)
{
    const QString label = QString::fromUtf16(c.label);
    const QString member = QString::fromLatin1(c.member);
    switch (c.kind) {
    case Kind::AccountKind: {
        // A blank cell skips the parsing and stores 0, the same value Check writes when the
        // account is removed.
        qint16 kind = 0;
        if (!raw.trimmed().isEmpty() && !ExchangeColumns::ParseChoice(c.kind, raw, kind))
            refuse(label,
                   QStringLiteral(
                       "預金種目「%1」は 普通、当座、納税準備、貯蓄、その他 のどれでもありません。")
                       .arg(raw.trimmed()));
        values.insert(member, Variant(kind));
        break;
    }
    case Kind::Bank:
    case Kind::Branch:
        // Looked up together once every cell is laid over (the columns come in any order).
        values.insert(member, Variant(raw.trimmed()));
        break;
    case Kind::AccountNo: {
        QString filled;
        if (!FuriRules::FillAccountNo(raw, &filled))
            refuse(label, QStringLiteral("口座番号は7桁以内の数字で入力してください。"));
        values.insert(member, Variant(filled));
        break;
    }
    case Kind::Recipient: {
        // A name kept as stored stays as it is (it may predate the sheet's conversion).
        if (raw.trimmed() == values.value(member).toString())
            break;
        QString converted;
        QString refused;
        if (!FuriRules::ToTransferText(raw.trimmed(), &converted, &refused))
            refuse(label,
                   QStringLiteral("受取人に振込データで使えない文字「%1」があります。"
                                  "カナ・英字・数字と ( ) . - / , で入力してください。")
                       .arg(refused));
        // The limit counts the converted text, not the typed one. A name equal to the stored one
        // has already left the case above and is not measured.
        if (converted.size() > RecipientLimit)
            refuse(label, QStringLiteral("受取人は半角%1文字までです。").arg(RecipientLimit));
        values.insert(member, Variant(converted));
        break;
    }
    default:
        break;
    }
}

// One of the two columns is enough, because a branch is looked up within its bank: a file with
// only a new bank code must still have the stored branch checked against it. A file with just the
// recipient column gives false.
bool Read(const QList<const ExchangeColumns::Column *> &columns)
{
    return std::any_of(columns.begin(), columns.end(), [](const ExchangeColumns::Column *c) {
        return c->kind == Kind::Bank || c->kind == Kind::Branch;
    });
}

// Works on the merged values, so a column the file lacks is judged by what the hash already held.
// The bank's fields are replaced before the branch is looked up; after a Refusal the hash can
// therefore hold a new bank beside the old branch.
void Check(BankDirectory &banks, QHash<QString, Variant> &values)
{
    const QString bankText = text(values, "EmployeeFmBankCode");
    const QString branchText = text(values, "EmployeeFmBankBranchCode");
    if (bankText.isEmpty()) {
        // A branch without a bank is refused rather than cleared away with the rest of the
        // account.
        if (!branchText.isEmpty())
            refuse(branchLabel(), QStringLiteral("先に金融機関を選んでください。"));
        for (const char *m : {"EmployeeFmBankName",
                              "EmployeeFmBankKana",
                              "EmployeeFmBankBranchName",
                              "EmployeeFmBankBranchKana",
                              "EmployeeFmAccountNo",
                              "EmployeeFmAcceptMessage"})
            set(values, m, Variant(QString()));
        set(values, "EmployeeFmAccountKindTcp", Variant(qint16(0)));
        return;
    }
    // An empty result from CodeOf counts as not found, without asking the directory. The message
    // quotes the text as typed, since there may be no code to show.
    const QString bankCode = FuriRules::CodeOf(bankText, 4);
    const auto bank = bankCode.isEmpty() ? std::nullopt : banks.FindBank(bankCode);
    if (!bank)
        refuse(bankLabel(),
               QStringLiteral("金融機関コード %1 は銀行マスタにありません。").arg(bankText));
    set(values, "EmployeeFmBankCode", Variant(bank->code));
    set(values, "EmployeeFmBankName", Variant(bank->name));
    set(values, "EmployeeFmBankKana", Variant(bank->kana));
    if (branchText.isEmpty())
        refuse(branchLabel(), QStringLiteral("支店を選んでください。"));
    const QString branchCode = FuriRules::CodeOf(branchText, 3);
    // Searches with the code of the bank just found, not the typed text, so the same branch code
    // under another bank does not match.
    const auto branch = branchCode.isEmpty() ? std::nullopt
                                             : banks.FindBranch(bank->code, branchCode);
    if (!branch)
        refuse(branchLabel(),
               QStringLiteral("%1 に支店コード %2 はありません。").arg(bank->name, branchText));
    set(values, "EmployeeFmBankBranchCode", Variant(branch->code));
    set(values, "EmployeeFmBankBranchName", Variant(branch->name));
    set(values, "EmployeeFmBankBranchKana", Variant(branch->kana));
    if (text(values, "EmployeeFmAccountNo").isEmpty())
        refuse(QStringLiteral("振込口座 口座番号"), QStringLiteral("口座番号を入力してください。"));
    if (text(values, "EmployeeFmAcceptMessage").isEmpty())
        refuse(QStringLiteral("振込口座 受取人名"), QStringLiteral("受取人を入力してください。"));
}

} // namespace TransferCells
