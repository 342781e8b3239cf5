/*
 * Checks reading and writing of INI-style settings files, byte for byte where the layout matters.
 * The setting functions take a file name format and a number, which together name a file in the
 * current test home, while the profile functions take a full path; several tests read the same
 * value through both. Reads report success and hand back the default when the file, section or key
 * is absent, and fail for unusable arguments. Writes change one section, keep the other lines, and
 * return false without touching the file when they can't be carried out.
 */
#include "suite/tools/qmxtools.h"
#include "tests/common/testhome.h"
#include "tests/suite/tools/filetimes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace QmxTools;

namespace {

// The number passed along fills %04d, so 1 gives QMX880001.CFG, and each number has a file of its
// own.
const QString kAreaFormat = QStringLiteral("QMX88%04d.CFG");
// Has no conversion, so the number passed with it has no effect on the name.
const QString kSuiteFile = QStringLiteral("QMX88.CFG");

// An expected "-" means that the key was not found, which keeps it apart from a key stored with an
// empty value.
struct ReadCase
{
    const char *file; // nullptr: no file
    const char *section;
    const char *key;
    const char *expected; // the default is "-"
};

class ProfileRead : public ::testing::TestWithParam<ReadCase>
{
protected:
    QmxTest::TestHome m_home;
};

TEST_P(ProfileRead, FindsTheValueOrTheDefault)
{
    const ReadCase &c = GetParam();
    // This is the name kAreaFormat gives for 1, so both read functions below look at the same
    // file.
    const QString name = QStringLiteral("QMX880001.CFG");
    if (c.file) {
        m_home.writeFile(name, c.file);
        // An old file is kept parsed after the first read: the second reads the kept one.
        ASSERT_TRUE(QmxTest::setModifiedAgo(m_home.filePath(name), 3600));
    }
    for (int round = 0; round < 2; ++round) {
        // Starts with a text that no case expects, so the output must be written even when the
        // default applies.
        QString value = QStringLiteral("untouched");
        EXPECT_TRUE(ReadSettingString(QString::fromUtf8(c.section),
                                      QString::fromUtf8(c.key),
                                      QStringLiteral("-"),
                                      &value,
                                      kAreaFormat,
                                      1));
        EXPECT_EQ(value.toStdString(), c.expected);
        EXPECT_EQ(ReadProfileString(m_home.filePath(name),
                                    QString::fromUtf8(c.section),
                                    QString::fromUtf8(c.key),
                                    QStringLiteral("-"))
                      .toStdString(),
                  c.expected);
    }
}

// Together the cases fix the reading rules. Section and key names ignore case, and blanks around
// names and values are dropped. One pair of quotes is taken off, and the blanks inside it stay.
// The first = ends the key, so KEY=a=b gives a=b. The first of two equal keys wins, a line
// starting with a semicolon is skipped, and a key above the first header belongs to no section.
INSTANTIATE_TEST_SUITE_P(
    Profile,
    ProfileRead,
    ::testing::Values(
        ReadCase{nullptr, "M7310", "EMPORDER", "-"},
        ReadCase{"[M7310]\r\nEMPORDER=2\r\n", "M7310", "EMPORDER", "2"},
        ReadCase{"[M7310]\r\nEMPORDER=2\r\n", "m7310", "emporder", "2"},
        ReadCase{"[m7310]\nemporder=2\n", "M7310", "EMPORDER", "2"}, // LF only
        ReadCase{"[M7310]\r\nEMPORDER=2\r\n", "M7310", "L1ORDER", "-"},
        ReadCase{"[M7310]\r\nEMPORDER=2\r\n", "DESIGN", "EMPORDER", "-"},
        ReadCase{"[OTHER]\r\nKEY=1\r\n[M7310]\r\nKEY=2\r\n", "M7310", "KEY", "2"},
        ReadCase{"  [ M7310 ]  \r\n  KEY  =  two words  \r\n", "M7310", "KEY", "two words"},
        ReadCase{"[M7310]\r\nKEY=\"  quoted  \"\r\n", "M7310", "KEY", "  quoted  "},
        ReadCase{"[M7310]\r\nKEY=\r\n", "M7310", "KEY", ""},
        ReadCase{"[M7310]\r\n;KEY=1\r\n", "M7310", "KEY", "-"},
        ReadCase{"[M7310]\r\nKEY=first\r\nKEY=second\r\n", "M7310", "KEY", "first"},
        ReadCase{"KEY=outside\r\n[M7310]\r\n", "M7310", "KEY", "-"},
        ReadCase{"\xEF\xBB\xBF[KEYASSIGN]\r\nID_OPEN_REF=Shift+F4\r\n",
                 "KEYASSIGN",
                 "ID_OPEN_REF",
                 "Shift+F4"},
        ReadCase{"[GENGO0]\r\nName=明治\r\n", "gengo0", "NAME", "明治"},
        ReadCase{"\x01\x02\xff\xfe garbage", "M7310", "KEY", "-"},
        ReadCase{"[M7310]\r\nKEY=a=b\r\n", "M7310", "KEY", "a=b"}));

struct IntCase
{
    const char *stored;
    int expected;
};

class ProfileInt : public ::testing::TestWithParam<IntCase>
{
protected:
    QmxTest::TestHome m_home;
};

TEST_P(ProfileInt, ParsesLeadingSignAndDigits)
{
    m_home.writeFile(kSuiteFile,
                     QByteArray("[AREA]\r\nLastUsedAreaID=") + GetParam().stored + "\r\n");
    // Neither the default 77 nor a value from the table, so an output left unwritten shows up.
    int value = 12345;
    EXPECT_TRUE(ReadSettingInt(QStringLiteral("AREA"),
                               QStringLiteral("LastUsedAreaID"),
                               77,
                               &value,
                               kSuiteFile,
                               0));
    EXPECT_EQ(value, GetParam().expected);
    EXPECT_EQ(ReadProfileInt(m_home.filePath(kSuiteFile),
                             QStringLiteral("area"),
                             QStringLiteral("lastusedareaid"),
                             77),
              GetParam().expected);
}

// An empty value counts as not set and gives the default, but text without digits gives 0. Digits
// are read up to the first other character, so 12abc is 12, and a number too large for an int
// stops at 2147483647.
INSTANTIATE_TEST_SUITE_P(Profile,
                         ProfileInt,
                         ::testing::Values(IntCase{"3", 3},
                                           IntCase{"-1", -1},
                                           IntCase{"+5", 5},
                                           IntCase{" 42 ", 42},
                                           IntCase{"12abc", 12},
                                           IntCase{"abc", 0},
                                           IntCase{"", 77},
                                           IntCase{"2147483647", 2147483647},
                                           IntCase{"99999999999", 2147483647}));

TEST(Profile, MissingFileGivesDefaults)
{
    QmxTest::TestHome home;
    int value = 0;
    EXPECT_TRUE(ReadSettingInt(QStringLiteral("M7310"),
                               QStringLiteral("L1ORDER"),
                               -1,
                               &value,
                               kAreaFormat,
                               7));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(ReadProfileInt(home.filePath(QStringLiteral("none.cfg")),
                             QStringLiteral("A"),
                             QStringLiteral("B"),
                             9),
              9);
    // Reading must not leave an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("QMX880007.CFG"))));
}

TEST(Profile, UnusableArgumentsFail)
{
    QmxTest::TestHome home;
    int value = 5;
    QString text;
    EXPECT_FALSE(
        ReadSettingInt(QStringLiteral("A"), QStringLiteral("B"), 1, nullptr, kSuiteFile, 0));
    EXPECT_FALSE(
        ReadSettingString(QStringLiteral("A"), QStringLiteral("B"), {}, nullptr, kSuiteFile, 0));
    // An empty format names no file.
    EXPECT_FALSE(ReadSettingInt(QStringLiteral("A"), QStringLiteral("B"), 1, &value, QString(), 0));
    // Only integer conversions complete a file name.
    EXPECT_FALSE(ReadSettingString(QStringLiteral("A"),
                                   QStringLiteral("B"),
                                   {},
                                   &text,
                                   QStringLiteral("QMX88%s.CFG"),
                                   0));
    // One number is passed, so a format with two conversions can't be completed.
    EXPECT_FALSE(WriteSettingInt(QStringLiteral("A"),
                                 QStringLiteral("B"),
                                 1,
                                 QStringLiteral("QMX88%d%d.CFG"),
                                 0));
    EXPECT_FALSE(WriteSettingInt(QString(), QStringLiteral("B"), 1, kSuiteFile, 0));
    // A name made of blanks is refused like an empty one: the reader drops blanks around names, so
    // nothing would be left of it.
    EXPECT_FALSE(WriteSettingInt(QStringLiteral("A"), QStringLiteral(" "), 1, kSuiteFile, 0));
    // A line break would end the value early and turn the rest into a line of its own.
    EXPECT_FALSE(WriteSettingString(QStringLiteral("A"),
                                    QStringLiteral("B"),
                                    QStringLiteral("two\r\nlines"),
                                    kSuiteFile,
                                    0));
    // A failed read leaves the output as it was, and none of the refused writes has created the
    // file.
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(QFileInfo::exists(home.filePath(kSuiteFile)));
}

struct PathCase
{
    const char *format;
    int arg;
    const char *name;
};

class SettingsPath : public ::testing::TestWithParam<PathCase>
{
protected:
    QmxTest::TestHome m_home;
};

TEST_P(SettingsPath, CompletesTheFormatInTheHome)
{
    EXPECT_EQ(SettingsFilePath(QString::fromUtf8(GetParam().format), GetParam().arg),
              m_home.filePath(QString::fromUtf8(GetParam().name)));
}

// The width is a minimum and includes the sign: 12345 keeps its five digits, and -1 becomes -001.
// A doubled percent sign stands for one, as in printf.
INSTANTIATE_TEST_SUITE_P(Profile,
                         SettingsPath,
                         ::testing::Values(PathCase{"QMX88%04d.CFG", 3, "QMX880003.CFG"},
                                           PathCase{"QMX88%04d.CFG", 12345, "QMX8812345.CFG"},
                                           PathCase{"QMX88%04d.CFG", -1, "QMX88-001.CFG"},
                                           PathCase{"QMX88%04ld.CFG", 42, "QMX880042.CFG"},
                                           PathCase{"QMX88%d.CFG", 7, "QMX887.CFG"},
                                           PathCase{"QMX88.CFG", 0, "QMX88.CFG"},
                                           PathCase{"100%%.CFG", 0, "100%.CFG"}));

TEST(Profile, AbsoluteNamesStayWhereTheyAre)
{
    QmxTest::TestHome home;
    const QString elsewhere = home.filePath(QStringLiteral("BIN/Version.cfg"));
    // An absolute name is returned as it is, not appended to the home folder.
    EXPECT_EQ(SettingsFilePath(elsewhere, 0), elsewhere);
}

TEST(Profile, WrittenValuesReadBack)
{
    QmxTest::TestHome home;
    const QString section = QStringLiteral("M7310");
    // All of these go to one section of one file, and reading starts after the last write, so a
    // write that harmed an earlier key would show.
    const struct
    {
        const char *key;
        int value;
    } ints[] = {{"L1ORDER", -1}, {"EMPORDER", 2}, {"L1TITLEID", 2147483647}, {"TABSTOP07", 0}};
    for (const auto &c : ints)
        EXPECT_TRUE(WriteSettingInt(section, QString::fromLatin1(c.key), c.value, kAreaFormat, 1));
    for (const auto &c : ints) {
        // 99 is both the start value and the default but none of the stored values, so a lost key
        // can't pass for a stored one.
        int value = 99;
        EXPECT_TRUE(ReadSettingInt(section, QString::fromLatin1(c.key), 99, &value, kAreaFormat, 1));
        EXPECT_EQ(value, c.value) << c.key;
    }
    // The reader trims blanks and takes off a pair of quotes, so the writer has to protect values
    // that begin or end with either. Without that, "  outer blanks  " would come back trimmed and
    // "quoted" would lose its quotes.
    const char *strings[] = {"two words", "  outer blanks  ", "\"quoted\"", "", "名前 かな"};
    // Each round writes the same key again. The first of two equal keys wins when reading, so a
    // writer that appended instead of replacing would keep returning the first string.
    for (const char *s : strings) {
        EXPECT_TRUE(WriteSettingString(section,
                                       QStringLiteral("TEXT"),
                                       QString::fromUtf8(s),
                                       kAreaFormat,
                                       1));
        QString value;
        EXPECT_TRUE(ReadSettingString(section,
                                      QStringLiteral("TEXT"),
                                      QStringLiteral("-"),
                                      &value,
                                      kAreaFormat,
                                      1));
        EXPECT_EQ(value.toStdString(), s);
    }
}

TEST(Profile, NewFileIsCreatedWithCrLf)
{
    QmxTest::TestHome home;
    EXPECT_TRUE(
        WriteSettingInt(QStringLiteral("M7310"), QStringLiteral("EMPORDER"), 2, kAreaFormat, 0));
    EXPECT_TRUE(WriteSettingInt(QStringLiteral("AREA"), QStringLiteral("X"), 1, kAreaFormat, 0));
    // A section added to a file that already has content is set off by an empty line, while the
    // first one starts at the top without one.
    EXPECT_EQ(home.readFile(QStringLiteral("QMX880000.CFG")).toStdString(),
              "[M7310]\r\nEMPORDER=2\r\n\r\n[AREA]\r\nX=1\r\n");
}

TEST(Profile, WriteKeepsEveryOtherLine)
{
    QmxTest::TestHome home;
    // The input mixes LF with CRLF, starts with a byte order mark and has no line end after its
    // last line, so the rewrite has to deal with all three.
    home.writeFile(kSuiteFile,
                   "\xEF\xBB\xBF; settings\n"
                   "[DESIGN]\r\n"
                   "ShowIcon=1\r\n"
                   "\r\n"
                   "[m7310]\r\n"
                   "; keep me\r\n"
                   "emporder = 1\r\n"
                   "Other=\"x\"\r\n"
                   "\r\n"
                   "[KEYASSIGN]\r\n"
                   "ID_OPEN_REF=F4");
    EXPECT_TRUE(
        WriteSettingInt(QStringLiteral("M7310"), QStringLiteral("EMPORDER"), 2, kSuiteFile, 0));
    EXPECT_TRUE(
        WriteSettingInt(QStringLiteral("M7310"), QStringLiteral("L1ORDER"), 3, kSuiteFile, 0));
    EXPECT_TRUE(WriteSettingString(QStringLiteral("Keyassign"),
                                   QStringLiteral("ID_NEW"),
                                   QStringLiteral("Ctrl+N"),
                                   kSuiteFile,
                                   0));
    // A changed key stays in its place but takes the caller's spelling and loses the blanks around
    // =, while the header keeps its own spelling. A new key goes below the last filled line of its
    // section, so L1ORDER lands above the empty line. The byte order mark stays, and every line
    // now ends in CRLF.
    EXPECT_EQ(home.readFile(kSuiteFile).toStdString(),
              "\xEF\xBB\xBF; settings\r\n"
              "[DESIGN]\r\n"
              "ShowIcon=1\r\n"
              "\r\n"
              "[m7310]\r\n"
              "; keep me\r\n"
              "EMPORDER=2\r\n"
              "Other=\"x\"\r\n"
              "L1ORDER=3\r\n"
              "\r\n"
              "[KEYASSIGN]\r\n"
              "ID_OPEN_REF=F4\r\n"
              "ID_NEW=Ctrl+N\r\n");
}

// Several keys in one rewrite give the bytes the single writes give; an unchanged file is
// not replaced, and one unwritable key writes nothing.
TEST(Profile, WriteSettingsWritesAllKeysOnce)
{
    QmxTest::TestHome home;
    const QString file = QStringLiteral("QMX880001.CFG");
    home.writeFile(file, "[M7310]\r\n; keep me\r\nEMPORDER=1\r\n");
    // The first key is in the file and is replaced where it stands; the second is new and goes to
    // the end of the section.
    const QList<std::pair<QString, QString>> values{{QStringLiteral("EMPORDER"),
                                                     QStringLiteral("2")},
                                                    {QStringLiteral("TABSTOP00"),
                                                     QStringLiteral("0")}};
    EXPECT_TRUE(WriteSettings(QStringLiteral("m7310"), values, kAreaFormat, 1));
    EXPECT_EQ(home.readFile(file).toStdString(),
              "[M7310]\r\n; keep me\r\nEMPORDER=2\r\nTABSTOP00=0\r\n");

    const QString path = SettingsFilePath(kAreaFormat, 1);
    // Moving the file's time back an hour makes a rewrite visible even if it follows at once,
    // since a replaced file would carry the current time.
    const QDateTime written = QFileInfo(path).lastModified();
    {
        QFile touched(path);
        // ReadWrite opens the file without emptying it, as WriteOnly alone would, and setFileTime
        // needs an open file. The inner block closes it before the next write.
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        touched.setFileTime(written.addSecs(-3600), QFileDevice::FileModificationTime);
    }
    EXPECT_TRUE(WriteSettings(QStringLiteral("M7310"), values, kAreaFormat, 1));
    EXPECT_EQ(QFileInfo(path).lastModified(), written.addSecs(-3600));

    // The usable key comes first on purpose: EMPORDER must stay 2 in the file although 3 was
    // acceptable by itself.
    EXPECT_FALSE(WriteSettings(QStringLiteral("M7310"),
                               {{QStringLiteral("EMPORDER"), QStringLiteral("3")},
                                {QStringLiteral("BAD\nKEY"), QStringLiteral("1")}},
                               kAreaFormat,
                               1));
    EXPECT_EQ(home.readFile(file).toStdString(),
              "[M7310]\r\n; keep me\r\nEMPORDER=2\r\nTABSTOP00=0\r\n");
}

TEST(Profile, DataAreasKeepSeparateFiles)
{
    QmxTest::TestHome home;
    EXPECT_TRUE(
        WriteSettingInt(QStringLiteral("M7310"), QStringLiteral("EMPORDER"), 1, kAreaFormat, 1));
    EXPECT_TRUE(
        WriteSettingInt(QStringLiteral("M7310"), QStringLiteral("EMPORDER"), 2, kAreaFormat, 2));
    int first = 0;
    int second = 0;
    EXPECT_TRUE(ReadSettingInt(QStringLiteral("M7310"),
                               QStringLiteral("EMPORDER"),
                               0,
                               &first,
                               kAreaFormat,
                               1));
    EXPECT_TRUE(ReadSettingInt(QStringLiteral("M7310"),
                               QStringLiteral("EMPORDER"),
                               0,
                               &second,
                               kAreaFormat,
                               2));
    // Both files hold the same section and key, so the values stay apart by file name alone.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("QMX880001.CFG"))));
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("QMX880002.CFG"))));
}

