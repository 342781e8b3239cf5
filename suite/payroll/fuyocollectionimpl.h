#pragma once

#include "suite/payroll/fuyocollection.h"

#include <QList>

// The payroll side's dependents of one employee, stored through the dependents
// recordset: FuyoSeq the position, FuyoName and FuyoKana the two name parts joined
// by a full-width space, FuyoKind 1 spouse / 2 relative (plus 10 for a deduction
// target spouse or a specified relative), FuyoRelation, FuyoBirthday, FuyoHandicap,
// and FuyoRemark holding relation text, occupation, address and remark separated by
// the unit separator U+001F.
class CFuyoCollectionImpl final : public CFuyoCollection
{
public:
    CFuyoCollectionImpl() = default;
    ~CFuyoCollectionImpl() override = default;

    void CopyFrom(const CFuyoCollection *other) override;
    bool Check() const override;
    bool Check(QString &message) const override;
    bool IsSame(const CFuyoCollection *other) const override;
    void Clear() override;

    int Count() const override;
    FuyoMember Member(int index) const override;
    QString ItemName(int index) const override;
    int ItemPosition(int index) const override;
    bool ItemIsSpouse(int index) const override;

    bool Add(const FuyoMember &member) override;
    bool Replace(int index, const FuyoMember &member) override;
    bool Remove(int index) override;
    bool MoveUp(int index) override;
    bool MoveDown(int index) override;

    bool LoadFromRecordset(const RecordsetPtr &rows) override;
    RecordsetPtr GetRecordset() const override;

private:
    bool validIndex(int index) const { return index >= 0 && index < m_members.size(); }
    bool hasSpouseOtherThan(int index) const;

    QList<FuyoMember> m_members;
};
