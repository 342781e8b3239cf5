// The lists the lookups know, each described by its kind: the statement, the fields, the
// columns that key, date and order it.
#include "suite/components/lookupskinds.h"

#include "suite/schema/qmxschema.h"

namespace {

using namespace QmxSchema::Fields;

// The organisations, under both kinds the screens ask for them by.
LookupKind soshikiKind(qint32 kind)
{
    // The values are positional, so their order must follow LookupKind. The fields repeat the
    // SELECT's columns in the same order, because rows are read by index. The id column is
    // SoshikiOldID and not SoshikiID, so a lookup by id goes by the former.
    return {kind,
            "SELECT SoshikiID, SoshikiOldID, SoshikiCode, SoshikiName, SoshikiShortName, SoshikiParentOldID,"
            " SoshikiStartDate, SoshikiEndDate FROM Soshiki",
            {i32("SoshikiID"),
             i32("SoshikiOldID"),
             text("SoshikiCode", 6),
             text("SoshikiName", 40),
             text("SoshikiShortName", 20),
             i32("SoshikiParentOldID"),
             i32("SoshikiStartDate"),
             i32("SoshikiEndDate")},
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
    // Built once, at the first call, and constant afterwards, which keeps the pointers from
    // FindLookupKind() valid. In a new entry the fields must match the SELECT in number and order,
    // and the code and id columns must be among them. Start and end column are both given or both
    // null; kinds 4 and 53 have no period, so dates do not limit them. Only kind 74 fills the last
    // value, an order that begins with EmployeeSortKana.
    static const QList<LookupKind> kinds = {
        {4,
         "SELECT H1GroupCode, H1GroupName FROM ClassificationGroup",
         {text("H1GroupCode", 3), text("H1GroupName", 20)},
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
         {i16("NSmbCode"), text("NSmbMei", 20)},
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
         {i32("AccountID"),
          i32("AccountOldID"),
          text("AccountCode", 10),
          text("AccountName", 20),
          text("AccountLongName", 40),
          i32("AccountStartDate"),
          i32("AccountEndDate")},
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
         {i32("EmployeeID"),
          i32("EmployeeOldID"),
          text("EmployeeCode", 13),
          text("EmployeeName", 20),
          text("EmployeeKana", 40),
          text("EmployeeLastName", 16),
          text("Employee1stName", 16),
          text("EmployeeGroupCode", 3),
          i32("EmployeeStartDate"),
          i32("EmployeeEndDate"),
          text("EmployeeLastKana", 40),
          text("Employee1stKana", 40)},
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
         {i32("PostID"),
          i32("PostOldID"),
          text("PostCode", 2),
          text("PostName", 20),
          i32("PostStartDate"),
          i32("PostEndDate")},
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

// Returns the first entry with the number, or null for an unknown one; callers must check.
const LookupKind *FindLookupKind(qint32 kind)
{
    // The loop variable is a reference, so the address returned is that of the list's own element.
    // A copy would be gone after the return.
    for (const LookupKind &k : lookupKinds()) {
        if (k.kind == kind)
            return &k;
    }
    return nullptr;
}

// Returns conditions to append to an existing WHERE clause, each starting with AND. The marks are
// parameter names put into the text as they are; the caller binds their values. A null mark leaves
// its condition out.
QByteArray PeriodConditions(const LookupKind &kind,
                            const char *dateMark,
                            const char *firstMark,
                            const char *lastMark)
{
    QByteArray sql;
    // A kind without a period gives an empty text whatever the marks, so the statement then has no
    // date parameters at all.
    if (!kind.startColumn)
        return sql;
    // The start belongs to the period, the end does not: a period from 100 to 200 holds 199 but
    // not 200. Of two periods that meet at 200, only the later one is found there.
    if (dateMark)
        sql += QByteArray(" AND ") + kind.startColumn + " <= " + dateMark + " AND " + kind.endColumn
               + " > " + dateMark;
    // Together with the next condition this keeps periods that overlap the span, not only those
    // inside it. With first 200 and last 300, a period 100 to 201 stays and 100 to 200 goes.
    if (firstMark)
        sql += QByteArray(" AND ") + kind.endColumn + " > " + firstMark;
    // The last date itself counts: with last 300, a period starting at 300 stays and one starting
    // at 301 goes.
    if (lastMark)
        sql += QByteArray(" AND ") + kind.startColumn + " <= " + lastMark;
    return sql;
}
