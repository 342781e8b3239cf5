/*
 * Builds the records for a planned row and registers them through the employee master. The row's
 * values, keyed by member name, are spread over employee, partner and contact records, with a bank
 * transfer record only when the account is complete. Register then calls the operation for a new
 * employee or an update, and holds the edit right only around an update. ValuesOf and
 * NewEmployeeValues supply the starting values that the planner lays its cells over.
 */
#include "lists/exchange/registrationrows.h"

#include "suite/components/componentfactory.h"
#include "suite/components/employeecolumns.h"
#include "suite/resources/q88resource.h"
#include "suite/schema/comerror.h"
#include "suite/schema/qmxschema.h"

namespace RegistrationRows {

namespace {

QString programName()
{
    return QStringLiteral("M7320");
}

constexpr qint32 VendorType = 999;
constexpr int HeldByAnotherText = 4301;

// Gives a zero or empty text in the type of the field, so a column that nobody fills still holds a
// value of the right type, not a null.
Variant defaultOf(const FieldInfo &f)
{
    switch (f.type) {
    case AdoType::WChar:
        return Variant(QString());
    case AdoType::Currency:
        return Variant::fromCurrency(0);
    case AdoType::DBTimeStamp:
    case AdoType::Date:
    case AdoType::Double:
        return Variant(0.0);
    case AdoType::SmallInt:
        return Variant(qint16(0));
    default:
        return Variant(qint32(0));
    }
}

// The row is left open after addNew: callers set their values first and then call update()
// themselves.
RecordsetPtr oneRow(const QList<FieldInfo> &fields)
{
    RecordsetPtr rs = Recordset::create(fields);
    rs->addNew();
    for (const FieldInfo &f : fields)
        rs->setValue(f.name, defaultOf(f));
    return rs;
}

// Columns the record does not have are skipped, which lets recordsOf offer every value of the
// version without sorting them first.
void set(Recordset &rs, const QString &column, const Variant &value)
{
    if (rs.hasField(column))
        rs.setValue(column, value);
}

// Returns null unless bank, branch and account number are all filled, so a half-entered account
// produces no transfer record.
RecordsetPtr bankTransferOf(const QHash<QString, Variant> &v)
{
    auto text = [&](const char *name) { return v.value(QLatin1String(name)).toString(); };
    if (text("EmployeeFmBankCode").isEmpty() || text("EmployeeFmBankBranchCode").isEmpty()
        || text("EmployeeFmAccountNo").isEmpty())
        return {};
    RecordsetPtr rs = oneRow(QmxSchema::BankTransferFields());
    for (const FieldInfo &f : QmxSchema::BankTransferFields()) {
        // The version holds transfer columns under a prefix: FmBankCode is filled from
        // EmployeeFmBankCode. Columns without such a member keep their default.
        const QString member = QStringLiteral("Employee") + f.name;
        if (v.contains(member))
            rs->setValue(f.name, v.value(member));
    }
    // What the screen's registration writes for the columns it does not edit.
    set(*rs, QStringLiteral("FmID"), v.value(QStringLiteral("EmployeeFmID")));
    set(*rs, QStringLiteral("FmBelongCode"), Variant(QStringLiteral("0000000000")));
    set(*rs, QStringLiteral("FmYubinSubcode"), Variant(QStringLiteral("123")));
    set(*rs, QStringLiteral("FmProgramClass"), Variant(programName()));
    set(*rs, QStringLiteral("FmVendorType"), Variant(qint16(VendorType)));
    rs->update();
    return rs;
}

// The employee, partner and contact records of the row's version as the registration takes
// them.
struct Records
{
    RecordsetPtr employee;
    RecordsetPtr partner;
    RecordsetPtr contact;
};

Records recordsOf(const EmployeeImport::RowPlan &row)
{
    const QHash<QString, Variant> &v = row.values;
    Records r{oneRow(QmxSchema::EmployeeFields()),
              oneRow(QmxSchema::PartnerFields()),
              oneRow(QmxSchema::ContactFields())};
    // Values whose names match an employee column are copied first. The loop below then places
    // those stored under another name or in another record, and the fixed values come last so that
    // they win. The start date depends on this: for a new period the version still carries the old
    // start.
    for (auto it = v.begin(); it != v.end(); ++it)
        set(*r.employee, it.key(), it.value());
    for (const EmployeeColumn &c : EmployeeDataColumns()) {
        // Source 'P' goes to the partner and 'C' to the contact; everything else goes to the
        // employee.
        Recordset &rs = c.source == 'P' ? *r.partner : (c.source == 'C' ? *r.contact : *r.employee);
        set(rs, QLatin1String(c.sourceColumn), v.value(QLatin1String(c.name)));
    }
    // A new employee is this program's; an update keeps who wrote the row (read with it).
    if (row.action == EmployeeImport::Action::New) {
        set(*r.employee, QStringLiteral("EmployeeProgramClass"), Variant(programName()));
        set(*r.employee, QStringLiteral("EmployeeVendorType"), Variant(qint16(VendorType)));
    }
    set(*r.employee, QStringLiteral("EmployeeStartDate"), Variant(row.startDate));
    set(*r.partner, QStringLiteral("MatchID"), v.value(QStringLiteral("MatchID")));
    set(*r.partner, QStringLiteral("MatchPersonality"), Variant(qint16(1)));
    set(*r.partner, QStringLiteral("MatchHojoClass"), Variant(qint16(1)));
    set(*r.partner, QStringLiteral("MatchVendorType"), Variant(qint16(VendorType)));
    set(*r.contact, QStringLiteral("ContactCountry"), Variant(QStringLiteral("日本")));
    set(*r.contact, QStringLiteral("ContactCountryKana"), Variant(QStringLiteral("ニホン")));
    set(*r.contact, QStringLiteral("ContactVendorType"), Variant(qint16(VendorType)));
    r.employee->update();
    r.partner->update();
    r.contact->update();
    return r;
}

} // namespace

// Takes every column of the version, including those the exchange file does not have, so an update
// writes them back with the values that were read.
QHash<QString, Variant> ValuesOf(const Recordset &version)
{
    QHash<QString, Variant> values;
    for (int i = 0; i < version.fieldCount(); ++i)
        values.insert(version.fields().at(i).name, version.value(i));
    return values;
}

QHash<QString, Variant> NewEmployeeValues()
{
    QHash<QString, Variant> values;
    for (const FieldInfo &f : QmxSchema::EmployeeFields())
        values.insert(f.name, defaultOf(f));
    // These two replace the type defaults of 0 and empty text set by the loop above.
    values.insert(QStringLiteral("EmployeeSpouseGender"), Variant(qint16(1)));
    values.insert(QStringLiteral("EmployeeGroupCode"), Variant(QStringLiteral("130")));
    return values;
}

// Opens the rights without locking anyone. The lock is taken per employee, so one object serves
// many rows in turn.
std::unique_ptr<IExclusiveUse> OpenRights(ComponentFactory &factory)
{
    auto rights = factory.CreateExclusiveUse();
    rights->Open(programName(), QStringLiteral("Employee"));
    return rights;
}

void Register(const EmployeeImport::RowPlan &row,
              IEmployeeMaster &master,
              IExclusiveUse &right,
              const QString &computerName)
{
    const Records records = recordsOf(row);
    // Null dependents, as for a new employee without any, become an empty recordset, so the
    // registration receives a recordset in either case.
    const EmployeeRegistration registration{
        .employee = records.employee,
        .partner = records.partner,
        .contact = records.contact,
        .dependents = row.dependents ? row.dependents : QmxSchema::CreateDependentsRecordset(),
        .bankTransfer = bankTransferOf(row.values),
        .organisationKey = row.organisationKey,
        .startDate = row.startDate,
        .computerName = computerName,
        .programName = programName(),
        .vendorType = VendorType,
    };
    // Both operations take the same values; a new employee needs no edit right.
    const bool isNew = row.action == EmployeeImport::Action::New;
    // Choosing the operation once as a member pointer lets both paths share a single call, and
    // only the locking differs between them.
    const auto operation = isNew ? &IEmployeeMaster::RegisterNewEmployee
                                 : &IEmployeeMaster::RegisterEmployeeUpdate;
    const auto registerRow = [&] {
        Variant result;
        (master.*operation)(registration, result);
    };
    if (isNew) {
        registerRow();
        return;
    }
    // The edit right for this row only: another desk's hold refuses it at once.
    right.Lock(row.employeeKey);
    if (!right.IsHeld())
        throw ComError(ComCode::E_FAIL,
                       QStringLiteral("IExclusiveUse"),
                       Q88Resource::Text(HeldByAnotherText));
    // The right is released on failure too; otherwise the employee would stay locked after a
    // refused row. The rethrow passes the original error on to the caller.
    try {
        registerRow();
    } catch (...) {
        right.Unlock();
        throw;
    }
    right.Unlock();
}

} // namespace RegistrationRows
