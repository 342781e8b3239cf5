// The document's registration and maintenance: new and changed employees, deletion, code change.
#include "record/m7310doc.h"

#include "module/screenids.h"
#include "record/docstamp.h"
#include "record/docview.h"
#include "suite/components/componentfactory.h"
#include "suite/tools/qmxtools.h"

using DocStamp::programName;
using DocStamp::VendorType;

namespace {

// The record's registration from the start date on, written by this desk and program.
EmployeeRegistration registrationOf(CM7310Doc &doc,
                                    const CDisplayInfo &record,
                                    bool isNew,
                                    qint32 start)
{
    // Building the sets also stores attached images, so this has to run once per registration
    // attempt and before the master is called. The bank transfer set may be null afterwards.
    EmployeeRegistration r;
    doc.BuildRecordsets(r.employee,
                        r.partner,
                        r.contact,
                        r.dependents,
                        r.bankTransfer,
                        record,
                        isNew);
    r.organisationKey = record.EmployeeSoshikiOldID;
    r.startDate = start;
    r.computerName = doc.GetComputerName();
    r.programName = programName();
    r.vendorType = VendorType;
    return r;
}

} // namespace

// False means the master answered 0, and only then is date written, with the start it reported. On
// true the caller must not read date. Outside new mode there is nothing to check and the answer is
// true.
bool CM7310Doc::CheckCodeStart(const QString &code, qint32 &date, bool atEntry)
{
    if (m_mode != ModeNew)
        return true;
    auto master = ComponentFactory::Current().CreateEmployeeMaster();
    Variant from;
    const qint16 result = atEntry ? master->CheckEntryCode(code, m_referenceDate, from)
                                  : master->CheckStartCode(code, m_referenceDate, from);
    if (result == 0) {
        date = from.toInt32();
        return false;
    }
    return true;
}

// The mode picks the path, and asHistory matters for new employees only. An exception from the
// master leaves before the move, so the screen stays on the record that was refused.
bool CM7310Doc::Register(const CDisplayInfo &record, bool asHistory, bool searchMode)
{
    if (m_mode == ModeNew)
        RegisterNew(record, asHistory);
    else if (m_mode == ModeEdit)
        RegisterUpdate(record);
    else
        return false;
    MoveAfterRegister(searchMode, false);
    return true;
}

void CM7310Doc::RegisterNew(const CDisplayInfo &record, bool asHistory)
{
    auto master = ComponentFactory::Current().CreateEmployeeMaster();
    qint32 start = 0;
    // Three sources in order: a start date entered in the record, the reference date when
    // registering as history, and otherwise the start of the code period. With a start date of 0
    // and asHistory false, the last one applies.
    if (record.EmployeeStartDate > 0) {
        start = record.EmployeeStartDate;
    } else if (asHistory) {
        start = m_referenceDate;
    } else {
        auto basic = ComponentFactory::Current().CreateBasicInfo();
        // The period is looked up for a digit count, so that count has to be fetched first, for
        // the same reference date.
        const qint16 digits = basic->GetCodeDigits(1,
                                                   M7310::employeeClassification(),
                                                   m_referenceDate);
        qint32 end = 0;
        basic->GetCodePeriod(1, M7310::employeeClassification(), digits, start, end);
    }
    Variant result;
    master->RegisterNewEmployee(registrationOf(*this, record, true, start), result);
    // Runs only once the master has accepted the employee. It also requests the empty mode, which
    // is why MoveAfterRegister may have to switch back to search mode.
    SetConditions(nullptr);
}

void CM7310Doc::RegisterUpdate(const CDisplayInfo &record)
{
    auto master = ComponentFactory::Current().CreateEmployeeMaster();
    // An invalid start date in the edited record falls back to that of the open version, so the
    // update still names an existing start.
    const qint32 start = QmxTools::IsValidDate(record.EmployeeStartDate)
                             ? record.EmployeeStartDate
                             : m_record.EmployeeStartDate;
    Variant result;
    master->RegisterEmployeeUpdate(registrationOf(*this, record, false, start), result);
}

// With fallback, an empty forward result is followed by a backward lookup from an empty code. If
// forward gives nothing and backward gives 0004, 0004 is opened; if it gives the current code
// again, the view is told to reset.
void CM7310Doc::MoveAfterRegister(bool searchMode, bool fallback)
{
    if (!searchMode)
        return;
    if (m_mode != ModeSearch)
        SetMode(ModeSearch);
    // Copied before the lookup, because GetAdjacentCode leaves the key it finds in the open
    // record.
    const QString current = m_record.EmployeeCode;
    QString next = GetAdjacentCode(current, false);
    if (next.isEmpty() && fallback)
        next = GetAdjacentCode(QString(), true);
    if (!next.isEmpty() && next != current)
        LoadRecord(false);
    else
        Notify(IM7310DocView::NoticeReset, nullptr);
}

// Deletes by the open record's key, in edit mode only. Fallback is on, so removing the last
// employee in the order can still lead to another one.
bool CM7310Doc::DeleteRecord(qint32 date, bool searchMode)
{
    if (m_mode != ModeEdit)
        return false;
    auto master = ComponentFactory::Current().CreateEmployeeMaster();
    master->DeleteEmployee(m_record.EmployeeOldID, date, m_computerName, programName(), VendorType);
    MoveAfterRegister(searchMode, true);
    return true;
}

bool CM7310Doc::ChangeCode(
    const QString &oldCode, const QString &newCode, bool asHistory, qint32 date, double updateTime)
{
    // Modes 2 to 4 pass: view, search and edit.
    if (m_mode < ModeView || m_mode > ModeEdit)
        return false;
    if (oldCode == newCode)
        return true;
    auto master = ComponentFactory::Current().CreateEmployeeMaster();
    // The employee is identified by the open record's key; oldCode serves only for the comparison
    // above.
    const qint32 id = master->ChangeEmployeeCode(m_record.EmployeeOldID,
                                                 newCode,
                                                 date,
                                                 m_computerName,
                                                 programName(),
                                                 VendorType,
                                                 Variant(updateTime));
    // The comparison needs the old start date, so it comes before the assignment below. An id of 0
    // or less leaves the open record's key and start date untouched.
    if (asHistory && m_referenceDate != m_record.EmployeeStartDate) {
        LoadHistory();
        Notify(IM7310DocView::NoticeHistory, &m_history);
        if (id > 0) {
            m_record.EmployeeID = id;
            m_record.EmployeeStartDate = m_referenceDate;
        }
    }
    return true;
}
