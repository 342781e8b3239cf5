// The edit right between two desks (two processes, two connections): exactly one holds it,
// the other is refused; the holder lets it go by moving on, closing, dying or losing its
// server session, and the other takes it at its next try. The holder whose session was
// ended knows it no longer holds the right.
#include "tests/server/clerkprocess.h"
#include "tests/suite/components/componentfixture.h"

namespace {

using QmxTest::ClerkProcess;

enum class LetGo { MovesOn, Closes, Killed, SessionTerminated };

struct LetGoCase
{
    const char *name;
    LetGo how;
};

class EditRightAcrossDesks
    : public ComponentTest
    , public ::testing::WithParamInterface<LetGoCase>
{
protected:
    std::unique_ptr<IExclusiveUse> openRight()
    {
        auto right = m_factory->CreateExclusiveUse();
        right->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
        return right;
    }
};

TEST_P(EditRightAcrossDesks, OneHolderAndTheOtherTakesItOnceLetGo)
{
    const LetGo how = GetParam().how;
    if (how == LetGo::SessionTerminated && !QmxTest::OnServer())
        GTEST_SKIP() << "a server session of its own";
    ClerkProcess other;
    ASSERT_TRUE(other.start(m_path, 42).startsWith(QLatin1String("held")));

    auto mine = openRight();
    mine->Lock(42);
    EXPECT_EQ(mine->IsHeld(), 0);
    mine->Lock(42); // asking again changes nothing while the other holds it
    EXPECT_EQ(mine->IsHeld(), 0);
    // The other desk, asked again, still holds it: nothing was taken from it.
    EXPECT_EQ(other.ask(QStringLiteral("state")), QStringLiteral("held"));

    switch (how) {
    case LetGo::MovesOn:
        EXPECT_EQ(other.ask(QStringLiteral("move 43")), QStringLiteral("held"));
        break;
    case LetGo::Closes:
        EXPECT_EQ(other.ask(QStringLiteral("close")), QStringLiteral("closed"));
        break;
    case LetGo::Killed:
        other.kill();
        if (QmxTest::OnServer()) {
            ASSERT_TRUE(QmxTest::WaitSessionEnded(other.backend()));
        }
        break;
    case LetGo::SessionTerminated:
        ASSERT_GT(other.backend(), 0);
        ASSERT_TRUE(QmxTest::TerminateSession(other.backend()));
        ASSERT_TRUE(QmxTest::WaitSessionEnded(other.backend()));
        break;
    }
    mine->Lock(42);
    EXPECT_EQ(mine->IsHeld(), 1);
    if (how == LetGo::SessionTerminated) {
        // No stale right on the desk whose session went: it sees the right is gone, and its
        // next try reconnects and is refused while this desk holds it.
        EXPECT_EQ(other.ask(QStringLiteral("state")), QStringLiteral("free"));
        EXPECT_EQ(other.ask(QStringLiteral("move 42")), QStringLiteral("refused"));
        mine.reset();
        EXPECT_EQ(other.ask(QStringLiteral("move 42")), QStringLiteral("held"));
    } else if (how == LetGo::MovesOn) {
        // The employee it moved to is its own.
        auto third = openRight();
        third->Lock(43);
        EXPECT_EQ(third->IsHeld(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table,
                         EditRightAcrossDesks,
                         ::testing::Values(LetGoCase{"MovesOn", LetGo::MovesOn},
                                           LetGoCase{"Closes", LetGo::Closes},
                                           LetGoCase{"Killed", LetGo::Killed},
                                           LetGoCase{"SessionTerminated", LetGo::SessionTerminated}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
