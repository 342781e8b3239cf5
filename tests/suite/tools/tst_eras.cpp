/*
 * Checks the conversion between Western dates and Japanese era dates, the date patterns built on
 * it, and the era table that both depend on. The table comes from BIN/GENGO.cfg in the current
 * test home, so a test changes the eras by writing that file and calling the functions again.
 * Tests that leave the file alone count on the five eras a new home starts with. A conversion
 * gives 0 and a pattern gives empty text when no era or no real day fits, and a table that can't
 * be used leaves Western patterns working.
 */
#include "suite/tools/qmxtools.h"
#include "tests/common/testhome.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstring>

using namespace QmxTools;

namespace {

// Gives UTF-8, so that results compare directly with the string literals in the tables below.
std::string text(const QString &s)
{
    return s.toStdString();
}

// An era date is packed like a Western one, with the year of the era in front: 10908 is year 1,
// month 9, day 8. The first year of an era counts as 1, not 0.
struct BoundaryCase
{
    int western;
    int eraCode;
    int eraDate;
};

class EraBoundary : public ::testing::TestWithParam<BoundaryCase>
{
protected:
    // GoogleTest builds a new fixture for each case, so no case sees a table that another one left
    // behind.
    QmxTest::TestHome m_home;
};

TEST_P(EraBoundary, ConvertsBothWaysAndRoundTrips)
{
    const BoundaryCase &c = GetParam();
    // The era code is an output in this direction. It starts at -1, which none of the cases
    // expects, so a call that leaves it alone fails the check below.
    int code = -1;
    EXPECT_EQ(ConvertEraDate(WesternToEra, code, c.western), c.eraDate);
    EXPECT_EQ(code, c.eraCode);
    // In this direction the code is an input, but it goes through the same parameter that the
    // other direction writes to, so it needs a variable of its own.
    int back = c.eraCode;
    EXPECT_EQ(ConvertEraDate(EraToWestern, back, c.eraDate), c.western);
}

// The days come in pairs around each change of era: 19120729 is still year 45 of era 0, and the
// next day opens year 1 of era 1. The era year is the Western year minus the start year plus 1, so
// 9999 - 2019 + 1 = 7981 gives 79811231.
INSTANTIATE_TEST_SUITE_P(Eras,
                         EraBoundary,
                         ::testing::Values(BoundaryCase{18680908, 0, 10908},
                                           BoundaryCase{19120729, 0, 450729},
                                           BoundaryCase{19120730, 1, 10730},
                                           BoundaryCase{19261224, 1, 151224},
                                           BoundaryCase{19261225, 2, 11225},
                                           BoundaryCase{19890107, 2, 640107},
                                           BoundaryCase{19890108, 3, 10108},
                                           BoundaryCase{19890401, 3, 10401},
                                           BoundaryCase{20190430, 3, 310430},
                                           BoundaryCase{20190501, 4, 10501},
                                           BoundaryCase{20240229, 4, 60229},
                                           BoundaryCase{99991231, 4, 79811231}));

struct RefusedCase
{
    EraConversion direction;
    int eraCode;
    int date;
};

class EraRefused : public ::testing::TestWithParam<RefusedCase>
{
protected:
    QmxTest::TestHome m_home;
};

TEST_P(EraRefused, GivesZero)
{
    // The code is copied because the parameter can be written to, while the test parameter is
    // const.
    int code = GetParam().eraCode;
    EXPECT_EQ(ConvertEraDate(GetParam().direction, code, GetParam().date), 0);
}

// An era date is refused when it names a day outside its own era, even if the day itself exists.
// Era 3 began in 1989, so its year 31 is 2019, and 310501 would be 2019-05-01, the first day of
// era 4.
INSTANTIATE_TEST_SUITE_P(
    Eras,
    EraRefused,
    ::testing::Values(RefusedCase{WesternToEra, 0, 18680907}, // before the first era
                      RefusedCase{WesternToEra, 0, 19890230}, // no such day
                      RefusedCase{WesternToEra, 0, 0},
                      RefusedCase{EraToWestern, 0, 450730}, // Meiji 45-07-30 is already Taisho
                      RefusedCase{EraToWestern, 1, 10729},  // before Taisho began
                      RefusedCase{EraToWestern, 2, 640108}, // Showa 64-01-08 is Heisei
                      RefusedCase{EraToWestern, 3, 310501}, // Heisei 31-05-01 is Reiwa
                      RefusedCase{EraToWestern, 4, 10430},  // before Reiwa began
                      RefusedCase{EraToWestern, 4, 60230},  // no such day
                      RefusedCase{EraToWestern, 4, 0},
                      RefusedCase{EraToWestern, 4, 100000101}, // year beyond the calendar
                      RefusedCase{EraToWestern, 5, 10101},     // unknown era
                      RefusedCase{EraToWestern, -1, 10101}));

struct FormatCase
{
    const char *pattern;
    int date;
    const char *expected;
};

class DateText : public ::testing::TestWithParam<FormatCase>
{
protected:
    QmxTest::TestHome m_home;
};

TEST_P(DateText, RendersThePattern)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(text(FormatDate(QString::fromUtf8(c.pattern), c.date)), c.expected);
}

