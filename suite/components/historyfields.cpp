/*
 * Pairs stored column names with a Japanese screen label and a kind in one fixed table, and turns
 * raw stored values into the text a change history shows. Of is the way in: a caller looks up a
 * column and lets the returned kind decide how the value is written, with DateText and MaskedValue
 * as two of those ways. Rows are found by name, so their order has no meaning to the code here.
 * Rows of kind Internal have an empty label because HistoryRecorder drops such columns before it
 * would show one. Nothing here changes after start, so calls may come in any order.
 */
#include "suite/components/historyfields.h"

#include <cstring>

namespace HistoryFields {

namespace {

// clang-format off
constexpr Field Fields[] = {
    {"EmployeeCode",           "従業員コード",           Kind::Text},
    {"EmployeeSoshikiOldID",   "所属",                   Kind::Organisation},
    {"EmployeeGroupCode",      "分類",                   Kind::Text},
    {"EmployeeName",           "略称",                   Kind::Text},
    {"EmployeeKana",           "略称（ふりがな）",       Kind::Text},
    {"EmployeeLastName",       "姓",                     Kind::Text},
    {"EmployeeLastKana",       "姓（ふりがな）",         Kind::Text},
    {"Employee1stName",        "名",                     Kind::Text},
    {"Employee1stKana",        "名（ふりがな）",         Kind::Text},
    {"EmployeeOldName",        "旧姓",                   Kind::Text},
    {"EmployeeOldKana",        "旧姓（ふりがな）",       Kind::Text},
    {"EmployeeGender",         "性別",                   Kind::Number},
    {"EmployeeBirthday",       "生年月日",               Kind::Date},
    {"EmployeeCondition",      "就労状況",               Kind::Number},
    {"EmployeeEnterDate",      "入社年月日",             Kind::Date},
    {"EmployeeRetireDate",     "退職年月日",             Kind::Date},
    {"EmployeePostOldID",      "役職",                   Kind::Post},
    {"EmployeeZipCode",        "郵便番号",               Kind::Text},
    {"EmployeeAdoj",           "都道府県",               Kind::Text},
    {"EmployeeAdojKana",       "都道府県（ふりがな）",   Kind::Text},
    {"EmployeeTav",            "市区町村",               Kind::Text},
    {"EmployeeTavKana",        "市区町村（ふりがな）",   Kind::Text},
    {"EmployeeAddress",        "番地",                   Kind::Text},
    {"EmployeeBuilding",       "ビル名",                 Kind::Text},
    {"EmployeeBuildingKana",   "ビル名（ふりがな）",     Kind::Text},
    {"EmployeeTel",            "電話番号",               Kind::Text},
    {"EmployeeFax",            "FAX",                    Kind::Text},
    {"EmployeeMobileTel",      "携帯番号",               Kind::Text},
    {"EmployeeEMail",          "E-Mail",                 Kind::Text},
    {"EmployeeSpouse",         "配偶者",                 Kind::Number},
    {"EmployeeSpouseName",     "配偶者氏名",             Kind::Text},
    {"EmployeeSpouseKana",     "配偶者氏名（ふりがな）", Kind::Text},
    {"EmployeeSpouseBirthday", "配偶者生年月日",         Kind::Date},
    {"EmployeeSpouseGender",   "配偶者性別",             Kind::Number},
    {"EmployeeSpouseType",     "配偶者区分",             Kind::Number},
    {"EmployeeSpouseLiveWith", "配偶者同居",             Kind::Number},
    {"EmployeeSpouseHandicap", "配偶者障害者",           Kind::Number},
    {"EmployeeInt1",           "",                       Kind::Internal},
    {"EmployeeInt2",           "",                       Kind::Internal},
    {"EmployeeInt3",           "",                       Kind::Internal},
    {"EmployeeMoney1",         "金額1",                  Kind::Money},
    {"EmployeeMoney2",         "金額2",                  Kind::Money},
    {"EmployeeMoney3",         "金額3",                  Kind::Money},
    {"EmployeeSmb",            "支払締日",               Kind::Number},
    {"EmployeeAccountOldID",   "取扱口座",               Kind::Account},
    {"EmployeeImgID1",         "顔写真",                 Kind::Image},
    {"EmployeeImgID2",         "地図",                   Kind::Image},
    {"EmployeeEndHistoryFlg",  "",                       Kind::Internal},
    {"EmployeeVendorType",     "",                       Kind::Internal},
    {"EmployeeProgramClass",   "",                       Kind::Internal},
    {"FmFmBankID",             "",                       Kind::Internal},
    {"FmVendorType",           "",                       Kind::Internal},
    {"FmProgramClass",         "",                       Kind::Internal},
    {"FmBankCode",             "振込口座 銀行コード",    Kind::Text},
    {"FmBankName",             "振込口座 銀行名",        Kind::Text},
    {"FmBankKana",             "振込口座 銀行名（カナ）", Kind::Text},
    {"FmBankBranchCode",       "振込口座 支店コード",    Kind::Text},
    {"FmBankBranchName",       "振込口座 支店名",        Kind::Text},
    {"FmBankBranchKana",       "振込口座 支店名（カナ）", Kind::Text},
    {"FmService",              "振込口座 サービス",      Kind::Number},
    {"FmAccountKindTcp",       "振込口座 預金種目",      Kind::Number},
    {"FmAccountNo",            "振込口座 口座番号",      Kind::Secret},
    {"FmAcceptMessage",        "振込口座 受取人名",      Kind::Text},
    {"FmFeeType",              "振込口座 手数料",        Kind::Number},
    {"FmRemitType",            "振込口座 振込区分",      Kind::Number},
    {"FmRemarkType",           "振込口座 摘要",          Kind::Number},
    {"FmCustomerCode1",        "振込口座 顧客コード1",   Kind::Text},
    {"FmCustomerCode2",        "振込口座 顧客コード2",   Kind::Text},
    {"FmEdiMessage",           "振込口座 EDI情報",       Kind::Text},
    {"FmAccountKindAnser",     "振込口座 預金種目名",    Kind::DepositKind},
    {"FmAcceptNo",             "振込口座 受付番号",      Kind::Text},
    {"FmAnserMessage",         "振込口座 照会結果",      Kind::Text},
    {"FmHolderMessage",        "振込口座 名義",          Kind::Text},
    {"FmBelongCode",           "振込口座 所属コード",    Kind::Text},
    {"FmYubinSubcode",         "振込口座 郵便振替記号",  Kind::Text},
    {"FmCustomerNo",           "振込口座 顧客番号",      Kind::Text},
    {"FmDepositMessage",       "振込口座 預金者",        Kind::Text},
    {"EmployeeDrTaxCode",      "借方税コード",           Kind::Text},
    {"EmployeeCrTaxCode",      "貸方税コード",           Kind::Text},
    {"EmployeeSchool",         "最終学歴",               Kind::Text},
    {"EmployeeMainGroupCode",  "主分類",                 Kind::Text},
    {"FuyoName",               "氏名",                   Kind::Text},
    {"FuyoKana",               "氏名（ふりがな）",       Kind::Text},
    {"FuyoRelation",           "続柄",                   Kind::Number},
    {"FuyoBirthday",           "生年月日",               Kind::Date},
    {"FuyoGender",             "性別",                   Kind::Number},
    {"FuyoLiveWith",           "同居",                   Kind::Number},
    {"FuyoHandicap",           "障害者",                 Kind::Number},
    {"FuyoKind",               "扶養区分",               Kind::Number},
    {"FuyoIncome",             "所得",                   Kind::Money},
    {"FuyoRemark",             "備考",                   Kind::Text},
};
// clang-format on

} // namespace

// The Field comes back by value, but its two strings are bare pointers. For a listed column they
// point to literals and last as long as the program. For an unlisted one both are the caller's own
// pointer, so the caller must keep that string alive while it reads column or label.
Field Of(const char *column)
{
    // Names are compared as text, case included, because callers pass pointers from other tables
    // or from a QByteArray, not the literals above. A dependent's column must come without its
    // "Fuyo2." prefix, or no row matches.
    for (const Field &f : Fields) {
        if (std::strcmp(f.column, column) == 0)
            return f;
    }
    // Text is the kind that needs no conversion, so the value of an unlisted column appears just
    // as it was read.
    return {column, column, Kind::Text};
}

// Takes the date apart by division alone: 20200401 / 10000 is 2020, 20200401 / 100 % 100 is 4 and
// 20200401 % 100 is 1, which gives "2020/04/01". The calendar is not checked, so a number that is
// no real date is still split the same way.
QString DateText(qint64 date)
{
    // Zero stands for no date. PeriodText relies on this too: it passes 0 as the last day of an
    // open period to get an empty right side.
    if (date <= 0)
        return QString();
    // The zero padding keeps each text ten characters wide for a four-digit year, so a month of 4
    // becomes "04".
    return QStringLiteral("%1/%2/%3")
        .arg(date / 10000, 4, 10, QLatin1Char('0'))
        .arg(date / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(date % 100, 2, 10, QLatin1Char('0'));
}

// Keeps a hint of the value without keeping the value: "1234567" becomes the word for changed with
// the ending 67, while "67" becomes that word alone, since its last two characters would be all of
// it.
QString MaskedValue(const QString &value)
{
    // An empty value stays empty and gets no mask, so a value entered for the first time or
    // cleared still differs from its other side in addLine.
    if (value.isEmpty())
        return QString();
    // Two characters only where more than two are kept: a short value is not shown at all.
    return value.size() > 2 ? QStringLiteral("変更（末尾 %1）").arg(value.right(2))
                            : QStringLiteral("変更");
}

} // namespace HistoryFields