TEST(Profile, UnwritablePlacesFailQuietly)
{
    QmxTest::TestHome home;
    // The settings file's name is taken by a folder.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("QMX880001.CFG")));
    EXPECT_FALSE(
        WriteSettingInt(QStringLiteral("M7310"), QStringLiteral("EMPORDER"), 2, kAreaFormat, 1));
    // The folder of the file is a plain file.
    home.writeFile(QStringLiteral("blocked"), "x");
    // An absolute path whose parent is a plain file, so no file can be created there.
    const QString inside = home.filePath(QStringLiteral("blocked/QMX88.CFG"));
    EXPECT_FALSE(WriteSettingInt(QStringLiteral("M7310"), QStringLiteral("EMPORDER"), 2, inside, 0));
    // The failed write must not replace the plain file with a folder to make room.
    EXPECT_EQ(home.readFile(QStringLiteral("blocked")), QByteArray("x"));
    int value = 0;
    // Reading from a place that can't exist counts as a file without the key: the call succeeds
    // and gives the default.
    EXPECT_TRUE(
        ReadSettingInt(QStringLiteral("M7310"), QStringLiteral("EMPORDER"), 7, &value, inside, 0));
    EXPECT_EQ(value, 7);
}

TEST(Profile, ReadOnlyFileIsNotReplaced)
{
    QmxTest::TestHome home;
    const QByteArray before("[M7310]\r\nEMPORDER=1\r\n");
    home.writeFile(kSuiteFile, before);
    QFile::setPermissions(home.filePath(kSuiteFile), QFile::ReadOwner | QFile::ReadGroup);
    // Some users, such as root, may write in spite of the permission bits, and for them the
    // refusal can't be tested.
    if (QFileInfo(home.filePath(kSuiteFile)).isWritable())
        GTEST_SKIP() << "permissions do not bind this user";
    // Replacing a file by renaming a new one over it needs rights on the folder alone, so the
    // write has to respect the file's own permissions to fail here.
    EXPECT_FALSE(
        WriteSettingInt(QStringLiteral("M7310"), QStringLiteral("EMPORDER"), 2, kSuiteFile, 0));
    EXPECT_EQ(home.readFile(kSuiteFile), before);
    QFile::setPermissions(home.filePath(kSuiteFile), QFile::ReadOwner | QFile::WriteOwner);
}

