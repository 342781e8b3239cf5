/*
 * Gives a DemoArea object its own copy of a demo database and puts a component factory over it
 * into scope. The constructor prepares the area, copies the cached database for the asked size,
 * lets Init fill in the rest and then opens the factory. The database, Init and codeOf share
 * demoOptions, so the codes worked out later match the copied data.
 */
#include "tests/common/demoarea.h"

#include "suite/admin/democompany.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/components/componentfactory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <stdexcept>

namespace QmxTest {

namespace {

DemoCompany::Options demoOptions(int employees)
{
    DemoCompany::Options o;
    o.seed = 1;
    o.employees = employees;
    o.photos = 2;
    return o;
}

// Built databases by number of employees, for the life of the test program.
QString builtDatabase(int employees)
{
    static QTemporaryDir folder;
    static QHash<int, QString> built;
    if (const auto it = built.constFind(employees); it != built.constEnd())
        return *it;
    const QString path = folder.filePath(QStringLiteral("demo%1.sqlite").arg(employees));
    SuiteHomeSetup::CreateDemoDatabase(path, demoOptions(employees), [](const QString &) {});
    // Entered only after the build, so a size whose build throws is built again on the next
    // request.
    built.insert(employees, path);
    return path;
}

} // namespace

DemoArea::DemoArea(int employees)
    : m_employees(employees)
{
    SuiteHomeSetup::EnsureArea();
    m_path = SuiteHomeSetup::DatabasePath();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QFile::copy does not overwrite, so a database already at m_path also ends in the exception.
    if (!QFile::copy(builtDatabase(employees), m_path))
        throw std::runtime_error("cannot copy the demo database");
    QFile(m_path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The rest of the home; the database is there already and is kept.
    SuiteHomeSetup::Init(demoOptions(employees), [](const QString &) {});
    m_factory = std::make_unique<SqliteComponentFactory>(m_path);
    m_scope = std::make_unique<ScopedComponentFactory>(*m_factory);
}

DemoArea::~DemoArea()
{
    // The scope was built on the factory, so it goes first.
    m_scope.reset();
    m_factory.reset();
}

QString DemoArea::codeOf(int index) const
{
    return DemoCompany(demoOptions(m_employees)).CodeOf(index);
}

ComponentFactory &DemoArea::factory() const
{
    return *m_factory;
}

} // namespace QmxTest
