#pragma once

#include "suite/payroll/fuyocollection.h"

#include <QList>

// The dependents' rules the payroll side keeps, shared by its collection and by whoever
// moves dependents without its dialog (the data exchange): the rows of the dependents
// recordset to members and back, and the checks with their messages.
//
// Storage: FuyoSeq the position, FuyoName and FuyoKana the two name parts joined by a
// full-width space, FuyoKind 1 spouse / 2 relative (plus 10 for a deduction target spouse
// or a specified relative), FuyoRelation, FuyoBirthday, FuyoHandicap, and FuyoRemark
// holding relation text, occupation, address and remark separated by U+001F.
namespace FuyoMembers {

constexpr int MaxMembers = 99;

// The widths of the member dialog's fields, in characters.
constexpr int NameWidth = 10; // each part of 氏名
constexpr int KanaWidth = 20; // each part of 氏名ふりがな
constexpr int RelationWidth = 10;
constexpr int OccupationWidth = 20;
constexpr int AddressWidth = 40;
constexpr int RemarkWidth = 40;

// The rows of a dependents recordset in FuyoSeq order (null or empty: none).
QList<FuyoMember> FromRecordset(const RecordsetPtr &rows);
// A new dependents recordset with one row per member, FuyoSeq their position.
RecordsetPtr ToRecordset(const QList<FuyoMember> &members);

// Index of the first member that fails, with the message (-1 and empty when all pass;
// the whole list failing, as too many members, gives 0).
int FirstFailure(const QList<FuyoMember> &members, QString &message);

// "配偶者は一人だけ登録できます。"
QString SecondSpouseText();

} // namespace FuyoMembers
