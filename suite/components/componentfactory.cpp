/*
 * Hands out data components through one process-wide factory: the one a scope has installed, or a
 * default built on first use. Components over a database go through make(), which picks the
 * location, constructs them inside the factory's connection share and adds the area's number to an
 * error from the current area. A separate slot, guarded by a mutex, holds the reference window
 * opener.
 */
#include "suite/components/componentfactory.h"

#include "suite/components/areadatabase.h"
#include "suite/components/changehistoryreader.h"
#include "suite/components/sqlitecomponents.h"
#include "suite/components/sqliteworkerregister.h"
#include "suite/schema/comerror.h"

#include <QMutex>

#include <atomic>

namespace {

// Null means nothing is installed. The pointer does not own the factory.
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
    // Built once, on the first call with nothing installed. Its empty path makes each creation
    // look up the area again, so this one object follows a change of the current area.
    static SqliteComponentFactory defaultFactory;
    return defaultFactory;
}

// The old factory is kept while the new one is put in, so scopes nest, provided they end in
// reverse order. The factory passed in must outlive the scope.
ScopedComponentFactory::ScopedComponentFactory(ComponentFactory &factory)
    : m_previous(g_current.exchange(&factory))
{}

ScopedComponentFactory::~ScopedComponentFactory()
{
    g_current.store(m_previous);
}

SqliteComponentFactory::SqliteComponentFactory(const QString &databasePath)
    : m_path(databasePath)
    , m_share(std::make_unique<ConnectionShare>())
    , m_usageLog(std::make_shared<UsageLogWriter>())
{}

QString SqliteComponentFactory::databasePath() const
{
    return m_path.isEmpty() ? AreaDatabase::currentLocation() : m_path;
}

// A component of the current data area that cannot reach it says which area it is.
template<class Component, class... Args>
std::unique_ptr<Component> SqliteComponentFactory::make(Args &&...args) const
{
    // Stays in force until make() returns, so that the component's constructor runs inside it.
    const ConnectionShare::Use share(*m_share);
    if (!m_path.isEmpty())
        return std::make_unique<Component>(m_path, std::forward<Args>(args)...);
    // Read once, so that the location opened and the number in the message belong to the same
    // area.
    const int area = AreaDatabase::currentArea();
    try {
        return std::make_unique<Component>(AreaDatabase::locationForArea(area),
                                           std::forward<Args>(args)...);
    } catch (const ComError &e) {
        const QString prefix = QStringLiteral("データ領域 %1").arg(area, 4, 10, QLatin1Char('0'));
        const QString text = e.description();
        // The text already names this area; adding the prefix would say it twice.
        if (text.startsWith(prefix))
            throw;
        // "データ領域のサーバー…" becomes "データ領域 0001 のサーバー…".
        constexpr QStringView ofArea = u"データ領域の";
        // Code and interface name stay as they were for callers that test them. A text with
        // another beginning gets "データ領域 0001: " in front.
        throw ComError(e.code(),
                       e.interfaceName(),
                       text.startsWith(ofArea)
                           ? prefix + QStringLiteral(" の") + text.mid(ofArea.size())
                           : QStringLiteral("%1: %2").arg(prefix, text));
    }
}

std::unique_ptr<IEmployeeMaster> SqliteComponentFactory::CreateEmployeeMaster()
{
    return make<SqliteEmployeeMaster>();
}

std::unique_ptr<IBasicInfo> SqliteComponentFactory::CreateBasicInfo()
{
    return make<SqliteBasicInfo>();
}

std::unique_ptr<IStringComponent> SqliteComponentFactory::CreateStringComponent()
{
    return std::make_unique<SqliteStringComponent>();
}

std::unique_ptr<IExclusiveUse> SqliteComponentFactory::CreateExclusiveUse()
{
    return make<SqliteExclusiveUse>();
}

std::unique_ptr<IImageStore> SqliteComponentFactory::CreateImageStore()
{
    return make<SqliteImageStore>();
}

std::unique_ptr<ISystemInfo> SqliteComponentFactory::CreateSystemInfo()
{
    return make<SqliteSystemInfo>();
}

std::unique_ptr<IUsageLog> SqliteComponentFactory::CreateUsageLog()
{
    // The same writer goes to each usage log, so one drain() covers them together.
    return make<SqliteUsageLog>(m_usageLog);
}

void SqliteComponentFactory::FlushUsageLog()
{
    m_usageLog->drain();
}

std::unique_ptr<ILookup> SqliteComponentFactory::CreateLookup()
{
    return make<SqliteLookup>();
}

std::unique_ptr<IMasterLookup> SqliteComponentFactory::CreateMasterLookup(const QString &moduleName)
{
    return make<SqliteMasterLookup>(moduleName);
}

std::unique_ptr<IWorkerRegister> ComponentFactory::CreateWorkerRegister()
{
    throw ComError(ComCode::E_NOTIMPL,
                   QStringLiteral("IWorkerRegister"),
                   QStringLiteral("このデータ領域では労働者名簿を読めません。"));
}

std::unique_ptr<IWorkerRegister> SqliteComponentFactory::CreateWorkerRegister()
{
    return make<SqliteWorkerRegister>();
}

std::unique_ptr<IChangeHistory> ComponentFactory::CreateChangeHistory()
{
    throw ComError(ComCode::E_NOTIMPL,
                   QStringLiteral("IChangeHistory"),
                   QStringLiteral("このデータ領域では変更履歴を読めません。"));
}

std::unique_ptr<IChangeHistory> SqliteComponentFactory::CreateChangeHistory()
{
    return make<AreaChangeHistory>();
}

void SetReferenceWindowOpener(ReferenceWindowOpener value)
{
    QMutexLocker lock(&openerMutex());
    opener() = std::move(value);
}

ReferenceWindowOpener CurrentReferenceWindowOpener()
{
    QMutexLocker lock(&openerMutex());
    // The copy is made under the lock but run by the caller without it, so an opener may itself
    // install another.
    return opener();
}
