/*
 * Describes an employee record as one macro table and walks that table with small templates, so
 * clearing, comparing, reading and writing need no code per member. CDisplayInfo expands the table
 * twice: once to declare its members and once to build the Field rows that pair a member pointer
 * with its rules. The templates loop over those rows, skip or default the ones a rule excludes,
 * and use std::visit to reach the member under its real type. The detail overloads then convert
 * between that type and Variant. Reading takes column names from the members themselves, while
 * writing uses the separate registration column.
 */
#pragma once

#include "suite/schema/recordset.h"
#include "suite/schema/variant.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <functional>
#include <span>
#include <type_traits>
#include <variant>

// The employee record's members, one row each:
//   F(type, member, default, read, compared, registered in, registration column, value)
// read      Read: from the employee recordset's column of the member's name;
//           NotRead: set to the default when a record is read.
// compared  Compared: part of IsSame.
// set       where registration writes the member (NoSet: nowhere, the key travels apart).
// value     Edited: the record being registered; Kept: the open record's value, the
//           default for a new employee (members the screen never edits).
// A new member is one row here; the dependents travel beside the table.
// clang-format off
#define M7310_DISPLAY_FIELDS(F) \
    F(qint32,  EmployeeID,               0,  Read,    NotCompared, EmployeeSet, "EmployeeID",              Kept)   \
    F(qint32,  EmployeeOldID,            0,  Read,    NotCompared, EmployeeSet, "EmployeeOldID",           Kept)   \
    F(QString, EmployeeCode,             {}, Read,    Compared,    EmployeeSet, "EmployeeCode",            Edited) \
    F(QString, EmployeeLastName,         {}, Read,    Compared,    PartnerSet,  "MatchPersonLastName",     Edited) \
    F(QString, EmployeeLastKana,         {}, Read,    Compared,    PartnerSet,  "MatchPersonLastNameKana", Edited) \
    F(QString, Employee1stName,          {}, Read,    Compared,    PartnerSet,  "MatchPerson1stName",      Edited) \
    F(QString, Employee1stKana,          {}, Read,    Compared,    PartnerSet,  "MatchPerson1stNameKana",  Edited) \
    F(QString, EmployeeName,             {}, Read,    Compared,    EmployeeSet, "EmployeeName",            Edited) \
    F(QString, EmployeeKana,             {}, Read,    Compared,    EmployeeSet, "EmployeeKana",            Edited) \
    F(QString, EmployeeOldName,          {}, Read,    Compared,    EmployeeSet, "EmployeeOldName",         Edited) \
    F(QString, EmployeeOldKana,          {}, Read,    Compared,    EmployeeSet, "EmployeeOldKana",         Edited) \
    F(qint16,  EmployeeGender,           0,  Read,    Compared,    EmployeeSet, "EmployeeGender",          Edited) \
    F(qint32,  EmployeeBirthday,         0,  Read,    Compared,    EmployeeSet, "EmployeeBirthday",        Edited) \
    F(qint16,  EmployeeCondition,        0,  Read,    Compared,    EmployeeSet, "EmployeeCondition",       Edited) \
    F(qint32,  EmployeeEnterDate,        0,  Read,    Compared,    EmployeeSet, "EmployeeEnterDate",       Edited) \
    F(qint32,  EmployeeRetireDate,       0,  Read,    Compared,    EmployeeSet, "EmployeeRetireDate",      Edited) \
    F(qint32,  EmployeeSoshikiID,        0,  Read,    NotCompared, NoSet,       nullptr,                   Edited) \
    F(qint32,  EmployeeSoshikiOldID,     0,  Read,    Compared,    NoSet,       nullptr,                   Edited) \
    F(QString, EmployeeSoshikiCode,      {}, Read,    NotCompared, NoSet,       nullptr,                   Edited) \
    F(QString, EmployeeSoshikiName,      {}, Read,    NotCompared, NoSet,       nullptr,                   Edited) \
    F(QString, EmployeeSoshikiShortName, {}, Read,    NotCompared, NoSet,       nullptr,                   Edited) \
    F(qint32,  EmployeePostOldID,        0,  Read,    Compared,    EmployeeSet, "EmployeePostOldID",       Edited) \
    F(QString, EmployeePostCode,         {}, Read,    NotCompared, NoSet,       nullptr,                   Edited) \
    F(QString, EmployeePostName,         {}, Read,    NotCompared, NoSet,       nullptr,                   Edited) \
    F(QString, EmployeeZipCode,          {}, Read,    Compared,    ContactSet,  "ContactZipCode",          Edited) \
    F(QString, EmployeeAdoj,             {}, Read,    Compared,    ContactSet,  "ContactAdoj",             Edited) \
    F(QString, EmployeeAdojKana,         {}, Read,    Compared,    ContactSet,  "ContactAdojKana",         Edited) \
    F(QString, EmployeeTav,              {}, Read,    Compared,    ContactSet,  "ContactTav",              Edited) \
    F(QString, EmployeeTavKana,          {}, Read,    Compared,    ContactSet,  "ContactTavKana",          Edited) \
    F(QString, EmployeeAddress,          {}, Read,    Compared,    ContactSet,  "ContactAddress",          Edited) \
    F(QString, EmployeeBuilding,         {}, Read,    Compared,    ContactSet,  "ContactBuilding",         Edited) \
    F(QString, EmployeeBuildingKana,     {}, Read,    Compared,    ContactSet,  "ContactBuildingKana",     Edited) \
    F(QString, EmployeeTel,              {}, Read,    Compared,    ContactSet,  "ContactTel",              Edited) \
    F(QString, EmployeeFax,              {}, Read,    Compared,    ContactSet,  "ContactFax",              Edited) \
    F(QString, EmployeeMobileTel,        {}, Read,    Compared,    ContactSet,  "ContactMobileTel",        Edited) \
    F(QString, EmployeeEMail,            {}, Read,    Compared,    ContactSet,  "ContactEMail",            Edited) \
    F(qint16,  EmployeeSpouse,           0,  Read,    NotCompared, EmployeeSet, "EmployeeSpouse",          Edited) \
    F(QString, EmployeeSpouseName,       {}, Read,    NotCompared, EmployeeSet, "EmployeeSpouseName",      Edited) \
    F(QString, EmployeeSpouseKana,       {}, Read,    NotCompared, EmployeeSet, "EmployeeSpouseKana",      Edited) \
    F(qint32,  EmployeeSpouseBirthday,   0,  Read,    NotCompared, EmployeeSet, "EmployeeSpouseBirthday",  Edited) \
    F(qint16,  EmployeeSpouseGender,     1,  Read,    NotCompared, EmployeeSet, "EmployeeSpouseGender",    Edited) \
    F(qint16,  EmployeeSpouseType,       0,  Read,    NotCompared, EmployeeSet, "EmployeeSpouseType",      Edited) \
    F(qint16,  EmployeeSpouseLiveWith,   0,  Read,    NotCompared, EmployeeSet, "EmployeeSpouseLiveWith",  Edited) \
    F(qint16,  EmployeeSpouseHandicap,   0,  Read,    NotCompared, EmployeeSet, "EmployeeSpouseHandicap",  Edited) \
    F(QString, EmployeeMainGroupCode,    {}, Read,    NotCompared, NoSet,       nullptr,                   Edited) \
    F(qint32,  MatchID,                  0,  NotRead, NotCompared, PartnerSet,  "MatchID",                 Edited) \
    F(qint32,  EmployeeStartDate,        0,  Read,    NotCompared, EmployeeSet, "EmployeeStartDate",       Kept)   \
    F(qint32,  EmployeeEndDate,          0,  Read,    NotCompared, EmployeeSet, "EmployeeEndDate",         Kept)   \
    F(qint32,  EmployeeInt1,             0,  Read,    NotCompared, EmployeeSet, "EmployeeInt1",            Kept)   \
    F(qint32,  EmployeeInt2,             0,  Read,    NotCompared, EmployeeSet, "EmployeeInt2",            Kept)   \
    F(qint32,  EmployeeInt3,             0,  Read,    NotCompared, EmployeeSet, "EmployeeInt3",            Kept)   \
    F(qint64,  EmployeeMoney1,           0,  Read,    NotCompared, EmployeeSet, "EmployeeMoney1",          Kept)   \
    F(qint64,  EmployeeMoney2,           0,  Read,    NotCompared, EmployeeSet, "EmployeeMoney2",          Kept)   \
    F(qint64,  EmployeeMoney3,           0,  Read,    NotCompared, EmployeeSet, "EmployeeMoney3",          Kept)   \
    F(QString, EmployeeChar1,            {}, Read,    NotCompared, EmployeeSet, "EmployeeChar1",           Kept)   \
    F(QString, EmployeeChar2,            {}, Read,    NotCompared, EmployeeSet, "EmployeeChar2",           Kept)   \
    F(QString, EmployeeChar3,            {}, Read,    NotCompared, EmployeeSet, "EmployeeChar3",           Kept)   \
    F(double,  EmployeeUpdateTime,       0,  Read,    NotCompared, EmployeeSet, "EmployeeUpdateTime",      Edited) \
    F(qint16,  EmployeeSmb,              0,  Read,    Compared,    EmployeeSet, "EmployeeSmb",             Edited) \
    F(qint32,  EmployeeAccountOldID,     0,  Read,    Compared,    EmployeeSet, "EmployeeAccountOldID",    Edited) \
    F(QString, EmployeeAccCode,          {}, Read,    NotCompared, NoSet,       nullptr,                   Edited) \
    F(QString, EmployeeAccName,          {}, Read,    NotCompared, NoSet,       nullptr,                   Edited) \
    F(QString, EmployeeAccLongName,      {}, Read,    NotCompared, NoSet,       nullptr,                   Edited) \
    F(qint32,  EmployeeFmID,             0,  Read,    NotCompared, EmployeeSet, "EmployeeFmID",            Edited) \
    F(QString, EmployeeFmBankCode,       {}, Read,    Compared,    BankSet,     "FmBankCode",              Edited) \
    F(QString, EmployeeFmBankName,       {}, Read,    Compared,    BankSet,     "FmBankName",              Edited) \
    F(QString, EmployeeFmBankKana,       {}, Read,    Compared,    BankSet,     "FmBankKana",              Edited) \
    F(QString, EmployeeFmBankBranchCode, {}, Read,    Compared,    BankSet,     "FmBankBranchCode",        Edited) \
    F(QString, EmployeeFmBankBranchName, {}, Read,    Compared,    BankSet,     "FmBankBranchName",        Edited) \
    F(QString, EmployeeFmBankBranchKana, {}, Read,    Compared,    BankSet,     "FmBankBranchKana",        Edited) \
    F(qint16,  EmployeeFmService,        0,  Read,    Compared,    BankSet,     "FmService",               Edited) \
    F(qint16,  EmployeeFmAccountKindTcp, 0,  Read,    Compared,    BankSet,     "FmAccountKindTcp",        Edited) \
    F(QString, EmployeeFmAccountNo,      {}, Read,    Compared,    BankSet,     "FmAccountNo",             Edited) \
    F(QString, EmployeeFmAcceptMessage,  {}, Read,    Compared,    BankSet,     "FmAcceptMessage",         Edited) \
    F(qint16,  EmployeeFmFeeType,        0,  Read,    Compared,    BankSet,     "FmFeeType",               Edited) \
    F(qint16,  EmployeeFmRemitType,      0,  Read,    Compared,    BankSet,     "FmRemitType",             Edited) \
    F(qint16,  EmployeeFmRemarkType,     0,  Read,    Compared,    BankSet,     "FmRemarkType",            Edited) \
    F(QString, EmployeeFmCustomerCode1,  {}, Read,    Compared,    BankSet,     "FmCustomerCode1",         Edited) \
    F(QString, EmployeeFmCustomerCode2,  {}, Read,    Compared,    BankSet,     "FmCustomerCode2",         Edited) \
    F(QString, EmployeeFmEdiMessage,     {}, Read,    Compared,    BankSet,     "FmEdiMessage",            Edited)
