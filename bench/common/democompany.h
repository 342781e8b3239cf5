#pragma once

#include "suite/admin/suitehomesetup.h"

#include <QTemporaryDir>

// A demo company of that many employees without photos in dir; answers the database's path.
namespace BenchSupport {

inline QString createDemoCompany(const QTemporaryDir &dir, int employees)
{
    const QString path = dir.filePath(QStringLiteral("demo.sqlite"));
    DemoCompany::Options options;
    options.employees = employees;
    options.photos = 0;
    SuiteHomeSetup::CreateDemoDatabase(path, options, [](const QString &) {});
    return path;
}

} // namespace BenchSupport
