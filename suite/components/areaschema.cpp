/*
 * Builds the SQL that creates and upgrades a data area, and the expressions that sort its codes
 * and readings on either database. Each version function gives its step in SQLite's dialect;
 * statements hands it out unchanged, while serverStatements sends table and index statements
 * through serverTable and serverIndex. That translation edits plain text, so spacing, upper-case
 * type names and a statement's opening words matter. The index translation and the order functions
 * share codeColumns and readingColumns, so that a sort expression matches an indexed one. Later
 * statements rely on the tables, columns and functions made by earlier ones.
 */
#include "suite/components/areaschema.h"

#include "suite/components/employeecolumns.h"

#include <QRegularExpression>

namespace {

// The fixed columns come first, then the ones listed by EmployeeDataColumns. The index over
// EmployeePostOldID in version1 needs that column to be in the list, because it is not among the
// fixed ones.
QString employeeTableSql()
{
    QString sql = QStringLiteral(
        "CREATE TABLE Employee ("
        "EmployeeID INTEGER PRIMARY KEY,"
        "EmployeeOldID INTEGER NOT NULL REFERENCES EmployeeKey(EmployeeOldID) ON DELETE CASCADE,"
        "EmployeeStartDate INTEGER NOT NULL,"
        "EmployeeEndDate INTEGER NOT NULL,"
        "EmployeeCode TEXT NOT NULL COLLATE QMXCODE,"
        "EmployeeSortKana TEXT NOT NULL DEFAULT '' COLLATE QMXTEXT,"
        "EmployeeSoshikiOldID INTEGER NOT NULL DEFAULT 0,"
        "EmployeeComputerName TEXT NOT NULL DEFAULT '',");
    // Each column ends in a comma, which is valid only because the CHECK clause always follows.
    for (const EmployeeColumn &c : EmployeeDataColumns()) {
        sql += QString::fromLatin1(c.name);
        // Kinds other than 'T', the money kind 'M' included, become INTEGER. SQLite holds 64 bits
        // there; serverTable widens the money columns for the server.
        sql += c.kind == 'T' ? QStringLiteral(" TEXT NOT NULL DEFAULT '',")
                             : QStringLiteral(" INTEGER NOT NULL DEFAULT 0,");
    }
    // A period must cover at least one day: equal start and end dates are refused as well as
    // reversed ones. The end is the day the next period may start, as the successor test in
    // version4 reads it.
    sql += QStringLiteral("CHECK (EmployeeStartDate < EmployeeEndDate))");
    return sql;
}

// The result ends in a comma, so the caller must append at least one more column after it;
// version1 closes its two uses with an update time column.
QString columnsSql(const QList<BankColumn> &columns)
{
    QString sql;
    for (const BankColumn &c : columns) {
        sql += QString::fromLatin1(c.name);
        sql += c.kind == 'T' ? QStringLiteral(" TEXT NOT NULL DEFAULT '',")
                             : QStringLiteral(" INTEGER NOT NULL DEFAULT 0,");
    }
    return sql;
}

// The order matters: a table comes after those it references (EmployeeKey, Employee, BankTransfer)
// and an index after its table. The employee, bank transfer and dependent columns are read from
// their lists at run time, so a column added to a list appears in areas created from then on,
// while an area already past this step needs an ALTER TABLE in a later version.
QStringList version1()
{
    return {
        QStringLiteral("CREATE TABLE EmployeeKey (EmployeeOldID INTEGER PRIMARY KEY,"
                       " EmployeeUpdateTime REAL NOT NULL DEFAULT 0)"),
        employeeTableSql(),
        QStringLiteral("CREATE INDEX EmployeeByKey ON Employee(EmployeeOldID, EmployeeStartDate)"),
        QStringLiteral("CREATE INDEX EmployeeByCode ON Employee(EmployeeCode, EmployeeOldID,"
                       " EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral("CREATE INDEX EmployeeByKana ON Employee(EmployeeSortKana, EmployeeCode,"
                       " EmployeeOldID, EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral(
            "CREATE INDEX EmployeeBySoshiki ON Employee(EmployeeSoshikiOldID, EmployeeCode,"
            " EmployeeOldID, EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral(
            "CREATE INDEX EmployeeBySoshikiKana ON Employee(EmployeeSoshikiOldID,"
            " EmployeeSortKana, EmployeeCode, EmployeeOldID, EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral("CREATE INDEX EmployeeByPost ON Employee(EmployeePostOldID, EmployeeCode,"
                       " EmployeeOldID, EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral(
            "CREATE INDEX EmployeeByPostKana ON Employee(EmployeePostOldID, EmployeeSortKana,"
            " EmployeeCode, EmployeeOldID, EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral(
            "CREATE TABLE BankTransfer (FmID INTEGER PRIMARY KEY,"
            " EmployeeID INTEGER NOT NULL UNIQUE REFERENCES Employee(EmployeeID) ON DELETE CASCADE,")
            + columnsSql(BankTransferColumns())
            + QStringLiteral(" FmUpdateTime REAL NOT NULL DEFAULT 0)"),
        QStringLiteral(
            "CREATE TABLE Dependent (FuyoID INTEGER PRIMARY KEY,"
            " EmployeeID INTEGER NOT NULL REFERENCES Employee(EmployeeID) ON DELETE CASCADE,")
            + columnsSql(DependentColumns())
            + QStringLiteral(" FuyoUpdateTime REAL NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX DependentByEmployee ON Dependent(EmployeeID, FuyoSeq)"),
        QStringLiteral(
            "CREATE TABLE Soshiki (SoshikiID INTEGER PRIMARY KEY, SoshikiOldID INTEGER NOT NULL,"
            " SoshikiCode TEXT NOT NULL COLLATE QMXCODE, SoshikiName TEXT NOT NULL DEFAULT '',"
            " SoshikiShortName TEXT NOT NULL DEFAULT '', SoshikiParentOldID INTEGER NOT NULL DEFAULT 0,"
            " SoshikiStartDate INTEGER NOT NULL, SoshikiEndDate INTEGER NOT NULL,"
            " CHECK (SoshikiStartDate < SoshikiEndDate))"),
        QStringLiteral("CREATE INDEX SoshikiByKey ON Soshiki(SoshikiOldID, SoshikiStartDate)"),
        QStringLiteral("CREATE INDEX SoshikiByCode ON Soshiki(SoshikiCode, SoshikiStartDate)"),
        QStringLiteral("CREATE TABLE Post (PostID INTEGER PRIMARY KEY, PostOldID INTEGER NOT NULL,"
                       " PostCode TEXT NOT NULL COLLATE QMXCODE, PostName TEXT NOT NULL DEFAULT '',"
                       " PostStartDate INTEGER NOT NULL, PostEndDate INTEGER NOT NULL,"
                       " CHECK (PostStartDate < PostEndDate))"),
        QStringLiteral("CREATE INDEX PostByKey ON Post(PostOldID, PostStartDate)"),
        QStringLiteral("CREATE INDEX PostByCode ON Post(PostCode, PostStartDate)"),
        QStringLiteral("CREATE TABLE CodeSetting (SettingID INTEGER PRIMARY KEY,"
                       " SettingKind INTEGER NOT NULL, Classification TEXT NOT NULL,"
                       " StartDate INTEGER NOT NULL, EndDate INTEGER NOT NULL,"
                       " Digits INTEGER NOT NULL, CodeKind INTEGER NOT NULL DEFAULT 0,"
                       " CHECK (StartDate < EndDate))"),
        QStringLiteral(
            "CREATE INDEX CodeSettingByClass ON CodeSetting(SettingKind, Classification, StartDate)"),
        QStringLiteral("CREATE TABLE ClassificationGroup (H1GroupCode TEXT PRIMARY KEY,"
                       " H1GroupName TEXT NOT NULL DEFAULT '')"),
        QStringLiteral(
            "CREATE TABLE ClosingDay (NSmbCode INTEGER PRIMARY KEY, NSmbMei TEXT NOT NULL DEFAULT '')"),
        QStringLiteral(
            "CREATE TABLE HandlingAccount (AccountID INTEGER PRIMARY KEY,"
            " AccountOldID INTEGER NOT NULL, AccountCode TEXT NOT NULL COLLATE QMXCODE,"
            " AccountName TEXT NOT NULL DEFAULT '', AccountLongName TEXT NOT NULL DEFAULT '',"
            " AccountStartDate INTEGER NOT NULL, AccountEndDate INTEGER NOT NULL,"
            " CHECK (AccountStartDate < AccountEndDate))"),
        QStringLiteral(
            "CREATE INDEX HandlingAccountByKey ON HandlingAccount(AccountOldID, AccountStartDate)"),
        QStringLiteral(
            "CREATE INDEX HandlingAccountByCode ON HandlingAccount(AccountCode, AccountStartDate)"),
        QStringLiteral(
            "CREATE TABLE Bank (BankCode TEXT PRIMARY KEY, BankName TEXT NOT NULL DEFAULT '',"
            " BankKana TEXT NOT NULL DEFAULT '')"),
        QStringLiteral(
            "CREATE TABLE BankBranch (BankCode TEXT NOT NULL REFERENCES Bank(BankCode) ON DELETE CASCADE,"
            " BranchCode TEXT NOT NULL, BranchName TEXT NOT NULL DEFAULT '',"
            " BranchKana TEXT NOT NULL DEFAULT '', PRIMARY KEY (BankCode, BranchCode))"),
        QStringLiteral(
            "CREATE TABLE PostalCode (PostalID INTEGER PRIMARY KEY, ZipCode TEXT NOT NULL,"
            " Prefecture TEXT NOT NULL DEFAULT '', PrefectureKana TEXT NOT NULL DEFAULT '',"
            " Municipality TEXT NOT NULL DEFAULT '', MunicipalityKana TEXT NOT NULL DEFAULT '',"
            " Town TEXT NOT NULL DEFAULT '', TownKana TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE INDEX PostalCodeByZip ON PostalCode(ZipCode)"),
        QStringLiteral("CREATE TABLE Image (ImageID INTEGER PRIMARY KEY, ImageData BLOB NOT NULL,"
                       " ImageUpdateTime REAL NOT NULL DEFAULT 0)"),
        QStringLiteral(
            "CREATE TABLE UsageLog (LogID INTEGER PRIMARY KEY, LoggedAt TEXT NOT NULL,"
            " Event INTEGER NOT NULL, ComputerName TEXT NOT NULL, ModuleName TEXT NOT NULL,"
            " VendorType INTEGER NOT NULL, Extra INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE Setting (Name TEXT PRIMARY KEY, Value)"),
    };
}

// The reading kept in code-unit order on the embedded file (collation QMXTEXT).
const QStringList &readingColumns()
{
    // Names here get qmx_unitkey on a server, both in the extra indexes and in the order functions
    // below.
    static const QStringList columns{QStringLiteral("EmployeeSortKana")};
    return columns;
}

// The columns kept in code order on the embedded file (collation QMXCODE).
const QStringList &codeColumns()
{
    // The names are matched without regard to the table, so EmployeeCode counts in ChangeEntry as
    // well as in Employee. A name added here changes sort expressions at once, but a server area
    // that already ran its index statements has no index for the new expression until a later
    // version creates one.
    static const QStringList columns{QStringLiteral("EmployeeCode"),
                                     QStringLiteral("SoshikiCode"),
                                     QStringLiteral("PostCode"),
                                     QStringLiteral("AccountCode")};
    return columns;
}

// qmx_unitkey comes first because PostgreSQL checks the body of an SQL function when it is
// created, and the next two call it. The key functions must stay IMMUTABLE, or the server refuses
// them in index expressions. Changing what a key function returns would leave existing indexes
// holding the old keys, so they would have to be rebuilt.
QStringList serverFunctions()
{
    // With qmx_codekey, "7" becomes 0 00001 7 00001 and "007" becomes 0 00001 7 00003 (spaces
    // added here), so 7 sorts before 007, both before 12 (0 00002 12 00002), and A1 follows as
    // 1A1. qmx_codecmp ignores leading zeros altogether and gives 0 for 7 and 007. In qmx_unitkey,
    // U+10000 moves to U+E000 and U+E000 to U+10E000, so the two ranges swap without overlapping.
    // qmx_prefix is not STRICT: a null text matches an empty prefix and no other.
    return {
        // Text in the order of its UTF-16 code units, as the file keeps it, for a server
        // that compares code points: the code points past the surrogates move below U+E000.
        // A bijection kept for ordering only; text without them is returned as it is.
        QStringLiteral(
            "CREATE FUNCTION qmx_unitkey(t text) RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT"
            " PARALLEL SAFE AS $$ DECLARE r text := ''; c integer; BEGIN"
            " IF t !~ '[\\uE000-\\U0010FFFF]' THEN RETURN t; END IF;"
            " FOR i IN 1 .. length(t) LOOP c := ascii(substr(t, i, 1));"
            " IF c >= 65536 THEN c := c - 65536 + 57344;"
            " ELSIF c >= 57344 THEN c := c - 57344 + 1105920; END IF;"
            " r := r || chr(c); END LOOP; RETURN r; END $$"),
        // Code order as a text in binary order: codes of digits only first, by value, then
        // shorter first; every other code after them as it is.
        QStringLiteral(
            "CREATE FUNCTION qmx_codekey(code text) RETURNS text LANGUAGE sql IMMUTABLE STRICT"
            " PARALLEL SAFE AS $$ SELECT CASE WHEN code ~ '^[0-9]+$' THEN '0'"
            " || lpad(length(ltrim(code, '0'))::text, 5, '0') || ltrim(code, '0')"
            " || lpad(length(code)::text, 5, '0') ELSE '1' || qmx_unitkey(code) END COLLATE \"C\" $$"),
        // The suite's code comparison (ranges of codes): digits only by value, else as text.
        QStringLiteral(
            "CREATE FUNCTION qmx_codecmp(a text, b text) RETURNS integer LANGUAGE sql IMMUTABLE"
            " STRICT PARALLEL SAFE AS $$ SELECT CASE WHEN a ~ '^[0-9]+$' AND b ~ '^[0-9]+$' THEN"
            " CASE WHEN length(ltrim(a, '0')) <> length(ltrim(b, '0'))"
            " THEN sign(length(ltrim(a, '0')) - length(ltrim(b, '0')))::integer"
            " WHEN ltrim(a, '0') COLLATE \"C\" < ltrim(b, '0') THEN -1"
            " WHEN ltrim(a, '0') COLLATE \"C\" > ltrim(b, '0') THEN 1 ELSE 0 END"
            " WHEN qmx_unitkey(a) COLLATE \"C\" < qmx_unitkey(b) THEN -1"
            " WHEN qmx_unitkey(a) COLLATE \"C\" > qmx_unitkey(b) THEN 1 ELSE 0 END $$"),
        // Whatever the user typed matches only itself: no pattern characters.
        QStringLiteral(
            "CREATE FUNCTION qmx_prefix(t text, p text) RETURNS boolean LANGUAGE sql"
            " IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(starts_with(t, p), p = '') $$"),
    };
}

// A new key as the embedded file gives it: one past the largest (writers of an area are
// serialised, so no two get the same), kept for lastInsertId in the session.
QString keyFunction(const QString &table, const QString &column)
{
    // An empty table gives 1, and deleting the row with the largest key frees that key for reuse.
    // The function can be created before its table because PL/pgSQL resolves the table name only
    // when the query runs. The false passed to set_config keeps the value for the session instead
    // of the transaction; the setting is shared by the key functions of all tables, so it holds
    // the latest key taken from any of them.
    return QStringLiteral("CREATE FUNCTION qmx_nextkey_%1() RETURNS integer LANGUAGE plpgsql AS $$"
                          " DECLARE k integer; BEGIN SELECT coalesce(max(%2), 0) + 1 INTO k FROM %1;"
                          " PERFORM set_config('qmx.lastkey', k::text, false); RETURN k; END $$")
        .arg(table, column);
}

// Takes one CREATE TABLE statement and returns it translated, preceded by its key function when
// the table has a single integer key. The replacements are case-sensitive, and the space before
// each type name keeps them from touching the ends of column names.
QStringList serverTable(QString sql)
{
    QStringList out;
    // Amounts need 64 bits, which INTEGER gives on the file, whereas the server's integer has only
    // 32. The names are gathered from the employee and dependent lists by their kind 'M'.
    const QList<BankColumn> money = [] {
        QList<BankColumn> list;
        for (const EmployeeColumn &c : EmployeeDataColumns()) {
            if (c.kind == 'M')
                list.append({c.name, 'M'});
        }
        for (const BankColumn &c : DependentColumns()) {
            if (c.kind == 'M')
                list.append(c);
        }
        return list;
    }();
    // Finds a key declared with its column, such as PostID INTEGER PRIMARY KEY. Text keys and
    // composite keys (Bank, BankBranch, ChangeCode) do not match and take the other branch.
    static const QRegularExpression key(QStringLiteral("(\\w+) INTEGER PRIMARY KEY"));
    const QRegularExpressionMatch m = key.match(sql);
    QString rowid;
    if (m.hasMatch()) {
        static const QRegularExpression tableName(QStringLiteral("CREATE TABLE (\\w+)"));
        const QString table = tableName.match(sql).captured(1);
        // The function goes out before the table, whose DEFAULT clause names it and would
        // otherwise fail.
        out.append(keyFunction(table, m.captured(1)));
        // The match positions refer to the statement as it came in, so this replacement has to be
        // the first edit made to it.
        sql.replace(m.capturedStart(),
                    m.capturedLength(),
                    m.captured(1)
                        + QStringLiteral(" integer PRIMARY KEY DEFAULT qmx_nextkey_%1()").arg(table));
        // A stored copy of the key, so rowid equals it as in SQLite and cannot be written
        // separately.
        rowid = QStringLiteral(", rowid integer GENERATED ALWAYS AS (%1) STORED").arg(m.captured(1));
    } else {
        // Without an integer key the server numbers the rows itself.
        rowid = QStringLiteral(", rowid integer GENERATED ALWAYS AS IDENTITY");
    }
    // This has to run before the general INTEGER replacement below, which would leave no
    // upper-case INTEGER to find.
    for (const BankColumn &c : money)
        sql.replace(QString::fromLatin1(c.name) + QStringLiteral(" INTEGER"),
                    QString::fromLatin1(c.name) + QStringLiteral(" bigint"));
    // The two custom collations belong to the embedded file. A code column ends up as text COLLATE
    // "C" NOT NULL, and its code order comes from qmx_codekey instead.
    sql.replace(QStringLiteral(" COLLATE QMXCODE"), QString());
    sql.replace(QStringLiteral(" COLLATE QMXTEXT"), QString());
    sql.replace(QStringLiteral(" INTEGER"), QStringLiteral(" integer"));
    sql.replace(QStringLiteral(" REAL"), QStringLiteral(" double precision"));
    sql.replace(QStringLiteral(" BLOB"), QStringLiteral(" bytea"));
    sql.replace(QStringLiteral(" TEXT"), QStringLiteral(" text COLLATE \"C\""));
    // Setting.Value has no type in SQLite, which allows that; the server requires one, so values
    // there are text.
    sql.replace(QStringLiteral(" Value)"), QStringLiteral(" Value text COLLATE \"C\")"));
    // The last closing bracket must be the one that ends the table, so nothing may follow it in a
    // CREATE TABLE statement. In "CHECK (PostStartDate < PostEndDate))" the column lands between
    // the two brackets, after the constraint, which PostgreSQL accepts.
    sql.insert(sql.lastIndexOf(QLatin1Char(')')), rowid);
    out.append(sql);
    return out;
}

// Beside each index over an ordered column, one over the order keys of its columns.
QStringList serverIndex(const QString &sql)
{
    // For example, PostByCode ON Post(PostCode, PostStartDate) stays and gains PostByCodeOrder ON
    // Post(qmx_codekey(PostCode), PostStartDate). The original still serves comparisons of the
    // bare column.
    QString ordered = sql;
    for (const QString &column : codeColumns() + readingColumns()) {
        // Whole words only, so a longer name that contains a column's name is left alone.
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(column));
        const QString key = codeColumns().contains(column) ? QStringLiteral("qmx_codekey(%1)")
                                                           : QStringLiteral("qmx_unitkey(%1)");
        ordered.replace(word, key.arg(column));
    }
    // No ordered column was found, as in PostByKey, and a second index would only repeat the
    // first.
    if (ordered == sql)
        return {sql};
    static const QRegularExpression name(QStringLiteral("CREATE INDEX (\\w+)"));
    // Later steps rely on the suffix Order: version4 and version5 drop such indexes by name. A
    // step that drops an index over an ordered column has to drop its companion too.
    ordered.replace(name, QStringLiteral("CREATE INDEX \\1Order"));
    return {sql, ordered};
}

// The worker register's supplement: items of the register the employee master does not hold.
QStringList version2()
{
    // The key is also the reference to EmployeeKey, so an employee has at most one supplement row,
    // which goes when the employee's key is deleted. An insert has to name an existing employee's
    // key. EmployeeCareer holds no ordered column, so the server gets it without a companion.
    return {
        QStringLiteral("CREATE TABLE RegisterSupplement (EmployeeOldID INTEGER PRIMARY KEY"
                       " REFERENCES EmployeeKey(EmployeeOldID) ON DELETE CASCADE,"
                       " LeaveReason TEXT NOT NULL DEFAULT '', DeathDate INTEGER NOT NULL DEFAULT 0,"
                       " DeathCause TEXT NOT NULL DEFAULT '', WorkKind TEXT NOT NULL DEFAULT '')"),
        // The register's career (organisation and post of every period) read from the index
        // alone, without the periods' whole rows.
        QStringLiteral("CREATE INDEX EmployeeCareer ON Employee(EmployeeOldID, EmployeeStartDate,"
                       " EmployeeSoshikiOldID, EmployeePostOldID)"),
    };
}

// The change history: entries only ever added, with no key into the employee's tables, so
// that deleting an employee keeps its history.
QStringList version3()
{
    // ChangeEntry comes first because ChangeLine references it. ChangeLine's composite key keeps
    // one row per line number within an entry.
    return {
        QStringLiteral("CREATE TABLE ChangeEntry (EntryID INTEGER PRIMARY KEY,"
                       " EmployeeOldID INTEGER NOT NULL, EmployeeCode TEXT NOT NULL,"
                       " PeriodStart INTEGER NOT NULL DEFAULT 0, Operation TEXT NOT NULL,"
                       " Who TEXT NOT NULL DEFAULT '', Place TEXT NOT NULL DEFAULT '',"
                       " ChangedAt TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX ChangeEntryByEmployee ON ChangeEntry(EmployeeOldID, EntryID)"),
        QStringLiteral("CREATE INDEX ChangeEntryByCode ON ChangeEntry(EmployeeCode)"),
        QStringLiteral(
            "CREATE TABLE ChangeLine (EntryID INTEGER NOT NULL REFERENCES ChangeEntry(EntryID),"
            " LineNo INTEGER NOT NULL, ColumnName TEXT NOT NULL, Label TEXT NOT NULL DEFAULT '',"
            " OldValue TEXT NOT NULL DEFAULT '', NewValue TEXT NOT NULL DEFAULT '',"
            " PRIMARY KEY (EntryID, LineNo))"),
    };
}

// Employees deleted from a date stay on the worker register until its retention has run:
// their last period carries a marker that the writer keeps, so that the register finds them
// from its workplace index alone. Rows written before the marker are marked here once.
QStringList version4()
{
    // The column must exist before the update fills it and the new index includes it. Of two
    // periods 20200401 to 20220401 and 20220401 to 20230401, only the second is marked: the first
    // has a successor starting on its end date. A period ending 40001231 is never marked, and a
    // later period after a gap still counts as a successor. IF EXISTS is needed because the Order
    // index exists only on a server; the final CREATE INDEX makes it again there.
    return {
        QStringLiteral("ALTER TABLE Employee ADD COLUMN EmployeeLeft INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("UPDATE Employee SET EmployeeLeft = 1 WHERE EmployeeEndDate < 40001231"
                       " AND NOT EXISTS (SELECT 1 FROM Employee n WHERE"
                       " n.EmployeeOldID = Employee.EmployeeOldID"
                       " AND n.EmployeeStartDate >= Employee.EmployeeEndDate)"),
        QStringLiteral("DROP INDEX IF EXISTS EmployeeBySoshikiOrder"),
        QStringLiteral("DROP INDEX EmployeeBySoshiki"),
        QStringLiteral(
            "CREATE INDEX EmployeeBySoshiki ON Employee(EmployeeSoshikiOldID, EmployeeCode,"
            " EmployeeOldID, EmployeeStartDate, EmployeeEndDate, EmployeeLeft)"),
    };
}

// An entry's lines kept in its own row, a JSON array of [column, label, old, new], and the
// codes each employee had in a ledger instead of an index over every entry: a registration
// adds one row and one index entry to the history instead of three rows and four entries.
QStringList version5(SqlDialect dialect)
{
    // The lines are copied into the entries before ChangeLine is dropped; the other order would
    // lose them. Both updates touch only entries that have lines, so the rest keep the empty
    // default; without its WHERE clause the SQLite form would write "[]" there. Line numbers are
    // not stored, so both forms sort by LineNo to keep the order in the array. ChangeCode is
    // filled once from the existing entries, with DISTINCT because its key allows each pair of
    // code and employee once.
    return {
        QStringLiteral("ALTER TABLE ChangeEntry ADD COLUMN Lines TEXT NOT NULL DEFAULT ''"),
        dialect == SqlDialect::Sqlite
            ? QStringLiteral(
                "UPDATE ChangeEntry SET Lines = (SELECT json_group_array(json_array(ColumnName,"
                " Label, OldValue, NewValue)) FROM (SELECT * FROM ChangeLine l"
                " WHERE l.EntryID = ChangeEntry.EntryID ORDER BY l.LineNo))"
                " WHERE EntryID IN (SELECT EntryID FROM ChangeLine)")
            : QStringLiteral("UPDATE ChangeEntry e SET Lines = l.Lines FROM (SELECT EntryID,"
                             " json_agg(json_build_array(ColumnName, Label, OldValue, NewValue)"
                             " ORDER BY LineNo)::text AS Lines FROM ChangeLine GROUP BY EntryID) l"
                             " WHERE l.EntryID = e.EntryID"),
        QStringLiteral("DROP TABLE ChangeLine"),
        QStringLiteral(
            "CREATE TABLE ChangeCode (EmployeeCode TEXT NOT NULL,"
            " EmployeeOldID INTEGER NOT NULL, PRIMARY KEY (EmployeeCode, EmployeeOldID))"),
        QStringLiteral("INSERT INTO ChangeCode (EmployeeCode, EmployeeOldID)"
                       " SELECT DISTINCT EmployeeCode, EmployeeOldID FROM ChangeEntry"),
        QStringLiteral("DROP INDEX IF EXISTS ChangeEntryByCodeOrder"),
        QStringLiteral("DROP INDEX ChangeEntryByCode"),
    };
}

// The dialect matters only to version 5; the other steps are the same text for both databases
// before translation.
QStringList statementsOf(int version, SqlDialect dialect)
{
    switch (version) {
    case 1:
        return version1();
    case 2:
        return version2();
    case 3:
        return version3();
    case 4:
        return version4();
    case 5:
        return version5(dialect);
    // An unknown number gives an empty list, not an error, so raising AreaSchema::Version without
    // adding a case here would make a step that does nothing.
    default:
        return QStringList();
    }
}

} // namespace

namespace AreaSchema {

QStringList statements(int version)
{
    return statementsOf(version, SqlDialect::Sqlite);
}

// May return more statements than the SQLite list has, since one table or index can become two.
// They must be run in the order given.
QStringList serverStatements(int version)
{
    // The functions go before the first table and index, because the index expressions call them.
    QStringList out = version == 1 ? serverFunctions() : QStringList();
    for (const QString &sql : statementsOf(version, SqlDialect::Postgres)) {
        // The opening words alone choose the translation. ALTER, UPDATE, INSERT and DROP
        // statements pass through as written, so they have to be valid on the server already.
        if (sql.startsWith(QLatin1String("CREATE TABLE")))
            out.append(serverTable(sql));
        else if (sql.startsWith(QLatin1String("CREATE INDEX")))
            out.append(serverIndex(sql));
        else
            out.append(sql);
    }
    return out;
}

// The order key function of a column on a server, or nothing.
static const char *keyFunction(const QByteArray &column)
{
    // Drops a table prefix: "e.EmployeeCode" gives "EmployeeCode". Without a dot lastIndexOf
    // returns -1, so the whole name is kept.
    const QString name = QString::fromLatin1(column.mid(column.lastIndexOf('.') + 1));
    // The returned text includes the opening bracket; the callers add the argument and the closing
    // one.
    if (codeColumns().contains(name))
        return "qmx_codekey(";
    if (readingColumns().contains(name))
        return "qmx_unitkey(";
    return nullptr;
}

// On a server "e.EmployeeCode" becomes "qmx_codekey(e.EmployeeCode)". Other columns, and every
// column on SQLite, come back unchanged.
QByteArray orderKey(SqlDialect dialect, const QByteArray &column)
{
    const char *key = dialect == SqlDialect::Sqlite ? nullptr : keyFunction(column);
    return key ? key + column + ")" : column;
}

// The column chooses the function, but the parameter is what gets wrapped: EmployeeCode with "?"
// gives "qmx_codekey(?)". Use it together with orderKey for the same column, since a key such as
// 000001700003 cannot be compared with the plain code 007.
QByteArray orderValue(SqlDialect dialect, const QByteArray &column, const QByteArray &parameter)
{
    const char *key = dialect == SqlDialect::Sqlite ? nullptr : keyFunction(column);
    return key ? key + parameter + ")" : parameter;
}

// On a server "EmployeeSortKana, EmployeeCode DESC" becomes "qmx_unitkey(EmployeeSortKana),
// qmx_codekey(EmployeeCode) DESC"; directions and other columns stay as they are. Apply it once
// only, because a second pass would find the names inside the calls and wrap them again.
QByteArray inCodeOrder(SqlDialect dialect, const QByteArray &orderBy)
{
    if (dialect == SqlDialect::Sqlite)
        return orderBy;
    QString text = QString::fromLatin1(orderBy);
    for (const QString &column : codeColumns() + readingColumns()) {
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(column));
        text.replace(word, QString::fromLatin1(orderKey(dialect, column.toLatin1())));
    }
    return text.toLatin1();
}

} // namespace AreaSchema
