/*
 * Wraps the real employee master, exclusive use and image store in objects that note each recorded
 * call in a shared CallLog and then pass it on. The factory methods at the end create the real
 * component and hand its ownership to the wrapper. Results come from the real components, except
 * where the log asks the image store for a failure or another answer. The wrappers keep only a
 * reference to the log, so it has to outlive them.
 */
#include "tests/common/recordingfactory.h"

#include "suite/schema/comerror.h"

namespace {

// A null recordset stays null in the log, so a registration without a contact or dependents, say,
// can be recorded without a dereference.
RecordsetPtr cloneOf(const RecordsetPtr &rs)
{
    return rs ? rs->clone() : RecordsetPtr();
}

// Each method writes its entry before it calls the real master, so a call that throws there is
// still in the log. The entries hold arguments only, not what came back.
class RecordingMaster : public IEmployeeMaster
{
public:
    RecordingMaster(std::unique_ptr<IEmployeeMaster> real, CallLog &log)
        : m_real(std::move(real))
        , m_log(log)
    {}

    RecordsetPtr FindCode(qint32 kind, qint32 option, const QString &code, qint32 date) override
    {
        // The text is what tests compare: kind 4, option 0, code 0001 and date 20240101 give
        // "FindCode(4,0,0001,20240101)", with no spaces after the commas.
        m_log.calls << QStringLiteral("FindCode(%1,%2,%3,%4)")
                           .arg(kind)
                           .arg(option)
                           .arg(code)
                           .arg(date);
        return m_real->FindCode(kind, option, code, date);
    }
    RecordsetPtr ReadVersion(qint32 key, qint32 date) override
    {
        m_log.calls << QStringLiteral("ReadVersion(%1,%2)").arg(key).arg(date);
        return m_real->ReadVersion(key, date);
    }
    RecordsetPtr ReadDependents(qint32 key, qint32 date) override
    {
        m_log.calls << QStringLiteral("ReadDependents(%1,%2)").arg(key).arg(date);
        return m_real->ReadDependents(key, date);
    }
    RecordsetPtr ReadPeriods(qint32 key) override
    {
        m_log.calls << QStringLiteral("ReadPeriods(%1)").arg(key);
        return m_real->ReadPeriods(key);
    }
    RecordsetPtr NextCode(const RecordsetPtr &conditions, const QString &code, qint32 date) override
    {
        m_log.calls << QStringLiteral("NextCode(%1,%2)").arg(code).arg(date);
        // The call text leaves the conditions out. They go into a list shared with PreviousCode,
        // one entry per call and null included, so the nth entry belongs to the nth NextCode or
        // PreviousCode call.
        m_log.conditions << cloneOf(conditions);
        return m_real->NextCode(conditions, code, date);
    }
    RecordsetPtr PreviousCode(const RecordsetPtr &conditions,
                              const QString &code,
                              qint32 date) override
    {
        m_log.calls << QStringLiteral("PreviousCode(%1,%2)").arg(code).arg(date);
        m_log.conditions << cloneOf(conditions);
        return m_real->PreviousCode(conditions, code, date);
    }
    // Only the inputs are logged; the date handed back through the reference is not.
    qint16 CheckEntryCode(const QString &code, qint32 refDate, Variant &date) override
    {
        m_log.calls << QStringLiteral("CheckEntryCode(%1,%2)").arg(code).arg(refDate);
        return m_real->CheckEntryCode(code, refDate, date);
    }
    qint16 CheckStartCode(const QString &code, qint32 refDate, Variant &date) override
    {
        m_log.calls << QStringLiteral("CheckStartCode(%1,%2)").arg(code).arg(refDate);
        return m_real->CheckStartCode(code, refDate, date);
    }
    void RegisterNewEmployee(const EmployeeRegistration &r, Variant &result) override
    {
        // Must come before the real call, which gets result by reference and may fill it; recorded
        // afterwards, the entry could no longer tell whether the caller passed it in empty.
        record(QStringLiteral("RegisterNewEmployee"), r, result);
        m_real->RegisterNewEmployee(r, result);
    }
    void RegisterEmployeeUpdate(const EmployeeRegistration &r, Variant &result) override
    {
        record(QStringLiteral("RegisterEmployeeUpdate"), r, result);
        m_real->RegisterEmployeeUpdate(r, result);
    }
    qint32 ChangeEmployeeCode(qint32 key,
                              const QString &code,
                              qint32 date,
                              const QString &computer,
                              const QString &program,
                              qint32 vendor,
                              const Variant &updateTime) override
    {
        // The two-string arg() fills the lowest markers left, %4 and %5, in one go, and vendor
        // then takes %6. updateTime is passed on but does not appear in the text.
        m_log.calls << QStringLiteral("ChangeEmployeeCode(%1,%2,%3,%4,%5,%6)")
                           .arg(key)
                           .arg(code)
                           .arg(date)
                           .arg(computer, program)
                           .arg(vendor);
        return m_real->ChangeEmployeeCode(key, code, date, computer, program, vendor, updateTime);
    }
    void DeleteEmployee(qint32 key,
                        qint32 date,
                        const QString &computer,
                        const QString &program,
                        qint32 vendor) override
    {
        m_log.calls << QStringLiteral("DeleteEmployee(%1,%2,%3,%4,%5)")
                           .arg(key)
                           .arg(date)
                           .arg(computer, program)
                           .arg(vendor);
        m_real->DeleteEmployee(key, date, computer, program, vendor);
    }

private:
    // Writes two entries for one registration: the bare operation name in calls, which keeps its
    // place among the other calls, and the details in registrations.
    void record(const QString &op, const EmployeeRegistration &r, const Variant &result)
    {
        m_log.calls << op;
        // The values fill CallLog::Registration by position, so their order must follow the order
        // of its fields. The two names next to each other are both strings, and a swap would still
        // compile.
        m_log.registrations.append({op,
                                    cloneOf(r.employee),
                                    cloneOf(r.partner),
                                    cloneOf(r.contact),
                                    cloneOf(r.dependents),
                                    cloneOf(r.bankTransfer),
                                    r.organisationKey,
                                    r.startDate,
                                    r.computerName,
                                    r.programName,
                                    r.vendorType,
                                    result.isEmpty()});
    }

