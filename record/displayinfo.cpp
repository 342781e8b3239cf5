/*
 * Keeps one employee's values and checks them before registration, driven by a table with one row
 * per member. Clearing, comparing and the field checks go through that table, so a row added to
 * the field list is picked up without further code here. The dependents collection stands outside
 * the table and gets a step of its own in each of them. A failed check is thrown as
 * CInvalidException with the control to focus, except a dependents failure without text, which
 * CheckData reports as false.
 */
#include "record/displayinfo.h"

#include "module/screenids.h"
#include "record/invalidexception.h"
#include "suite/components/componentfactory.h"
#include "suite/schema/employeechecks.h"
#include "suite/tools/qmxtools.h"

namespace {

using namespace M7310::FocusIds;

int focusId(EmployeeChecks::Target target)
{
    using T = EmployeeChecks::Target;
    switch (target) {
    case T::Code:
        return IDC_CODE;
    case T::Names:
        return IDC_NAMES;
    case T::Personal:
        return IDC_PERSONAL;
    case T::Career:
        return IDC_CAREER;
    case T::ZipCode:
        return IDC_ZIPCODE;
    case T::Address:
        return IDC_ADDRESS;
    case T::Contact:
        return IDC_CONTACT;
    }
    return IDC_CODE;
}

[[noreturn]] void fail(const char16_t *message, int controlId)
{
    throw CInvalidException(QString::fromUtf16(message), controlId);
}

} // namespace

CDisplayInfo::CDisplayInfo()
{
    Clear();
}

CDisplayInfo::~CDisplayInfo() = default;

// The static table is built on the first call and lasts until the program ends, so the span and
// the row pointers from findField stay valid.
std::span<const CDisplayInfo::Field> CDisplayInfo::fields()
{
    using namespace DisplayFields;
    // clang-format off
#define M7310_FIELD_ROW(type, member, init, read, compared, set, column, value) \
    Field{&CDisplayInfo::member, #member, numberDefault<type>(init), read, compared, set, column, value},
    // clang-format on
    static const Field table[] = {M7310_DISPLAY_FIELDS(M7310_FIELD_ROW)};
#undef M7310_FIELD_ROW
    return table;
}

const CDisplayInfo::Field *CDisplayInfo::findField(QStringView member)
{
    for (const Field &f : fields()) {
        if (member == QLatin1String(f.name))
            return &f;
    }
    return nullptr;
}

void CDisplayInfo::Clear()
{
    DisplayFields::clearMembers(*this, fields());
    FuyoRecordset.reset();
    FuyoCollection.Renew();
}

bool CDisplayInfo::IsSame(const CDisplayInfo &o) const
{
    if (!DisplayFields::sameMembers(*this, o, fields()))
        return false;
    if (FuyoCollection && o.FuyoCollection)
        return FuyoCollection->IsSame(o.FuyoCollection.get());
    // For example, null against a collection of 0 dependents is the same, null against one of 2 is
    // not.
    if (FuyoCollection || o.FuyoCollection) {
        // A record without a collection counts as one without dependents.
        const CFuyoCollection *only = FuyoCollection ? FuyoCollection.get()
                                                     : o.FuyoCollection.get();
        return only->Count() == 0;
    }
    return true;
}

bool CDisplayInfo::CheckData(int referenceDate) const
{
    Q_UNUSED(referenceDate)
    const auto failure = EmployeeChecks::FirstFailure([this](const char *member) {
        // The checks ask for values by member name; a name missing from the table yields an empty
        // Variant, not an error.
        const Field *f = findField(QString::fromLatin1(member));
        return f ? std::visit([this](auto m) { return DisplayFields::detail::toVariant(this->*m); },
                              f->member)
                 : Variant();
    });
    if (failure)
        throw CInvalidException(failure->message, focusId(failure->target));
    if (FuyoCollection) {
        QString message;
        if (!FuyoCollection->Check(message)) {
            if (!message.isEmpty())
                throw CInvalidException(message, IDC_FUYOLIST);
            return false;
        }
    }
    return true;
}

bool CDisplayInfo::CheckCodeDigits(int startDate) const
{
    auto basic = ComponentFactory::Current().CreateBasicInfo();
    const int digits = basic->GetCodeDigits(1, M7310::employeeClassification(), startDate);
    // With 6 digits in force, codes of 1 to 6 characters pass, while an empty code or one of 7
    // throws.
    if (EmployeeCode.size() < 1 || EmployeeCode.size() > digits)
        fail(u"コードの桁数が不正です。", IDC_CODE);
    return true;
}
