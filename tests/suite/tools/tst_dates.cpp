/*
 * Checks the day arithmetic on dates packed into one int as year * 10000 + month * 100 + day. Two
 * value tables drive the parameterized tests, one for which numbers are real days and one for
 * adding days, and the last test holds the clock's date against Qt's. Zero stands for "no date":
 * the validity table refuses it, and the sums give it whenever the start is no real day or the
 * result leaves the years 1 to 9999.
 */
#include "suite/tools/qmxtools.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace QmxTools;

namespace {

struct ValidityCase
{
    int date;
    bool valid;
};

class DateValidity : public ::testing::TestWithParam<ValidityCase>
{};

TEST_P(DateValidity, FollowsTheGregorianCalendar)
{
    EXPECT_EQ(IsValidDate(GetParam().date), GetParam().valid) << GetParam().date;
}

// Each refused number breaks one part of the date: 20231301 the month, 20230431 the day. 1231
// splits into year 0, month 12, day 31, so the year alone rules it out.
INSTANTIATE_TEST_SUITE_P(Dates,
                         DateValidity,
                         ::testing::Values(ValidityCase{20000229, true},  // divisible by 400
                                           ValidityCase{19000229, false}, // divisible by 100 only
                                           ValidityCase{20240229, true},
                                           ValidityCase{20230229, false},
                                           ValidityCase{20230431, false},
                                           ValidityCase{20231301, false},
                                           ValidityCase{20230100, false},
                                           ValidityCase{20230001, false},
                                           ValidityCase{10101, true}, // 0001-01-01
                                           ValidityCase{99991231, true},
                                           ValidityCase{100000101, false}, // year 10000
                                           ValidityCase{1231, false},      // year 0
                                           ValidityCase{0, false},
                                           ValidityCase{-20000101, false},
                                           ValidityCase{40001231, true}));

struct AddCase
{
    int date;
    int days;
    int expected;
};

class DateArithmetic : public ::testing::TestWithParam<AddCase>
{};

TEST_P(DateArithmetic, CrossesMonthYearAndLeapBoundaries)
{
    const AddCase &c = GetParam();
    EXPECT_EQ(AddDays(c.date, c.days), c.expected) << c.date << " + " << c.days;
}

// 20240229 + 366 checks the leap day at the start: one day reaches 2024-03-01, and the other 365
// reach 2025-03-01.
INSTANTIATE_TEST_SUITE_P(Dates,
                         DateArithmetic,
                         ::testing::Values(AddCase{20230131, 1, 20230201},
                                           AddCase{20231231, 1, 20240101},
                                           AddCase{20240101, -1, 20231231},
                                           AddCase{20000228, 1, 20000229},
                                           AddCase{19000228, 1, 19000301},
                                           AddCase{20240301, -1, 20240229},
                                           AddCase{20230301, -1, 20230228},
                                           AddCase{20240229, 366, 20250301},
                                           AddCase{20230615, 0, 20230615},
                                           AddCase{99991231, 1, 0},
                                           AddCase{99991230, 1, 99991231},
                                           AddCase{10101, -1, 0},
                                           AddCase{20230229, 1, 0}, // invalid start
                                           AddCase{0, 1, 0}));

TEST(Dates, TodayIsTheCurrentCalendarDay)
{
    // Reading Qt's date on both sides of the call keeps the test from failing when midnight passes
    // in between.
    const QDate before = QDate::currentDate();
    const int today = Today();
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(IsValidDate(today));
    // Unpacks the number again: 20240305 gives 2024, then 202403 % 100 = 3, then 5.
    const QDate shown(today / 10000, today / 100 % 100, today % 100);
    EXPECT_TRUE(shown == before || shown == after);
}

} // namespace
