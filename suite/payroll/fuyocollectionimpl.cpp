/*
 * Keeps an employee's dependents in the ordered list m_members and converts them to and from a
 * recordset. Add and Replace keep a single spouse at the head, and the move methods leave that
 * place alone. LoadFromRecordset takes rows as they come, so Check is what tests the rules on
 * loaded data. Two encodings must match between LoadFromRecordset and GetRecordset: the flag added
 * to the kind, and the four texts packed into the remark column.
 */
#include "suite/payroll/fuyocollectionimpl.h"

#include "suite/schema/qmxschema.h"
#include "suite/tools/qmxtools.h"

#include <QStringList>

namespace {

constexpr char16_t NameSeparator = u'\u3000';
constexpr char16_t FieldSeparator = u'\u001F';
// Added to the kind in FuyoKind when the deduction applies: a spouse is stored as 1 or 11, a
// relative as 2 or 12.
constexpr qint16 DeductionFlag = 10;
// Enforced by Check alone; Add accepts members beyond it.
constexpr int MaxMembers = 99;

QString joinName(const QString &last, const QString &first)
{
    return first.isEmpty() ? last : last + QChar(NameSeparator) + first;
}

// Splits at the first full-width space, so further ones stay in the given name. Text without one
// is all surname, which joinName writes back unchanged.
void splitName(const QString &text, QString &last, QString &first)
{
    const qsizetype at = text.indexOf(QChar(NameSeparator));
    last = at < 0 ? text : text.left(at);
    first = at < 0 ? QString() : text.mid(at + 1);
}

} // namespace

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

// Stops at the first failure, so message tells of one member only, by its position counted from 1.
bool CFuyoCollectionImpl::Check(QString &message) const
{
    message.clear();
    if (m_members.size() > MaxMembers) {
        message = QStringLiteral("扶養情報は%1人まで登録できます。").arg(MaxMembers);
        return false;
    }
    for (int i = 0; i < m_members.size(); ++i) {
        const FuyoMember &m = m_members.at(i);
        const QString who = QStringLiteral("%1番目の扶養情報").arg(i + 1);
        if (m.kind != FuyoMember::Spouse && m.kind != FuyoMember::Relative) {
            message = who + QStringLiteral("の区分が不正です。");
            return false;
        }
        if (m.lastName.trimmed().isEmpty()) {
            message = who + QStringLiteral("の氏名が未入力です。");
            return false;
        }
        // Both limits are themselves refused: 18680908 is the earliest date that can pass and
        // 40001230 the latest. A birthday not marked as entered is not tested.
        if (m.birthdayEntered
            && (!QmxTools::IsValidDate(m.birthday) || m.birthday <= 18680907
                || m.birthday >= 40001231)) {
            message = who + QStringLiteral("の生年月日が不正です。");
            return false;
        }
        if (m.handicap < FuyoMember::NoHandicap || m.handicap > FuyoMember::LivingWithSpecial) {
            message = who + QStringLiteral("の障害者等の区分が不正です。");
            return false;
        }
        // This also catches a second spouse, since only one member can be at index 0.
        if (m.kind == FuyoMember::Spouse && i != 0) {
            message = QStringLiteral("配偶者は扶養情報の先頭に置いてください。");
            return false;
        }
    }
    return true;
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

// Old members are dropped even when there is nothing to load, and that case still returns true.
bool CFuyoCollectionImpl::LoadFromRecordset(const RecordsetPtr &rows)
{
    m_members.clear();
    if (!rows || !rows->isOpen() || rows->isEmpty())
        return true;
    // A clone keeps the caller's cursor where it was.
    RecordsetPtr rs = rows->clone();
    // The list order comes from FuyoSeq, not from the order in which the rows arrive.
    rs->sort(QStringLiteral("FuyoSeq"));
    // This and the next two readers give an empty or zero value for a column the recordset lacks,
    // so narrower recordsets load as well.
    auto text = [&](const char *name) {
        const QString column = QLatin1String(name);
        return rs->hasField(column) ? rs->value(column).toString() : QString();
    };
    auto number = [&](const char *name) {
        const QString column = QLatin1String(name);
        return rs->hasField(column) ? rs->value(column).toInt32() : 0;
    };
    auto money = [&](const char *name) {
        const QString column = QLatin1String(name);
        return rs->hasField(column) ? rs->value(column).toCurrency() : qint64(0);
    };
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        FuyoMember m;
        const int kind = number("FuyoKind");
        // A stored 12 gives 12 % 10 = 2, a relative, and since 12 >= 10 specialDependent is set;
        // 11 gives a spouse with deductionSpouse.
        m.kind = qint16(kind % DeductionFlag);
        const bool flagged = kind >= DeductionFlag;
        m.deductionSpouse = flagged && m.kind == FuyoMember::Spouse;
        m.specialDependent = flagged && m.kind != FuyoMember::Spouse;
        splitName(text("FuyoName"), m.lastName, m.firstName);
        splitName(text("FuyoKana"), m.lastKana, m.firstKana);
        m.relation = qint16(number("FuyoRelation"));
        m.birthday = number("FuyoBirthday");
        m.birthdayEntered = m.birthday != 0;
        m.handicap = qint16(number("FuyoHandicap"));
        m.gender = qint16(number("FuyoGender"));
        m.liveWith = qint16(number("FuyoLiveWith"));
        m.income = money("FuyoIncome");
        // Text without a separator is a plain remark. Otherwise the parts are relation text,
        // occupation, address and remark; value() gives an empty string for a part that is not
        // there.
        const QStringList parts = text("FuyoRemark").split(QChar(FieldSeparator));
        if (parts.size() == 1) {
            m.remark = parts.at(0);
        } else {
            m.relationText = parts.value(0);
            m.occupation = parts.value(1);
            m.address = parts.value(2);
            m.remark = parts.value(3);
        }
        m_members.append(m);
    }
    return true;
}