// %N gives the era's name and %n its year, with 元 in place of 1. %M and %D have no leading zeros,
// so 19890401 ends in 4月1日.
constexpr const char *kEraPattern = "%N %n年%M月%D日";
// Has no era field, so it also renders days before the first era, such as 18680907.
constexpr const char *kWesternPattern = "%Y年%M月%D日";

// A pattern with a field that can't be filled gives empty text as a whole, not the parts that
// could be rendered. In the last case %% becomes a plain percent sign and %Y follows it, hence
// "%2000".
INSTANTIATE_TEST_SUITE_P(Eras,
                         DateText,
                         ::testing::Values(FormatCase{kEraPattern, 19890401, "平成 元年4月1日"},
                                           FormatCase{kWesternPattern, 19890401, "1989年4月1日"},
                                           FormatCase{kEraPattern, 19890107, "昭和 64年1月7日"},
                                           FormatCase{kEraPattern, 20190430, "平成 31年4月30日"},
                                           FormatCase{kEraPattern, 20190501, "令和 元年5月1日"},
                                           FormatCase{kEraPattern, 20241205, "令和 6年12月5日"},
                                           FormatCase{kEraPattern, 18680908, "明治 元年9月8日"},
                                           FormatCase{kEraPattern, 18680907, ""}, // no era covers it
                                           FormatCase{kWesternPattern, 18680907, "1868年9月7日"},
                                           FormatCase{kWesternPattern, 20230229, ""},
                                           FormatCase{kEraPattern, 0, ""},
                                           FormatCase{"%%%Y", 20000101, "%2000"}));

TEST(Eras, DefaultTableIsTheShippedFile)
{
    // The match runs across the line ends, so the table must have CRLF and Start directly below
    // its section header.
    const QByteArray table = DefaultEraTable();
    EXPECT_TRUE(table.contains("[GENGO4]\r\nStart=20190501\r\n"));
}

TEST(Eras, EnumerationCopiesFixedEntriesInStartOrder)
{
    QmxTest::TestHome home;
    ASSERT_EQ(GetEraCount(), 5);
    EraEntry entries[8];
    // Filling the array with non-zero bytes first means that the zero expected in name[19] must
    // come from the copying, not from memory that happened to be clear.
    std::memset(entries, 0x7F, sizeof entries);
    ASSERT_EQ(GetEraEntries(entries, 8), 5);
    const char16_t *names[] = {u"明治", u"大正", u"昭和", u"平成", u"令和"};
    const int starts[] = {18680908, 19120730, 19261225, 19890108, 20190501};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i].startDate, starts[i]);
        EXPECT_EQ(entries[i].number, i);
        EXPECT_EQ(std::u16string(entries[i].name), std::u16string(names[i]));
        EXPECT_EQ(entries[i].name[19], 0);
    }
    // The result is the number of entries copied, so it is limited by the room given, and a null
    // array gives 0 whatever room is claimed.
    EXPECT_EQ(GetEraEntries(entries, 2), 2);
    EXPECT_EQ(GetEraEntries(entries, 0), 0);
    EXPECT_EQ(GetEraEntries(nullptr, 5), 0);
}

