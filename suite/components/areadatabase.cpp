#include "suite/components/areadatabase.h"

#include "suite/components/employeecolumns.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"
#include "suite/tools/privatefiles.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {

std::atomic<int> g_busyTimeout{5000};

// Code order: codes of digits only first, by value (then shorter first, so that
// "1" and "01" stay distinct), then every other code by UTF-16 code units.
bool allDigits(const char16_t *s, int n)
{
    if (n == 0)
        return false;
    for (int i = 0; i < n; ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return false;
    }
    return true;
}

int compareUnits(const char16_t *a, int na, const char16_t *b, int nb)
{
    const int n = qMin(na, nb);
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

int codeCollation(void *, int bytesA, const void *pa, int bytesB, const void *pb)
{
    const auto *a = static_cast<const char16_t *>(pa);
    const auto *b = static_cast<const char16_t *>(pb);
    const int na = bytesA / 2;
    const int nb = bytesB / 2;
    const bool da = allDigits(a, na);
    const bool db = allDigits(b, nb);
    if (da != db)
        return da ? -1 : 1;
    if (da) {
        int ia = 0;
        int ib = 0;
        while (ia < na && a[ia] == u'0')
            ++ia;
        while (ib < nb && b[ib] == u'0')
            ++ib;
        if (na - ia != nb - ib)
            return (na - ia) < (nb - ib) ? -1 : 1;
        const int c = compareUnits(a + ia, na - ia, b + ib, nb - ib);
        if (c != 0)
            return c;
        if (na != nb)
            return na < nb ? -1 : 1;
    }
    return compareUnits(a, na, b, nb);
}

int textCollation(void *, int bytesA, const void *pa, int bytesB, const void *pb)
{
    return compareUnits(static_cast<const char16_t *>(pa),
                        bytesA / 2,
                        static_cast<const char16_t *>(pb),
                        bytesB / 2);
}

// qmx_prefix(text, prefix): 1 when text begins with prefix, code unit by code unit.
// No pattern characters, so whatever the user typed matches only itself.
void prefixFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const void *t = sqlite3_value_text16(argv[0]);
    const int tb = sqlite3_value_bytes16(argv[0]);
    const void *p = sqlite3_value_text16(argv[1]);
    const int pb = sqlite3_value_bytes16(argv[1]);
    if (!t || !p) {
        sqlite3_result_int(ctx, p && pb == 0 ? 1 : 0);
        return;
    }
    sqlite3_result_int(ctx, pb <= tb && std::memcmp(t, p, size_t(pb)) == 0 ? 1 : 0);
}

// qmx_codecmp(a, b): the sign of the suite's code comparison (ranges of codes).
void codeCompareFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto text = [](sqlite3_value *v) {
        const void *data = sqlite3_value_text16(v);
        const int bytes = sqlite3_value_bytes16(v);
        return data ? QString(static_cast<const QChar *>(data), bytes / 2) : QString();
    };
    sqlite3_result_int(ctx, QmxTools::CompareCodes(text(argv[0]), text(argv[1])));
}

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
    for (const EmployeeColumn &c : EmployeeDataColumns()) {
        sql += QString::fromLatin1(c.name);
        sql += c.kind == 'T' ? QStringLiteral(" TEXT NOT NULL DEFAULT '',")
                             : QStringLiteral(" INTEGER NOT NULL DEFAULT 0,");
    }
    sql += QStringLiteral("CHECK (EmployeeStartDate < EmployeeEndDate))");
    return sql;
}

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

QStringList schemaVersion1()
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

} // namespace

// ---- Statement ------------------------------------------------------------------

Statement::Statement(AreaDatabase *db, sqlite3_stmt *stmt)
    : m_db(db)
    , m_stmt(stmt)
{}

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db)
    , m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

Statement::~Statement()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_db->release(m_stmt);
    }
}

Statement &Statement::bind(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        m_db->fail(rc);
    return *this;
}

Statement &Statement::bind(int index, double value)
{
    const int rc = sqlite3_bind_double(m_stmt, index, value);
    if (rc != SQLITE_OK)
        m_db->fail(rc);
    return *this;
}

