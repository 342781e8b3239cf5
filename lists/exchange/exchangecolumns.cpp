/*
 * Defines the columns of the exchange file and converts between cell text and member values. The
 * table behind All() ties each label to a member and a Kind, and the Kind selects the conversion.
 * CellText and ShownText go from value to text, while ParseDate and ParseChoice go from text to
 * value. Both directions share the same word lists and the same rule that 0 is an empty date, so a
 * written cell reads back as the value it came from. Kinds that need a master or a normaliser have
 * no parser here.
 */
#include "lists/exchange/exchangecolumns.h"

#include "lists/exchange/columnlookup.h"
#include "suite/components/historyfields.h"
#include "suite/dialogs/furisheetrules.h"
#include "suite/tools/qmxtools.h"

#include <QRegularExpression>

namespace ExchangeColumns {

namespace {

// The position is the stored value minus one: 男 at index 0 is 1, 女 at index 1 is 2. CellText and
// ParseChoice both rely on this, so reordering either list changes what existing records mean.
const char16_t *const genders[] = {u"男", u"女"};
const char16_t *const conditions[] = {u"在職", u"休職", u"退職"};

} // namespace

// The list is built once and lives until the program ends, so pointers to its elements stay valid
// and can serve as hash keys, as they do in the planner. Columns with a null member (区分, 基準日,
// 取込結果) have no value in the version, so callers test member before using it.
const QList<Column> &All()
{
    // clang-format off
    static const QList<Column> columns = {
        {u"区分",             nullptr,                Kind::Action},
        {u"基準日",           nullptr,                Kind::Date},
        {u"コード",           "EmployeeCode",         Kind::Text},
        {u"姓",               "EmployeeLastName",     Kind::Text},
        {u"名",               "Employee1stName",      Kind::Text},
        {u"姓ふりがな",       "EmployeeLastKana",     Kind::Text},
        {u"名ふりがな",       "Employee1stKana",      Kind::Text},
        {u"略称",             "EmployeeName",         Kind::Text},
        {u"略称ふりがな",     "EmployeeKana",         Kind::Text},
        {u"旧姓",             "EmployeeOldName",      Kind::Text},
        {u"旧姓ふりがな",     "EmployeeOldKana",      Kind::Text},
        {u"性別",             "EmployeeGender",       Kind::Gender},
        {u"生年月日",         "EmployeeBirthday",     Kind::Date},
        {u"就労状況",         "EmployeeCondition",    Kind::Condition},
        {u"入社年月日",       "EmployeeEnterDate",    Kind::Date},
        {u"退職年月日",       "EmployeeRetireDate",   Kind::Date},
        {u"組織コード",       "EmployeeSoshikiCode",  Kind::Organisation},
        {u"役職コード",       "EmployeePostCode",     Kind::Post},
        {u"郵便番号",         "EmployeeZipCode",      Kind::Text},
        {u"都道府県",         "EmployeeAdoj",         Kind::Text},
        {u"都道府県ふりがな", "EmployeeAdojKana",     Kind::Text},
        {u"市区町村",         "EmployeeTav",          Kind::Text},
        {u"市区町村ふりがな", "EmployeeTavKana",      Kind::Text},
        {u"番地",             "EmployeeAddress",      Kind::Text},
        {u"ビル名",           "EmployeeBuilding",     Kind::Text},
        {u"ビル名ふりがな",   "EmployeeBuildingKana", Kind::Text},
        {u"電話番号",         "EmployeeTel",          Kind::Text},
        {u"FAX",              "EmployeeFax",          Kind::Text},
        {u"携帯番号",         "EmployeeMobileTel",    Kind::Text},
        {u"E-MAIL",           "EmployeeEMail",        Kind::Text},
        {u"振込口座 銀行コード", "EmployeeFmBankCode",      Kind::Bank},
        {u"振込口座 支店コード", "EmployeeFmBankBranchCode", Kind::Branch},
        {u"振込口座 預金種目",   "EmployeeFmAccountKindTcp", Kind::AccountKind},
        {u"振込口座 口座番号",   "EmployeeFmAccountNo",      Kind::AccountNo},
        {u"振込口座 受取人名",   "EmployeeFmAcceptMessage",  Kind::Recipient},
        {u"取込結果",         nullptr,                Kind::Ignored},
    };
    // clang-format on
    return columns;
}

const Column *Find(const QString &label)
{
    return ColumnByLabel(All(), label);
}

QString ActionLabel()
{
    return QStringLiteral("区分");
}
QString DateLabel()
{
    return QStringLiteral("基準日");
}
QString ResultLabel()
{
    return QStringLiteral("取込結果");
}
QString NewText()
{
    return QStringLiteral("新規");
}
QString CorrectText()
{
    return QStringLiteral("訂正");
}
QString NewPeriodText()
{
    return QStringLiteral("履歴");
}

// A column without a member is converted from a default Variant instead of being looked up, since
// QLatin1String needs a real name here.
QString CellText(const Column &column, const QHash<QString, Variant> &values)
{
    return CellText(column, column.member ? values.value(QLatin1String(column.member)) : Variant());
}

QString CellText(const Column &column, const Variant &v)
{
    switch (column.kind) {
    case Kind::Date: {
        const qint32 d = v.toInt32();
        // 0 stands for no date and gives an empty cell, which ParseDate turns back into 0.
        return d == 0 ? QString() : QString::number(d);
    }
    case Kind::Gender: {
        const int g = v.toInt32();
        // A value outside the list is shown as its number, not as blank. A stored 0 appears as
        // "0", so a change from 0 to 男 is still seen as a difference. The bounds test also keeps g
        // - 1 inside the array.
        return g >= 1 && g <= 2 ? QString::fromUtf16(genders[g - 1]) : QString::number(g);
    }
    case Kind::Condition: {
        const int c = v.toInt32();
        return c >= 1 && c <= 3 ? QString::fromUtf16(conditions[c - 1]) : QString::number(c);
    }
    case Kind::AccountKind: {
        const int k = v.toInt32();
        return k == 0 ? QString() : FuriRules::AccountKindText(k);
    }
    case Kind::Action:
    case Kind::Ignored:
        return {};
    default:
        return v.toString();
    }
}

// Masks only an account number that has text. An empty one stays empty, so callers can still tell
// that there is no number.
QString ShownText(const Column &column, const QHash<QString, Variant> &values)
{
    const QString text = CellText(column, values);
    return column.kind == Kind::AccountNo && !text.isEmpty() ? HistoryFields::MaskedValue(text)
                                                             : text;
}

// The result is reset to 0 before anything is checked, so every refusal leaves 0 behind as well.
// An empty cell is accepted and also gives 0; the caller decides what a missing date means.
bool ParseDate(const QString &cell, qint32 &date, QString &error)
{
    const QString t = cell.trimmed();
    date = 0;
    if (t.isEmpty())
        return true;
    static const QRegularExpression digits(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    // One-digit months and days are accepted only with separators, because without them the fixed
    // 4-2-2 split is the only way to tell the parts apart.
    static const QRegularExpression parts(QStringLiteral("^(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})$"));
    QRegularExpressionMatch m = digits.match(t);
    if (!m.hasMatch())
        m = parts.match(t);
    if (!m.hasMatch()) {
        // This pattern only chooses the message; the cell is refused either way. Any leading Latin
        // letter counts as an era mark, so "R6.4.1" gets the hint to use the western calendar.
        static const QRegularExpression era(QStringLiteral("^[A-Za-z明大昭平令]"));
        error
            = era.match(t).hasMatch()
                  ? QStringLiteral(
                        "和暦の日付「%1」は読めません。西暦で yyyymmdd または yyyy/mm/dd と書いてください。")
                        .arg(t)
                  : QStringLiteral(
                        "「%1」は日付ではありません。西暦で yyyymmdd または yyyy/mm/dd と書いてください。")
                        .arg(t);
        return false;
    }
    // Both patterns capture year, month and day in the same order, so one formula serves both:
    // "2024/4/1" gives 2024 * 10000 + 4 * 100 + 1 = 20240401.
    const qint32 d = m.captured(1).toInt() * 10000 + m.captured(2).toInt() * 100
                     + m.captured(3).toInt();
    // The patterns check only the shape. "2024/2/30" matches and becomes 20240230, so whether the
    // day exists has to be asked separately.
    if (!QmxTools::IsValidDate(d)) {
        error = QStringLiteral("「%1」はない日付です。").arg(t);
        return false;
    }
    date = d;
    return true;
}

// When nothing matches, value is left untouched, so the caller's initial value stands. A kind
// other than AccountKind and Gender is matched against the conditions.
bool ParseChoice(Kind kind, const QString &cell, qint16 &value)
{
    const QString t = cell.trimmed();
    if (kind == Kind::AccountKind) {
        // Deposit kinds are compared with the values in their own table because their numbers are
        // not consecutive, so index plus one would be wrong for them.
        for (const FuriRules::Coded &k : FuriRules::AccountKinds) {
            if (t == QStringView(k.text) || t == QString::number(k.value)) {
                value = qint16(k.value);
                return true;
            }
        }
        return false;
    }
    const int count = kind == Kind::Gender ? 2 : 3;
    for (int i = 0; i < count; ++i) {
        const char16_t *name = kind == Kind::Gender ? genders[i] : conditions[i];
        if (t == QStringView(name) || t == QString::number(i + 1)) {
            value = qint16(i + 1);
            return true;
        }
    }
    return false;
}

} // namespace ExchangeColumns
