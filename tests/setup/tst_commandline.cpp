/*
 * Checks how SetupCommandLine::parse turns an argument list into uninstall mode, the assume-yes
 * flag and a screenshot path. One parameterized test compares all three results for each row of a
 * table, so a row also shows which settings its arguments must leave untouched.
 */
#include "setup/setupcommandline.h"

#include <gtest/gtest.h>

namespace {

struct CommandLineCase
{
    QStringList arguments;
    bool uninstall;
    bool assumeYes;
    QString screenshot;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandLineCase. A failing row is then shown by its arguments, such as [/R --yes], instead of
// raw bytes.
void PrintTo(const CommandLineCase &c, std::ostream *out)
{
    *out << '[' << c.arguments.join(u' ').toStdString() << ']';
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase>
{};

TEST_P(CommandLineTest, SelectsTheMode)
{
    const CommandLineCase &c = GetParam();
    const SetupCommandLine parsed = SetupCommandLine::parse(c.arguments);
    EXPECT_EQ(parsed.uninstall, c.uninstall);
    EXPECT_EQ(parsed.assumeYes, c.assumeYes);
    EXPECT_EQ(parsed.screenshotPath, c.screenshot);
}

// Rows list arguments, uninstall, assumeYes and screenshot path. Uninstall needs / or - first and
// R or r second, and the rest is ignored: "-rubbish" matches, while "--remove" has a second - and
// doesn't. "/Root/a.png" would match too, so its row proves that the value after --screenshot is
// skipped by the switch check. A trailing --screenshot without a value leaves the path empty.
INSTANTIATE_TEST_SUITE_P(
    Arguments,
    CommandLineTest,
    ::testing::Values(CommandLineCase{{}, false, false, {}},
                      CommandLineCase{{"/R"}, true, false, {}},
                      CommandLineCase{{"-R"}, true, false, {}},
                      CommandLineCase{{"-r"}, true, false, {}},
                      CommandLineCase{{"/r"}, true, false, {}},
                      CommandLineCase{{"/Remove"}, true, false, {}},
                      CommandLineCase{{"-rubbish"}, true, false, {}},
                      // Too short, wrong lead character or wrong second character: ignored.
                      CommandLineCase{{"/"}, false, false, {}},
                      CommandLineCase{{"-"}, false, false, {}},
                      CommandLineCase{{"R"}, false, false, {}},
                      CommandLineCase{{"\\R"}, false, false, {}},
                      CommandLineCase{{"/X"}, false, false, {}},
                      CommandLineCase{{"--remove"}, false, false, {}},
                      CommandLineCase{{"/ R"}, false, false, {}},
                      // Every argument is examined, not only the first.
                      CommandLineCase{{"foo", "bar", "-r"}, true, false, {}},
                      CommandLineCase{{"--yes"}, false, true, {}},
                      CommandLineCase{{"/R", "--yes"}, true, true, {}},
                      CommandLineCase{{"--yes", "-Remove"}, true, true, {}},
                      // A screenshot path is a value, never a switch.
                      CommandLineCase{{"--screenshot", "/Root/a.png"}, false, false, "/Root/a.png"},
                      CommandLineCase{{"--screenshot=/r.png", "-r"}, true, false, "/r.png"},
                      CommandLineCase{{"--screenshot"}, false, false, {}}));

} // namespace
