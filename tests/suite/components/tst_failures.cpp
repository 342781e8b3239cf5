/*
 * Drives the components into the ways a database file can fail, such as missing, damaged, locked
 * or write-protected, and checks that each comes out as a ComError whose text fits the cause. Some
 * tests also look at what is left behind: no new file, no open descriptor, no half-made
 * registration. Two tests open the database directly to check its settings and the rule for cached
 * statements. The table at the end skips real failures and hands SQLite result codes straight to
 * SqliteConnection::fail.
 */
#include "componentfixture.h"

#include "suite/components/sqliteconnection.h"
#include "suite/schema/comerror.h"

#include <future>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <unistd.h>

namespace {

TEST_F(ComponentTest, MissingDatabaseIsAComErrorNamingTheFile)
{
    QMX_EMBEDDED_ONLY();
    // The factory is built outside the try block, because a missing file is expected to show only
    // when a component is created.
    SqliteComponentFactory missing(m_home.filePath(QStringLiteral("data/area0099.sqlite")));
    try {
        missing.CreateEmployeeMaster();
        ADD_FAILURE() << "no error";
    } catch (const ComError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("area0099.sqlite")));
        EXPECT_TRUE(e.description().contains(QStringLiteral("データベースファイル")));
        EXPECT_EQ(e.interfaceName(), QStringLiteral("IEmployeeMaster"));
    }
    // SQLite's ordinary way of opening creates a file that is not there. An empty database left
    // here would make the next attempt fail with a different and misleading error.
    EXPECT_FALSE(QFile::exists(m_home.filePath(QStringLiteral("data/area0099.sqlite"))));
}

TEST_F(ComponentTest, CorruptDatabaseIsAComError)
{
    QMX_EMBEDDED_ONLY();
    const QString path = m_home.filePath(QStringLiteral("data/area0007.sqlite"));
    // The bytes lack the header that every SQLite file starts with, so the file exists and can be
    // opened but is not a database.
    m_home.writeFile(QStringLiteral("data/area0007.sqlite"), QByteArray(8192, 'z'));
    SqliteComponentFactory corrupt(path);
    try {
        corrupt.CreateBasicInfo();
        ADD_FAILURE() << "no error";
    } catch (const ComError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("壊れている")))
            << e.description().toStdString();
    }
}

TEST_F(ComponentTest, FailedOpenReleasesTheConnection)
{
    // A component whose database cannot be used must not keep the file open:
    // the host creates one per operation and retries.
    const QString path = m_home.filePath(QStringLiteral("data/area0008.sqlite"));
    m_home.writeFile(QStringLiteral("data/area0008.sqlite"), QByteArray(8192, 'z'));
    SqliteComponentFactory corrupt(path);
    auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
    };
    const auto before = openFiles();
    // Twenty rounds make a leak plain: a single descriptor kept per attempt would leave the count
    // 20 above where it began.
    for (int i = 0; i < 20; ++i)
        EXPECT_THROW(corrupt.CreateEmployeeMaster(), ComError);
    EXPECT_EQ(openFiles(), before);
}

TEST_F(ComponentTest, LockedByAnotherWriterPastTheTimeoutIsAComError)
{
    const int old = AreaDatabase::busyTimeout();
    // The writer below holds on until it is told to stop, so a long timeout would only delay the
    // expected error. The setting is static and outlives this test, which is why the old value is
    // put back further down.
    AreaDatabase::setBusyTimeout(50);
    // Another desk's writer, in a thread of its own (on a server: a session of its own).
    std::promise<void> held;
    // The two promises fix the order: held reports that the writer has begun its transaction,
    // release lets it end.
    std::promise<void> release;
    std::thread writer([&] {
        AreaDatabase other(m_path, QStringLiteral("test"));
        // No statement follows, so begin() alone must take the write lock for the registration to
        // be refused.
        other.begin();
        held.set_value();
        release.get_future().wait();
        other.rollback();
    });
    // Without this wait the registration could run before the writer has its lock, and would then
    // succeed.
    held.get_future().wait();
    try {
        registerNew({QStringLiteral("0001"), QStringLiteral("甲")}, 20200101);
        ADD_FAILURE() << "no error";
    } catch (const ComError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("他の処理が更新中")))
            << e.description().toStdString();
    }
    // The release has to come before the join, or both threads would wait for each other. The join
    // in turn must come before the thread object is destroyed, which would otherwise end the
    // program.
    release.set_value();
    writer.join();
    AreaDatabase::setBusyTimeout(old);
    m_master.reset();
    registerNew({QStringLiteral("0001"), QStringLiteral("甲")}, 20200101);
    // Exactly one record shows that the retry went through and that the refused attempt left no
    // employee behind.
    EXPECT_EQ(master()->FindCode(4, 0, QStringLiteral("0001"), 20200101)->recordCount(), 1);
}

