#pragma once

#include "suite/components/dbconnection.h"

#include <QByteArray>
#include <QStringList>

// The tables of a data area, written once in SQLite's dialect: "INTEGER" for keys, dates
// and flags (64-bit there), "REAL", "BLOB", and the collations QMXCODE (the suite's code
// order) and QMXTEXT (UTF-16 code units). The server back end translates these statements.
namespace AreaSchema {

constexpr int Version = 5;

// The statements that bring a data area from version - 1 to version.
QStringList statements(int version);

// The same for a server database (PostgreSQL 15): the statements above translated (a step
// the dialects write differently, such as moving values between tables, in its own), every
// text column in binary order (COLLATE "C"), and beside each index over a code column one
// over its order key qmx_codekey(code), so that code order is an index walk there too.
// Each table has a rowid as SQLite gives it (its integer key, or a column of its own), and a
// new integer key is one past the largest, as on the file.
// The first version also creates the functions the components call: qmx_prefix,
// qmx_codecmp and qmx_codekey.
QStringList serverStatements(int version);

// Orders where the dialects differ: on the file a code column and the kana reading sort by
// their collations, on a server by their order keys (qmx_codekey, qmx_unitkey), so that
// both give the same answers. orderKey gives what to sort and compare a column by (a
// "table." prefix is kept), orderValue what a bound value of it is compared as ("?" or
// ":name" as written), and inCodeOrder rewrites every such column of an ORDER BY list.
QByteArray orderKey(SqlDialect dialect, const QByteArray &column);
QByteArray orderValue(SqlDialect dialect, const QByteArray &column, const QByteArray &parameter);
QByteArray inCodeOrder(SqlDialect dialect, const QByteArray &orderBy);

} // namespace AreaSchema