TEST(Eras, TableIsSortedAndSkipsBadEntries)
{
    QmxTest::TestHome home;
    // The later era comes first in the file, and the last two entries have unusable start dates:
    // 30 February and a word. Bad entries are dropped one by one, while the good ones stay and are
    // sorted by start.
    home.writeFile(QStringLiteral("BIN/GENGO.cfg"),
                   "[GENGO]\r\nCount=4\r\n"
                   "[GENGO0]\r\nStart=20190501\r\nNumber=1\r\nName=B\r\nAbbr=R\r\n"
                   "[GENGO1]\r\nStart=19890108\r\nNumber=0\r\nName=A\r\nAbbr=H\r\n"
                   "[GENGO2]\r\nStart=20190230\r\nNumber=2\r\nName=Bad\r\nAbbr=X\r\n"
                   "[GENGO3]\r\nStart=later\r\nNumber=3\r\nName=Worse\r\nAbbr=Y\r\n");
    const QList<Era> table = EraTable();
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table.at(0).name, QStringLiteral("A"));
    EXPECT_EQ(table.at(0).abbreviation, QStringLiteral("H"));
    EXPECT_EQ(table.at(1).startDate, 20190501);
    int code = -1;
    // The day before B starts still belongs to A: 2019 - 1989 + 1 = 31. The code is A's Number
    // from the file, not its place there.
    EXPECT_EQ(ConvertEraDate(WesternToEra, code, 20190430), 310430);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text(FormatDate(QString::fromUtf8(kEraPattern), 20190501)), "B 元年5月1日");
}

TEST(Eras, ReplacedFileIsReadAgain)
{
    QmxTest::TestHome home;
    // This first count makes sure a table has been read before the file changes, so the next count
    // shows whether the new contents are picked up.
    ASSERT_EQ(GetEraCount(), 5);
    home.writeFile(QStringLiteral("BIN/GENGO.cfg"),
                   "[GENGO]\r\nCount=1\r\n[GENGO0]\r\nStart=20190501\r\nNumber=4\r\nName=R\r\n");
    EXPECT_EQ(GetEraCount(), 1);
    // A second home, made while the first still exists, takes over as the place the table is read
    // from, and its untouched file brings back the five eras.
    QmxTest::TestHome other;
    EXPECT_EQ(GetEraCount(), 5);
}

class UnusableEraTable : public ::testing::TestWithParam<const char *>
{
protected:
    QmxTest::TestHome m_home;
};

TEST_P(UnusableEraTable, GivesAnEmptyTable)
{
    // A null parameter stands for no file at all. The file has to be removed for that, because a
    // new home already has one.
    if (GetParam())
        m_home.writeFile(QStringLiteral("BIN/GENGO.cfg"), GetParam());
    else
        ASSERT_TRUE(QFile::remove(m_home.filePath(QStringLiteral("BIN/GENGO.cfg"))));

    EXPECT_EQ(GetEraCount(), 0);
    EraEntry entry{};
    EXPECT_EQ(GetEraEntries(&entry, 1), 0);
    int code = 3;
    // 19890401 and era 3 with 10401 are the same day in the usual table and convert there, so a
    // zero here comes from the unusable table.
    EXPECT_EQ(ConvertEraDate(WesternToEra, code, 19890401), 0);
    EXPECT_EQ(ConvertEraDate(EraToWestern, code, 10401), 0);
    EXPECT_EQ(text(FormatDate(QString::fromUtf8(kEraPattern), 19890401)), "");
    EXPECT_EQ(text(FormatDate(QString::fromUtf8(kWesternPattern), 19890401)), "1989年4月1日");
}

// Where Count is no number, zero or absent, the good GENGO0 entry after it is not read. A repeated
// era number empties the whole table, unlike a bad start date, which costs just its own entry.
INSTANTIATE_TEST_SUITE_P(
    Eras,
    UnusableEraTable,
    ::testing::Values(nullptr, // missing
                      "",      // empty
                      "\x01\x02garbage\xff\xfe",
                      "[GENGO]\r\nCount=many\r\n[GENGO0]\r\nStart=19890108\r\nNumber=3\r\nName=X\r\n",
                      "[GENGO]\r\nCount=0\r\n[GENGO0]\r\nStart=19890108\r\nNumber=3\r\nName=X\r\n",
                      "[GENGO0]\r\nStart=19890108\r\nNumber=3\r\nName=X\r\n", // no Count
                      // one era number twice: a date could not find its way back
                      "[GENGO]\r\nCount=2\r\n[GENGO0]\r\nStart=19890108\r\nNumber=3\r\nName=H\r\n"
                      "[GENGO1]\r\nStart=20190501\r\nNumber=3\r\nName=R\r\n"));