// clang-format on

namespace DisplayFields {

// The bool base lets the loops test a rule directly, as in if (f.read). The enums are unscoped so
// that table rows can use the bare names where the namespace is imported, as CDisplayInfo::fields
// does.
enum ReadRule : bool { NotRead = false, Read = true };
// Two records that differ only in NotCompared members count as the same. A different
// EmployeePostName alone is no change, while a different EmployeePostOldID is one.
enum CompareRule : bool { NotCompared = false, Compared = true };
// The registration recordsets BuildRecordsets fills.
enum RegistrationSet : int { NoSet = -1, EmployeeSet, PartnerSet, ContactSet, BankSet };
// On an update Kept values are written back from the open record, so whatever the edited record
// holds in EmployeeMoney1, for instance, is ignored.
enum ValueRule : bool { Edited = false, Kept = true };

// One row of the table for a record type R (CDisplayInfo, or a test's record derived from it).
template<typename R>
struct Field
{
    using Member = std::variant<QString R::*, qint16 R::*, qint32 R::*, qint64 R::*, double R::*>;

    // The variant holds one pointer to member out of five types, so a table row of another type
    // does not compile until an alternative and its detail overloads are added. Rows are
    // brace-initialised by position in CDisplayInfo::fields, which ties the order of these fields
    // to that macro.
    Member member;
    const char *name; // the member's name, also its column in the employee recordset read
    // Held as 32 bits whatever the member's type and cast to that type when applied.
    // EmployeeSpouseGender is the one row whose number is not 0: it is 1.
    qint32 init;      // default of a number (texts default to empty)
    ReadRule read;
    CompareRule compared;
    // NoSet rows carry a null column, so writeMembers must not be called with NoSet.
    RegistrationSet set;
    // May differ from name: EmployeeLastName is read from the column EmployeeLastName but written
    // to MatchPersonLastName.
    const char *column; // column in the registration recordset
    ValueRule value;
};

// The default of a row as Field::init holds it: the number, or 0 for a text.
template<typename T>
inline qint32 numberDefault(T init)
{
    // The branch must be resolved at compile time, since a cast from QString to qint32 would not
    // compile. The table expansion names T explicitly because the {} written for texts gives the
    // compiler nothing to deduce from.
    if constexpr (std::is_same_v<T, QString>)
        return 0;
    else
        return qint32(init);
}

// Texts read from a recordset pass through this (the string component's Normalize).
using TextFilter = std::function<QString(const QString &)>;

namespace detail {

inline Variant toVariant(const QString &v)
{
    return Variant(v);
}
// Without this overload a qint16 would be promoted to int and take the qint32 one, so the Variant
// would be built from the wider type.
inline Variant toVariant(qint16 v)
{
    return Variant(v);
}
inline Variant toVariant(qint32 v)
{
    return Variant(v);
}
// A 64-bit member is an amount scaled by 10 000, so 12.5 is held as 125000. It has to be tagged as
// currency here; passed as a plain integer it would lose the meaning of the scale.
inline Variant toVariant(qint64 v)
{
    return Variant::fromCurrency(v);
}
inline Variant toVariant(double v)
{
    return Variant(v);
}

// The type of out selects the overload. An empty filter is allowed and leaves the text as read;
// calling an empty std::function would throw, hence the test.
inline void fromVariant(const Variant &v, const TextFilter &filter, QString &out)
{
    out = filter ? filter(v.toString()) : v.toString();
}
inline void fromVariant(const Variant &v, const TextFilter &, qint16 &out)
{
    out = v.toInt16();
}
inline void fromVariant(const Variant &v, const TextFilter &, qint32 &out)
{
    out = v.toInt32();
}
inline void fromVariant(const Variant &v, const TextFilter &, qint64 &out)
{
    out = v.toCurrency();
}
inline void fromVariant(const Variant &v, const TextFilter &, double &out)
{
    out = v.toDouble();
}

// Shared by clearing, by reading members marked NotRead and by writing Kept members of a new
// employee, so the three agree on what a default is.
template<typename T>
void setDefault(T &out, qint32 init)
{
    // A text ignores init, which numberDefault set to 0 for it. For a number the cast converts the
    // 32-bit default to the member's type, so the default of a qint16 member must fit in 16 bits.
    if constexpr (std::is_same_v<T, QString>)
        out.clear();
    else
        out = T(init);
}

} // namespace detail

// Every member of the table back to its default.
template<typename R>
void clearMembers(R &record, std::span<const Field<R>> fields)
{
    // The lambda is compiled once per variant alternative, which is how one loop covers texts and
    // numbers. Only members with a row in fields are reset; what a record holds beside the table
    // is left to its owner, as CDisplayInfo::Clear does for the dependents.
    for (const Field<R> &f : fields)
        std::visit([&](auto m) { detail::setDefault(record.*m, f.init); }, f.member);
}

// True when every compared member is equal (texts exactly).
template<typename R>
bool sameMembers(const R &a, const R &b, std::span<const Field<R>> fields)
{
    for (const Field<R> &f : fields) {
        if (!f.compared)
            continue;
        // Text comparison respects case and spaces, though a null QString equals an empty one. The
        // only floating-point member, EmployeeUpdateTime, is NotCompared, so no rounding question
        // arises.
        const bool equal = std::visit([&](auto m) { return a.*m == b.*m; }, f.member);
        if (!equal)
            return false;
    }
    return true;
}

// Reads the current row of the employee recordset; members not read take their default.
template<typename R>
void readMembers(R &record,
                 const Recordset &rs,
                 const TextFilter &filter,
                 std::span<const Field<R>> fields)
{
    // rs must stand on a row; the function neither moves nor closes it. Since the column is looked
    // up by the member's own name, renaming a member in the table also changes the column it is
    // read from.
    for (const Field<R> &f : fields) {
        std::visit(
            [&](auto m) {
                // The else branch matters when a record object is reused: MatchID is NotRead, so
                // it goes back to 0 instead of keeping the value it had before.
                if (f.read)
                    detail::fromVariant(rs.value(QLatin1String(f.name)), filter, record.*m);
                else
                    detail::setDefault(record.*m, f.init);
            },
            f.member);
    }
}

// Writes the members registered in set into the current row of rs: edited members from
// edited, kept members from open (their default when isNew).
template<typename R>
void writeMembers(RegistrationSet set,
                  Recordset &rs,
                  const R &edited,
                  const R &open,
                  bool isNew,
                  std::span<const Field<R>> fields)
{
    // One call fills one recordset, so registering takes a call per set. Columns are only assigned
    // here; adding the row and committing it with update are left to the caller.
    for (const Field<R> &f : fields) {
        if (f.set != set)
            continue;
        std::visit(
            [&](auto m) {
                using T = std::remove_cvref_t<decltype(edited.*m)>;
                // A copy is taken so that the default below can replace the value without touching
                // open, which is const.
                T value = f.value == Edited ? edited.*m : open.*m;
                // The open record's Kept values must not leak into the rows of a new employee.
                // With EmployeeMoney1 at 50000 in open, an update writes 50000 and a new
                // registration writes 0.
                if (f.value == Kept && isNew)
                    detail::setDefault(value, f.init);
                rs.setValue(QLatin1String(f.column), detail::toVariant(value));
            },
            f.member);
    }
}

} // namespace DisplayFields
