/*
 * Turns one employee record into the recordsets a registration hands over: employee, partner,
 * contact, dependents and, when the bank details are complete, bank transfer. The rows generated
 * here pass through one routine, which writes the screen's members first and then lets a function
 * chosen for the set fill the remaining columns. Dependents are taken from the record as they are.
 * Attached images are stored along the way, so building the sets already writes to the image
 * store, and the resulting numbers go into the employee row last.
 */
#include "record/m7310doc.h"

#include "record/docstamp.h"
#include "suite/schema/qmxschema.h"

namespace {

using namespace DisplayFields;
using DocStamp::VendorType;

// Sets one column of the current row; the name stays readable at the call site.
struct RowWriter
{
    Recordset &rs;
    void operator()(const char *name, const Variant &value) const
    {
        // QLatin1String needs a null-terminated Latin-1 name, which the column literals here are.
        rs.setValue(QLatin1String(name), value);
    }
};

// The parameter type turns a literal such as 0 into a qint16 before the Variant is built; passed
// directly, the literal would arrive as an int.
Variant i16(qint16 value)
{
    return Variant(value);
}

Variant i32(qint32 value)
{
    return Variant(value);
}

Variant noText()
{
    return Variant(QString());
}

// The record written, the one open before, whether it is a new employee and its
// classification.
struct RowSource
{
    // References only: the source must not outlive the record, the document's open record or its
    // classification. BuildRecordsets uses it within a single call.
    const CDisplayInfo &record;
    const CDisplayInfo &open;
    bool isNew;
    const QString &classification;
};

using ColumnWriter = void (*)(const RowWriter &set, const RowSource &source);

// One new row of the set: the screen's members, the columns the screen does not edit, and
// the vendor type last.
void writeRow(Recordset &rs,
              RegistrationSet set,
              const RowSource &source,
              ColumnWriter columns,
              const char *vendorColumn)
{
    rs.addNew();
    // Members go first, so where a column function names the same column, its value is the one set
    // last.
    writeMembers(set, rs, source.record, source.open, source.isNew, CDisplayInfo::fields());
    const RowWriter writer{rs};
    columns(writer, source);
    writer(vendorColumn, i16(VendorType));
    rs.update();
}

// The group code is the document's classification, not a value of the record being written.
void employeeColumns(const RowWriter &set, const RowSource &source)
{
    set("EmployeeGroupCode", Variant(source.classification));
    set("EmployeeDrTaxCode", noText());
    set("EmployeeCrTaxCode", noText());
    set("EmployeeEndHistoryFlg", i16(0));
    set("EmployeeProgramClass", Variant(DocStamp::programName()));
    set("EmployeeImgID1", i32(0));
    set("EmployeeImgID2", i32(0));
    set("EmployeeSchool", noText());
    for (const char *name : {"EmployeeContactID1", "EmployeeContactID2", "EmployeeContactID3"})
        set(name, i32(0));
}

void partnerColumns(const RowWriter &set, const RowSource &)
{
    set("MatchPersonality", i16(1));
    set("MatchMainGroupCode", noText());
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
        set(name, noText());
    for (const char *name : {"MatchStartDate",
                             "MatchEndDate",
                             "MatchOldID",
                             "MatchReserve1",
                             "MatchReserve2",
                             "MatchReserve3"})
        set(name, i32(0));
    set("MatchUpdateTime", Variant(0.0));
}

void contactColumns(const RowWriter &set, const RowSource &)
{
    set("ContactID", i32(0));
    set("ContactCountry", Variant(u"日本"));
    set("ContactFloor", noText());
    set("ContactCountryKana", Variant(u"ニホン"));
    for (const char *name : {"ContactFloorKana", "ContactURL"})
        set(name, noText());
    for (const char *name : {"ContactReserve1", "ContactReserve2", "ContactReserve3"})
        set(name, i32(0));
    set("ContactUpdateTime", Variant(0.0));
}

// The row's key is the employee row's EmployeeFmID.
void bankTransferColumns(const RowWriter &set, const RowSource &source)
{
    set("FmID", i32(source.record.EmployeeFmID));
    set("FmFmBankID", i32(0));
    for (const char *name :
         {"FmAccountKindAnser", "FmAcceptNo", "FmAnserMessage", "FmHolderMessage"})
        set(name, noText());
    set("FmBelongCode", Variant(QStringLiteral("0000000000")));
    set("FmYubinSubcode", Variant(QStringLiteral("123")));
    for (const char *name : {"FmCustomerNo", "FmDepositMessage"})
        set(name, noText());
    set("FmProgramClass", Variant(DocStamp::programName()));
}

} // namespace

// The caller must expect a null bankTransfer, and null dependents when the record has neither a
// collection nor a recordset. Whatever the five pointers held before the call is released.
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
    const RowSource source{r, m_record, isNew, m_classification};
    writeRow(*employee, EmployeeSet, source, employeeColumns, "EmployeeVendorType");
    writeRow(*partner, PartnerSet, source, partnerColumns, "MatchVendorType");
    writeRow(*contact, ContactSet, source, contactColumns, "ContactVendorType");

    // Attached images are stored now; their numbers replace the zeros above.
    const qint32 face = SaveImage(FacePhoto);
    // Without an attached file SaveImage returns the number already held, so an unchanged image
    // numbered 12 stays 12 and a cleared one gives 0.
    const qint32 map = SaveImage(MapImage);
    employee->setValue(QStringLiteral("EmployeeImgID1"), i32(face));
    employee->setValue(QStringLiteral("EmployeeImgID2"), i32(map));
    employee->update();

    // The collection takes precedence over the plain recordset. In either case the pointer set up
    // earlier is replaced by what the record supplies.
    if (r.FuyoCollection) {
        dependents.reset();
        dependents = r.FuyoCollection->GetRecordset();
    } else {
        dependents = r.FuyoRecordset;
    }

    bankTransfer.reset();
    // All three parts are required: with a bank and a branch code but an empty account number,
    // bankTransfer stays null and no transfer row is made.
    if (r.EmployeeFmBankCode.isEmpty() || r.EmployeeFmBankBranchCode.isEmpty()
        || r.EmployeeFmAccountNo.isEmpty())
        return;
    // Built on first use and kept for the life of the process, so later calls share one field
    // table.
    static const QByteArray table = QmxSchema::BuildFieldTable(QmxSchema::BankTransferFields());
    bankTransfer = QmxSchema::CreateRecordset(table);
    writeRow(*bankTransfer, BankSet, source, bankTransferColumns, "FmVendorType");
}
