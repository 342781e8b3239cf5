/*
 * Tests the rules for stepping through employees without a database: plain values go in, and sets,
 * orders, SQL text or recorded calls come out. Conditions are turned into allowed organisations
 * and posts, these shape the order of the groups, and buildFilter and stepSql produce the
 * statement that fetches one row. walkGroups then asks group by group until a query answers. The
 * kind of a query is 0 without groups, 1 for a listed group and 2 for the open group, which takes
 * the employees whose key is in no listed group.
 */
#include "suite/components/navigationrules.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using namespace NavigationRules;

// ---- The kana range of a prefix ---------------------------------------------------------

struct RangeCase
{
    const char *name;
    QString prefix;
    // Exclusive upper end of the range. It has no value when no text can lie above all texts with
    // the prefix, and the range is then open.
    std::optional<QString> end;
};

class PrefixRange : public ::testing::TestWithParam<RangeCase>
{};

TEST_P(PrefixRange, EndsAfterEveryTextThatBeginsWithThePrefix)
{
    const RangeCase &c = GetParam();
    const std::optional<QString> end = prefixRangeEnd(c.prefix);
    // A mismatch ends the test here, so c.end is read below just when it holds a value.
    ASSERT_EQ(end.has_value(), c.end.has_value());
    if (end)
        EXPECT_EQ(*end, *c.end);
    // Whatever follows the prefix, the text lies inside [prefix, end).
    const QStringList tails = {QString(),
                               QStringLiteral("ア"),
                               QString(QChar(0xFFFF)),
                               QString(QChar(0xFFFF)) + QChar(0xFFFF) + QStringLiteral("z"),
                               QStringLiteral("😀"),
                               QString(QChar(0xE000)),
                               QString(QChar(0xD7FF))};
    // The empty tail yields the prefix itself, which shows that the lower end is inclusive. The
    // others probe the highest unit and both sides of the surrogates.
    for (const QString &tail : tails) {
        const QString text = c.prefix + tail;
        EXPECT_GE(text, c.prefix);
        if (end)
            EXPECT_LT(text, *end) << c.name << " + tail of " << tail.size();
    }
}