// The 46-byte entries hold the number in 16 bits: a larger one is no era number.
TEST(Eras, NumbersBeyondSixteenBitsAreLeftOut)
{
    QmxTest::TestHome home;
    home.writeFile(QStringLiteral("BIN/GENGO.cfg"),
                   "[GENGO]\r\nCount=4\r\n"
                   "[GENGO0]\r\nStart=19890108\r\nNumber=0\r\nName=H\r\n"
                   "[GENGO1]\r\nStart=20190501\r\nNumber=65536\r\nName=R\r\n"
                   "[GENGO2]\r\nStart=20300101\r\nNumber=32768\r\nName=X\r\n"
                   "[GENGO3]\r\nStart=20400101\r\nNumber=32767\r\nName=Y\r\n");
    // 32767 is the largest number kept: 32768 no longer fits a signed 16-bit field, and 65536
    // would turn into 0, the number of the first era.
    const QList<Era> table = EraTable();
    ASSERT_EQ(table.size(), 2);
    EraEntry entries[4]{};
    ASSERT_EQ(GetEraEntries(entries, 4), 2);
    EXPECT_EQ(entries[0].number, 0);
    EXPECT_EQ(entries[1].number, 32767);
    int code = -1;
    // With the 2019 entry left out, era 0 runs on past 20190501, so that day is in its year 31.
    EXPECT_EQ(ConvertEraDate(WesternToEra, code, 20190501), 310501);
    EXPECT_EQ(ConvertEraDate(EraToWestern, code, 310501), 20190501);
}

class EraRoundTrip : public ::testing::TestWithParam<const char *>
{
protected:
    QmxTest::TestHome m_home;
};

// Every date an era covers converts to the era and back to itself.
TEST_P(EraRoundTrip, EveryCoveredDateComesBack)
{
    m_home.writeFile(QStringLiteral("BIN/GENGO.cfg"), GetParam());
    int failures = 0;
    // Starts before every start date in the tables. AddDays gives 0 for an invalid date, and 0
    // would keep this loop going for good, so the first date must be a real day. After five
    // failures the loop stops, to keep the output short.
    for (int date = 18000101; date <= 20500101 && failures < 5; date = AddDays(date, 17)) {
        int code = -1;
        const int eraDate = ConvertEraDate(WesternToEra, code, date);
        // Zero means that no era covers the day, so there is nothing to convert back.
        if (eraDate == 0)
            continue;
        int back = code;
        if (ConvertEraDate(EraToWestern, back, eraDate) != date) {
            ADD_FAILURE() << date << " -> " << code << '/' << eraDate;
            ++failures;
        }
    }
}

// These files could give two eras the same code. The first repeats 0; in the second, 65537 cut to
// 16 bits would be 1 as well. The third lists its eras out of order and starts two of them on the
// same day.
INSTANTIATE_TEST_SUITE_P(
    Eras,
    EraRoundTrip,
    ::testing::Values("[GENGO]\r\nCount=2\r\n[GENGO0]\r\nStart=19890108\r\nNumber=0\r\nName=H\r\n"
                      "[GENGO1]\r\nStart=20190501\r\nNumber=0\r\nName=R\r\n",
                      "[GENGO]\r\nCount=2\r\n[GENGO0]\r\nStart=19890108\r\nNumber=1\r\nName=H\r\n"
                      "[GENGO1]\r\nStart=20190501\r\nNumber=65537\r\nName=R\r\n",
                      "[GENGO]\r\nCount=3\r\n[GENGO0]\r\nStart=20190501\r\nNumber=2\r\nName=R\r\n"
                      "[GENGO1]\r\nStart=19890108\r\nNumber=1\r\nName=H\r\n"
                      "[GENGO2]\r\nStart=19890108\r\nNumber=0\r\nName=S\r\n"));

} // namespace