// Builds new rows from the list alone; employee and row ids are written as 0.
RecordsetPtr CFuyoCollectionImpl::GetRecordset() const
{
    RecordsetPtr rs = QmxSchema::CreateDependentsRecordset();
    for (int i = 0; i < m_members.size(); ++i) {
        const FuyoMember &m = m_members.at(i);
        const bool flagged = m.kind == FuyoMember::Spouse ? m.deductionSpouse : m.specialDependent;
        rs->addNew();
        rs->setValue(QStringLiteral("FuyoID"), Variant(qint32(0)));
        rs->setValue(QStringLiteral("FuyoEmployeeID"), Variant(qint32(0)));
        // Numbered afresh from the list position, so gaps left by Remove close and moves take
        // effect on the next load.
        rs->setValue(QStringLiteral("FuyoSeq"), Variant(qint16(i + 1)));
        rs->setValue(QStringLiteral("FuyoName"), Variant(joinName(m.lastName, m.firstName)));
        rs->setValue(QStringLiteral("FuyoKana"), Variant(joinName(m.lastKana, m.firstKana)));
        rs->setValue(QStringLiteral("FuyoRelation"), Variant(m.relation));
        // Zero is what loading reads as not entered, so a leftover date in an unmarked member is
        // not stored.
        rs->setValue(QStringLiteral("FuyoBirthday"),
                     Variant(m.birthdayEntered ? m.birthday : qint32(0)));
        rs->setValue(QStringLiteral("FuyoGender"), Variant(m.gender));
        rs->setValue(QStringLiteral("FuyoLiveWith"), Variant(m.liveWith));
        rs->setValue(QStringLiteral("FuyoHandicap"), Variant(m.handicap));
        rs->setValue(QStringLiteral("FuyoKind"),
                     Variant(qint16(m.kind + (flagged ? DeductionFlag : 0))));
        rs->setValue(QStringLiteral("FuyoIncome"), Variant::fromCurrency(m.income));
        // The separator never comes from the texts; a plain remark stays plain for other readers.
        auto clean = [](QString t) { return t.remove(QChar(FieldSeparator)); };
        // With relation text "A", remark "B" and the rest empty, the column holds A, three
        // separators, then B, and loading finds four parts again. With only the remark set, it
        // holds B alone.
        const bool plain = m.relationText.isEmpty() && m.occupation.isEmpty()
                           && m.address.isEmpty();
        rs->setValue(QStringLiteral("FuyoRemark"),
                     Variant(plain ? clean(m.remark)
                                   : QStringList{clean(m.relationText),
                                                 clean(m.occupation),
                                                 clean(m.address),
                                                 clean(m.remark)}
                                         .join(QChar(FieldSeparator))));
        rs->update();
    }
    // Leaves the cursor on the first row for the caller; an empty recordset has none to move to.
    if (!rs->isEmpty())
        rs->moveFirst();
    return rs;
}
