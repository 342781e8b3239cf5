#include "suite/payroll/fuyocollectionimpl.h"

#include "suite/payroll/fuyomembers.h"

void CFuyoCollectionImpl::CopyFrom(const CFuyoCollection *other)
{
    // Clearing first would destroy the very members to be copied.
    if (other == this)
        return;
    m_members.clear();
    if (!other)
        return;
    for (int i = 0; i < other->Count(); ++i)
        m_members.append(other->Member(i));
}

bool CFuyoCollectionImpl::Check() const
{
    QString message;
    return Check(message);
}

bool CFuyoCollectionImpl::Check(QString &message) const
{
    return FuyoMembers::FirstFailure(m_members, message) < 0;
}

// A null collection counts as empty. Members are compared field by field, including gender,
// liveWith and income, which are only carried along.
bool CFuyoCollectionImpl::IsSame(const CFuyoCollection *other) const
{
    if (!other)
        return m_members.isEmpty();
    if (other->Count() != m_members.size())
        return false;
    for (int i = 0; i < m_members.size(); ++i) {
        if (!(other->Member(i) == m_members.at(i)))
            return false;
    }
    return true;
}

void CFuyoCollectionImpl::Clear()
{
    m_members.clear();
}

int CFuyoCollectionImpl::Count() const
{
    return int(m_members.size());
}

FuyoMember CFuyoCollectionImpl::Member(int index) const
{
    return validIndex(index) ? m_members.at(index) : FuyoMember();
}

QString CFuyoCollectionImpl::ItemName(int index) const
{
    return validIndex(index) ? m_members.at(index).DisplayName() : QString();
}

int CFuyoCollectionImpl::ItemPosition(int index) const
{
    return validIndex(index) ? index + 1 : 0;
}

bool CFuyoCollectionImpl::ItemIsSpouse(int index) const
{
    return validIndex(index) && m_members.at(index).kind == FuyoMember::Spouse;
}

// Pass the index of a member about to be replaced to leave it out of the search, or -1 to search
// them all.
bool CFuyoCollectionImpl::hasSpouseOtherThan(int index) const
{
    for (int i = 0; i < m_members.size(); ++i) {
        if (i != index && m_members.at(i).kind == FuyoMember::Spouse)
            return true;
    }
    return false;
}

// A spouse goes to the front and moves everyone else down one place, so indexes held by the caller
// no longer fit.
bool CFuyoCollectionImpl::Add(const FuyoMember &member)
{
    if (member.kind == FuyoMember::Spouse) {
        if (hasSpouseOtherThan(-1))
            return false;
        m_members.prepend(member);
    } else {
        m_members.append(member);
    }
    return true;
}

bool CFuyoCollectionImpl::Replace(int index, const FuyoMember &member)
{
    if (!validIndex(index))
        return false;
    if (member.kind == FuyoMember::Spouse && hasSpouseOtherThan(index))
        return false;
    // The position can change: replacing index 2 of A, B, C with spouse S gives S, A, B. The
    // caller must not expect the member at its old index.
    if (member.kind == FuyoMember::Spouse) {
        // The spouse always leads the list.
        m_members.removeAt(index);
        m_members.prepend(member);
    } else {
        m_members[index] = member;
    }
    return true;
}

bool CFuyoCollectionImpl::Remove(int index)
{
    if (!validIndex(index))
        return false;
    m_members.removeAt(index);
    return true;
}

bool CFuyoCollectionImpl::MoveUp(int index)
{
    // The member just below the spouse cannot move up either, as that would push the spouse from
    // the head.
    if (!validIndex(index) || index == 0 || ItemIsSpouse(index) || ItemIsSpouse(index - 1))
        return false;
    m_members.swapItemsAt(index, index - 1);
    return true;
}

bool CFuyoCollectionImpl::MoveDown(int index)
{
    if (!validIndex(index) || index + 1 >= m_members.size() || ItemIsSpouse(index))
        return false;
    m_members.swapItemsAt(index, index + 1);
    return true;
}

bool CFuyoCollectionImpl::LoadFromRecordset(const RecordsetPtr &rows)
{
    m_members = FuyoMembers::FromRecordset(rows);
    return true;
}

RecordsetPtr CFuyoCollectionImpl::GetRecordset() const
{
    return FuyoMembers::ToRecordset(m_members);
}
