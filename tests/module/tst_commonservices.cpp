/*
 * Checks the module's shared helpers: component error texts and boxes, plain message boxes, dates,
 * printf-style formatting, suite resource texts and the wait cursor. No box needs a user:
 * RecordingAnswerer puts itself in the platform's process-wide answerer slot, replies with a fixed
 * id and keeps each request, so a test makes the call first and then reads text, caption, style
 * and owner. Most checks run over tables, one row per test. The date and resource tests hold a
 * TestHome while they run.
 */
#include "module/commonservices.h"

#include "platform/messagebox.h"
#include "suite/resources/q88resource.h"
#include "suite/schema/comerror.h"
#include "tests/common/testhome.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Answers every message box with a fixed id and keeps what was asked.
class RecordingAnswerer
{
public:
    explicit RecordingAnswerer(int answer = Platform::IDOK)
    {
        // The setter hands back the answerer it replaces. The lambda holds this, so the object
        // must stay where it was built for as long as it is installed.
        m_previous = Platform::setMessageBoxAnswerer(
            [this, answer](const Platform::MessageBoxRequest &r) {
                m_requests.push_back(r);
                return answer;
            });
    }
    // Puts back the answerer found at construction, so nested recorders must end in reverse order,
    // as locals do.
    ~RecordingAnswerer() { Platform::setMessageBoxAnswerer(m_previous); }

    const std::vector<Platform::MessageBoxRequest> &requests() const { return m_requests; }

private:
    Platform::MessageBoxAnswerer m_previous;
    std::vector<Platform::MessageBoxRequest> m_requests;
};

const QString kTitle = QStringLiteral("従業員の登録");

// ---- Component error box ------------------------------------------------------

struct ErrorCase
{
    // Becomes the test's name suffix, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char *name;
    // Unsigned because values such as 0x80004005 do not fit a qint32 literal; the test casts it
    // back to the signed code.
    quint32 code;
    // Empty means that the box text has to be derived from the code.
    const char16_t *description;
    bool withOwner;
    const char16_t *expectedText;
    unsigned expectedStyle;
};

// googletest finds this by argument-dependent lookup and prints the case name on a failure instead
// of the struct's bytes.
void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

class ComErrorBoxTest : public ::testing::TestWithParam<ErrorCase>
{};

TEST_P(ComErrorBoxTest, ShowsTextWithStyleAndReturnsCode)
{
    const ErrorCase &c = GetParam();
    RecordingAnswerer answerer;
    QWidget owner;
    // The interface name appears in none of the expected texts: the box shows the description or a
    // text made from the code.
    const ComError error(qint32(c.code),
                         QStringLiteral("IQmxEmployee"),
                         QString::fromUtf16(c.description));

    EXPECT_EQ(M7310::ComErrorBox(c.withOwner ? &owner : nullptr, error), qint32(c.code));

    // Must stop the test on failure, since front() on an empty vector is undefined.
    ASSERT_EQ(answerer.requests().size(), 1u);
    const Platform::MessageBoxRequest &r = answerer.requests().front();
    EXPECT_EQ(r.text, QString::fromUtf16(c.expectedText));
    EXPECT_EQ(r.caption, kTitle);
    EXPECT_EQ(r.style, c.expectedStyle);
    EXPECT_EQ(r.owner, c.withOwner ? &owner : nullptr);
}

