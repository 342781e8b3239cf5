/*
 * Turns one display record into the recordsets a registration needs: employee, partner, contact,
 * dependents and, when the bank details are complete, a bank transfer. Each row built here is
 * opened with addNew, filled from the shared field list and then with fixed values, and closed
 * with update. Building also stores newly attached images through SaveImage, so a call can change
 * the image store and the document's image numbers, not just the output parameters.
 */
#include "record/m7310doc.h"

#include "module/screenids.h"
#include "suite/schema/qmxschema.h"

namespace {

// Goes into all four rows built below, so a change here reaches them together.
constexpr qint16 VendorType = 999;

// Sets one column of the current row; the name stays readable at the call site.
struct RowWriter
{
    // Held by reference: the recordset must outlive the writer, and addNew must already have
    // opened the row that is to be filled.
    Recordset &rs;
    void operator()(const char *name, const Variant &value) const
    {
        rs.setValue(QLatin1String(name), value);
    }
};

// A bare literal such as 1 is an int; passing it through this parameter builds the Variant from a
// qint16 instead.
Variant i16(qint16 value)
{
    return Variant(value);
}

Variant i32(qint32 value)
{
    return Variant(value);
}

} // namespace

// The recordset parameters are outputs, and whatever they held before is dropped. On return
// bankTransfer is null when the record lacks a bank code, a branch code or an account number, so
// callers must test it before use.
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
    using namespace DisplayFields;
    const CDisplayInfo &open = m_record;
    const QString empty;
    const QString programClass = QString::fromUtf16(M7310::ModuleNameText);

    employee->addNew();
    {
        // The same field list serves all four rows, and the first argument tells which one is
        // being filled. The fixed values follow this call, so they win if a column is set by both.
        writeMembers(EmployeeSet, *employee, r, open, isNew, CDisplayInfo::fields());
        // Columns the screen does not edit.
        RowWriter set{*employee};
        set("EmployeeGroupCode", Variant(m_classification));
        set("EmployeeDrTaxCode", Variant(empty));
        set("EmployeeCrTaxCode", Variant(empty));
        set("EmployeeEndHistoryFlg", i16(0));
        set("EmployeeProgramClass", Variant(programClass));
        set("EmployeeImgID1", i32(0));
        set("EmployeeImgID2", i32(0));
        set("EmployeeSchool", Variant(empty));
        set("EmployeeContactID1", i32(0));
        set("EmployeeContactID2", i32(0));
        set("EmployeeContactID3", i32(0));
        set("EmployeeVendorType", i16(VendorType));
    }
    employee->update();

    partner->addNew();
    {
        writeMembers(PartnerSet, *partner, r, open, isNew, CDisplayInfo::fields());
        RowWriter set{*partner};
        set("MatchPersonality", i16(1));
        set("MatchMainGroupCode", Variant(empty));
        set("MatchHojoClass", i16(1));
        for (const char *name : {"MatchParentID", "MatchContactID", "MatchMatchExID"})
            set(name, i32(0));
        // These take empty text, whatever bank details the record has; the transfer account goes
        // into its own recordset at the end.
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
        writeMembers(ContactSet, *contact, r, open, isNew, CDisplayInfo::fields());
        RowWriter set{*contact};
        set("ContactID", i32(0));
        set("ContactCountry", Variant(u"日本"));
        set("ContactFloor", Variant(empty));
        set("ContactCountryKana", Variant(u"ニホン"));
        set("ContactFloorKana", Variant(empty));
        set("ContactURL", Variant(empty));
        for (const char *name : {"ContactReserve1", "ContactReserve2", "ContactReserve3"})
            set(name, i32(0));
        set("ContactUpdateTime", Variant(0.0));
        set("ContactVendorType", i16(VendorType));
    }
    contact->update();

    // Attached images are stored now; their numbers replace the zeros above.
    const qint32 face = SaveImage(FacePhoto);
    const qint32 map = SaveImage(MapImage);
    // SaveImage returns the number already held when no file is attached. With number 12 and no
    // new file, the column goes from 0 to 12, so the stored image stays linked; with no image at
    // all it stays 0.
    employee->setValue(QStringLiteral("EmployeeImgID1"), i32(face));
    employee->setValue(QStringLiteral("EmployeeImgID2"), i32(map));
    // The row was already closed by the earlier update, so the two image numbers need a second
    // one.
    employee->update();

    // The collection takes precedence over FuyoRecordset, which is used only when there is no
    // collection and is then handed on as it is.
    if (r.FuyoCollection) {
        dependents.reset();
        dependents = r.FuyoCollection->GetRecordset();
    } else {
        dependents = r.FuyoRecordset;
    }

    bankTransfer.reset();
    // One missing part is enough to leave out the transfer: bank and branch codes with an empty
    // account number still return here, with bankTransfer null and the other outputs finished.
    if (r.EmployeeFmBankCode.isEmpty() || r.EmployeeFmBankBranchCode.isEmpty()
        || r.EmployeeFmAccountNo.isEmpty())
        return;
    // Static, so the field table is built once, on the first call that gets this far, and reused
    // afterwards.
    static const QByteArray table = QmxSchema::BuildFieldTable(QmxSchema::BankTransferFields());
    bankTransfer = QmxSchema::CreateRecordset(table);
    bankTransfer->addNew();
    {
        writeMembers(BankSet, *bankTransfer, r, open, isNew, CDisplayInfo::fields());
        // The row's key is the employee row's EmployeeFmID.
        RowWriter set{*bankTransfer};
        set("FmID", i32(r.EmployeeFmID));
        set("FmFmBankID", i32(0));
        set("FmAccountKindAnser", Variant(empty));
        set("FmAcceptNo", Variant(empty));
        set("FmAnserMessage", Variant(empty));
        set("FmHolderMessage", Variant(empty));
        set("FmBelongCode", Variant(QStringLiteral("0000000000")));
        set("FmYubinSubcode", Variant(QStringLiteral("123")));
        set("FmCustomerNo", Variant(empty));
        set("FmDepositMessage", Variant(empty));
        set("FmProgramClass", Variant(programClass));
        set("FmVendorType", i16(VendorType));
    }
    bankTransfer->update();
}
