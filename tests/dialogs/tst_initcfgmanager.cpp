/*
 * Checks how a module's input settings are loaded when a CInitCfgManager is created and written
 * when it is destroyed. No test calls a save function: those that check saving keep the manager in
 * an inner block, and its closing brace writes the file that the following lines read. The data
 * area is a setting of its own in QMX88.CFG, set through setArea() before the manager exists, and
 * it selects the file, so area 3 uses QMX880003.CFG. Other tests write the file by hand first and
 * check only the loading.
 */
#include "settings/initcfgmanager.h"

#include "suite/tools/qmxtools.h"
#include "tests/common/testhome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Also the name of the section in the settings file, [M7310].
const QString kModule = QStringLiteral("M7310");

class InitCfgManagerTest : public ::testing::Test
{
protected:
    // Has to run before the manager is created, since the manager takes its area at that moment.
    // Tests that do not call it work in area 0.
    void setArea(int area)
    {
        ASSERT_TRUE(QmxTools::WriteSettingInt(QStringLiteral("AREA"),
                                              QStringLiteral("LastUsedAreaID"),
                                              area,
                                              QStringLiteral("QMX88.CFG"),
                                              0));
    }
    QString areaFile(int area) const
    {
        // The area fills four digits: 4 gives QMX880004.CFG.
        return QmxTools::SettingsFilePath(QStringLiteral("QMX88%04d.CFG"), area);
    }
    // A missing file and an empty one both give an empty array, so callers check for that before
    // they look at the content.
    QByteArray areaFileBytes(int area) const
    {
        QFile file(areaFile(area));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // As a fixture member the home outlives the managers that are local to a test body, so those
    // still have it when they write their file on destruction.
    QmxTest::TestHome m_home;
};

// The state of a manager that found no entry of its own. EXPECT is used throughout, so one run
// reports every value that differs.
void expectDefaults(const CInitCfgManager &m)
{
    EXPECT_EQ(m.ModuleName, kModule);
    EXPECT_FALSE(m.Recordable);
    EXPECT_EQ(m.InitValue[0], 0);
    for (int i = 0; i < CInitCfgManager::TabStopCount; ++i)
        EXPECT_TRUE(m.TabStop[i]) << i;
    EXPECT_EQ(m.L1Order, -1);
    EXPECT_EQ(m.L1TitleId, 0);
    EXPECT_EQ(m.EmpOrder, 1);
}

TEST_F(InitCfgManagerTest, FirstStartWithoutFilesGivesDefaultsOfAreaZero)
{
    {
        CInitCfgManager m(kModule);
        EXPECT_EQ(m.AreaNumber, 0);
        expectDefaults(m);
    }
    // Closing writes the defaults to the file of area 0.
    EXPECT_TRUE(QFile::exists(m_home.filePath(QStringLiteral("QMX880000.CFG"))));
    // Unlike the first manager, this one finds a file. It shows that the defaults, including the
    // negative L1Order, survive being written and read.
    CInitCfgManager again(kModule);
    expectDefaults(again);
}

// The entries are compared as one list, so a missing key, an additional key and a changed order
// all fail.
TEST_F(InitCfgManagerTest, SavedFileHoldsEveryKeyInOrder)
{
    setArea(3);
    {
        CInitCfgManager m(kModule);
        m.Recordable = true;
        m.InitValue[0] = 15;
        m.TabStop[40] = false;
        m.L1Order = 2;
    }
    const QString text = QString::fromUtf8(areaFileBytes(3));
    ASSERT_FALSE(text.isEmpty());
    // In multiline mode $ matches before the line feed only, so the optional \r lets the pattern
    // accept both kinds of line ending.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("^\\[M7310\\]\\r?$"),
                                                 QRegularExpression::MultilineOption)));

    QStringList expected = {QStringLiteral("RECORDABLE=1"), QStringLiteral("INITVALUE00=15")};
    // The index is padded to two digits: 7 gives TABSTOP07=1, and 40, switched off above, gives
    // TABSTOP40=0.
    for (int i = 0; i < CInitCfgManager::TabStopCount; ++i)
        expected << QStringLiteral("TABSTOP%1=%2")
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .arg(i == 40 ? 0 : 1);
    expected << QStringLiteral("L1ORDER=2") << QStringLiteral("L1TITLEID=0")
             << QStringLiteral("EMPORDER=1");

    QStringList written;
    // The section line has brackets and does not match. The capture leaves out the \r, so the
    // entries compare equal to the expected texts, and the optional minus admits values such as
    // -1.
    static const QRegularExpression entry(QStringLiteral("^([A-Z0-9]+=-?[0-9]+)\\r?$"),
                                          QRegularExpression::MultilineOption);
    for (auto it = entry.globalMatch(text); it.hasNext();)
        written << it.next().captured(1);
    EXPECT_EQ(written, expected);
}

