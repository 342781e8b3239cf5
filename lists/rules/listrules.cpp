/*
 * Turns a register entry into the cells of the employee list and supplies the headings and order
 * choices. Cells are placed by Column value but headings by position, so a new or moved column
 * must change in both.
 */
#include "lists/rules/listrules.h"

#include "lists/rules/registerrules.h"

namespace ListRules {

QStringList columnTitles()
{
    return {QStringLiteral("コード"),
            QStringLiteral("氏名"),
            QStringLiteral("ふりがな"),
            QStringLiteral("性別"),
            QStringLiteral("生年月日"),
            QStringLiteral("在職区分"),
            QStringLiteral("入社年月日"),
            QStringLiteral("退職年月日"),
            QStringLiteral("組織コード"),
            QStringLiteral("組織"),
            QStringLiteral("役職コード"),
            QStringLiteral("役職"),
            QStringLiteral("郵便番号"),
            QStringLiteral("住所")};
}

QStringList rowTexts(const RegisterEntry &e, const RegisterRules::DateTexts &dates)
{
    using namespace RegisterRules;
    QStringList row(ColumnCount);
    // Code, Name and the like are ListRules::Column values here: they hide the names brought in by
    // the using directive, so Code is 0 and not RegisterRules::Code, which is 2.
    row[Code] = e.code;
    row[Name] = e.name;
    row[Kana] = e.kana;
    row[Gender] = genderText(e.gender);
    row[Birthday] = dates.text(e.birthday);
    row[Condition] = conditionText(e.condition);
    row[EnterDate] = dates.text(e.enterDate);
    row[RetireDate] = dates.text(e.retireDate);
    row[OrganisationCode] = e.organisationCode;
    row[Organisation] = e.organisationName;
    row[PostCode] = e.postCode;
    row[Post] = e.postName;
    row[ZipCode] = e.zipCode;
    row[Address] = e.address;
    return row;
}

QStringList orderTitles()
{
    // The employee tab casts the chosen position to EmployeeListConditions::Order, so both orders
    // must agree.
    return {QStringLiteral("コード順"),
            QStringLiteral("フリガナ順"),
            QStringLiteral("組織・コード順"),
            QStringLiteral("組織・フリガナ順"),
            QStringLiteral("役職・コード順")};
}

} // namespace ListRules