// One write into a prepared file, with the values to compare before and after it. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct WriteCase
{
    const char *name;
    const char *file;
    const char *section;
    const char *key; // UTF-8
    const char *value;
    std::vector<std::pair<const char *, const char *>> others; // section, key read around it
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay next to
// WriteCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.name;
}

// QString::fromUtf8 drops a leading U+FEFF; the cases mean it as a character.
QString utf8(const char *text)
{
    // The decoder's call gives an intermediate object that becomes a QString in the return
    // statement, while the decoder and the temporary byte array still exist. Keeping that object
    // in an auto variable would outlive the array.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArray(text));
}

class ProfileWrite : public ::testing::TestWithParam<WriteCase>
{
protected:
    // Returns "-" for a key that is not found, so a value that disappears or newly appears is
    // noticed too. The check is an EXPECT because the ASSERT macros can't be used in a function
    // that returns a value.
    QString read(const char *section, const char *key) const
    {
        QString value;
        EXPECT_TRUE(
            ReadSettingString(utf8(section), utf8(key), QStringLiteral("-"), &value, kSuiteFile, 0));
        return value;
    }
    QmxTest::TestHome m_home;
};

// The written value reads back and no other value changes what it reads.
TEST_P(ProfileWrite, ReadsBackAndLeavesOtherValuesReadable)
{
    const WriteCase &c = GetParam();
    m_home.writeFile(kSuiteFile, c.file);
    // Holds what the other keys read before the write, in the order of c.others, so that the loop
    // at the end can compare by index. Absent keys are recorded as "-" and must stay absent.
    QStringList before;
    for (const auto &[section, key] : c.others)
        before.append(read(section, key));
    // Stops the test here if the write is refused, as the comparisons below would mean nothing.
    ASSERT_TRUE(WriteSettingString(utf8(c.section), utf8(c.key), utf8(c.value), kSuiteFile, 0));
    EXPECT_EQ(read(c.section, c.key).toStdString(), c.value);
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(read(c.others[i].first, c.others[i].second), before.at(i)) << c.others[i].second;
}

