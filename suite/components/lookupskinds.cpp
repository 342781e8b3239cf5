// The lists the lookups know, each described by its kind: the statement, the fields, the
// columns that key, date and order it.
#include "suite/components/lookupskinds.h"

namespace {

FieldInfo t(const char *n, int size)
{
    return {QString::fromLatin1(n), AdoType::WChar, size, 0x24};
}
FieldInfo i(const char *n)
{
    return {QString::fromLatin1(n), AdoType::Integer, 4, 0x24};
}
FieldInfo s(const char *n)
{
    return {QString::fromLatin1(n), AdoType::SmallInt, 2, 0x24};
}

// The organisations, under both kinds the screens ask for them by.
LookupKind soshikiKind(qint32 kind)
{
    return {kind,
            "SELECT SoshikiID, SoshikiOldID, SoshikiCode, SoshikiName, SoshikiShortName, SoshikiParentOldID,"
            " SoshikiStartDate, SoshikiEndDate FROM Soshiki",
            {i("SoshikiID"),
             i("SoshikiOldID"),
             t("SoshikiCode", 6),
             t("SoshikiName", 40),
             t("SoshikiShortName", 20),
             i("SoshikiParentOldID"),
             i("SoshikiStartDate"),
             i("SoshikiEndDate")},
            "SoshikiCode",
            "SoshikiOldID",
            "SoshikiStartDate",
            "SoshikiEndDate",
            " ORDER BY SoshikiCode, SoshikiStartDate",
            "SoshikiName",
            "SoshikiCode, SoshikiStartDate",
            nullptr};
}

// Every kind the lookups know.
const QList<LookupKind> &lookupKinds()
{
    static const QList<LookupKind> kinds = {
        {4,
         "SELECT H1GroupCode, H1GroupName FROM ClassificationGroup",
         {t("H1GroupCode", 3), t("H1GroupName", 20)},
         "H1GroupCode",
         "H1GroupCode",
         nullptr,
         nullptr,
         " ORDER BY H1GroupCode",
         "H1GroupName",
         "H1GroupCode",
         nullptr},
        {53,
         "SELECT NSmbCode, NSmbMei FROM ClosingDay",
         {s("NSmbCode"), t("NSmbMei", 20)},
         "NSmbCode",
         "NSmbCode",
         nullptr,
         nullptr,
         " ORDER BY NSmbCode",
         "NSmbMei",
         "NSmbCode",
         nullptr},
        {71,
         "SELECT AccountID, AccountOldID, AccountCode, AccountName, AccountLongName, AccountStartDate,"
         " AccountEndDate FROM HandlingAccount",
         {i("AccountID"),
          i("AccountOldID"),
          t("AccountCode", 10),
          t("AccountName", 20),
          t("AccountLongName", 40),
          i("AccountStartDate"),
          i("AccountEndDate")},
         "AccountCode",
         "AccountOldID",
         "AccountStartDate",
         "AccountEndDate",
         " ORDER BY AccountCode, AccountStartDate",
         "AccountName",
         "AccountCode, AccountStartDate",
         nullptr},
        {74,
         "SELECT EmployeeID, EmployeeOldID, EmployeeCode, EmployeeName, EmployeeKana, EmployeeLastName,"
         " Employee1stName, EmployeeGroupCode, EmployeeStartDate, EmployeeEndDate, EmployeeLastKana,"
         " Employee1stKana FROM Employee",
         {i("EmployeeID"),
          i("EmployeeOldID"),
          t("EmployeeCode", 13),
          t("EmployeeName", 20),
          t("EmployeeKana", 40),
          t("EmployeeLastName", 16),
          t("Employee1stName", 16),
          t("EmployeeGroupCode", 3),
          i("EmployeeStartDate"),
          i("EmployeeEndDate"),
          t("EmployeeLastKana", 40),
          t("Employee1stKana", 40)},
         "EmployeeCode",
         "EmployeeOldID",
         "EmployeeStartDate",
         "EmployeeEndDate",
         " ORDER BY EmployeeCode, EmployeeStartDate",
         "EmployeeName",
         "EmployeeCode, EmployeeOldID, EmployeeStartDate, EmployeeEndDate",
         "EmployeeSortKana, EmployeeCode, EmployeeOldID, EmployeeStartDate, EmployeeEndDate"},
        {81,
         "SELECT PostID, PostOldID, PostCode, PostName, PostStartDate, PostEndDate FROM Post",
         {i("PostID"),
          i("PostOldID"),
          t("PostCode", 2),
          t("PostName", 20),
          i("PostStartDate"),
          i("PostEndDate")},
         "PostCode",
         "PostOldID",
         "PostStartDate",
         "PostEndDate",
         " ORDER BY PostCode, PostStartDate",
         "PostName",
         "PostCode, PostStartDate",
         nullptr},
        soshikiKind(88),
        soshikiKind(91),
    };
    return kinds;
}

} // namespace

const LookupKind *FindLookupKind(qint32 kind)
{
    for (const LookupKind &k : lookupKinds()) {
        if (k.kind == kind)
            return &k;
    }
    return nullptr;
}

QByteArray PeriodConditions(const LookupKind &kind,
                            const char *dateMark,
                            const char *firstMark,
                            const char *lastMark)
{
    QByteArray sql;
    if (!kind.startColumn)
        return sql;
    if (dateMark)
        sql += QByteArray(" AND ") + kind.startColumn + " <= " + dateMark + " AND " + kind.endColumn
               + " > " + dateMark;
    if (firstMark)
        sql += QByteArray(" AND ") + kind.endColumn + " > " + firstMark;
    if (lastMark)
        sql += QByteArray(" AND ") + kind.startColumn + " <= " + lastMark;
    return sql;
}