    std::unique_ptr<IEmployeeMaster> m_real;
    CallLog &m_log;
};

// Logs the opening and each attempt to lock, whatever the real object answers.
class RecordingExclusiveUse : public IExclusiveUse
{
public:
    RecordingExclusiveUse(std::unique_ptr<IExclusiveUse> real, CallLog &log)
        : m_real(std::move(real))
        , m_log(log)
    {}
    void Open(const QString &program, const QString &table) override
    {
        m_log.calls << QStringLiteral("Open(%1,%2)").arg(program, table);
        m_real->Open(program, table);
    }
    qint16 Lock(qint32 key) override
    {
        m_log.calls << QStringLiteral("Lock(%1)").arg(key);
        return m_real->Lock(key);
    }
    // Unlock and IsHeld pass through without an entry, so the log cannot show when a lock was
    // released or asked about.
    void Unlock() override { m_real->Unlock(); }
    qint16 IsHeld() override { return m_real->IsHeld(); }

private:
    std::unique_ptr<IExclusiveUse> m_real;
    CallLog &m_log;
};

class RecordingImageStore : public IImageStore
{
public:
    RecordingImageStore(std::unique_ptr<IImageStore> real, CallLog &log)
        : m_real(std::move(real))
        , m_log(log)
    {}
    void LoadImageData(qint32 number, Variant &bytes, qint32 &length) override
    {
        m_log.calls << QStringLiteral("LoadImageData(%1)").arg(number);
        // An unset failLoad equals no number, so loads then go through. When it matches, the call
        // is already logged and the real store is not reached; bytes and length stay as the caller
        // passed them.
        if (m_log.failLoad == number)
            throw ComError(ComCode::E_FAIL,
                           QStringLiteral("ImageStore"),
                           QStringLiteral("read failed"));
        m_real->LoadImageData(number, bytes, length);
    }
    qint32 StoreImageData(qint32 number, const Variant &bytes) override
    {
        m_log.calls << QStringLiteral("StoreImageData(%1)").arg(number);
        // The real store does its work even when storeAnswer is set; only the number handed back
        // changes. If the store answers 12 and storeAnswer holds 0, the caller gets 0.
        qint32 answer = m_real->StoreImageData(number, bytes);
        if (m_log.storeAnswer)
            answer = *m_log.storeAnswer;
        // Keeps the number asked for and the answer the caller saw, replaced or not. A store that
        // throws leaves an entry in calls but none here.
        m_log.stored.append({number, bytes.toBytes(), answer});
        return answer;
    }

private:
    std::unique_ptr<IImageStore> m_real;
    CallLog &m_log;
};

} // namespace

std::unique_ptr<IEmployeeMaster> RecordingComponentFactory::CreateEmployeeMaster()
{
    return std::make_unique<RecordingMaster>(m_real.CreateEmployeeMaster(), m_log);
}

std::unique_ptr<IExclusiveUse> RecordingComponentFactory::CreateExclusiveUse()
{
    return std::make_unique<RecordingExclusiveUse>(m_real.CreateExclusiveUse(), m_log);
}

std::unique_ptr<IImageStore> RecordingComponentFactory::CreateImageStore()
{
    return std::make_unique<RecordingImageStore>(m_real.CreateImageStore(), m_log);
}
