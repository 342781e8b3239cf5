#include "suite/tools/qmxtools.h"
#include "tests/common/testhome.h"
#include "tests/suite/tools/filetimes.h"

#include <QFile>
#include <QSaveFile>
#include <gtest/gtest.h>

using namespace QmxTools;

namespace {

const QString kAreaFormat = QStringLiteral("QMX880001.CFG");

QString readValue(const QString &key = QStringLiteral("EMPORDER"))
{
    QString value;
    EXPECT_TRUE(
        ReadSettingString(QStringLiteral("M7310"), key, QStringLiteral("-"), &value, kAreaFormat, 0));
    return value;
}

bool writeInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.resize(0) && file.write(bytes) == bytes.size();
}

bool writeByRename(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Ways another program changes the file after this one read it (and kept it).
// Written now: its time is new (and too new to keep: read again next time).
bool inPlaceNow(const QString &p)
{
    return writeInPlace(p, "[M7310]\r\nEMPORDER=2\r\n");
}

// Same size, an old time again that differs only in its nanoseconds.
bool inPlaceSameSizeOldTime(const QString &p)
{
    return inPlaceNow(p) && QmxTest::setModifiedAgo(p, 3600, 200);
}

// Another size, the very same old time.
bool inPlaceOtherSizeSameTime(const QString &p)
{
    return writeInPlace(p, "[M7310]\r\nEMPORDER=2\r\nL1ORDER=3\r\n")
           && QmxTest::setModifiedAgo(p, 3600, 100);
}

// Replaced by a new file of the same size and time: another inode.
bool replacedSameSizeSameTime(const QString &p)
{
    return writeByRename(p, "[M7310]\r\nEMPORDER=2\r\n") && QmxTest::setModifiedAgo(p, 3600, 100);
}

struct ChangeCase
{
    const char *name;
    bool (*change)(const QString &path);
};

class ProfileCacheChange : public ::testing::TestWithParam<ChangeCase>
{
protected:
    QmxTest::TestHome m_home;
};

TEST_P(ProfileCacheChange, ChangeByAnotherWriterIsSeen)
{
    const QString path = m_home.filePath(kAreaFormat);
    m_home.writeFile(kAreaFormat, "[M7310]\r\nEMPORDER=1\r\n");
    ASSERT_TRUE(QmxTest::setModifiedAgo(path, 3600, 100));
    EXPECT_EQ(readValue(), QStringLiteral("1"));
    EXPECT_EQ(readValue(), QStringLiteral("1"));
    ASSERT_TRUE(GetParam().change(path));
    EXPECT_EQ(readValue(), QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(
    Profile,
    ProfileCacheChange,
    ::testing::Values(ChangeCase{"InPlaceNow", inPlaceNow},
                      ChangeCase{"InPlaceSameSizeOldTime", inPlaceSameSizeOldTime},
                      ChangeCase{"InPlaceOtherSizeSameTime", inPlaceOtherSizeSameTime},
                      ChangeCase{"ReplacedSameSizeSameTime", replacedSameSizeSameTime}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProfileCache, RemovedFileGivesTheDefault)
{
    QmxTest::TestHome home;
    home.writeFile(kAreaFormat, "[M7310]\r\nEMPORDER=1\r\n");
    ASSERT_TRUE(QmxTest::setModifiedAgo(home.filePath(kAreaFormat), 3600));
    EXPECT_EQ(readValue(), QStringLiteral("1"));
    ASSERT_TRUE(QFile::remove(home.filePath(kAreaFormat)));
    EXPECT_EQ(readValue(), QStringLiteral("-"));
}

// A write of this process is read back at once, even where its times would not show it.
TEST(ProfileCache, OwnWriteIsSeenAtOnce)
{
    QmxTest::TestHome home;
    home.writeFile(kAreaFormat, "[M7310]\r\nEMPORDER=1\r\nL1ORDER=5\r\n");
    ASSERT_TRUE(QmxTest::setModifiedAgo(home.filePath(kAreaFormat), 3600));
    EXPECT_EQ(readValue(), QStringLiteral("1"));
    for (const char *value : {"2", "3", "1"}) {
        EXPECT_TRUE(WriteSettingString(QStringLiteral("M7310"),
                                       QStringLiteral("EMPORDER"),
                                       QString::fromLatin1(value),
                                       kAreaFormat,
                                       0));
        EXPECT_EQ(readValue(), QString::fromLatin1(value));
        EXPECT_EQ(readValue(QStringLiteral("L1ORDER")), QStringLiteral("5"));
    }
}

// Kept files stay apart by path: two data areas' files of the same size and time.
TEST(ProfileCache, FilesStayApart)
{
    QmxTest::TestHome home;
    for (int area : {1, 2}) {
        const QString name = QStringLiteral("QMX88%1.CFG").arg(area, 4, 10, QLatin1Char('0'));
        home.writeFile(name, "[M7310]\r\nEMPORDER=" + QByteArray::number(area) + "\r\n");
        ASSERT_TRUE(QmxTest::setModifiedAgo(home.filePath(name), 3600));
    }
    for (int round = 0; round < 2; ++round) {
        for (int area : {1, 2}) {
            int value = 0;
            EXPECT_TRUE(ReadSettingInt(QStringLiteral("M7310"),
                                       QStringLiteral("EMPORDER"),
                                       -1,
                                       &value,
                                       QStringLiteral("QMX88%04d.CFG"),
                                       area));
            EXPECT_EQ(value, area);
        }
    }
}

} // namespace
