/*
 * Turns a current data area's change history back into an older table layout, and checks which
 * schema version an area ends up with. Both functions ask the area for its dialect and pick SQLite
 * or PostgreSQL wording by it. The first works on an area the caller has open, the second opens
 * its own by location.
 */
#include "tests/common/olderareas.h"

#include "suite/components/areadatabase.h"
#include "suite/components/areaschema.h"

#include <gtest/gtest.h>

namespace QmxTest {

void HistoryAsInVersion4(AreaDatabase &db)
{
    const bool file = db.dialect() == SqlDialect::Sqlite;
    const QStringList version3 = file ? AreaSchema::statements(3) : AreaSchema::serverStatements(3);
    for (const QString &sql : version3) {
        // Only statements naming ChangeLine or ByCode are run again; whatever else version 3 lists
        // is left alone.
        if (sql.contains(QLatin1String("ChangeLine")) || sql.contains(QLatin1String("ByCode")))
            db.exec(sql.toUtf8().constData());
    }
    // SQLite's json_each counts array keys from 0, hence key + 1, while WITH ORDINALITY starts at
    // 1, so the first line gets LineNo 1 on both. This must run before Lines is dropped, its only
    // source.
    db.exec(file ? "INSERT INTO ChangeLine (EntryID, LineNo, ColumnName, Label, OldValue, NewValue)"
                   " SELECT e.EntryID, j.key + 1, j.value ->> 0, j.value ->> 1, j.value ->> 2,"
                   " j.value ->> 3 FROM ChangeEntry e, json_each(e.Lines) j WHERE e.Lines <> ''"
                 : "INSERT INTO ChangeLine (EntryID, LineNo, ColumnName, Label, OldValue, NewValue)"
                   " SELECT e.EntryID, j.n, j.v ->> 0, j.v ->> 1, j.v ->> 2, j.v ->> 3"
                   " FROM ChangeEntry e, json_array_elements(e.Lines::json) WITH ORDINALITY j(v, n)"
                   " WHERE e.Lines <> ''");
    db.exec("ALTER TABLE ChangeEntry DROP COLUMN Lines");
    db.exec("DROP TABLE ChangeCode");
}

void ExpectCurrentSchema(const QString &location)
{
    AreaDatabase db(location, QStringLiteral("test"));
    Statement version = db.prepare(db.dialect() == SqlDialect::Sqlite
                                       ? "PRAGMA user_version"
                                       : "SELECT max(version) FROM qmx_schema");
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.int32(0), AreaDatabase::SchemaVersion);
}

} // namespace QmxTest
