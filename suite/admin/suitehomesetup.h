#pragma once

#include "suite/admin/democompany.h"

#include <QString>

#include <functional>

// Creates a suite home: BIN/ with GENGO.cfg and Version.cfg, QMX88.CFG with the
// data area, the registry file naming the home, and the area database with the
// demo company. Each piece is created only when missing; a user's files are never
// rewritten.
class SuiteHomeSetup
{
public:
    using Log = std::function<void(const QString &)>;

    struct Report
    {
        QString home;
        QString database;
        bool createdDatabase = false;
    };

    // Throws std::runtime_error (or ComError from the database) when a piece cannot
    // be created.
    static Report Init(const DemoCompany::Options &options, const Log &log);

    // The database of the data area of QMX88.CFG (area 1 when unset): its file, or the
    // server database its setting names.
    static QString DatabasePath();
    // Writes [AREA] LastUsedAreaID=1 when the key is missing; the area in use.
    static int EnsureArea();
    // The registry file gets CLIENT "Home" (and "HomeKyu") = home when the file is
    // missing or lacks the value; an existing file is only appended to, in its own
    // encoding. Answers what it did ("created", "added", "kept").
    static QString EnsureRegistry(const QString &registryPath, const QString &home);
    // Creates the database at path with the demo company. Builds it beside the
    // target and renames it into place, so an interrupted run leaves nothing that a
    // second run would take for a finished database.
    static void CreateDemoDatabase(const QString &path,
                                   const DemoCompany::Options &options,
                                   const Log &log);
    // Creates (or migrates) the schema of a server database and, when it holds no rows at
    // all, puts the demo company there: built in a temporary embedded file and moved in
    // whole with its proof, so that it is the same as the embedded one. Answers whether it
    // put the company there.
    static bool SeedServer(const QString &location,
                           const DemoCompany::Options &options,
                           const Log &log);
};
