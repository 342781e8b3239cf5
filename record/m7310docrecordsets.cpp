#include "record/m7310doc.h"

#include "suite/schema/qmxschema.h"

namespace {

constexpr qint16 VendorType = 999;

// Sets one column of the current row; the name stays readable at the call site.
struct RowWriter
{
    Recordset &rs;
    void operator()(const char *name, const Variant &value) const
    {
        rs.setValue(QLatin1String(name), value);
    }
};

Variant i16(qint16 value)
{
    return Variant(value);
}

Variant i32(qint32 value)
{
    return Variant(value);
}

Variant money(qint64 value)
{
    return Variant::fromCurrency(value);
}

} // namespace

void CM7310Doc::BuildRecordsets(RecordsetPtr &employee,
                                RecordsetPtr &partner,
                                RecordsetPtr &contact,
                                RecordsetPtr &dependents,
                                RecordsetPtr &bankTransfer,
                                const CDisplayInfo &r,
                                bool isNew)
{
    employee.reset();
    partner.reset();
    contact.reset();
    dependents.reset();

    employee = QmxSchema::CreateEmployeeRecordset();
    partner = QmxSchema::CreatePartnerRecordset();
    contact = QmxSchema::CreateContactRecordset();
    dependents = QmxSchema::CreateDependentsRecordset();
    const CDisplayInfo &open = m_record;
    const QString empty;

    employee->addNew();
    {
        RowWriter set{*employee};
        set("EmployeeID", i32(isNew ? 0 : open.EmployeeID));
        set("EmployeeGroupCode", Variant(m_classification));
        set("EmployeeCode", Variant(r.EmployeeCode));
        set("EmployeeName", Variant(r.EmployeeName));
        set("EmployeeKana", Variant(r.EmployeeKana));
        set("EmployeeStartDate", i32(isNew ? 0 : open.EmployeeStartDate));
        set("EmployeeEndDate", i32(isNew ? 0 : open.EmployeeEndDate));
        set("EmployeeOldID", i32(isNew ? 0 : open.EmployeeOldID));
        set("EmployeeDrTaxCode", Variant(empty));
        set("EmployeeCrTaxCode", Variant(empty));
        set("EmployeeEndHistoryFlg", i16(0));
        set("EmployeeProgramClass", Variant(QStringLiteral("M7310")));
        set("EmployeeUpdateTime", Variant(r.EmployeeUpdateTime));
        set("EmployeeEnterDate", i32(r.EmployeeEnterDate));
        set("EmployeeRetireDate", i32(r.EmployeeRetireDate));
        set("EmployeeCondition", i16(r.EmployeeCondition));
        set("EmployeeImgID1", i32(0));
        set("EmployeeImgID2", i32(0));
        set("EmployeePostOldID", i32(r.EmployeePostOldID));
        set("EmployeeOldName", Variant(r.EmployeeOldName));
        set("EmployeeOldKana", Variant(r.EmployeeOldKana));
        set("EmployeeBirthday", i32(r.EmployeeBirthday));
        set("EmployeeGender", i16(r.EmployeeGender));
        set("EmployeeSpouse", i16(r.EmployeeSpouse));
        set("EmployeeSpouseName", Variant(r.EmployeeSpouseName));
        set("EmployeeSpouseKana", Variant(r.EmployeeSpouseKana));
        set("EmployeeSpouseBirthday", i32(r.EmployeeSpouseBirthday));
        set("EmployeeSpouseGender", i16(r.EmployeeSpouseGender));
        set("EmployeeSpouseType", i16(r.EmployeeSpouseType));
        set("EmployeeSpouseLiveWith", i16(r.EmployeeSpouseLiveWith));
        set("EmployeeSpouseHandicap", i16(r.EmployeeSpouseHandicap));
        set("EmployeeSchool", Variant(empty));
        set("EmployeeContactID1", i32(0));
        set("EmployeeContactID2", i32(0));
        set("EmployeeContactID3", i32(0));
        set("EmployeeInt1", i32(isNew ? 0 : open.EmployeeInt1));
        set("EmployeeInt2", i32(isNew ? 0 : open.EmployeeInt2));
        set("EmployeeInt3", i32(isNew ? 0 : open.EmployeeInt3));
        set("EmployeeMoney1", money(isNew ? 0 : open.EmployeeMoney1));
        set("EmployeeMoney2", money(isNew ? 0 : open.EmployeeMoney2));
        set("EmployeeMoney3", money(isNew ? 0 : open.EmployeeMoney3));
        set("EmployeeChar1", Variant(isNew ? empty : open.EmployeeChar1));
        set("EmployeeChar2", Variant(isNew ? empty : open.EmployeeChar2));
        set("EmployeeChar3", Variant(isNew ? empty : open.EmployeeChar3));
        set("EmployeeVendorType", i16(VendorType));
        set("EmployeeSmb", i16(r.EmployeeSmb));
        set("EmployeeAccountOldID", i32(r.EmployeeAccountOldID));
        set("EmployeeFmID", i32(r.EmployeeFmID));
    }
    employee->update();

    partner->addNew();
    {
        RowWriter set{*partner};
        set("MatchID", i32(r.MatchID));
        set("MatchPersonLastName", Variant(r.EmployeeLastName));
        set("MatchPerson1stName", Variant(r.Employee1stName));
        set("MatchPersonLastNameKana", Variant(r.EmployeeLastKana));
        set("MatchPerson1stNameKana", Variant(r.Employee1stKana));
        set("MatchPersonality", i16(1));
        set("MatchMainGroupCode", Variant(empty));
        set("MatchHojoClass", i16(1));
        for (const char *name : {"MatchParentID", "MatchContactID", "MatchMatchExID"})
            set(name, i32(0));
        for (const char *name : {"MatchBankCode",
                                 "MatchBankBranchCode",
                                 "MatchBankBranchCodeANSER",
                                 "MatchBankClearinghouseNo",
                                 "MatchBankOperationOfficeNo",
                                 "MatchBankReceptionCode",
                                 "MatchBankOwnerNo"})
            set(name, Variant(empty));
        for (const char *name : {"MatchStartDate",
                                 "MatchEndDate",
                                 "MatchOldID",
                                 "MatchReserve1",
                                 "MatchReserve2",
                                 "MatchReserve3"})
            set(name, i32(0));
        set("MatchUpdateTime", Variant(0.0));
        set("MatchVendorType", i16(VendorType));
    }
    partner->update();

    contact->addNew();
    {
        RowWriter set{*contact};
        set("ContactID", i32(0));
        set("ContactZipCode", Variant(r.EmployeeZipCode));
        set("ContactCountry", Variant(u"日本"));
        set("ContactAdoj", Variant(r.EmployeeAdoj));
        set("ContactTav", Variant(r.EmployeeTav));
        set("ContactAddress", Variant(r.EmployeeAddress));
        set("ContactBuilding", Variant(r.EmployeeBuilding));
        set("ContactFloor", Variant(empty));
        set("ContactCountryKana", Variant(u"ニホン"));
        set("ContactAdojKana", Variant(r.EmployeeAdojKana));
        set("ContactTavKana", Variant(r.EmployeeTavKana));
        set("ContactBuildingKana", Variant(r.EmployeeBuildingKana));
        set("ContactFloorKana", Variant(empty));
        set("ContactTel", Variant(r.EmployeeTel));
        set("ContactFax", Variant(r.EmployeeFax));
        set("ContactMobileTel", Variant(r.EmployeeMobileTel));
        set("ContactURL", Variant(empty));
        set("ContactEMail", Variant(r.EmployeeEMail));
        for (const char *name : {"ContactReserve1", "ContactReserve2", "ContactReserve3"})
            set(name, i32(0));
        set("ContactUpdateTime", Variant(0.0));
        set("ContactVendorType", i16(VendorType));
    }
    contact->update();

    // Attached images are stored now; their numbers replace the zeros above.
    const qint32 face = SaveImage(FacePhoto);
    const qint32 map = SaveImage(MapImage);
    employee->setValue(QStringLiteral("EmployeeImgID1"), i32(face));
    employee->setValue(QStringLiteral("EmployeeImgID2"), i32(map));
    employee->update();

    if (r.FuyoCollection) {
        dependents.reset();
        dependents = r.FuyoCollection->GetRecordset();
    } else {
        dependents = r.FuyoRecordset;
    }

    bankTransfer.reset();
    if (r.EmployeeFmBankCode.isEmpty() || r.EmployeeFmBankBranchCode.isEmpty()
        || r.EmployeeFmAccountNo.isEmpty())
        return;
    static const QByteArray table = QmxSchema::BuildFieldTable(QmxSchema::BankTransferFields());
    bankTransfer = QmxSchema::CreateRecordset(table);
    bankTransfer->addNew();
    {
        RowWriter set{*bankTransfer};
        set("FmID", i32(r.EmployeeFmID));
        set("FmFmBankID", i32(0));
        set("FmBankCode", Variant(r.EmployeeFmBankCode));
        set("FmBankName", Variant(r.EmployeeFmBankName));
        set("FmBankKana", Variant(r.EmployeeFmBankKana));
        set("FmBankBranchCode", Variant(r.EmployeeFmBankBranchCode));
        set("FmBankBranchName", Variant(r.EmployeeFmBankBranchName));
        set("FmBankBranchKana", Variant(r.EmployeeFmBankBranchKana));
        set("FmService", i16(r.EmployeeFmService));
        set("FmAccountKindTcp", i16(r.EmployeeFmAccountKindTcp));
        set("FmAccountKindAnser", Variant(empty));
        set("FmAccountNo", Variant(r.EmployeeFmAccountNo));
        set("FmAcceptNo", Variant(empty));
        set("FmAcceptMessage", Variant(r.EmployeeFmAcceptMessage));
        set("FmFeeType", i16(r.EmployeeFmFeeType));
        set("FmRemitType", i16(r.EmployeeFmRemitType));
        set("FmRemarkType", i16(r.EmployeeFmRemarkType));
        set("FmCustomerCode1", Variant(r.EmployeeFmCustomerCode1));
        set("FmCustomerCode2", Variant(r.EmployeeFmCustomerCode2));
        set("FmEdiMessage", Variant(r.EmployeeFmEdiMessage));
        set("FmAnserMessage", Variant(empty));
        set("FmHolderMessage", Variant(empty));
        set("FmBelongCode", Variant(QStringLiteral("0000000000")));
        set("FmYubinSubcode", Variant(QStringLiteral("123")));
        set("FmCustomerNo", Variant(empty));
        set("FmDepositMessage", Variant(empty));
        set("FmProgramClass", Variant(QStringLiteral("M7310")));
        set("FmVendorType", i16(VendorType));
    }
    bankTransfer->update();
}
