/*
 * Turns the rows of a dependents recordset into FuyoMember values and back, and finds the first
 * member of a list that breaks a rule. The two conversions mirror each other: names are joined and
 * split at one separator, the kind carries a flag of ten, and four texts can share the remark
 * column, so a change to the writing side needs its match on the reading side. Neither conversion
 * runs the check. Nothing is kept between calls.
 */
#include "suite/payroll/fuyomembers.h"

#include "suite/schema/qmxschema.h"
#include "suite/tools/qmxtools.h"

#include <QStringList>

namespace FuyoMembers {

namespace {

constexpr char16_t NameSeparator = u'\u3000';
constexpr char16_t FieldSeparator = u'\u001F';
// Added to the stored kind when the member's deduction or special mark is set: relative 2 becomes
// 12. This works only while plain kinds stay below ten.
constexpr qint16 DeductionFlag = 10;

// Without a first name no separator is written, and splitName then gives back an empty first name.
QString joinName(const QString &last, const QString &first)
{
    return first.isEmpty() ? last : last + QChar(NameSeparator) + first;
}

void splitName(const QString &text, QString &last, QString &first)
{
    // The first separator divides the text and later ones stay in the first name. Text without one
    // goes wholly to the last name.
    const qsizetype at = text.indexOf(QChar(NameSeparator));
    last = at < 0 ? text : text.left(at);
    first = at < 0 ? QString() : text.mid(at + 1);
}

// The relation text, occupation and address share the remark's column.
QString packedRemark(const FuyoMember &m)
{
    // The separator never comes from the texts; a plain remark stays plain for other readers.
    auto clean = [](QString t) { return t.remove(QChar(FieldSeparator)); };
    const bool plain = m.relationText.isEmpty() && m.occupation.isEmpty() && m.address.isEmpty();
    return plain ? clean(m.remark)
                 : QStringList{clean(m.relationText),
                               clean(m.occupation),
                               clean(m.address),
                               clean(m.remark)}
                       .join(QChar(FieldSeparator));
}

void unpackRemark(const QString &text, FuyoMember &m)
{
    // Splitting an empty text gives one empty part, so an empty column takes the plain path below.
    const QStringList parts = text.split(QChar(FieldSeparator));
    if (parts.size() == 1) {
        m.remark = parts.at(0);
        return;
    }
    // value() gives an empty string past the end, so a text with only two or three parts still
    // unpacks.
    m.relationText = parts.value(0);
    m.occupation = parts.value(1);
    m.address = parts.value(2);
    m.remark = parts.value(3);
}

} // namespace

namespace {

// A dependents recordset's fields, looked up once for all its rows (-1: the recordset lacks it).
struct MemberFields
{
    explicit MemberFields(const Recordset &rs)
        : kind(rs.fieldIndex(QStringLiteral("FuyoKind")))
        , name(rs.fieldIndex(QStringLiteral("FuyoName")))
        , kana(rs.fieldIndex(QStringLiteral("FuyoKana")))
        , relation(rs.fieldIndex(QStringLiteral("FuyoRelation")))
        , birthday(rs.fieldIndex(QStringLiteral("FuyoBirthday")))
        , handicap(rs.fieldIndex(QStringLiteral("FuyoHandicap")))
        , gender(rs.fieldIndex(QStringLiteral("FuyoGender")))
        , liveWith(rs.fieldIndex(QStringLiteral("FuyoLiveWith")))
        , income(rs.fieldIndex(QStringLiteral("FuyoIncome")))
        , remark(rs.fieldIndex(QStringLiteral("FuyoRemark")))
    {}
    int kind, name, kana, relation, birthday, handicap, gender, liveWith, income, remark;
};

FuyoMember memberAt(const Recordset &rs, const MemberFields &f)
{
    auto text = [&](int index) { return index >= 0 ? rs.value(index).toString() : QString(); };
    auto number = [&](int index) { return index >= 0 ? rs.value(index).toInt32() : 0; };
    FuyoMember m;
    const int kind = number(f.kind);
    // A stored 12 gives kind 2 and is flagged. The flag's meaning depends on the kind, so the kind
    // must be taken out first.
    m.kind = qint16(kind % DeductionFlag);
    const bool flagged = kind >= DeductionFlag;
    m.deductionSpouse = flagged && m.kind == FuyoMember::Spouse;
    m.specialDependent = flagged && m.kind != FuyoMember::Spouse;
    splitName(text(f.name), m.lastName, m.firstName);
    splitName(text(f.kana), m.lastKana, m.firstKana);
    m.relation = qint16(number(f.relation));
    m.birthday = number(f.birthday);
    m.birthdayEntered = m.birthday != 0;
    m.handicap = qint16(number(f.handicap));
    m.gender = qint16(number(f.gender));
    m.liveWith = qint16(number(f.liveWith));
    m.income = f.income >= 0 ? rs.value(f.income).toCurrency() : 0;
    unpackRemark(text(f.remark), m);
    return m;
}

} // namespace

QList<FuyoMember> FromRecordset(const RecordsetPtr &rows)
{
    QList<FuyoMember> members;
    if (!rows || !rows->isOpen() || rows->isEmpty())
        return members;
    // A clone keeps the caller's cursor where it was.
    RecordsetPtr rs = rows->clone();
    // Rows may arrive in any order, and a member's place in the list comes from this sort alone.
    rs->sort(QStringLiteral("FuyoSeq"));
    const MemberFields fields(*rs);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        members.append(memberAt(*rs, fields));
    return members;
}

RecordsetPtr ToRecordset(const QList<FuyoMember> &members)
{
    RecordsetPtr rs = QmxSchema::CreateDependentsRecordset();
    for (int i = 0; i < members.size(); ++i) {
        const FuyoMember &m = members.at(i);
        // Only the mark that belongs to the kind is stored. A spouse with just specialDependent
        // set is written as unflagged and reads back without it.
        const bool flagged = m.kind == FuyoMember::Spouse ? m.deductionSpouse : m.specialDependent;
        rs->addNew();
        rs->setValue(QStringLiteral("FuyoID"), Variant(qint32(0)));
        rs->setValue(QStringLiteral("FuyoEmployeeID"), Variant(qint32(0)));
        // Numbered afresh from 1 by list position, so gaps in the numbers once read are not kept.
        rs->setValue(QStringLiteral("FuyoSeq"), Variant(qint16(i + 1)));
        rs->setValue(QStringLiteral("FuyoName"), Variant(joinName(m.lastName, m.firstName)));
        rs->setValue(QStringLiteral("FuyoKana"), Variant(joinName(m.lastKana, m.firstKana)));
        rs->setValue(QStringLiteral("FuyoRelation"), Variant(m.relation));
        // A date left in a member whose birthday is not marked as entered is dropped. The 0
        // written instead reads back as not entered.
        rs->setValue(QStringLiteral("FuyoBirthday"),
                     Variant(m.birthdayEntered ? m.birthday : qint32(0)));
        rs->setValue(QStringLiteral("FuyoGender"), Variant(m.gender));
        rs->setValue(QStringLiteral("FuyoLiveWith"), Variant(m.liveWith));
        rs->setValue(QStringLiteral("FuyoHandicap"), Variant(m.handicap));
        rs->setValue(QStringLiteral("FuyoKind"),
                     Variant(qint16(m.kind + (flagged ? DeductionFlag : 0))));
        rs->setValue(QStringLiteral("FuyoIncome"), Variant::fromCurrency(m.income));
        rs->setValue(QStringLiteral("FuyoRemark"), Variant(packedRemark(m)));
        rs->update();
    }
    // The caller gets the cursor on the first row, not on the last one added. An empty recordset
    // has no row to move to.
    if (!rs->isEmpty())
        rs->moveFirst();
    return rs;
}

int FirstFailure(const QList<FuyoMember> &members, QString &message)
{
    // The loop takes an empty message as a pass, so text left over from the caller would fail the
    // first member.
    message.clear();
    if (members.size() > MaxMembers) {
        message = QStringLiteral("扶養情報は%1人まで登録できます。").arg(MaxMembers);
        return 0;
    }
    for (int i = 0; i < members.size(); ++i) {
        const FuyoMember &m = members.at(i);
        const QString who = QStringLiteral("%1番目の扶養情報").arg(i + 1);
        // The first broken rule of a member decides the message. An entered birthday must be a
        // valid date strictly between the bounds, so 18680907 and 40001231 themselves fail, and
        // one not entered is skipped. A spouse passes only at index 0. Further down, the message
        // tells a second spouse from a single one in the wrong place.
        if (m.kind != FuyoMember::Spouse && m.kind != FuyoMember::Relative)
            message = who + QStringLiteral("の区分が不正です。");
        else if (m.lastName.trimmed().isEmpty())
            message = who + QStringLiteral("の氏名が未入力です。");
        else if (m.birthdayEntered
                 && (!QmxTools::IsValidDate(m.birthday) || m.birthday <= 18680907
                     || m.birthday >= 40001231))
            message = who + QStringLiteral("の生年月日が不正です。");
        else if (m.handicap < FuyoMember::NoHandicap || m.handicap > FuyoMember::LivingWithSpecial)
            message = who + QStringLiteral("の障害者等の区分が不正です。");
        else if (m.kind == FuyoMember::Spouse && i != 0)
            message = members.first().kind == FuyoMember::Spouse
                          ? SecondSpouseText()
                          : QStringLiteral("配偶者は扶養情報の先頭に置いてください。");
        if (!message.isEmpty())
            return i;
    }
    return -1;
}

// Shared with the code that opens the member dialog, so that both refuse a second spouse in the
// same words.
QString SecondSpouseText()
{
    return QStringLiteral("配偶者は一人だけ登録できます。");
}

} // namespace FuyoMembers