Statement &Statement::bind(int index, const QString &value)
{
    // Bound as UTF-16 with its length: embedded NULs and lone surrogates are kept.
    static const char16_t empty = 0;
    const void *data = value.isEmpty() ? static_cast<const void *>(&empty) : value.utf16();
    const int rc = sqlite3_bind_text16(m_stmt, index, data, int(value.size() * 2), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        m_db->fail(rc);
    return *this;
}

Statement &Statement::bindBlob(int index, const QByteArray &value)
{
    const int rc = sqlite3_bind_blob64(m_stmt,
                                       index,
                                       value.isEmpty() ? "" : value.constData(),
                                       sqlite3_uint64(value.size()),
                                       SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        m_db->fail(rc);
    return *this;
}

Statement &Statement::bindNull(int index)
{
    const int rc = sqlite3_bind_null(m_stmt, index);
    if (rc != SQLITE_OK)
        m_db->fail(rc);
    return *this;
}

int Statement::parameterIndex(const char *name) const
{
    return sqlite3_bind_parameter_index(m_stmt, name);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(m_stmt);
    m_db->fail(rc);
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::text(int column) const
{
    const void *data = sqlite3_column_text16(m_stmt, column);
    const int bytes = sqlite3_column_bytes16(m_stmt, column);
    if (!data || bytes <= 0)
        return QString();
    return QString(reinterpret_cast<const QChar *>(data), bytes / 2);
}

QByteArray Statement::blob(int column) const
{
    const void *data = sqlite3_column_blob(m_stmt, column);
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return data ? QByteArray(static_cast<const char *>(data), bytes) : QByteArray();
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

// ---- AreaDatabase ------------------------------------------------------------------

QString AreaDatabase::fileName(int area)
{
    return QStringLiteral("area%1.sqlite").arg(area, 4, 10, QLatin1Char('0'));
}

QString AreaDatabase::pathForArea(int area)
{
    return QmxTools::JoinPath(QmxTools::DataFolder(), fileName(area));
}

int AreaDatabase::currentArea()
{
    int area = 0;
    QmxTools::ReadSettingInt(QStringLiteral("AREA"),
                             QStringLiteral("LastUsedAreaID"),
                             0,
                             &area,
                             QStringLiteral("QMX88.CFG"),
                             0);
    return area;
}

void AreaDatabase::setBusyTimeout(int milliseconds)
{
    g_busyTimeout = qMax(0, milliseconds);
}

int AreaDatabase::busyTimeout()
{
    return g_busyTimeout;
}

void AreaDatabase::create(const QString &path)
{
    QmxTools::MakePrivateFolder(QFileInfo(path).absolutePath());
    AreaDatabase db(QString(), QStringLiteral("IAreaDatabase"));
    db.m_path = path;
    db.open(true);
}

AreaDatabase::AreaDatabase(const QString &path, const QString &interfaceName)
    : m_path(path)
    , m_interface(interfaceName)
{
    if (path.isEmpty())
        return;
    try {
        open(false);
    } catch (...) {
        // No destructor runs for a constructor that throws.
        close();
        throw;
    }
}

AreaDatabase::~AreaDatabase()
{
    close();
}

void AreaDatabase::close()
{
    for (sqlite3_stmt *stmt : std::as_const(m_cache))
        sqlite3_finalize(stmt);
    m_cache.clear();
    m_live.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void AreaDatabase::open(bool create)
{
    if (!create && !QFileInfo::exists(m_path)) {
        throw ComError(ComCode::E_FAIL,
                       m_interface,
                       QStringLiteral(
                           "データベースファイル「%1」がありません。データ領域の設定と"
                           "データフォルダーを確かめるか、管理ツールでデータベースを作成してください。")
                           .arg(QDir::toNativeSeparators(m_path)));
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    // Personal data: the file is the owner's alone, and SQLite gives its mode to the WAL and
    // shared-memory files.
    QmxTools::KeepFilePrivate(m_path, create);
    const QByteArray file = QFile::encodeName(m_path);
    const int rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    sqlite3_extended_result_codes(m_db, 1);
    configure();
    migrate();
}

void AreaDatabase::configure()
{
    sqlite3_busy_timeout(m_db, g_busyTimeout);
    int rc = sqlite3_create_collation_v2(m_db,
                                         "QMXCODE",
                                         SQLITE_UTF16,
                                         nullptr,
                                         codeCollation,
                                         nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation_v2(m_db,
                                         "QMXTEXT",
                                         SQLITE_UTF16,
                                         nullptr,
                                         textCollation,
                                         nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(m_db,
                                        "qmx_prefix",
                                        2,
                                        SQLITE_UTF16 | SQLITE_DETERMINISTIC,
                                        nullptr,
                                        prefixFunction,
                                        nullptr,
                                        nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(m_db,
                                        "qmx_codecmp",
                                        2,
                                        SQLITE_UTF16 | SQLITE_DETERMINISTIC,
                                        nullptr,
                                        codeCompareFunction,
                                        nullptr,
                                        nullptr,
                                        nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    exec("PRAGMA foreign_keys = ON");
}

void AreaDatabase::migrate()
{
    int version = 0;
    {
        Statement st = prepare("PRAGMA user_version");
        if (st.step())
            version = st.int32(0);
    }
    if (version == SchemaVersion)
        return;
    if (version > SchemaVersion) {
        throw ComError(ComCode::E_FAIL,
                       m_interface,
                       QStringLiteral(
                           "データベースファイル「%1」は新しい版のプログラムで作成されています。"
                           "プログラムを更新してください。")
                           .arg(QDir::toNativeSeparators(m_path)));
    }
    if (version == 0) {
        // A new file: text in UTF-16 so that what is bound comes back unit for unit.
        Statement count = prepare("SELECT count(*) FROM sqlite_schema");
        const bool empty = count.step() && count.int64(0) == 0;
        count.reset();
        if (!empty) {
            throw ComError(ComCode::E_FAIL,
                           m_interface,
                           QStringLiteral(
                               "ファイル「%1」はこのシステムのデータベースではありません。"
                               "データフォルダーの内容を確かめてください。")
                               .arg(QDir::toNativeSeparators(m_path)));
        }
        exec("PRAGMA encoding = 'UTF-16le'");
        exec("PRAGMA journal_mode = WAL");
    }
    Transaction tx(*this);
    {
        // Another process may have migrated meanwhile.
        Statement st = prepare("PRAGMA user_version");
        if (st.step() && st.int32(0) == SchemaVersion)
            return;
    }
    if (version < 1) {
        for (const QString &sql : schemaVersion1())
            exec(sql.toUtf8().constData());
    }
    exec(QByteArray("PRAGMA user_version = ").append(QByteArray::number(SchemaVersion)).constData());
    tx.commit();
}

Statement AreaDatabase::prepare(const char *sql)
{
    const QByteArray key = QByteArray::fromRawData(sql, qstrlen(sql));
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd()) {
        // A second user would reset the first one's rows and bindings under it.
        Q_ASSERT_X(!m_live.contains(it.value()), "AreaDatabase::prepare", sql);
        if (m_live.contains(it.value()))
            throw ComError(ComCode::E_UNEXPECTED,
                           m_interface,
                           QStringLiteral("SQL文が使用中です: %1").arg(QString::fromUtf8(sql)));
        m_live.insert(it.value());
        return Statement(this, it.value());
    }
    sqlite3_stmt *stmt = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    m_cache.insert(QByteArray(sql), stmt);
    m_live.insert(stmt);
    return Statement(this, stmt);
}

void AreaDatabase::exec(const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        fail(rc);
}

qint64 AreaDatabase::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int AreaDatabase::changes() const
{
    return sqlite3_changes(m_db);
}

void AreaDatabase::fail(int rc) const
{
    const QString file = QDir::toNativeSeparators(m_path);
    const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                : QString::fromUtf8(sqlite3_errstr(rc));
    switch (rc & 0xFF) {
    case SQLITE_CANTOPEN:
        throw ComError(ComCode::E_FAIL,
                       m_interface,
                       QStringLiteral(
                           "データベースファイル「%1」を開けません。ファイルとフォルダーがあり、"
                           "読み書きできることを確かめてください。")
                           .arg(file));
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        throw ComError(ComCode::E_ACCESSDENIED,
                       m_interface,
                       QStringLiteral(
                           "データベースファイル「%1」に書き込めません。ファイルとフォルダーの"
                           "書き込み権限を確かめてください。")
                           .arg(file));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw ComError(ComCode::E_FAIL,
                       m_interface,
                       QStringLiteral(
                           "データベースファイル「%1」は他の処理が更新中のため使えません。"
                           "しばらく待ってから、もう一度実行してください。")
                           .arg(file));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw ComError(ComCode::E_FAIL,
                       m_interface,
                       QStringLiteral(
                           "データベースファイル「%1」が壊れているか、データベースではありません。"
                           "バックアップから復元してください。")
                           .arg(file));
    case SQLITE_FULL:
        throw ComError(ComCode::E_FAIL,
                       m_interface,
                       QStringLiteral(
                           "ディスクに空きがないため、データベースファイル「%1」に書き込めません。"
                           "空き容量を増やしてから、もう一度実行してください。")
                           .arg(file));
    case SQLITE_IOERR:
        throw ComError(ComCode::E_FAIL,
                       m_interface,
                       QStringLiteral(
                           "データベースファイル「%1」の読み書きに失敗しました。ディスクと"
                           "ファイルの状態を確かめてください。（%2）")
                           .arg(file, detail));
    case SQLITE_NOMEM:
        throw ComError(
            ComCode::E_OUTOFMEMORY,
            m_interface,
            QStringLiteral(
                "メモリーが不足しています。他のプログラムを終了してから、もう一度実行してください。"));
    case SQLITE_CONSTRAINT:
        throw ComError(ComCode::E_FAIL,
                       m_interface,
                       QStringLiteral("データの整合性が保てないため、登録できません。（%1）")
                           .arg(detail));
    default:
        throw ComError(ComCode::E_FAIL,
                       m_interface,
                       QStringLiteral("データベースファイル「%1」の処理に失敗しました。（%2）")
                           .arg(file, detail));
    }
}

AreaDatabase::Transaction::Transaction(AreaDatabase &db)
    : m_db(db)
{
    m_db.exec("BEGIN IMMEDIATE");
}

AreaDatabase::Transaction::~Transaction()
{
    if (!m_done)
        sqlite3_exec(m_db.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void AreaDatabase::Transaction::commit()
{
    m_db.exec("COMMIT");
    m_done = true;
}