// With a repeated section the new key has to go under the first header, the one the reader uses:
// in the second case B=3 further down must not be changed in its place. A byte order mark is
// dropped at the start of the file alone; elsewhere it is part of the key, so a marked A and a
// plain A are two keys. The literals are split after \xBF because the A behind it would count as
// another hex digit.
INSTANTIATE_TEST_SUITE_P(Profile,
                         ProfileWrite,
                         ::testing::Values(WriteCase{"firstOfRepeatedSectionEmpty",
                                                     "[S]\r\n[S]\r\nA=1\r\n",
                                                     "S",
                                                     "B",
                                                     "x",
                                                     {{"S", "A"}}},
                                           WriteCase{"firstOfRepeatedSectionHoldsKey",
                                                     "[S]\r\nA=1\r\n[s]\r\nA=2\r\nB=3\r\n",
                                                     "S",
                                                     "B",
                                                     "x",
                                                     {{"S", "A"}}},
                                           WriteCase{"repeatedSectionBetweenOthers",
                                                     "[T]\r\nA=0\r\n[S]\r\n\r\n[T]\r\n[S]\r\nA=1\r\n",
                                                     "S",
                                                     "A",
                                                     "x",
                                                     {{"T", "A"}}},
                                           WriteCase{"keyStartsWithByteOrderMark",
                                                     "[S]\r\nA=1\r\n",
                                                     "S",
                                                     "\xEF\xBB\xBF"
                                                     "A",
                                                     "x",
                                                     {{"S", "A"}}},
                                           WriteCase{"keyStartsWithTwoByteOrderMarks",
                                                     "[S]\r\nA=1\r\n",
                                                     "S",
                                                     "\xEF\xBB\xBF\xEF\xBB\xBF",
                                                     "",
                                                     {{"S", "A"}}},
                                           WriteCase{"fileAndKeyStartWithByteOrderMark",
                                                     "\xEF\xBB\xBF[S]\r\n\xEF\xBB\xBF"
                                                     "A=1\r\n",
                                                     "S",
                                                     "A",
                                                     "x",
                                                     {{"S",
                                                       "\xEF\xBB\xBF"
                                                       "A"}}}),
                         [](const auto &info) { return std::string(info.param.name); });