// Codes above 0x80040200 in that facility show their distance from it: 0x80040201 gives #1 and
// 0x8004FFFF gives 0xFDFF = 65023. A distance of 0, a lower code, another facility or a success
// code falls to the unknown form, which prints no leading zeros (0x00040201 becomes 0x40201).
// Without an owner the style grows by the task-modal bit: 48 + 8192 = 8240.
INSTANTIATE_TEST_SUITE_P(
    Texts,
    ComErrorBoxTest,
    ::testing::Values(
        ErrorCase{"descriptionWins",
                  0x80004005u,
                  u"この従業員は他の端末で更新されています。",
                  true,
                  u"この従業員は他の端末で更新されています。",
                  48},
        ErrorCase{"emptyDescriptionGivesSystemText",
                  0x80004005u,
                  u"",
                  true,
                  u"エラーを特定できません",
                  48},
        ErrorCase{"noOwnerIsTaskModal", 0x80004005u, u"", false, u"エラーを特定できません", 8240},
        ErrorCase{"sharingViolation",
                  0x80070020u,
                  u"",
                  true,
                  u"プロセスはファイルにアクセスできません。別のプロセスが使用中です。",
                  48},
        ErrorCase{"invalidArgument", 0x80070057u, u"", false, u"パラメーターが間違っています。", 8240},
        ErrorCase{"dispatchNumberOne", 0x80040201u, u"", true, u"IDispatch error #1", 48},
        ErrorCase{"dispatchHighest", 0x8004FFFFu, u"", true, u"IDispatch error #65023", 48},
        ErrorCase{
            "dispatchNumberZeroIsUnknown", 0x80040200u, u"", true, u"Unknown error 0x80040200", 48},
        ErrorCase{"belowDispatchRange", 0x800401FFu, u"", true, u"Unknown error 0x800401FF", 48},
        ErrorCase{"otherFacility", 0x80050201u, u"", true, u"Unknown error 0x80050201", 48},
        ErrorCase{"successSeverity", 0x00040201u, u"", true, u"Unknown error 0x40201", 48}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ErrorMessageText, DropsOnlyTheTrailingLineBreak)
{
    for (qint32 code : {ComCode::E_FAIL,
                        ComCode::E_POINTER,
                        ComCode::E_INVALIDARG,
                        ComCode::E_OUTOFMEMORY,
                        ComCode::E_ACCESSDENIED,
                        ComCode::E_NOINTERFACE,
                        ComCode::E_NOTIMPL,
                        ComCode::E_UNEXPECTED}) {
        const QString text = M7310::ErrorMessageText(code);
        // Needed beside the next two checks, which an empty text would pass.
        EXPECT_FALSE(text.isEmpty()) << code;
        EXPECT_FALSE(text.contains(u'\r') || text.contains(u'\n')) << code;
        EXPECT_FALSE(text.startsWith(QStringLiteral("Unknown error"))) << code;
    }
}

TEST(ShowMessage, UsesTheModuleTitleAndReturnsTheAnswer)
{
    // IDNO differs from the recorder's default IDOK, so the result can only match if the answer is
    // really passed through.
    RecordingAnswerer answerer(Platform::IDNO);
    QWidget owner;
    EXPECT_EQ(M7310::ShowMessage(&owner, QStringLiteral("削除しますか？"), M7310::StyleConfirm),
              Platform::IDNO);
    ASSERT_EQ(answerer.requests().size(), 1u);
    EXPECT_EQ(answerer.requests().front().caption, kTitle);
    // 292 is 4 (yes/no) + 32 (question icon) + 256 (second button as default). With an owner
    // given, no task-modal bit is added.
    EXPECT_EQ(answerer.requests().front().style, 292u);
    EXPECT_EQ(answerer.requests().front().owner, &owner);
}

// ---- Date text -----------------------------------------------------------------

struct DateCase
{
    // 0 selects the western year; any other value, negative ones included, selects the era year.
    qint16 form;
    // Year, month and day as decimal digits, yyyymmdd: 19890401 is 1 April 1989.
    int date;
    const char16_t *expected;
};

class DateTextTest : public ::testing::TestWithParam<DateCase>
{
protected:
    QmxTest::TestHome m_home;
};

TEST_P(DateTextTest, FollowsTheDisplayForm)
{
    const DateCase &c = GetParam();
    EXPECT_EQ(M7310::DateText(c.form, c.date), QString::fromUtf16(c.expected));
}

// The rows sit on era borders: 7 January 1989 is the last day of 昭和 64, and 1 May 2019 the first
// of 令和. Year 1 is written 元, later years as numbers (2024 - 2018 = 6). Month and day lose their
// leading zeros.
INSTANTIATE_TEST_SUITE_P(
    Forms,
    DateTextTest,
    ::testing::Values(DateCase{0, 19890401, u"1989年4月1日"},
                      DateCase{1, 19890401, u"平成 元年4月1日"},
                      DateCase{1, 19890107, u"昭和 64年1月7日"},
                      DateCase{1, 20190501, u"令和 元年5月1日"},
                      DateCase{2, 20241231, u"令和 6年12月31日"}, // any nonzero form is era
                      DateCase{-1, 20241231, u"令和 6年12月31日"},
                      DateCase{0, 40001231, u"4000年12月31日"}));

// ---- printf-style formatting ----------------------------------------------------

struct FormatCase
{
    const char *name;
    const char16_t *format;
    // Consumed from left to right; a * in the format takes an argument of its own before the value
    // it applies to.
    std::vector<M7310::FormatArg> args;
    const char16_t *expected;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class FormatTextTest : public ::testing::TestWithParam<FormatCase>
{};

TEST_P(FormatTextTest, FormatsLikeWidePrintf)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(M7310::FormatTextArgs(QStringView(c.format), c.args), QString::fromUtf16(c.expected));
}

using A = M7310::FormatArg;

// Strings follow the wide printf of Windows: %s takes wide text, %S narrow. In [%06.3d] the
// precision turns 7 into 007 and cancels the zero flag, so spaces fill the width of 6. The sign
// counts in the width: %05d of -42 is -0042. Without ll a negative number wraps at 32 bits, so %u
// of -1 is 4294967295. Missing arguments print nothing and unknown conversions stay as written.
INSTANTIATE_TEST_SUITE_P(
    Conversions,
    FormatTextTest,
    ::testing::Values(
        FormatCase{"wideString", u"[%s]", {A(u"山田 太郎")}, u"[山田 太郎]"},
        FormatCase{"longString", u"[%ls]", {A(QStringLiteral("平成"))}, u"[平成]"},
        FormatCase{"narrowString", u"[%S]", {A("M7310")}, u"[M7310]"},
        FormatCase{"stringWidth", u"[%6s|%-6s]", {A(u"ab"), A(u"cd")}, u"[    ab|cd    ]"},
        FormatCase{"stringPrecision", u"[%.2s]", {A(u"従業員")}, u"[従業]"},
        FormatCase{"percent", u"100%%", {}, u"100%"},
        FormatCase{"decimal", u"%d/%i/%ld", {A(-5), A(12), A(123456789L)}, u"-5/12/123456789"},
        FormatCase{"width", u"[%5d|%-5d|%05d]", {A(42), A(42), A(-42)}, u"[   42|42   |-0042]"},
        FormatCase{"signs", u"[%+d|% d|%+d]", {A(5), A(5), A(-5)}, u"[+5| 5|-5]"},
        FormatCase{"precision", u"[%.3d|%6.3d|%.0d]", {A(7), A(-7), A(0)}, u"[007|  -007|]"},
        FormatCase{"zeroIgnoredWithPrecision", u"[%06.3d]", {A(7)}, u"[   007]"},
        FormatCase{"unsigned", u"%u", {A(-1)}, u"4294967295"},
        FormatCase{"hex",
                   u"%x/%X/%#x/%08X",
                   {A(255), A(255), A(255), A(0xBEEF)},
                   u"ff/FF/0xff/0000BEEF"},
        FormatCase{"hexNegative", u"%X", {A(-1)}, u"FFFFFFFF"},
        FormatCase{"hex64", u"%llX", {A(qint64(-1))}, u"FFFFFFFFFFFFFFFF"},
        FormatCase{"unknownErrorForm", u"0x%0lX", {A(quint32(0x80040200u))}, u"0x80040200"},
        FormatCase{"octal", u"%o/%#o", {A(8), A(8)}, u"10/010"},
        FormatCase{"star",
                   u"[%*d|%-*d|%.*s]",
                   {A(4), A(7), A(3), A(7), A(2), A(u"abc")},
                   u"[   7|7  |ab]"},
        FormatCase{"character", u"%c%c", {A(char16_t(u'円')), A(u"銀行")}, u"円銀"},
        FormatCase{"missingArgumentPrintsNothing", u"[%s][%d]", {}, u"[][]"},
        FormatCase{"extraArgumentsIgnored", u"%d", {A(1), A(2)}, u"1"},
        FormatCase{"unknownConversionKept", u"%q%", {}, u"%q%"},
        FormatCase{"integerForString", u"%s", {A(1025)}, u"1025"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FormatText, VariadicFormMatchesTheList)
{
    // The variadic form turns each argument into a FormatArg by itself: the text goes in unchanged
    // and 3 becomes 0003 through %04d.
    EXPECT_EQ(M7310::FormatText(u"%s%04d", QStringLiteral("QMX88"), 3), QStringLiteral("QMX880003"));
    EXPECT_EQ(M7310::FormatText(u"%%"), QStringLiteral("%"));
}

// ---- Resource text ------------------------------------------------------------

class ResourceTextTest : public ::testing::Test
{
protected:
    QmxTest::TestHome m_home;
};

TEST_F(ResourceTextTest, FormatsTheDateIntoTheSuiteText)
{
    const QString text = M7310::ResourceText(737, M7310::DateText(1, 19890401));
    // The expected text is built from the raw resource by plain replacement, so the test follows a
    // reworded text as long as it keeps its %s.
    EXPECT_EQ(text,
              Q88Resource::Text(737).replace(QStringLiteral("%s"),
                                             QStringLiteral("平成 元年4月1日")));
    EXPECT_TRUE(text.contains(QStringLiteral("平成 元年4月1日から")));
    EXPECT_FALSE(text.contains(u'%'));
}

TEST_F(ResourceTextTest, KeepsTheLastCharacterOfTheText)
{
    // The second call gets room for the terminator too.
    EXPECT_EQ(M7310::ResourceText(1795), Q88Resource::Text(1795));
    // Shows that the raw text really ends in a full stop, so the equality above cannot hold for
    // two texts that both lost it.
    EXPECT_TRUE(M7310::ResourceText(1795).endsWith(QStringLiteral("。")));
}

TEST_F(ResourceTextTest, UnknownIdIsEmpty)
{
    EXPECT_TRUE(M7310::ResourceText(4242).isEmpty());
    // An argument must not bring forth any text when there is no format to put it in.
    EXPECT_TRUE(M7310::ResourceText(4242, 5).isEmpty());
}

struct CutCase
{
    const char *name;
    int fillLength;      // characters of x in the argument
    bool surrogateAfter; // a supplementary character follows the fill
    // In UTF-16 units, at most 511. A fill of 496 gives 6 + 496 + 9 = 511 and fits; 497 would give
    // 512 and loses its last unit.
    int expectedLength;
};

void PrintTo(const CutCase &c, std::ostream *os)
{
    *os << c.name;
}

class ResourceTextCutTest : public ::testing::TestWithParam<CutCase>
{};

TEST_P(ResourceTextCutTest, StaysWithinTheBuffer)
{
    const CutCase &c = GetParam();
    QString argument(c.fillLength, u'x');
    // This character takes two UTF-16 units. After a fill of 504 it starts at index 510, so a cut
    // at 511 would leave half of it and the text ends at 510 instead; after 503 it ends exactly at
    // 511.
    if (c.surrogateAfter)
        argument += QStringLiteral("𠮷");
    const QString text = M7310::ResourceText(737, argument);
    const QString full = Q88Resource::Text(737).replace(QStringLiteral("%s"), argument);
    EXPECT_EQ(text.size(), c.expectedLength);
    EXPECT_EQ(text, full.left(c.expectedLength));
    // back() needs a non-empty text, so this check has to end the test.
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.back().isHighSurrogate());
}

// Text 737 around %s: "このコードは" (6) before, "から使用できます。" (9) after.
INSTANTIATE_TEST_SUITE_P(Limit,
                         ResourceTextCutTest,
                         ::testing::Values(CutCase{"fitsExactly", 496, false, 511},
                                           CutCase{"oneOver", 497, false, 511},
                                           CutCase{"farOver", 2000, false, 511},
                                           CutCase{"pairNotSplit", 504, true, 510},
                                           CutCase{"pairKeptWhole", 503, true, 511}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Wait cursor ----------------------------------------------------------------

TEST(WaitCursor, EndsAlsoWhenLeftByAnError)
{
    // Compared as a difference, so the test does not depend on the count starting at zero.
    const int before = Platform::WaitCursor::depth();
    try {
        M7310::WaitCursor wait;
        EXPECT_EQ(Platform::WaitCursor::depth(), before + 1);
        // Unwinding destroys the wait object before the handler runs; that destructor is what must
        // bring the depth back.
        throw ComError(ComCode::E_FAIL, QString(), QString());
    } catch (const ComError &) {
    }
    EXPECT_EQ(Platform::WaitCursor::depth(), before);
}

} // namespace
