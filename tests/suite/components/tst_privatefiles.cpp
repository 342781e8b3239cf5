// The data folder and every file of the database are the owner's alone, whatever the umask.
#include "componentfixture.h"
#include "suite/tools/qmxtools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// Every file in the data folder, by name, with its mode.
QMap<QString, mode_t> dataFiles()
{
    QMap<QString, mode_t> files;
    const QDir data(QmxTools::DataFolder());
    for (const QString &name : data.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, modeOf(data.filePath(name)));
    return files;
}

void expectAllPrivate(const QMap<QString, mode_t> &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        EXPECT_EQ(it.value(), mode_t(0600)) << it.key().toStdString();
}

class PrivateFiles
    : public ComponentTest
    , public ::testing::WithParamInterface<mode_t>
{
protected:
    void SetUp() override
    {
        if (QmxTest::OnServer())
            GTEST_SKIP() << "files of the embedded data area";
        m_oldMask = ::umask(GetParam());
        QDir(QmxTools::DataFolder()).removeRecursively();
        ComponentTest::SetUp();
    }
    void TearDown() override { ::umask(m_oldMask); }

    mode_t m_oldMask = 0;
};

TEST_P(PrivateFiles, ANewDatabaseAndItsFolderAreTheOwnersAlone)
{
    EXPECT_EQ(modeOf(QmxTools::DataFolder()), mode_t(0700));
    EXPECT_EQ(modeOf(m_path), mode_t(0600));
    expectAllPrivate(dataFiles());
}

TEST_P(PrivateFiles, ARegistrationLeavesNoFileOthersCanRead)
{
    const qint32 key = registerNew(Person(QStringLiteral("0001"), QStringLiteral("山田")), 20240401);
    ASSERT_GT(key, 0);
    // The edit right's lock file, the WAL and the shared memory, while the connection is open.
    auto lock = m_factory->CreateExclusiveUse();
    lock->Open(QStringLiteral("M7310"), QStringLiteral("EmployeeKey"));
    ASSERT_EQ(lock->Lock(key), 1);
    const QMap<QString, mode_t> files = dataFiles();
    EXPECT_TRUE(files.contains(QFileInfo(m_path).fileName() + QStringLiteral("-wal")));
    EXPECT_GE(files.size(), 3);
    expectAllPrivate(files);
}

// Closes the area's connections and leaves the database file alone in the data folder.
void leaveOnlyTheDatabase(const QString &database)
{
    const QDir data(QmxTools::DataFolder());
    for (const QString &name : data.entryList(QDir::Files | QDir::Hidden)) {
        if (data.filePath(name) != database)
            QFile::remove(data.filePath(name));
    }
}

TEST_P(PrivateFiles, AnOlderWorldReadableDatabaseIsClosedToOthersWhenOpened)
{
    // As earlier versions left it; an empty file is also migrated to the current schema.
    m_master.reset();
    m_factory.reset();
    QFile::remove(m_path);
    leaveOnlyTheDatabase(m_path);
    {
        QFile empty(m_path);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    ::chmod(QFile::encodeName(m_path).constData(), 0644);
    MasterWriter w(m_path);
    w.SetCodeSetting(1, QStringLiteral("130"), 19890401, 40001231, 4);
    // Others lose their rights; the group keeps what it had.
    EXPECT_EQ(modeOf(m_path), mode_t(0640));
    for (auto [name, mode] : dataFiles().asKeyValueRange())
        EXPECT_EQ(mode & 0007, mode_t(0)) << name.toStdString();
}

TEST_P(PrivateFiles, ADatabaseSharedWithItsGroupStaysSharedWithItsFilesAndLocks)
{
    m_master.reset();
    m_factory.reset();
    leaveOnlyTheDatabase(m_path);
    ::chmod(QFile::encodeName(m_path).constData(), 0660);
    m_factory = std::make_unique<SqliteComponentFactory>(m_path);
    const qint32 key = registerNew(Person(QStringLiteral("0001"), QStringLiteral("山田")), 20240401);
    auto lock = m_factory->CreateExclusiveUse();
    lock->Open(QStringLiteral("M7310"), QStringLiteral("EmployeeKey"));
    ASSERT_EQ(lock->Lock(key), 1);
    const QMap<QString, mode_t> files = dataFiles();
    EXPECT_GE(files.size(), 4); // database, WAL, shared memory, lock file
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        EXPECT_EQ(it.value(), mode_t(0660)) << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Umasks,
                         PrivateFiles,
                         ::testing::Values(mode_t(0), mode_t(022), mode_t(0277)),
                         [](const ::testing::TestParamInfo<mode_t> &info) {
                             return "umask0" + std::to_string(info.param >> 6)
                                    + std::to_string((info.param >> 3) & 7)
                                    + std::to_string(info.param & 7);
                         });

TEST(SettingsFiles, ARewriteKeepsTheFilesMode)
{
    QmxTest::TestHome home;
    home.writeFile(QStringLiteral("QMX88.CFG"), "[AREA]\r\nLastUsedAreaID=1\r\n");
    const QString path = home.filePath(QStringLiteral("QMX88.CFG"));
    ::chmod(QFile::encodeName(path).constData(), 0640);
    ASSERT_TRUE(QmxTools::WriteSettingString(QStringLiteral("AREA"),
                                             QStringLiteral("LastUsedAreaID"),
                                             QStringLiteral("2"),
                                             QStringLiteral("QMX88.CFG"),
                                             0));
    EXPECT_EQ(QmxTools::ReadProfileInt(path,
                                       QStringLiteral("AREA"),
                                       QStringLiteral("LastUsedAreaID"),
                                       0),
              2);
    EXPECT_EQ(modeOf(path), mode_t(0640));
}

} // namespace
