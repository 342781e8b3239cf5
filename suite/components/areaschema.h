#pragma once

#include <QStringList>

// The tables of a data area, written once in SQLite's dialect: "INTEGER" for keys, dates
// and flags (64-bit there), "REAL", "BLOB", and the collations QMXCODE (the suite's code
// order) and QMXTEXT (UTF-16 code units). The server back end translates these statements.
namespace AreaSchema {

constexpr int Version = 1;

// The statements that bring a data area from version - 1 to version.
QStringList statements(int version);

} // namespace AreaSchema
