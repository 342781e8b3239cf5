#include "suite/components/componentfactory.h"

#include "suite/components/areadatabase.h"
#include "suite/components/sqlitecomponents.h"
#include "suite/components/sqliteworkerregister.h"
#include "suite/schema/comerror.h"

#include <QMutex>

#include <atomic>

namespace {

std::atomic<ComponentFactory *> g_current{nullptr};

QMutex &openerMutex()
{
    static QMutex mutex;
    return mutex;
}

ReferenceWindowOpener &opener()
{
    static ReferenceWindowOpener value;
    return value;
}

} // namespace

ComponentFactory &ComponentFactory::Current()
{
    if (ComponentFactory *f = g_current.load())
        return *f;
    static SqliteComponentFactory defaultFactory;
    return defaultFactory;
}

ScopedComponentFactory::ScopedComponentFactory(ComponentFactory &factory)
    : m_previous(g_current.exchange(&factory))
{}

ScopedComponentFactory::~ScopedComponentFactory()
{
    g_current.store(m_previous);
}

SqliteComponentFactory::SqliteComponentFactory(const QString &databasePath)
    : m_path(databasePath)
{}

QString SqliteComponentFactory::databasePath() const
{
    return m_path.isEmpty() ? AreaDatabase::pathForArea(AreaDatabase::currentArea()) : m_path;
}

std::unique_ptr<IEmployeeMaster> SqliteComponentFactory::CreateEmployeeMaster()
{
    return std::make_unique<SqliteEmployeeMaster>(databasePath());
}

std::unique_ptr<IBasicInfo> SqliteComponentFactory::CreateBasicInfo()
{
    return std::make_unique<SqliteBasicInfo>(databasePath());
}

std::unique_ptr<IStringComponent> SqliteComponentFactory::CreateStringComponent()
{
    return std::make_unique<SqliteStringComponent>();
}

std::unique_ptr<IExclusiveUse> SqliteComponentFactory::CreateExclusiveUse()
{
    return std::make_unique<SqliteExclusiveUse>(databasePath());
}

std::unique_ptr<IImageStore> SqliteComponentFactory::CreateImageStore()
{
    return std::make_unique<SqliteImageStore>(databasePath());
}

std::unique_ptr<ISystemInfo> SqliteComponentFactory::CreateSystemInfo()
{
    return std::make_unique<SqliteSystemInfo>(databasePath());
}

std::unique_ptr<IUsageLog> SqliteComponentFactory::CreateUsageLog()
{
    return std::make_unique<SqliteUsageLog>(databasePath());
}

std::unique_ptr<ILookup> SqliteComponentFactory::CreateLookup()
{
    return std::make_unique<SqliteLookup>(databasePath());
}

std::unique_ptr<IMasterLookup> SqliteComponentFactory::CreateMasterLookup(const QString &moduleName)
{
    return std::make_unique<SqliteMasterLookup>(databasePath(), moduleName);
}

std::unique_ptr<IWorkerRegister> ComponentFactory::CreateWorkerRegister()
{
    throw ComError(ComCode::E_NOTIMPL,
                   QStringLiteral("IWorkerRegister"),
                   QStringLiteral("このデータ領域では労働者名簿を読めません。"));
}

std::unique_ptr<IWorkerRegister> SqliteComponentFactory::CreateWorkerRegister()
{
    return std::make_unique<SqliteWorkerRegister>(databasePath());
}

void SetReferenceWindowOpener(ReferenceWindowOpener value)
{
    QMutexLocker lock(&openerMutex());
    opener() = std::move(value);
}

ReferenceWindowOpener CurrentReferenceWindowOpener()
{
    QMutexLocker lock(&openerMutex());
    return opener();
}
