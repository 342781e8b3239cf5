#include "record/displayinfo.h"

#include "module/screenids.h"
#include "record/invalidexception.h"
#include "suite/components/componentfactory.h"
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

void CDisplayInfo::Clear()
{
    EmployeeID = EmployeeOldID = 0;
    EmployeeCode.clear();
    EmployeeLastName.clear();
    EmployeeLastKana.clear();
    Employee1stName.clear();
    Employee1stKana.clear();
    EmployeeName.clear();
    EmployeeKana.clear();
    EmployeeOldName.clear();
    EmployeeOldKana.clear();
    EmployeeGender = 0;
    EmployeeBirthday = 0;
    EmployeeCondition = 0;
    EmployeeEnterDate = EmployeeRetireDate = 0;
    EmployeeSoshikiID = EmployeeSoshikiOldID = 0;
    EmployeeSoshikiCode.clear();
    EmployeeSoshikiName.clear();
    EmployeeSoshikiShortName.clear();
    EmployeePostOldID = 0;
    EmployeePostCode.clear();
    EmployeePostName.clear();
    EmployeeZipCode.clear();
    EmployeeAdoj.clear();
    EmployeeAdojKana.clear();
    EmployeeTav.clear();
    EmployeeTavKana.clear();
    EmployeeAddress.clear();
    EmployeeBuilding.clear();
    EmployeeBuildingKana.clear();
    EmployeeTel.clear();
    EmployeeFax.clear();
    EmployeeMobileTel.clear();
    EmployeeEMail.clear();
    EmployeeSpouse = 0;
    EmployeeSpouseName.clear();
    EmployeeSpouseKana.clear();
    EmployeeSpouseBirthday = 0;
    EmployeeSpouseGender = 1;
    EmployeeSpouseType = EmployeeSpouseLiveWith = EmployeeSpouseHandicap = 0;
    EmployeeMainGroupCode.clear();
    MatchID = 0;
    EmployeeStartDate = EmployeeEndDate = 0;
    FuyoRecordset.reset();
    EmployeeInt1 = EmployeeInt2 = EmployeeInt3 = 0;
    EmployeeMoney1 = EmployeeMoney2 = EmployeeMoney3 = 0;
    EmployeeChar1.clear();
    EmployeeChar2.clear();
    EmployeeChar3.clear();
    EmployeeUpdateTime = 0.0;
    EmployeeSmb = 0;
    EmployeeAccountOldID = 0;
    EmployeeAccCode.clear();
    EmployeeAccName.clear();
    EmployeeAccLongName.clear();
    EmployeeFmID = 0;
    EmployeeFmBankCode.clear();
    EmployeeFmBankName.clear();
    EmployeeFmBankKana.clear();
    EmployeeFmBankBranchCode.clear();
    EmployeeFmBankBranchName.clear();
    EmployeeFmBankBranchKana.clear();
    EmployeeFmService = EmployeeFmAccountKindTcp = 0;
    EmployeeFmAccountNo.clear();
    EmployeeFmAcceptMessage.clear();
    EmployeeFmFeeType = EmployeeFmRemitType = EmployeeFmRemarkType = 0;
    EmployeeFmCustomerCode1.clear();
    EmployeeFmCustomerCode2.clear();
    EmployeeFmEdiMessage.clear();
    FuyoCollection.Renew();
}

