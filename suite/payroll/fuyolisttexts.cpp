#include "suite/payroll/fuyolisttexts.h"

#include "suite/tools/qmxtools.h"

namespace FuyoListTexts {

namespace {

// The payroll product's 続柄 codes.
constexpr const char16_t *RelationNames[]
    = {u"", u"夫", u"妻", u"子", u"父", u"母", u"兄弟姉妹", u"祖父母", u"孫", u"その他"};

QString handicapText(qint16 handicap)
{
    switch (handicap) {
    case FuyoMember::Handicapped:
        return QStringLiteral("一般");
    case FuyoMember::SpeciallyHandicapped:
        return QStringLiteral("特別");
    case FuyoMember::LivingWithSpecial:
        return QStringLiteral("同居特別");
    default:
        return QString();
    }
}

QString kindText(const FuyoMember &m)
{
    if (m.deductionSpouse)
        return QStringLiteral("控除対象配偶者");
    if (m.specialDependent)
        return QStringLiteral("特定扶養親族");
    return m.kind == FuyoMember::Spouse ? QStringLiteral("配偶者") : QStringLiteral("扶養親族");
}

} // namespace

QString RelationName(qint16 code)
{
    // The table has ten entries, so code 9 gives その他, while 0, 10 and negative codes give an empty
    // string instead of reading outside it.
    return code > 0 && code < qint16(std::size(RelationNames))
               ? QString::fromUtf16(RelationNames[code])
               : QString();
}

QString Relation(const FuyoMember &member)
{
    return member.relationText.isEmpty() ? RelationName(member.relation) : member.relationText;
}

QString Birthday(const FuyoMember &member, bool eraForm)
{
    if (!member.birthdayEntered)
        return QString();
    const QString era = eraForm ? QmxTools::FormatDate(QStringLiteral("%N %n年%M月%D日"),
                                                       member.birthday)
                                : QString();
    // An empty era text is the sign that no era covers the date.
    return era.isEmpty() ? QmxTools::FormatDate(QStringLiteral("%Y年%M月%D日"), member.birthday)
                         : era;
}

QStringList Row(const FuyoMember &member, bool eraForm)
{
    // The full-width space is added only before an existing first part, so a lone last name gets
    // no trailing space.
    const QString kana = member.firstKana.isEmpty()
                             ? member.lastKana
                             : member.lastKana + QChar(u'\u3000') + member.firstKana;
    // The order must match the header labels set in InitializeFuyoList.
    return {kindText(member),
            member.DisplayName(),
            kana,
            Relation(member),
            Birthday(member, eraForm),
            handicapText(member.handicap)};
}

} // namespace FuyoListTexts