// The end comes from raising the last code unit by one: ab gives ac. U+FFFF cannot be raised, so
// it is dropped and the unit before it is raised; if nothing remains, there is no end. The result
// must not end in half a surrogate pair, so U+D7FF goes to U+E000, and so does the pair of an
// emoji. For イ😀 the range therefore holds more than the texts with that prefix, and it cannot
// replace the prefix test itself.
INSTANTIATE_TEST_SUITE_P(
    Table,
    PrefixRange,
    ::testing::Values(
        RangeCase{"Empty", QString(), std::nullopt},
        RangeCase{"Kana", QStringLiteral("イト"), QStringLiteral("イド")},
        RangeCase{"EndsInHighestUnit",
                  QStringLiteral("イト") + QChar(0xFFFF),
                  QStringLiteral("イド")},
        RangeCase{"OnlyHighestUnits", QString(QChar(0xFFFF)) + QChar(0xFFFF), std::nullopt},
        RangeCase{"BeforeTheSurrogates",
                  QStringLiteral("a") + QChar(0xD7FF),
                  QStringLiteral("a") + QChar(0xE000)},
        RangeCase{"EndsInAPair", QStringLiteral("イ😀"), QStringLiteral("イ") + QChar(0xE000)},
        RangeCase{"Latin", QStringLiteral("ab"), QStringLiteral("ac")}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Organisations and posts the conditions allow ----------------------------------------

// 100 (top) > 110, 120 > 121; 200 (top); 300 <-> 310 (a broken cycle).
const QList<Master> Organisations = {{1, QStringLiteral("100"), 0},
                                     {2, QStringLiteral("110"), 1},
                                     {3, QStringLiteral("120"), 1},
                                     {4, QStringLiteral("121"), 3},
                                     {5, QStringLiteral("200"), 0},
                                     {6, QStringLiteral("300"), 7},
                                     {7, QStringLiteral("310"), 6}};

struct AllowedCase
{
    const char *name;
    // Codes, where an empty text sets no limit. The expected set holds ids, not codes.
    QString root, from, to;
    QSet<qint32> expected;
};

class AllowedOrganisations : public ::testing::TestWithParam<AllowedCase>
{};

TEST_P(AllowedOrganisations, FollowRootAndRange)
{
    const AllowedCase &c = GetParam();
    EXPECT_EQ(allowedOrganisations(Organisations, c.root, c.from, c.to), c.expected);
}

// RootAndRange: 100 and its descendants are 100, 110, 120 and 121, and from 115 on this leaves 120
// and 121, ids 3 and 4; 200 is in the range but not below the root. CycleEnds: 300 and 310 name
// each other as parent, so the search has to stop once both have been seen. An unknown root allows
// nobody; it does not lift the limit.
INSTANTIATE_TEST_SUITE_P(
    Table,
    AllowedOrganisations,
    ::testing::Values(
        AllowedCase{"RootWithDescendants", QStringLiteral("100"), {}, {}, {1, 2, 3, 4}},
        AllowedCase{"InnerRoot", QStringLiteral("120"), {}, {}, {3, 4}},
        AllowedCase{"Range", {}, QStringLiteral("110"), QStringLiteral("120"), {2, 3}},
        AllowedCase{"RootAndRange", QStringLiteral("100"), QStringLiteral("115"), {}, {3, 4}},
        AllowedCase{"CycleEnds", QStringLiteral("300"), {}, {}, {6, 7}},
        AllowedCase{"UnknownRoot", QStringLiteral("999"), {}, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AllowedPosts, AreThoseInTheRange)
{
    const QList<Master> posts = {{1, QStringLiteral("01"), 0},
                                 {2, QStringLiteral("02"), 0},
                                 {3, QStringLiteral("10"), 0}};
    // Both ends are inclusive: from 02 keeps 02 and 10, and up to 01 keeps 01.
    EXPECT_EQ(allowedPosts(posts, QStringLiteral("02"), {}), (QSet<qint32>{2, 3}));
    EXPECT_EQ(allowedPosts(posts, {}, QStringLiteral("01")), (QSet<qint32>{1}));
}

// ---- Group order --------------------------------------------------------------------------

TEST(GroupOrder, HierarchyFollowsThePathOfCodes)
{
    // The paths are 100, 100/110, 100/120, 100/120/121 and 200, which gives the ids 1 to 5. The
    // null pointer means no filter, so employees outside the listed groups still count and the
    // open group stays.
    const GroupOrder order = groupOrder(1, Organisations, nullptr);
    // 300 and 310 form a cycle: each path starts where the cycle is entered.
    EXPECT_EQ(order.groups.mid(0, 5), (QList<qint32>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(order.openGroup);
}

TEST(GroupOrder, CodeOrderIgnoresTheHierarchyAndAFilterClosesTheOpenGroup)
{
    const QSet<qint32> allowed = {4, 2, 5};
    // The codes 110, 121 and 200 belong to the ids 2, 4 and 5. With a filter, an employee in no
    // listed group cannot match, so the open group is closed.
    const GroupOrder order = groupOrder(2, Organisations, &allowed);
    EXPECT_EQ(order.groups, (QList<qint32>{2, 4, 5}));
    EXPECT_FALSE(order.openGroup);
}

TEST(GroupOrder, PostsByCodeThenKeyAndNoLevelHasNoGroups)
{
    const QList<Master> posts = {{7, QStringLiteral("02"), 0},
                                 {3, QStringLiteral("01"), 0},
                                 {5, QStringLiteral("02"), 0}};
    // Two posts share the code 02. The key decides between them (5 before 7), so the order does
    // not depend on the input.
    EXPECT_EQ(groupOrder(3, posts, nullptr).groups, (QList<qint32>{3, 5, 7}));
    const GroupOrder none = groupOrder(-1, posts, nullptr);
    EXPECT_TRUE(none.groups.isEmpty());
    EXPECT_FALSE(none.openGroup);
}

// ---- Scope of a search ------------------------------------------------------------------

TEST(Scope, OrganisationFilterShapesTheGroupsAndEmptyFiltersFindNoOne)
{
    Conditions c;
    c.orderLevel1 = 1;
    c.soshikiRoot = QStringLiteral("120");
    const QList<Master> posts = {{1, QStringLiteral("01"), 0}};
    // No post limit is set, so postAllowed is empty without meaning that nobody fits, and nothing
    // stays false.
    Scope s = scopeOf(c, Organisations, posts);
    EXPECT_FALSE(s.nothing);
    EXPECT_EQ(s.order.groups, (QList<qint32>{3, 4}));
    EXPECT_FALSE(s.order.openGroup);
    EXPECT_TRUE(s.postAllowed.isEmpty());

    // Now there is a limit, and the one post, 01, lies below 50. This time the empty set does mean
    // that no employee can match.
    c.postFrom = QStringLiteral("50");
    s = scopeOf(c, Organisations, posts);
    EXPECT_TRUE(s.nothing); // no post from 50 on

    Conditions plain;
    plain.orderLevel1 = 3;
    s = scopeOf(plain, Organisations, posts);
    EXPECT_FALSE(s.nothing);
    EXPECT_EQ(s.order.groups, (QList<qint32>{1}));
    EXPECT_TRUE(s.order.openGroup);
    // Level 3 groups by post, so the posts are needed even without a post condition, while the
    // organisations are not.
    EXPECT_TRUE(plain.needsPosts());
    EXPECT_FALSE(plain.needsOrganisations());
}

// ---- The statement ------------------------------------------------------------------------

TEST(StepSql, PrefixesAreParametersAndTheKanaRangeBoundsOneSide)
{
    Conditions c;
    c.orderEmp = 2;
    // The % has to stay an ordinary character. The upper bound raises it from U+0025 to U+0026,
    // which is why :fkHigh ends in &.
    c.familyKana = QStringLiteral("イト%");
    c.tel = QStringLiteral("03-");
    const Filter f = buildFilter(c);
    EXPECT_TRUE(f.where.contains("qmx_prefix(EmployeeLastKana, :fk)"));
    EXPECT_TRUE(f.where.contains("qmx_prefix(EmployeeTel, :tel)"));
    EXPECT_FALSE(f.where.contains("LIKE"));
    EXPECT_TRUE(f.kanaLow);
    EXPECT_TRUE(f.kanaHigh);
    // A missing parameter yields a visible text, so the comparison fails with a readable message.
    const auto param = [&](const char *name) {
        for (const auto &p : f.textParams) {
            if (p.first == name)
                return p.second;
        }
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(param(":fk"), QStringLiteral("イト%"));
    EXPECT_EQ(param(":fkHigh"), QStringLiteral("イト&"));

    // The keyset comparison already bounds the side the walk comes from. Going forward it replaces
    // :fkLow and leaves :fkHigh to stop at the end of the range; going backward the roles are
    // swapped.
    const QByteArray forward = stepSql(c, f, 0, true, false);
    EXPECT_TRUE(forward.contains("(EmployeeSortKana, EmployeeCode, EmployeeOldID) > (:kana"));
    EXPECT_FALSE(forward.contains(":fkLow"));
    EXPECT_TRUE(forward.contains("EmployeeSortKana < :fkHigh"));
    EXPECT_TRUE(forward.endsWith("ORDER BY EmployeeSortKana, EmployeeCode, EmployeeOldID LIMIT 1"));
    const QByteArray backward = stepSql(c, f, 0, true, true);
    EXPECT_TRUE(backward.contains(":fkLow"));
    EXPECT_FALSE(backward.contains(":fkHigh"));
    EXPECT_TRUE(backward.contains("EmployeeOldID DESC LIMIT 1"));
}

TEST(StepSql, APrefixOfHighestUnitsHasNoUpperBound)
{
    Conditions c;
    c.orderEmp = 2;
    // U+FFFF cannot be raised, so the range has no upper end. The statement must not mention
    // :fkHigh, and no position can lie behind the range, which the last check confirms.
    c.familyKana = QString(QChar(0xFFFF));
    const Filter f = buildFilter(c);
    EXPECT_TRUE(f.kanaLow);
    EXPECT_FALSE(f.kanaHigh);
    EXPECT_FALSE(stepSql(c, f, 0, false, false).contains(":fkHigh"));
    EXPECT_FALSE(beforeKanaRange(c, QString(QChar(0xFFFF)) + QStringLiteral("x"), true));
}

TEST(StepSql, GroupFiltersFollowTheLevel)
{
    Conditions c;
    c.soshikiFrom = QStringLiteral("100");
    c.postTo = QStringLiteral("05");
    // Level 1 groups by organisation, so the post limit alone remains in the filter. At level 3 it
    // is the other way round.
    c.orderLevel1 = 1;
    Filter f = buildFilter(c);
    EXPECT_FALSE(f.where.contains(":soshiki")); // the groups carry it
    EXPECT_TRUE(f.where.contains(":post"));
    EXPECT_TRUE(stepSql(c, f, 1, false, false).contains("EmployeeSoshikiOldID = :group"));
    c.orderLevel1 = 3;
    f = buildFilter(c);
    EXPECT_TRUE(f.where.contains(":soshiki"));
    EXPECT_FALSE(f.where.contains(":post"));
    // Kind 2 asks for the open group, which is defined by what the listed groups leave over, hence
    // NOT IN.
    EXPECT_TRUE(stepSql(c, f, 2, false, false).contains("EmployeePostOldID NOT IN"));
}

TEST(BeforeKanaRange, DependsOnTheDirection)
{
    Conditions c;
    c.orderEmp = 2;
    c.familyKana = QStringLiteral("イト");
    // True means that the walk has yet to enter the range from its near side. アオキ sorts below イト,
    // so it lies ahead of the range going forward, but going backward the range is already passed.
    // エトウ lies above the end イド, so the reverse holds.
    EXPECT_TRUE(beforeKanaRange(c, QStringLiteral("アオキ"), false));
    EXPECT_FALSE(beforeKanaRange(c, QStringLiteral("イトウ"), false));
    EXPECT_FALSE(beforeKanaRange(c, QStringLiteral("アオキ"), true));
    EXPECT_TRUE(beforeKanaRange(c, QStringLiteral("エトウ"), true));
    EXPECT_FALSE(beforeKanaRange(c, QStringLiteral("イト") + QChar(0xFFFF), true));
    // Ordered by code there is no kana range to enter, so the same kana that gave true above gives
    // false.
    c.orderEmp = 1;
    EXPECT_FALSE(beforeKanaRange(c, QStringLiteral("アオキ"), false));
}

// ---- The walk over the groups ---------------------------------------------------------------

struct WalkCase
{
    const char *name;
    bool openGroup;
    // Starts at the outer end: the first group going forward, the last one going backward.
    bool fromStart;
    // Key of the group in which the walk resumes when fromStart is false.
    qint32 current;
    bool backward;
    qint32 answerAt;      // the group key whose query finds a row (-1 none, 0 the open group)
    QStringList expected; // "kind:group:keyset" of every query, in order
};

class GroupWalk : public ::testing::TestWithParam<WalkCase>
{};

TEST_P(GroupWalk, AsksGroupByGroupUntilOneAnswers)
{
    const WalkCase &c = GetParam();
    GroupOrder order;
    order.groups = {10, 20, 30};
    order.openGroup = c.openGroup;
    QStringList calls;
    walkGroups(order,
               c.fromStart,
               c.current,
               c.backward,
               true,
               [&](int kind, qint32 group, bool keyset) {
                   // Returning true ends the walk, so the recorded list also proves which groups
                   // were not asked.
                   calls << QStringLiteral("%1:%2:%3").arg(kind).arg(group).arg(keyset ? 1 : 0);
                   return kind == 2 ? c.answerAt == 0 : group == c.answerAt;
               });
    EXPECT_EQ(calls, c.expected);
}

// The open group stands behind the listed ones, so a walk from the end begins with 2:0:0 and goes
// on with 30, 20 and 10. Just the group in which the walk resumes is asked by keyset; the next
// ones are entered at their edge. From 20 with an answer in 30 the calls are thus 1:20:1 and
// 1:30:0. Group 99 is not listed and counts as the open group. Without an open group there is no
// place to resume from, and no query is made in either direction.
INSTANTIATE_TEST_SUITE_P(
    Table,
    GroupWalk,
    ::testing::Values(
        WalkCase{"FromStart", false, true, 0, false, 20, {"1:10:0", "1:20:0"}},
        WalkCase{"FromEndIntoTheOpenGroup",
                 true,
                 true,
                 0,
                 true,
                 -1,
                 {"2:0:0", "1:30:0", "1:20:0", "1:10:0"}},
        WalkCase{"ContinuesInItsGroupByKeyset", false, false, 20, false, 30, {"1:20:1", "1:30:0"}},
        WalkCase{"BackwardFromAGroup", false, false, 20, true, 10, {"1:20:1", "1:10:0"}},
        WalkCase{"UnlistedGroupIsTheOpenOne", true, false, 99, false, -1, {"2:0:1"}},
        WalkCase{"UnlistedGroupWithoutOpenGroupForward", false, false, 99, false, -1, {}},
        WalkCase{"UnlistedGroupWithoutOpenGroupBackward", false, false, 99, true, -1, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