TEST_F(ComponentTest, ReadOnlyDatabaseIsAComError)
{
    QMX_EMBEDDED_ONLY();
    // The superuser may write whatever the permission bits say, so the expected error would not
    // come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    QFile::setPermissions(m_path, QFile::ReadOwner);
    try {
        registerNew({QStringLiteral("0001"), QStringLiteral("甲")}, 20200101);
        ADD_FAILURE() << "no error";
    } catch (const ComError &e) {
        EXPECT_FALSE(e.description().isEmpty());
    }
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(ComponentTest, SchemaIsVersionedAndUtf16)
{
    QMX_EMBEDDED_ONLY();
    AreaDatabase db(m_path, QStringLiteral("test"));
    Statement version = db.prepare("PRAGMA user_version");
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.int32(0), AreaDatabase::SchemaVersion);
    Statement mode = db.prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), QStringLiteral("wal"));
    Statement fk = db.prepare("PRAGMA foreign_keys");
    ASSERT_TRUE(fk.step());
    // SQLite keeps this switch per connection and normally starts with it off, so a 1 shows that
    // opening the database turns it on.
    EXPECT_EQ(fk.int32(0), 1);
    EXPECT_EQ(QFileInfo(m_path).fileName(), QStringLiteral("area0000.sqlite"));
}

// A cached statement has one user at a time: a second live use would reset the first
// one's rows under it, so it is refused; once the first is gone the text is usable again.
TEST_F(ComponentTest, ACachedStatementRefusesASecondLiveUse)
{
    QMX_EMBEDDED_ONLY();
    AreaDatabase db(m_path, QStringLiteral("test"));
    const char *sql = "SELECT EmployeeCode FROM Employee WHERE EmployeeOldID = ?1";
    {
        Statement first = db.prepare(sql);
        EXPECT_THROW(db.prepare(sql), ComError);
        // The claim on the text moves along with the statement. The emptied first must not give it
        // up, now or when it is destroyed.
        Statement moved = std::move(first); // still one user
        EXPECT_THROW(db.prepare(sql), ComError);
        // Other texts are not affected.
        Statement other = db.prepare("SELECT 1");
        EXPECT_TRUE(other.step());
    }
    // The block's end destroyed the last user, so the same text can be prepared again. It starts
    // without rows or bindings to rely on, hence the bind before the step.
    Statement again = db.prepare(sql);
    again.bind(1, 1);
    EXPECT_FALSE(again.step());
}

// One row of the table: the result code handed in, which may be an extended one, and what the
// resulting error must hold. With namesFile false the path must be absent, not merely optional.
struct FileFailureCase
{
    const char *name;
    int resultCode;
    qint32 code;
    const char16_t *text; // a part of the description
    bool namesFile;
};

// An extended code carries its primary code in the low byte. SQLITE_READONLY_DBMOVED is 1032, that
// is 4 * 256 + 8, and 8 is SQLITE_READONLY; SQLITE_IOERR_READ is 266, or 256 + 10, and 10 is
// SQLITE_IOERR.
constexpr FileFailureCase FileFailureCases[] = {
    {"CantOpen", SQLITE_CANTOPEN, ComCode::E_FAIL, u"を開けません", true},
    {"ReadOnly", SQLITE_READONLY, ComCode::E_ACCESSDENIED, u"書き込めません", true},
    {"ReadOnlyMoved", SQLITE_READONLY_DBMOVED, ComCode::E_ACCESSDENIED, u"書き込み権限", true},
    {"Perm", SQLITE_PERM, ComCode::E_ACCESSDENIED, u"書き込み権限", true},
    {"Auth", SQLITE_AUTH, ComCode::E_ACCESSDENIED, u"書き込み権限", true},
    {"Busy", SQLITE_BUSY, ComCode::E_FAIL, u"他の処理が更新中", true},
    {"Locked", SQLITE_LOCKED, ComCode::E_FAIL, u"他の処理が更新中", true},
    {"Corrupt", SQLITE_CORRUPT, ComCode::E_FAIL, u"壊れているか", true},
    {"NotADatabase", SQLITE_NOTADB, ComCode::E_FAIL, u"壊れているか", true},
    {"Full", SQLITE_FULL, ComCode::E_FAIL, u"ディスクに空きがない", true},
    {"IoError", SQLITE_IOERR_READ, ComCode::E_FAIL, u"読み書きに失敗", true},
    {"NoMemory", SQLITE_NOMEM, ComCode::E_OUTOFMEMORY, u"メモリーが不足", false},
    {"Constraint", SQLITE_CONSTRAINT_UNIQUE, ComCode::E_FAIL, u"データの整合性が保てない", false},
    {"Other", SQLITE_ERROR, ComCode::E_FAIL, u"の処理に失敗しました", true},
};

class FileFailure : public ::testing::TestWithParam<FileFailureCase>
{};

// Each result code of the file, extended ones by their primary code, gives its error code
// and its own text; the text names the file where it speaks of it.
TEST_P(FileFailure, GivesItsCodeAndText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("area0001.sqlite"));
    // The test puts no file at this path. The result code is passed in by hand, so the path
    // matters only for the text.
    const SqliteConnection connection(path, QStringLiteral("ITest"), true);
    try {
        connection.fail(GetParam().resultCode, QStringLiteral("ITest"));
    } catch (const ComError &e) {
        EXPECT_EQ(e.code(), GetParam().code);
        EXPECT_EQ(e.interfaceName(), QStringLiteral("ITest"));
        EXPECT_TRUE(e.description().contains(QString::fromUtf16(GetParam().text)))
            << e.description().toStdString();
        // Comparing the two truth values checks both directions: memory and constraint errors must
        // leave the path out. The path is looked for with the platform's own separators.
        EXPECT_EQ(e.description().contains(QDir::toNativeSeparators(path)), GetParam().namesFile)
            << e.description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table,
                         FileFailure,
                         ::testing::ValuesIn(FileFailureCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