bool CDisplayInfo::IsSame(const CDisplayInfo &o) const
{
    if (EmployeeCode != o.EmployeeCode || EmployeeLastName != o.EmployeeLastName
        || EmployeeLastKana != o.EmployeeLastKana || Employee1stName != o.Employee1stName
        || Employee1stKana != o.Employee1stKana || EmployeeName != o.EmployeeName
        || EmployeeKana != o.EmployeeKana || EmployeeOldName != o.EmployeeOldName
        || EmployeeOldKana != o.EmployeeOldKana || EmployeeGender != o.EmployeeGender
        || EmployeeBirthday != o.EmployeeBirthday || EmployeeCondition != o.EmployeeCondition
        || EmployeeEnterDate != o.EmployeeEnterDate || EmployeeRetireDate != o.EmployeeRetireDate
        || EmployeeSoshikiOldID != o.EmployeeSoshikiOldID
        || EmployeePostOldID != o.EmployeePostOldID || EmployeeZipCode != o.EmployeeZipCode
        || EmployeeAdoj != o.EmployeeAdoj || EmployeeAdojKana != o.EmployeeAdojKana
        || EmployeeTav != o.EmployeeTav || EmployeeTavKana != o.EmployeeTavKana
        || EmployeeAddress != o.EmployeeAddress || EmployeeBuilding != o.EmployeeBuilding
        || EmployeeBuildingKana != o.EmployeeBuildingKana || EmployeeTel != o.EmployeeTel
        || EmployeeFax != o.EmployeeFax || EmployeeMobileTel != o.EmployeeMobileTel
        || EmployeeEMail != o.EmployeeEMail)
        return false;
    if (FuyoCollection && o.FuyoCollection) {
        if (!FuyoCollection->IsSame(o.FuyoCollection.get()))
            return false;
    } else if (FuyoCollection || o.FuyoCollection) {
        // A record without a collection counts as one without dependents.
        const CFuyoCollection *only = FuyoCollection ? FuyoCollection.get()
                                                     : o.FuyoCollection.get();
        if (only->Count() != 0)
            return false;
    }
    return EmployeeSmb == o.EmployeeSmb && EmployeeAccountOldID == o.EmployeeAccountOldID
           && EmployeeFmBankCode == o.EmployeeFmBankCode
           && EmployeeFmBankName == o.EmployeeFmBankName
           && EmployeeFmBankKana == o.EmployeeFmBankKana
           && EmployeeFmBankBranchCode == o.EmployeeFmBankBranchCode
           && EmployeeFmBankBranchName == o.EmployeeFmBankBranchName
           && EmployeeFmBankBranchKana == o.EmployeeFmBankBranchKana
           && EmployeeFmService == o.EmployeeFmService
           && EmployeeFmAccountKindTcp == o.EmployeeFmAccountKindTcp
           && EmployeeFmAccountNo == o.EmployeeFmAccountNo
           && EmployeeFmAcceptMessage == o.EmployeeFmAcceptMessage
           && EmployeeFmFeeType == o.EmployeeFmFeeType
           && EmployeeFmRemitType == o.EmployeeFmRemitType
           && EmployeeFmRemarkType == o.EmployeeFmRemarkType
           && EmployeeFmCustomerCode1 == o.EmployeeFmCustomerCode1
           && EmployeeFmCustomerCode2 == o.EmployeeFmCustomerCode2
           && EmployeeFmEdiMessage == o.EmployeeFmEdiMessage;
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
    if (width(EmployeeZipCode) > 8)
        fail(u"郵便番号の桁数が不正です。", IDC_ZIPCODE);
    if (width(EmployeeAdoj) > 10)
        fail(u"都道府県の桁数が不正です。", IDC_ADDRESS);
    if (readingWidth(EmployeeAdojKana) > 13)
        fail(u"都道府県ふりがなの桁数が不正です。", IDC_ADDRESS);
    if (width(EmployeeTav) > 30)
        fail(u"市区町村の桁数が不正です。", IDC_ADDRESS);
    if (readingWidth(EmployeeTavKana) > 38)
        fail(u"市区町村ふりがなの桁数が不正です。", IDC_ADDRESS);
    if (width(EmployeeAddress) > 30)
        fail(u"番地の桁数が不正です。", IDC_ADDRESS);
    if (width(EmployeeBuilding) > 40)
        fail(u"ビル名の桁数が不正です。", IDC_ADDRESS);
    if (readingWidth(EmployeeBuildingKana) > 50)
        fail(u"ビル名ふりがなの桁数が不正です。", IDC_ADDRESS);
    if (width(EmployeeTel) > 19)
        fail(u"電話番号の桁数が不正です。", IDC_CONTACT);
    if (width(EmployeeFax) > 19)
        fail(u"FAXの桁数が不正です。", IDC_CONTACT);
    if (width(EmployeeMobileTel) > 19)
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
