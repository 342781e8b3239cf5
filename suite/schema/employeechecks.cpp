/*
 * Checks an employee's values against a table in which each row names a member, a rule with its
 * limits, a message and a target. FirstFailure walks the rows in order, fetches each value through
 * the caller's function and stops at the first one that Passes refuses, so the order of the rows
 * decides which message comes first. Limits left to the schema are looked up by limitOf.
 */
#include "suite/schema/employeechecks.h"

#include "suite/schema/qmxschema.h"
#include "suite/tools/qmxtools.h"

#include <QHash>

namespace EmployeeChecks {

namespace {

// Readings are measured in the form the limits are counted in: half-width katakana.
constexpr int MeasureKanaForm = 2;

// clang-format off
const Check checks[] = {
    {"EmployeeCode",         Rule::NotEmpty,     0, 0,  u"コードが未入力です。",                     Target::Code},
    {"EmployeeLastName",     Rule::NotEmpty,     0, 0,  u"姓が未入力です。",                         Target::Names},
    {"EmployeeName",         Rule::NotEmpty,     0, 0,  u"略称が未入力です。",                       Target::Names},
    {"Employee1stKana",      Rule::ReadingWidth, 0, 25, u"名ふりがなの桁数が不正です。",             Target::Names},
    {"EmployeeName",         Rule::Width,        1, 14, u"略称の桁数が不正です。",                   Target::Names},
    {"EmployeeKana",         Rule::ReadingWidth, 0, 18, u"略称ふりがなの桁数が不正です。",           Target::Names},
    {"EmployeeOldName",      Rule::Width,        0, 20, u"旧姓の桁数が不正です。",                   Target::Names},
    {"EmployeeOldKana",      Rule::ReadingWidth, 0, 25, u"旧姓ふりがなの桁数が不正です。",           Target::Names},
    {"EmployeeGender",       Rule::Range,        1, 2,  u"性別が不正です。",                         Target::Personal},
    {"EmployeeBirthday",     Rule::Date,         0, 0,  u"生年月日が不正です。",                     Target::Personal},
    {"EmployeeCondition",    Rule::Range,        1, 3,  u"就労状況が不正です。",                     Target::Career},
    {"EmployeeEnterDate",    Rule::Date,         0, 0,  u"入社年月日が不正です。",                   Target::Career},
    {"EmployeeRetireDate",   Rule::Date,         0, 0,  u"退職年月日が不正です。",                   Target::Career},
    {"EmployeeSoshikiOldID", Rule::Range,        1, 0x7fffffff, u"組織コードが存在していないか未入力です。", Target::Career},
    {"EmployeePostOldID",    Rule::Range,        0, 0x7fffffff, u"役職コードが存在していないか未入力です。", Target::Career},
    {"EmployeeZipCode",      Rule::Width,        0, -1,  u"郵便番号の桁数が不正です。",               Target::ZipCode},
    {"EmployeeAdoj",         Rule::Width,        0, -1, u"都道府県の桁数が不正です。",               Target::Address},
    {"EmployeeAdojKana",     Rule::ReadingWidth, 0, -1, u"都道府県ふりがなの桁数が不正です。",       Target::Address},
    {"EmployeeTav",          Rule::Width,        0, -1, u"市区町村の桁数が不正です。",               Target::Address},
    {"EmployeeTavKana",      Rule::ReadingWidth, 0, -1, u"市区町村ふりがなの桁数が不正です。",       Target::Address},
    {"EmployeeAddress",      Rule::Width,        0, 30, u"番地の桁数が不正です。",                   Target::Address},
    {"EmployeeBuilding",     Rule::Width,        0, -1, u"ビル名の桁数が不正です。",                 Target::Address},
    {"EmployeeBuildingKana", Rule::ReadingWidth, 0, 50, u"ビル名ふりがなの桁数が不正です。",         Target::Address},
    {"EmployeeTel",          Rule::Width,        0, -1, u"電話番号の桁数が不正です。",               Target::Contact},
    {"EmployeeFax",          Rule::Width,        0, -1, u"FAXの桁数が不正です。",                    Target::Contact},
    {"EmployeeMobileTel",    Rule::Width,        0, -1, u"携帯番号の桁数が不正です。",               Target::Contact},
    {"EmployeeEMail",        Rule::Width,        0, 50, u"E-MAILの桁数が不正です。",                 Target::Contact},
};
// clang-format on

// A limit of -1: the width of the member's column in the employee recordset.
int limitOf(const Check &check)
{
    // Zero counts as a real limit, and only a negative one goes to the schema.
    if (check.max >= 0)
        return check.max;
    // Built once, at the first check that needs a column width, and kept for the life of the
    // program.
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        for (const FieldInfo &f : QmxSchema::EmployeeFields())
            w.insert(f.name, f.definedSize);
        return w;
    }();
    // A member that the schema does not list gets width 0, so only an empty text would fit.
    return widths.value(QLatin1String(check.member));
}

} // namespace

// The span views a static array, so it stays valid for as long as the library is loaded.
std::span<const Check> Table()
{
    return checks;
}

bool Passes(const Check &check, const Variant &value)
{
    switch (check.rule) {
    case Rule::NotEmpty:
        return !value.toString().isEmpty();
    case Rule::Width: {
        // Both ends are included. With limits 1 to 14, as for EmployeeName, an empty text of width
        // 0 fails and one of width 14 passes.
        const int w = QmxTools::TextWidth(value.toString());
        return w >= check.min && w <= limitOf(check);
    }
    case Rule::ReadingWidth:
        // The text is converted before it is measured, since the width can change with the form of
        // the kana. The row's min is not consulted, so a reading has no lower limit here.
        return QmxTools::TextWidth(QmxTools::ConvertKana(value.toString(), MeasureKanaForm))
               <= limitOf(check);
    case Rule::Range: {
        // Both ends are included. A max of 0x7fffffff is the largest 32-bit value and so sets no
        // upper limit. A min of 1 refuses an id of 0, as for EmployeeSoshikiOldID, while
        // EmployeePostOldID accepts it with a min of 0.
        const qint64 v = value.toInt32();
        return v >= check.min && v <= check.max;
    }
    case Rule::Date: {
        const qint32 d = value.toInt32();
        // 0 stands for no date and passes, so this rule does not make a date compulsory. Both
        // bounds are exclusive.
        return d == 0 || (d > LastInvalidDate && d < OpenEnd);
    }
    }
    // Reached only by a rule without a case above, which therefore fails instead of passing
    // unnoticed.
    return false;
}

std::optional<Failure> FirstFailure(const ValueOf &value)
{
    // EmployeeName has two rows, and the one for missing text comes first, so an empty name is
    // reported as not entered and not as having a wrong width. Values after the first failure are
    // not fetched.
    for (const Check &c : checks) {
        if (!Passes(c, value(c.member)))
            return Failure{QString::fromUtf16(c.message), c.member, c.target};
    }
    return std::nullopt;
}

} // namespace EmployeeChecks
