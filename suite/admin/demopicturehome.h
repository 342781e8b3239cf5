#pragma once

#include "suite/admin/suitehomesetup.h"
#include "suite/components/componentfactory.h"

#include <QFile>
#include <QTemporaryDir>

// A throw-away suite home with the demo company (without photos) for a program that takes
// pictures of screens; QMX_HOME and QMX_REGISTRY name it while the object lives.
class DemoPictureHome
{
public:
    DemoPictureHome()
    {
        qputenv("QMX_HOME", QFile::encodeName(m_home.path()));
        qputenv("QMX_REGISTRY", QFile::encodeName(m_home.filePath(QStringLiteral("registry.reg"))));
        DemoCompany::Options options;
        options.photos = 0;
        SuiteHomeSetup::Init(options, [](const QString &) {});
    }
    DemoPictureHome(const DemoPictureHome &) = delete;
    DemoPictureHome &operator=(const DemoPictureHome &) = delete;

private:
    QTemporaryDir m_home;
};

// The same home with the suite's components reading its database while the object lives.
class DemoPictureCompany
{
public:
    DemoPictureCompany() = default;
    DemoPictureCompany(const DemoPictureCompany &) = delete;
    DemoPictureCompany &operator=(const DemoPictureCompany &) = delete;

private:
    DemoPictureHome m_home;
    SqliteComponentFactory m_factory{SuiteHomeSetup::DatabasePath()};
    ScopedComponentFactory m_scope{m_factory};
};
