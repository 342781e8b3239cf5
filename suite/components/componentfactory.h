#pragma once

#include "suite/components/areadatabase.h"
#include "suite/components/changehistory.h"
#include "suite/components/interfaces.h"
#include "suite/components/usagelogwriter.h"
#include "suite/components/workerregister.h"

#include <memory>

// Creates the data components. One factory is current for the process; tests and
// recording wrappers install their own for a scope with ScopedComponentFactory.
// A creation that fails (database missing, unreadable, ...) throws ComError.
class ComponentFactory
{
public:
    virtual ~ComponentFactory() = default;

    virtual std::unique_ptr<IEmployeeMaster> CreateEmployeeMaster() = 0;
    virtual std::unique_ptr<IBasicInfo> CreateBasicInfo() = 0;
    virtual std::unique_ptr<IStringComponent> CreateStringComponent() = 0;
    virtual std::unique_ptr<IExclusiveUse> CreateExclusiveUse() = 0;
    virtual std::unique_ptr<IImageStore> CreateImageStore() = 0;
    virtual std::unique_ptr<ISystemInfo> CreateSystemInfo() = 0;
    virtual std::unique_ptr<IUsageLog> CreateUsageLog() = 0;
    virtual std::unique_ptr<ILookup> CreateLookup() = 0;
    virtual std::unique_ptr<IMasterLookup> CreateMasterLookup(const QString &moduleName) = 0;
    // Factories without one refuse with E_NOTIMPL.
    virtual std::unique_ptr<IWorkerRegister> CreateWorkerRegister();
    virtual std::unique_ptr<IChangeHistory> CreateChangeHistory();
    // Waits for the usage log's rows still being written; throws a failure not yet shown.
    virtual void FlushUsageLog() {}

    // The installed factory, or the factory of the current data area (its embedded file or
    // its server database, as the suite's settings say).
    static ComponentFactory &Current();
};

class ScopedComponentFactory
{
public:
    explicit ScopedComponentFactory(ComponentFactory &factory);
    ~ScopedComponentFactory();
    ScopedComponentFactory(const ScopedComponentFactory &) = delete;
    ScopedComponentFactory &operator=(const ScopedComponentFactory &) = delete;

private:
    ComponentFactory *m_previous;
};

// The real components over the database of a data area: the embedded file or a server
// database (see AreaDatabase). The components it makes share their connection per thread (see
// ConnectionShare), so two factories stand for two desks.
class SqliteComponentFactory : public ComponentFactory
{
public:
    // Empty: the current data area, resolved at each creation (AreaDatabase::currentLocation);
    // a failure to reach it then names the area. Otherwise a file path or a server location.
    explicit SqliteComponentFactory(const QString &databasePath = QString());
    QString databasePath() const;

    std::unique_ptr<IEmployeeMaster> CreateEmployeeMaster() override;
    std::unique_ptr<IBasicInfo> CreateBasicInfo() override;
    std::unique_ptr<IStringComponent> CreateStringComponent() override;
    std::unique_ptr<IExclusiveUse> CreateExclusiveUse() override;
    std::unique_ptr<IImageStore> CreateImageStore() override;
    std::unique_ptr<ISystemInfo> CreateSystemInfo() override;
    std::unique_ptr<IUsageLog> CreateUsageLog() override;
    std::unique_ptr<ILookup> CreateLookup() override;
    std::unique_ptr<IMasterLookup> CreateMasterLookup(const QString &moduleName) override;
    std::unique_ptr<IWorkerRegister> CreateWorkerRegister() override;
    std::unique_ptr<IChangeHistory> CreateChangeHistory() override;
    void FlushUsageLog() override;

private:
    template<class Component, class... Args>
    std::unique_ptr<Component> make(Args &&...args) const;

    QString m_path;
    std::unique_ptr<ConnectionShare> m_share;
    std::shared_ptr<UsageLogWriter> m_usageLog;
};
// The name that says what it is: the same factory over either engine.
using AreaComponentFactory = SqliteComponentFactory;

// The view side installs the reference window; without one, OpenList and
// OpenRefWnd raise a ComError.
void SetReferenceWindowOpener(ReferenceWindowOpener opener);
ReferenceWindowOpener CurrentReferenceWindowOpener();
