#pragma once

#include "record/displayfields.h"
#include "record/fuyoholder.h"
#include "suite/schema/recordset.h"

#include <QString>
#include <QtGlobal>

#include <span>

// One employee as the screen edits it. Members carry the names of the employee
// recordset's columns; dates are yyyymmdd integers (0 = none); amounts are currency
// (scaled by 10 000).
class CDisplayInfo
{
public:
    CDisplayInfo();
    CDisplayInfo(const CDisplayInfo &other) = default;
    CDisplayInfo &operator=(const CDisplayInfo &other) = default;
    virtual ~CDisplayInfo();

    // Every text empty, every number 0, spouse gender 1; drops the dependents rows and
    // takes a fresh dependents collection.
    void Clear();

    // True when every compared member is equal (texts exactly; dependents by the
    // collection's own comparison).
    bool IsSame(const CDisplayInfo &other) const;

    // The record's own checks before registration: the first failing field throws
    // CInvalidException; a dependents check that fails without a text returns false.
    bool CheckData(int referenceDate) const;
    // The code's length against the employee code digits in force at the start date.
    bool CheckCodeDigits(int startDate) const;

    // The record's members: one row each in record/displayfields.h.
#define M7310_DECLARE_MEMBER(type, member, init, ...) type member = init;
    M7310_DISPLAY_FIELDS(M7310_DECLARE_MEMBER)
#undef M7310_DECLARE_MEMBER

    CFuyoHolder FuyoCollection; // null without the payroll-side library
    RecordsetPtr FuyoRecordset; // clone of the dependents rows last read (shared)

    using Field = DisplayFields::Field<CDisplayInfo>;
    // The table of the members, in declaration order.
    static std::span<const Field> fields();
    // The row of a member by its name, or null.
    static const Field *findField(QStringView member);
};
