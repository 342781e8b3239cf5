/*
 * Pins the numeric values of the module's messages, notices, dates and control ids, and two fixed
 * texts. Each table row pairs a named constant with its number written out, and one parameterized
 * test compares the two. A changed constant therefore fails under its own name. When a value is
 * changed on purpose, its row has to change with it, along with whatever relies on the old number.
 */
#include "module/screenids.h"

#include <gtest/gtest.h>

namespace {

// The names stand for fixed numbers that other programs, stored layouts and the pages'
// templates rely on: they are checked here once, everywhere else the names are used.
struct Number
{
    // Serves as the test name too, so it may appear only once within a table.
    const char *name;
    // Wide enough to take message numbers, control ids and eight-digit dates in one type.
    long long value;
    // Written as a literal: taken from the constant itself, the check would always pass.
    long long expected;
};

class ScreenNumbers : public ::testing::TestWithParam<Number>
{};

TEST_P(ScreenNumbers, KeepTheirValues)
{
    EXPECT_EQ(GetParam().value, GetParam().expected);
}

using namespace M7310;

// Window message numbers, which have to differ from each other. UM_INITIAL_LOAD to UM_FOCUS_NEXT
// fill 0x05BC to 0x05C0 without a gap, so a message added between them would need a number
// elsewhere. UM_CLOSE_MODULE is the request that tst_moduleentry.cpp sees arriving at the main
// frame.
INSTANTIATE_TEST_SUITE_P(
    Messages,
    ScreenNumbers,
    ::testing::Values(Number{"UM_KEY_NAVIGATE", UM_KEY_NAVIGATE, 0x0464},
                      Number{"UM_REF_SELECTED", UM_REF_SELECTED, 0x0466},
                      Number{"UM_REF_FOCUS_BACK", UM_REF_FOCUS_BACK, 0x0468},
                      Number{"UM_CLOSE_MODULE", UM_CLOSE_MODULE, 0x04C9},
                      Number{"UM_ANSWERED_ZERO_1", UM_ANSWERED_ZERO_1, 0x04DC},
                      Number{"UM_ANSWERED_ZERO_2", UM_ANSWERED_ZERO_2, 0x04DD},
                      Number{"UM_INITIAL_LOAD", UM_INITIAL_LOAD, 0x05BC},
                      Number{"UM_EDIT_REFUSED", UM_EDIT_REFUSED, 0x05BD},
                      Number{"UM_FOCUS_CAREER_CELL", UM_FOCUS_CAREER_CELL, 0x05BE},
                      Number{"UM_FOCUS_NAME_CELL", UM_FOCUS_NAME_CELL, 0x05BF},
                      Number{"UM_FOCUS_NEXT", UM_FOCUS_NEXT, 0x05C0},
                      Number{"UM_BUTTON_FOCUS", UM_BUTTON_FOCUS, 0x05F4}),
    [](const auto &info) { return std::string(info.param.name); });

// The dates are yyyymmdd numbers, so they compare in calendar order as plain integers. OpenEnd is
// 31 December 4000, ListStart 1 April 1989, and LastInvalidDate 7 September 1868, the day before
// the Meiji era begins.
INSTANTIATE_TEST_SUITE_P(NoticesAndValues,
                         ScreenNumbers,
                         ::testing::Values(Number{"NoticeReset", NoticeReset, 10},
                                           Number{"NoticeRecord", NoticeRecord, 11},
                                           Number{"NoticeHistory", NoticeHistory, 12},
                                           Number{"NoticeMode", NoticeMode, 13},
                                           Number{"NoticeDate", NoticeDate, 14},
                                           Number{"OpenEnd", OpenEnd, 40001231},
                                           Number{"ListStart", ListStart, 19890401},
                                           Number{"LastInvalidDate", LastInvalidDate, 18680907},
                                           Number{"RefusedLoadFailed", RefusedLoadFailed, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

// These ids are unique only within their own namespace: 19019 is IDC_NAMES here and IDC_REGIST_AS
// among the view's controls. Keep the qualifier when using them.
INSTANTIATE_TEST_SUITE_P(FocusTargets,
                         ScreenNumbers,
                         ::testing::Values(Number{"IDC_CODE", FocusIds::IDC_CODE, 19009},
                                           Number{"IDC_NAMES", FocusIds::IDC_NAMES, 19019},
                                           Number{"IDC_PERSONAL", FocusIds::IDC_PERSONAL, 19031},
                                           Number{"IDC_CAREER", FocusIds::IDC_CAREER, 19032},
                                           Number{"IDC_ZIPCODE", FocusIds::IDC_ZIPCODE, 19022},
                                           Number{"IDC_ADDRESS", FocusIds::IDC_ADDRESS, 19027},
                                           Number{"IDC_CONTACT", FocusIds::IDC_CONTACT, 19029},
                                           Number{"IDC_FUYOLIST", FocusIds::IDC_FUYOLIST, 19052}),
                         [](const auto &info) { return std::string(info.param.name); });

// The numbers have gaps and do not follow the order of the rows, so none can be worked out from
// its neighbour.
INSTANTIATE_TEST_SUITE_P(ViewControls,
                         ScreenNumbers,
                         ::testing::Values(Number{"IDC_HISTORY", ViewIds::IDC_HISTORY, 19001},
                                           Number{"IDC_STATE", ViewIds::IDC_STATE, 19002},
                                           Number{"IDC_STDDATE", ViewIds::IDC_STDDATE, 19003},
                                           Number{"IDC_CLASS", ViewIds::IDC_CLASS, 19006},
                                           Number{"IDC_CODE_REF", ViewIds::IDC_CODE_REF, 19010},
                                           Number{"IDC_REGIST", ViewIds::IDC_REGIST, 19011},
                                           Number{"IDC_REGIST_AS", ViewIds::IDC_REGIST_AS, 19019},
                                           Number{"IDC_TAB", ViewIds::IDC_TAB, 19017},
                                           Number{"IDC_HEADNAME", ViewIds::IDC_HEADNAME, 19018}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ScreenTexts, ModuleNameAndClassification)
{
    // The same text that the close request carries as the module's name.
    EXPECT_EQ(QString::fromUtf16(ModuleNameText), QStringLiteral("M7310"));
    // A text, not a number, so it has to match character for character.
    EXPECT_EQ(employeeClassification(), QStringLiteral("130"));
}

} // namespace
