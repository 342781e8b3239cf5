#include "admin/commandargs.h"
#include "suite/schema/comerror.h"

#include <QBuffer>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

struct GuardCase
{
    const char *name;
    std::function<int()> command;
    int status;
    const char *said; // on stderr
};

class CommandGuard : public ::testing::TestWithParam<GuardCase>
{};

// What a guarded command writes on its error stream.
QString errorsOf(const std::function<void()> &run)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CommandArgs::err().setDevice(&buffer);
    run();
    CommandArgs::err().flush();
    static QFile standardError;
    if (!standardError.isOpen())
        standardError.open(stderr, QIODevice::WriteOnly);
    CommandArgs::err().setDevice(&standardError);
    return QString::fromUtf8(buffer.data());
}

TEST_P(CommandGuard, EndsWithTheStatusAndSaysWhy)
{
    int status = -1;
    const QString said = errorsOf([&] { status = CommandArgs::guarded(GetParam().command); });
    EXPECT_EQ(status, GetParam().status);
    EXPECT_EQ(said.trimmed(), QString::fromUtf8(GetParam().said));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes,
    CommandGuard,
    ::testing::Values(
        GuardCase{"Done", [] { return 0; }, 0, ""},
        GuardCase{"Refused",
                  []() -> int {
                      throw CommandArgs::Failure{QStringLiteral("no such area"), 2};
                  },
                  2,
                  "no such area"},
        GuardCase{"ComponentError",
                  []() -> int {
                      throw ComError(ComCode::E_FAIL,
                                     QStringLiteral("IFace"),
                                     QStringLiteral("壊れたファイル"));
                  },
                  1,
                  "壊れたファイル"},
        GuardCase{"OtherFailure",
                  []() -> int { throw std::runtime_error("disk gone"); },
                  1,
                  "disk gone"},
        GuardCase{"OutOfMemory", []() -> int { throw std::bad_alloc(); }, 1, "std::bad_alloc"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
