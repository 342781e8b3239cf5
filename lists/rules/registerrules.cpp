/*
 * Derives the worker register's texts from an entry: dates in the company's form, the end of
 * retention, the career as lines and the required items that are blank. rowTexts() gathers them by
 * Column value, and a DateTexts object carries the date form and the already formatted dates
 * through the calls. That memo is the only state kept between calls, and it lasts as long as its
 * owner keeps the object.
 */
#include "lists/rules/registerrules.h"

#include "suite/tools/qmxtools.h"

namespace RegisterRules {

QString dateText(qint16 dateForm, qint32 date)
{
    if (date == 0)
        return QString();
    const QString text = QmxTools::FormatDate(dateForm != 0 ? QStringLiteral("%N %n年%M月%D日")
                                                            : QStringLiteral("%Y年%M月%D日"),
                                              date);
    // A date no era covers is still shown, in Western form.
    return text.isEmpty() ? QmxTools::FormatDate(QStringLiteral("%Y年%M月%D日"), date) : text;
}

QString DateTexts::text(qint32 date) const
{
    if (date == 0)
        return QString();
    // The form is fixed at construction, so the date alone is a sufficient key. The memo is
    // mutable and this const method fills it, so one object must not be used by several threads at
    // once.
    auto it = m_memo.constFind(date);
    if (it == m_memo.constEnd())
        it = m_memo.insert(date, dateText(m_form, date));
    return it.value();
}

QString genderText(qint16 gender)
{
    switch (gender) {
    case 1:
        return QStringLiteral("男");
    case 2:
        return QStringLiteral("女");
    default:
        return QString();
    }
}

QString conditionText(qint16 condition)
{
    switch (condition) {
    case 1:
        return QStringLiteral("在職");
    case 2:
        return QStringLiteral("休職");
    case 3:
        return QStringLiteral("退職");
    default:
        return QString();
    }
}

qint32 leavingDate(const RegisterEntry &e)
{
    const qint32 death = e.supplement.deathDate;
    // Death decides when no retirement date is known or when it came first: with retirement
    // 20240331, a death on 20240310 gives 20240310, while one on 20240405 leaves 20240331.
    if (death > 0 && (e.retireDate == 0 || death < e.retireDate))
        return death;
    return e.retireDate;
}

qint32 retentionEnd(const RegisterEntry &e, int years)
{
    const qint32 leaving = leavingDate(e);
    if (leaving == 0)
        return 0;
    // Dates are yyyymmdd numbers, so years * 10000 moves only the year: 20190401 plus 5 years is
    // 20240401. From 20240229 the sum is 20290229, which is not a valid date, and one less gives
    // 20290228.
    const qint32 end = leaving + years * 10000;
    // 29 February of a year that has none: the last day of February.
    return QmxTools::IsValidDate(end) ? end : end - 1;
}

QString careerLine(const RegisterCareerStep &step, const DateTexts &dates)
{
    QStringList parts{dates.text(step.start)};
    // Empty parts are left out rather than joined, so a step without an organisation has no double
    // space before its post.
    if (!step.organisation.isEmpty())
        parts.append(step.organisation);
    if (!step.post.isEmpty())
        parts.append(step.post);
    return parts.join(QLatin1Char(' '));
}

QStringList careerLines(const RegisterEntry &e, const DateTexts &dates)
{
    QStringList lines;
    for (const RegisterCareerStep &step : e.career)
        lines.append(careerLine(step, dates));
    return lines;
}

QStringList careerLines(const RegisterEntry &e, qint16 dateForm)
{
    return careerLines(e, DateTexts(dateForm));
}

QString workKind(const RegisterEntry &e)
{
    return e.supplement.workKind.isEmpty() ? e.postName : e.supplement.workKind;
}

QString addressText(const RegisterEntry &e)
{
    if (e.zipCode.isEmpty())
        return e.address;
    // Both values go into one arg() call, so a "%1" inside the address is not taken for a
    // placeholder. trimmed() removes the trailing space when the address is empty.
    return QStringLiteral("〒%1 %2").arg(e.zipCode, e.address).trimmed();
}

QStringList columnTitles()
{
    return {QStringLiteral("事業場コード"),
            QStringLiteral("事業場"),
            QStringLiteral("従業員コード"),
            QStringLiteral("氏名"),
            QStringLiteral("ふりがな"),
            QStringLiteral("生年月日"),
            QStringLiteral("性別"),
            QStringLiteral("住所"),
            QStringLiteral("従事する業務の種類"),
            QStringLiteral("雇入年月日"),
            QStringLiteral("退職等の年月日"),
            QStringLiteral("退職等の事由"),
            QStringLiteral("死亡の年月日"),
            QStringLiteral("死亡の原因"),
            QStringLiteral("履歴"),
            QStringLiteral("保存期限")};
}

// The memo made here lasts for one row only; a caller with many entries should keep a DateTexts
// and use the other overload.
QStringList rowTexts(const RegisterEntry &e,
                     const RegisterWorkplace &workplace,
                     qint16 dateForm,
                     int retentionYears)
{
    return rowTexts(e, workplace, DateTexts(dateForm), retentionYears);
}

QStringList rowTexts(const RegisterEntry &e,
                     const RegisterWorkplace &workplace,
                     const DateTexts &dates,
                     int retentionYears)
{
    QStringList row(ColumnCount);
    row[WorkplaceCode] = workplace.code;
    row[WorkplaceName] = workplace.name;
    row[Code] = e.code;
    row[Name] = e.name;
    row[Kana] = e.kana;
    row[Birthday] = dates.text(e.birthday);
    row[Gender] = genderText(e.gender);
    row[Address] = addressText(e);
    row[WorkKind] = workKind(e);
    row[EnterDate] = dates.text(e.enterDate);
    // Shows retirement alone, as death has its own column. KeepUntil below counts from the earlier
    // of the two, so it can rest on a date other than this one.
    row[LeaveDate] = dates.text(e.retireDate);
    row[LeaveReason] = e.supplement.leaveReason;
    row[DeathDate] = dates.text(e.supplement.deathDate);
    row[DeathCause] = e.supplement.deathCause;
    row[Career] = careerLines(e, dates).join(QStringLiteral("\r\n"));
    row[KeepUntil] = dates.text(retentionEnd(e, retentionYears));
    return row;
}

QString workplaceText(const RegisterWorkplace &workplace)
{
    if (workplace.key == RegisterWorkplace::Unassigned)
        return QStringLiteral("（基準日に有効な組織なし）");
    return QStringLiteral("%1 %2").arg(workplace.code, workplace.name).trimmed();
}

QList<Gap> gapsOf(const RegisterEntry &e, const RegisterWorkplace &workplace)
{
    QList<Gap> gaps;
    const auto add = [&](const QString &item) {
        gaps.append({workplaceText(workplace), e.code, e.name, item});
    };
    if (e.name.isEmpty())
        add(QStringLiteral("氏名"));
    if (e.birthday == 0)
        add(QStringLiteral("生年月日"));
    // These are the two values genderText() has a text for; with another value the register would
    // show a blank.
    if (e.gender != 1 && e.gender != 2)
        add(QStringLiteral("性別"));
    if (e.address.isEmpty())
        add(QStringLiteral("住所"));
    if (e.enterDate == 0)
        add(QStringLiteral("雇入年月日"));
    // A missing leaving date counts only for condition 3, the one conditionText() shows as 退職.
    if (e.condition == 3 && e.retireDate == 0)
        add(QStringLiteral("退職等の年月日"));
    // The reason is asked for only once a retirement date exists, so a retired entry without the
    // date reports the date and not the reason. The cause of death follows its date in the same
    // way.
    if (e.retireDate != 0 && e.supplement.leaveReason.isEmpty())
        add(QStringLiteral("退職等の事由"));
    if (e.supplement.deathDate != 0 && e.supplement.deathCause.isEmpty())
        add(QStringLiteral("死亡の原因"));
    if (workplace.key == RegisterWorkplace::Unassigned)
        add(QStringLiteral("事業場"));
    return gaps;
}

QString gapText(const Gap &gap)
{
    return QStringLiteral("%1　%2 %3：%4がありません")
        .arg(gap.workplace, gap.code, gap.name, gap.item);
}

} // namespace RegisterRules
