#pragma once

#include "suite/schema/recordset.h"

#include <QString>
#include <QtGlobal>

class QWidget;

// The dependents of one employee as the payroll side keeps them. The collection is
// created and released by the payroll-side library (libM7310K.so); the employee
// module holds it by pointer and calls only these virtual operations, so that
// nothing of the library's inner layout leaks into the module.

// One dependent: the spouse or a dependent relative.
struct FuyoMember
{
    enum Kind : qint16 { Spouse = 1, Relative = 2 };
    enum Handicap : qint16 {
        NoHandicap = 0,
        Handicapped = 1,
        SpeciallyHandicapped = 2,
        LivingWithSpecial = 3
    };

    qint16 kind = Relative; // 区分
    QString lastName;       // 氏名 (surname)
    QString firstName;      // 氏名 (given name)
    QString lastKana;       // 氏名ふりがな
    QString firstKana;
    qint16 relation = 0;           // 続柄 code (0: free text only)
    QString relationText;          // 続柄 as typed
    bool birthdayEntered = false;  // 生年月日 入力
    qint32 birthday = 0;           // yyyymmdd, 0 when not entered
    bool deductionSpouse = false;  // 控除対象配偶者 (spouse only)
    bool specialDependent = false; // 特定扶養親族 (relatives only)
    qint16 handicap = NoHandicap;  // 障害者等
    QString occupation;            // 職業
    QString address;               // 住所
    QString remark;                // 備考
    // Kept as read for the payroll product's own use; nothing here edits them.
    qint16 gender = 0;   // FuyoGender
    qint16 liveWith = 0; // FuyoLiveWith
    qint64 income = 0;   // FuyoIncome (currency)

    // Surname and given name with a full-width space, as the list shows them.
    QString DisplayName() const
    {
        return firstName.isEmpty() ? lastName : lastName + QChar(u'\u3000') + firstName;
    }
    bool operator==(const FuyoMember &other) const = default;
};

class CFuyoCollection
{
public:
    // Copies the other collection's members into this one (null: becomes empty).
    virtual void CopyFrom(const CFuyoCollection *other) = 0;
    // True when every member is acceptable.
    virtual bool Check() const = 0;
    // As Check; a failure that has something to tell puts it into message (empty otherwise).
    virtual bool Check(QString &message) const = 0;
    // True when both hold the same members in the same order.
    virtual bool IsSame(const CFuyoCollection *other) const = 0;
    virtual void Clear() = 0;

    virtual int Count() const = 0;
    // Index from 0; out-of-range indexes give an empty member.
    virtual FuyoMember Member(int index) const = 0;
    virtual QString ItemName(int index) const = 0;
    virtual int ItemPosition(int index) const = 0; // 1 = first
    virtual bool ItemIsSpouse(int index) const = 0;

    // The spouse always stays first; a second spouse is refused (false).
    virtual bool Add(const FuyoMember &member) = 0;
    virtual bool Replace(int index, const FuyoMember &member) = 0;
    virtual bool Remove(int index) = 0;
    // One place up or down; false when the item cannot move there (spouse, ends).
    virtual bool MoveUp(int index) = 0;
    virtual bool MoveDown(int index) = 0;

    // Replaces the members with the rows of a dependents recordset (Fuyo* columns).
    // A null or empty recordset leaves the collection empty.
    virtual bool LoadFromRecordset(const RecordsetPtr &rows) = 0;
    // A new dependents recordset with one row per member, in order.
    virtual RecordsetPtr GetRecordset() const = 0;

protected:
    // Released only by the library (ReleaseFuyoCollection).
    virtual ~CFuyoCollection() = default;
};

// One default value handed to the member dialog: key 0 surname, 1 surname reading,
// 2 ends the list (text null).
struct FuyoDefaultValue
{
    qint32 key;
    const char16_t *text;
};

// The five exports of the payroll-side library, by the names the module looks up.
extern "C" {
using CreateFuyoCollectionFn = CFuyoCollection *(*) ();
using ReleaseFuyoCollectionFn = int (*)(CFuyoCollection *collection);
using InitializeFuyoListFn = int (*)(QWidget *listView);
using ShowDisplayInfoFn = int (*)(QWidget *listView, CFuyoCollection *collection, int selectIndex);
using OpenFuyoMemberDialogFn = int (*)(QWidget *parent,
                                       QWidget *listView,
                                       int add,
                                       CFuyoCollection *collection,
                                       const FuyoDefaultValue *defaults,
                                       int count);
}