// A second header with the same name does not continue the first: A=1 stands below the second [S],
// so the reader ends with the default. ProfileWrite relies on this when it expects S/A to stay "-"
// after B is written.
TEST(Profile, RepeatedSectionCountsFromItsFirstHeader)
{
    QmxTest::TestHome home;
    home.writeFile(kSuiteFile, "[S]\r\n[S]\r\nA=1\r\n");
    EXPECT_EQ(ReadProfileString(home.filePath(kSuiteFile),
                                QStringLiteral("S"),
                                QStringLiteral("A"),
                                QStringLiteral("-")),
              QStringLiteral("-"));
}

class RefusedFormat : public ::testing::TestWithParam<const char *>
{};

// Only ASCII digits give a field width; everything else is not a file name.
TEST_P(RefusedFormat, NamesNoFile)
{
    QmxTest::TestHome home;
    // Qt treats null and empty strings as equal in this comparison, so either one passes as "no
    // file".
    EXPECT_EQ(SettingsFilePath(QString::fromUtf8(GetParam()), 3), QString());
}

// The two foreign digits count as digits for QChar::isDigit, so a check built on that would let
// them through as a width. The last format ends right after its percent sign. The literals are
// split before d because it would be read as one more hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(Profile,
                         RefusedFormat,
                         ::testing::Values("QMX88%s.CFG",
                                           "QMX88%d%d.CFG",
                                           "QMX88%\xEF\xBC\x94"
                                           "d.CFG", // full-width 4
                                           "QMX88%0\xD9\xA4"
                                           "d.CFG", // Arabic-Indic 4
                                           "QMX88%"));

} // namespace
