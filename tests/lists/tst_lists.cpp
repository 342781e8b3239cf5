/*
 * Runs one check over a table of cases for the employee list. Each case gives the conditions, a
 * reference date and the codes expected, in order. The test reads the list through the fixture's
 * register, collects the codes and then compares the separate count with them. A new case needs
 * just another entry in the table at the end.
 */
#include "registerfixture.h"

struct ListCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores.
    const char *name;
    EmployeeListConditions conditions;
    qint32 date;
    QStringList codes;
};

class ListTest
    : public RegisterFixture
    , public ::testing::WithParamInterface<ListCase>
{};

TEST_P(ListTest, TheListHoldsTheEmployeesOfTheConditionsInTheirOrder)
{
    const ListCase &c = GetParam();
    QStringList codes;
    // Returning true lets the read go on to the next entry, so the whole list is collected.
    m_register->ReadList(c.conditions, c.date, [&](const RegisterEntry &e) {
        codes.append(e.code);
        return true;
    });
    EXPECT_EQ(codes, c.codes);
    // The count is asked for on its own with the same conditions and date, so it must apply the
    // same selection as the read.
    EXPECT_EQ(m_register->CountList(c.conditions, c.date), c.codes.size());
}

// Starts from default conditions and lets the function change them, so that a case shows just what
// differs from the full list.
EmployeeListConditions conditions(std::function<void(EmployeeListConditions &)> change)
{
    EmployeeListConditions c;
    change(c);
    return c;
}

// The "%" case expects nobody because the sign is compared as text, not as a wildcard. The last
// case changes the order alone: the same five employees as in "all" come back, differently
// arranged.
INSTANTIATE_TEST_SUITE_P(
    Lists,
    ListTest,
    ::testing::Values(
        ListCase{"all",
                 {},
                 20240401,
                 {QStringLiteral("000001"),
                  QStringLiteral("000002"),
                  QStringLiteral("000003"),
                  QStringLiteral("000004"),
                  QStringLiteral("000005")}},
        ListCase{"organisationRange",
                 conditions([](auto &c) {
                     // Both ends belong to the range.
                     c.organisationFrom = QStringLiteral("200");
                     c.organisationTo = QStringLiteral("300");
                 }),
                 20240401,
                 {QStringLiteral("000001"), QStringLiteral("000003"), QStringLiteral("000004")}},
        ListCase{"beforeTheMove",
                 conditions([](auto &c) {
                     // The same range one day earlier: 000001 and 000004 are not in it yet, which
                     // leaves 000003.
                     c.organisationFrom = QStringLiteral("200");
                     c.organisationTo = QStringLiteral("300");
                 }),
                 20240331,
                 {QStringLiteral("000003")}},
        ListCase{"retired",
                 conditions([](auto &c) { c.condition = 3; }),
                 20240401,
                 {QStringLiteral("000002")}},
        ListCase{"postRange",
                 conditions([](auto &c) {
                     // Equal ends select a single post.
                     c.postFrom = QStringLiteral("07");
                     c.postTo = QStringLiteral("07");
                 }),
                 20240401,
                 {QStringLiteral("000001")}},
        ListCase{"kanaPrefixInHiragana",
                 conditions([](auto &c) { c.kanaPrefix = QStringLiteral("い"); }),
                 20240401,
                 {QStringLiteral("000002")}},
        ListCase{"patternSignsMatchThemselves",
                 conditions([](auto &c) { c.kanaPrefix = QStringLiteral("%"); }),
                 20240401,
                 {}},
        ListCase{"byOrganisation",
                 conditions([](auto &c) { c.order = EmployeeListConditions::ByOrganisationCode; }),
                 20240401,
                 {QStringLiteral("000002"),
                  QStringLiteral("000003"),
                  QStringLiteral("000004"),
                  QStringLiteral("000001"),
                  QStringLiteral("000005")}}),
    [](const auto &info) { return std::string(info.param.name); });
