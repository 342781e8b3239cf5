/*
 * Checks that expandEnvironmentStrings() replaces %NAME% with the value of a defined variable and
 * leaves all other text as it was.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>

namespace {

struct ExpandCase
{
    const char *input;
    const char *expected;
};

class ExpandTest : public ::testing::TestWithParam<ExpandCase>
{
protected:
    // Runs before each case, so one name is defined and the other is not, whatever the calling
    // environment holds.
    void SetUp() override
    {
        qputenv("QMX_TEST_BIN", "/opt/kyu/bin");
        qunsetenv("QMX_TEST_UNDEFINED");
    }
};

TEST_P(ExpandTest, ExpandsDefinedNamesOnly)
{
    EXPECT_EQ(Platform::expandEnvironmentStrings(QString::fromUtf8(GetParam().input)),
              QString::fromUtf8(GetParam().expected));
}

// An undefined name keeps both its percent signs, and the name right after it still expands.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ExpandTest,
    ::testing::Values(ExpandCase{"%QMX_TEST_BIN%", "/opt/kyu/bin"},
                      ExpandCase{"%QMX_TEST_BIN%/M7310K", "/opt/kyu/bin/M7310K"},
                      ExpandCase{"%QMX_TEST_UNDEFINED%", "%QMX_TEST_UNDEFINED%"},
                      ExpandCase{"a%QMX_TEST_UNDEFINED%%QMX_TEST_BIN%b",
                                 "a%QMX_TEST_UNDEFINED%/opt/kyu/binb"},
                      ExpandCase{"100%", "100%"},
                      ExpandCase{"%%", "%%"},
                      ExpandCase{"", ""}));

} // namespace