// ---- A change survives closing and reopening the screen ----------------------

struct ChangeCase
{
    const char *name;
    // Runs on a manager that is then destroyed; check runs on a new one, so a value can get from
    // one to the other only through the file.
    std::function<void(CInitCfgManager &)> change;
    std::function<void(const CInitCfgManager &)> check;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the bytes of the structure.
void PrintTo(const ChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class InitCfgRoundTripTest
    : public InitCfgManagerTest
    , public ::testing::WithParamInterface<ChangeCase>
{};

// The inner block ends before the second manager is created; if both were alive, the second would
// load the file before the change was in it.
TEST_P(InitCfgRoundTripTest, NextStartReadsTheChange)
{
    setArea(1);
    {
        CInitCfgManager m(kModule);
        GetParam().change(m);
    }
    CInitCfgManager reopened(kModule);
    EXPECT_EQ(reopened.AreaNumber, 1);
    GetParam().check(reopened);
}

// The last argument turns each case's name into the test's name. GoogleTest needs these to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Items,
    InitCfgRoundTripTest,
    ::testing::Values(ChangeCase{"recordable",
                                 [](CInitCfgManager &m) { m.Recordable = true; },
                                 [](const CInitCfgManager &m) { EXPECT_TRUE(m.Recordable); }},
                      ChangeCase{"closingDayCode",
                                 [](CInitCfgManager &m) { m.InitValue[0] = 1025; },
                                 [](const CInitCfgManager &m) { EXPECT_EQ(m.InitValue[0], 1025); }},
                      ChangeCase{"sortOrder",
                                 [](CInitCfgManager &m) {
                                     m.L1Order = 3;
                                     m.EmpOrder = 2;
                                 },
                                 [](const CInitCfgManager &m) {
                                     EXPECT_EQ(m.L1Order, 3);
                                     EXPECT_EQ(m.EmpOrder, 2);
                                     // Not changed by this case: it must keep its default although
                                     // its neighbours in the file were changed.
                                     EXPECT_EQ(m.L1TitleId, 0);
                                 }},
                      ChangeCase{"titleId",
                                 [](CInitCfgManager &m) { m.L1TitleId = 77; },
                                 [](const CInitCfgManager &m) { EXPECT_EQ(m.L1TitleId, 77); }},
                      ChangeCase{"inputStops",
                                 [](CInitCfgManager &m) {
                                     m.TabStop[0] = false;
                                     m.TabStop[36] = false;
                                     m.TabStop[40] = false;
                                 },
                                 [](const CInitCfgManager &m) {
                                     // Looks at every stop, so a neighbour switched off by mistake
                                     // fails too: 36 must be off, while 35 and 37 must be on.
                                     for (int i = 0; i < CInitCfgManager::TabStopCount; ++i)
                                         EXPECT_EQ(m.TabStop[i], i != 0 && i != 36 && i != 40) << i;
                                 }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Values found in the file ----------------------------------------------------

struct FileCase
{
    const char *name;
    // Each line carries its own \r\n, because the test puts only the section line in front.
    const char *body; // lines under [M7310]
    std::function<void(const CInitCfgManager &)> check;
};

void PrintTo(const FileCase &c, std::ostream *os)
{
    *os << c.name;
}

class InitCfgFileTest
    : public InitCfgManagerTest
    , public ::testing::WithParamInterface<FileCase>
{};

// The file has to be in place before the manager is created. No area is set, so the manager reads
// the file of area 0.
TEST_P(InitCfgFileTest, LoadsWhatTheFileSays)
{
    m_home.writeFile(QStringLiteral("QMX880000.CFG"), QByteArray("[M7310]\r\n") + GetParam().body);
    CInitCfgManager m(kModule);
    GetParam().check(m);
}

// Each body names only a few keys; the first case shows that stops without an entry stay on.
INSTANTIATE_TEST_SUITE_P(
    Values,
    InitCfgFileTest,
    ::testing::Values(FileCase{"stopSevenOffOnly",
                               "TABSTOP07=0\r\n",
                               [](const CInitCfgManager &m) {
                                   for (int i = 0; i < CInitCfgManager::TabStopCount; ++i)
                                       EXPECT_EQ(m.TabStop[i], i != 7) << i;
                               }},
                      FileCase{"anyNonzeroIsOn",
                               "RECORDABLE=5\r\nTABSTOP12=-1\r\n",
                               [](const CInitCfgManager &m) {
                                   // 5 and -1 both count as on, so a comparison with 1 or a test
                                   // for a positive number would not be enough when loading.
                                   EXPECT_TRUE(m.Recordable);
                                   EXPECT_TRUE(m.TabStop[12]);
                               }},
                      FileCase{"caseInsensitiveKeys",
                               "l1order=1\r\nempOrder=2\r\ninitvalue00=20\r\n",
                               [](const CInitCfgManager &m) {
                                   // The keys are written in lower or mixed case here, while the
                                   // manager writes them in capitals.
                                   EXPECT_EQ(m.L1Order, 1);
                                   EXPECT_EQ(m.EmpOrder, 2);
                                   EXPECT_EQ(m.InitValue[0], 20);
                               }},
                      FileCase{"emptySectionGivesDefaults",
                               "",
                               [](const CInitCfgManager &m) { expectDefaults(m); }}),
    [](const auto &info) { return std::string(info.param.name); });

// If the section name were ignored, L1Order would be 2 instead of -1 and stop 7 would be off.
TEST_F(InitCfgManagerTest, OtherModuleSectionIsNotRead)
{
    m_home.writeFile(QStringLiteral("QMX880000.CFG"), "[M7311]\r\nL1ORDER=2\r\nTABSTOP07=0\r\n");
    CInitCfgManager m(kModule);
    expectDefaults(m);
}

// The two areas change different items, so a value that leaks shows at once: area 1 gets L1Order 2
// and stop 7 off, area 2 gets EmpOrder 2.
TEST_F(InitCfgManagerTest, TwoDataAreasKeepSeparateFiles)
{
    setArea(1);
    {
        CInitCfgManager m(kModule);
        m.L1Order = 2;
        m.TabStop[7] = false;
    }
    setArea(2);
    {
        CInitCfgManager m(kModule);
        EXPECT_EQ(m.AreaNumber, 2);
        // Area 1 already has a file with changes at this point; area 2 must start from the
        // defaults all the same.
        expectDefaults(m);
        m.EmpOrder = 2;
    }
    EXPECT_TRUE(QFile::exists(m_home.filePath(QStringLiteral("QMX880001.CFG"))));
    EXPECT_TRUE(QFile::exists(m_home.filePath(QStringLiteral("QMX880002.CFG"))));

    setArea(1);
    // Stays alive while the area is switched again below; its values were loaded at creation and
    // are checked before the switch.
    CInitCfgManager first(kModule);
    EXPECT_EQ(first.L1Order, 2);
    EXPECT_EQ(first.EmpOrder, 1);
    EXPECT_FALSE(first.TabStop[7]);

    setArea(2);
    CInitCfgManager second(kModule);
    EXPECT_EQ(second.L1Order, -1);
    EXPECT_EQ(second.EmpOrder, 2);
    EXPECT_TRUE(second.TabStop[7]);
}

TEST_F(InitCfgManagerTest, AreaIsReadOnceAtCreation)
{
    setArea(4);
    {
        CInitCfgManager m(kModule);
        // The area setting changes while the manager is open. Its destructor must still write to
        // the file of area 4, and no file of area 5 may appear.
        setArea(5);
        m.InitValue[0] = 9;
    }
    EXPECT_TRUE(QFile::exists(areaFile(4)));
    EXPECT_FALSE(QFile::exists(areaFile(5)));
}

} // namespace
