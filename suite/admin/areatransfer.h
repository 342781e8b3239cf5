#pragma once

#include "suite/admin/tabledigest.h"

#include <QList>
#include <QString>

#include <functional>

class AreaDatabase;

// Moves a data area whole from one database to another: every table's rows in one transaction
// on the target, which commits only when every table's row count and digest read back from the
// target equal the source's. Writers on the source wait meanwhile. A target that holds rows
// is refused unless it may be replaced.
namespace AreaTransfer {

struct TableProof
{
    QString table;
    TableDigest::Summary source;
    TableDigest::Summary target;
    bool matches() const { return source == target; }
};

struct Options
{
    bool replace = false; // empty a target that holds rows first
    std::function<void(const QString &)> progress;
};

struct Report
{
    QList<TableProof> tables;
    bool committed = false; // false: the proof failed and the target is as it was
    qint64 rows() const;
};

// The tables of the list that hold rows in db (all of them must exist there). Throws ComError.
QStringList OccupiedTables(AreaDatabase &db, const QList<TableShape> &tables);

// Throws ComError (nothing written) when the target lacks a table, holds rows and may not be
// replaced, or refuses a row.
Report Move(AreaDatabase &source, AreaDatabase &target, const Options &options);

} // namespace AreaTransfer
