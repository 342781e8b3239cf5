#include "record/displayinfo.h"

#include "module/screenids.h"
#include "record/invalidexception.h"
#include "suite/components/componentfactory.h"
#include "suite/schema/qmxschema.h"
#include "suite/tools/qmxtools.h"

namespace {

using namespace M7310::FocusIds;

// Readings are measured in the form the limits are counted in: half-width katakana.
constexpr int MeasureKanaForm = 2;

int width(const QString &text)
{
    return QmxTools::TextWidth(text);
}

int readingWidth(const QString &reading)
{
    return QmxTools::TextWidth(QmxTools::ConvertKana(reading, MeasureKanaForm));
}

// The width the employee recordset gives a column: the address and contact fields may hold
// no more than their columns.
int columnWidth(const char *column)
{
    const QList<FieldInfo> fields = QmxSchema::EmployeeFields();
    for (const FieldInfo &field : fields) {
        if (field.name == QLatin1String(column))
            return field.definedSize;
    }
    Q_ASSERT_X(false, "columnWidth", column);
    return 0;
}

bool tooWide(const QString &text, const char *column)
{
    return width(text) > columnWidth(column);
}

bool readingTooWide(const QString &reading, const char *column)
{
    return readingWidth(reading) > columnWidth(column);
}

bool badDate(qint32 date)
{
    return date != 0 && (date <= M7310::LastInvalidDate || date >= M7310::OpenEnd);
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
    if (EmployeeCode.isEmpty())
        fail(u"コードが未入力です。", IDC_CODE);
    if (EmployeeLastName.isEmpty())
        fail(u"姓が未入力です。", IDC_NAMES);
    if (EmployeeName.isEmpty())
        fail(u"略称が未入力です。", IDC_NAMES);
    if (readingWidth(Employee1stKana) > 25)
        fail(u"名ふりがなの桁数が不正です。", IDC_NAMES);
    if (width(EmployeeName) < 1 || width(EmployeeName) > 14)
        fail(u"略称の桁数が不正です。", IDC_NAMES);
    if (readingWidth(EmployeeKana) > 18)
        fail(u"略称ふりがなの桁数が不正です。", IDC_NAMES);
    if (width(EmployeeOldName) > 20)
        fail(u"旧姓の桁数が不正です。", IDC_NAMES);
    if (readingWidth(EmployeeOldKana) > 25)
        fail(u"旧姓ふりがなの桁数が不正です。", IDC_NAMES);
    if (EmployeeGender != 1 && EmployeeGender != 2)
        fail(u"性別が不正です。", IDC_PERSONAL);
    if (badDate(EmployeeBirthday))
        fail(u"生年月日が不正です。", IDC_PERSONAL);
    if (EmployeeCondition < 1 || EmployeeCondition > 3)
        fail(u"就労状況が不正です。", IDC_CAREER);
    if (badDate(EmployeeEnterDate))
        fail(u"入社年月日が不正です。", IDC_CAREER);
    if (badDate(EmployeeRetireDate))
        fail(u"退職年月日が不正です。", IDC_CAREER);
    if (EmployeeSoshikiOldID < 1)
        fail(u"組織コードが存在していないか未入力です。", IDC_CAREER);
    if (EmployeePostOldID < 0)
        fail(u"役職コードが存在していないか未入力です。", IDC_CAREER);
    if (tooWide(EmployeeZipCode, "EmployeeZipCode"))
        fail(u"郵便番号の桁数が不正です。", IDC_ZIPCODE);
    if (tooWide(EmployeeAdoj, "EmployeeAdoj"))
        fail(u"都道府県の桁数が不正です。", IDC_ADDRESS);
    if (readingTooWide(EmployeeAdojKana, "EmployeeAdojKana"))
        fail(u"都道府県ふりがなの桁数が不正です。", IDC_ADDRESS);
    if (tooWide(EmployeeTav, "EmployeeTav"))
        fail(u"市区町村の桁数が不正です。", IDC_ADDRESS);
    if (readingTooWide(EmployeeTavKana, "EmployeeTavKana"))
        fail(u"市区町村ふりがなの桁数が不正です。", IDC_ADDRESS);
    if (width(EmployeeAddress) > 30)
        fail(u"番地の桁数が不正です。", IDC_ADDRESS);
    if (tooWide(EmployeeBuilding, "EmployeeBuilding"))
        fail(u"ビル名の桁数が不正です。", IDC_ADDRESS);
    if (readingWidth(EmployeeBuildingKana) > 50)
        fail(u"ビル名ふりがなの桁数が不正です。", IDC_ADDRESS);
    if (tooWide(EmployeeTel, "EmployeeTel"))
        fail(u"電話番号の桁数が不正です。", IDC_CONTACT);
    if (tooWide(EmployeeFax, "EmployeeFax"))
        fail(u"FAXの桁数が不正です。", IDC_CONTACT);
    if (tooWide(EmployeeMobileTel, "EmployeeMobileTel"))
        fail(u"携帯番号の桁数が不正です。", IDC_CONTACT);
    if (width(EmployeeEMail) > 50)
        fail(u"E-MAILの桁数が不正です。", IDC_CONTACT);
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
    if (EmployeeCode.size() < 1 || EmployeeCode.size() > digits)
        fail(u"コードの桁数が不正です。", IDC_CODE);
    return true;
}
