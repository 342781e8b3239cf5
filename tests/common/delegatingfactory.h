#pragma once

#include "suite/components/componentfactory.h"
#include "suite/components/interfaces.h"

#include <memory>

namespace QmxTest {

// Hands out the real components; a test overrides the one it wants to fail or change.
class DelegatingFactory : public ComponentFactory
{
public:
    explicit DelegatingFactory(ComponentFactory &real)
        : m_real(real)
    {}
    std::unique_ptr<IEmployeeMaster> CreateEmployeeMaster() override
    {
        return m_real.CreateEmployeeMaster();
    }
    std::unique_ptr<IBasicInfo> CreateBasicInfo() override { return m_real.CreateBasicInfo(); }
    std::unique_ptr<IStringComponent> CreateStringComponent() override
    {
        return m_real.CreateStringComponent();
    }
    std::unique_ptr<IExclusiveUse> CreateExclusiveUse() override
    {
        return m_real.CreateExclusiveUse();
    }
    std::unique_ptr<IImageStore> CreateImageStore() override { return m_real.CreateImageStore(); }
    std::unique_ptr<ISystemInfo> CreateSystemInfo() override { return m_real.CreateSystemInfo(); }
    std::unique_ptr<IUsageLog> CreateUsageLog() override { return m_real.CreateUsageLog(); }
    void FlushUsageLog() override { m_real.FlushUsageLog(); }
    std::unique_ptr<ILookup> CreateLookup() override { return m_real.CreateLookup(); }
    std::unique_ptr<IMasterLookup> CreateMasterLookup(const QString &name) override
    {
        return m_real.CreateMasterLookup(name);
    }
    std::unique_ptr<IWorkerRegister> CreateWorkerRegister() override
    {
        return m_real.CreateWorkerRegister();
    }
    std::unique_ptr<IChangeHistory> CreateChangeHistory() override
    {
        return m_real.CreateChangeHistory();
    }

protected:
    // Protected, so that an override can still obtain the real component and wrap it.
    ComponentFactory &m_real;
};

// The real employee master; a test overrides the calls it wants to change.
class DelegatingMaster : public IEmployeeMaster
{
public:
    explicit DelegatingMaster(std::unique_ptr<IEmployeeMaster> real)
        : m_real(std::move(real))
    {}
    RecordsetPtr FindCode(qint32 kind, qint32 option, const QString &code, qint32 date) override
    {
        return m_real->FindCode(kind, option, code, date);
    }
    RecordsetPtr ReadVersion(qint32 key, qint32 date) override
    {
        return m_real->ReadVersion(key, date);
    }
    RecordsetPtr ReadDependents(qint32 key, qint32 date) override
    {
        return m_real->ReadDependents(key, date);
    }
    RecordsetPtr ReadPeriods(qint32 key) override { return m_real->ReadPeriods(key); }
    RecordsetPtr NextCode(const RecordsetPtr &conditions, const QString &code, qint32 date) override
    {
        return m_real->NextCode(conditions, code, date);
    }
    RecordsetPtr PreviousCode(const RecordsetPtr &conditions,
                              const QString &code,
                              qint32 date) override
    {
        return m_real->PreviousCode(conditions, code, date);
    }
    qint16 CheckEntryCode(const QString &code, qint32 refDate, Variant &date) override
    {
        return m_real->CheckEntryCode(code, refDate, date);
    }
    qint16 CheckStartCode(const QString &code, qint32 refDate, Variant &date) override
    {
        return m_real->CheckStartCode(code, refDate, date);
    }
    void RegisterNewEmployee(const EmployeeRegistration &r, Variant &result) override
    {
        m_real->RegisterNewEmployee(r, result);
    }
    void RegisterEmployeeUpdate(const EmployeeRegistration &r, Variant &result) override
    {
        m_real->RegisterEmployeeUpdate(r, result);
    }
    qint32 ChangeEmployeeCode(qint32 employeeKey,
                              const QString &newCode,
                              qint32 date,
                              const QString &computerName,
                              const QString &programName,
                              qint32 vendorType,
                              const Variant &updateTime) override
    {
        return m_real->ChangeEmployeeCode(employeeKey,
                                          newCode,
                                          date,
                                          computerName,
                                          programName,
                                          vendorType,
                                          updateTime);
    }
    void DeleteEmployee(qint32 employeeKey,
                        qint32 date,
                        const QString &computerName,
                        const QString &programName,
                        qint32 vendorType) override
    {
        m_real->DeleteEmployee(employeeKey, date, computerName, programName, vendorType);
    }

protected:
    // Owned for the life of the wrapper and destroyed with it. Derived classes reach it to call
    // the real function before or after their own change.
    std::unique_ptr<IEmployeeMaster> m_real;
};

// The real basic-information component; a test overrides the calls it wants to change.
class DelegatingBasicInfo : public IBasicInfo
{
public:
    // As with the master wrapper, the component is taken over and must not be null.
    explicit DelegatingBasicInfo(std::unique_ptr<IBasicInfo> real)
        : m_real(std::move(real))
    {}
    // An override should still forward this and Terminate() when other calls go to the real
    // component, since that object is the one being set up and closed.
    void Initialize(qint32 option) override { m_real->Initialize(option); }
    void Terminate() override { m_real->Terminate(); }
    QString GetStatusText() override { return m_real->GetStatusText(); }
    qint16 GetDateForm() override { return m_real->GetDateForm(); }
    qint16 GetKanaForm() override { return m_real->GetKanaForm(); }
    // An override can answer for one kind or date and forward the other combinations, which keeps
    // the change narrow.
    qint16 GetCodeKind(qint32 kind, const QString &classification, qint32 date) override
    {
        return m_real->GetCodeKind(kind, classification, date);
    }
    qint32 GetEarliestListDate() override { return m_real->GetEarliestListDate(); }
    qint16 GetCodeDigits(qint32 kind, const QString &classification, qint32 date) override
    {
        return m_real->GetCodeDigits(kind, classification, date);
    }
    void GetCodePeriod(qint32 kind,
                       const QString &classification,
                       qint16 digits,
                       qint32 &start,
                       qint32 &end) override
    {
        // start and end are neighbouring references of one type, so exchanging them would compile
        // and silently reverse the period. An override that does not forward has to set both.
        m_real->GetCodePeriod(kind, classification, digits, start, end);
    }
    qint16 GetReducedItemSet() override { return m_real->GetReducedItemSet(); }
    qint16 GetOrganisationCodeLength(qint32 date) override
    {
        return m_real->GetOrganisationCodeLength(date);
    }

protected:
    // Calls made inside the real component stay inside it, so overriding one getter does not
    // change what its other functions work with.
    std::unique_ptr<IBasicInfo> m_real;
};

} // namespace QmxTest
