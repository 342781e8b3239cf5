#pragma once

struct sqlite3;

namespace SqliteFunctions {

// Installs the collations QMXCODE and QMXTEXT and the functions qmx_prefix and qmx_codecmp;
// SQLite's result code of the first that fails, or SQLITE_OK.
int install(sqlite3 *db);

} // namespace SqliteFunctions
