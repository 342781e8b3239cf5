/*
 * Checks how joinColumns turns a column list into SQL fragments that begin with a comma, so they
 * can follow fixed columns, and how it numbers the parameters from a given start.
 */
#include "suite/components/employeecolumns.h"

#include <gtest/gtest.h>

namespace {

TEST(JoinColumns, NamesParametersAndAssignmentsFollowFixedColumns)
{
    const QList<BankColumn> columns = {{"FmBankCode", 'T'}, {"FmService", 'I'}};
    const JoinedColumns j = joinColumns(columns, 3);
    EXPECT_EQ(j.names, QByteArray(", FmBankCode, FmService"));
    EXPECT_EQ(j.params, QByteArray(", ?3, ?4"));
    EXPECT_EQ(j.assignments, QByteArray(", FmBankCode = ?3, FmService = ?4"));
    EXPECT_EQ(j.next, 5);
    EXPECT_EQ(joinColumns(columns, 1, "b").names, QByteArray(", b.FmBankCode, b.FmService"));
}

TEST(JoinColumns, NoColumnsJoinToNothing)
{
    const JoinedColumns j = joinColumns(QList<BankColumn>(), 7);
    EXPECT_TRUE(j.names.isEmpty());
    EXPECT_TRUE(j.params.isEmpty());
    EXPECT_EQ(j.next, 7);
}

TEST(JoinColumns, EveryEmployeeColumnGetsItsOwnParameter)
{
    const JoinedColumns j = joinColumns(EmployeeDataColumns(), 8);
    // Starting at 8, n columns use ?8 to ?(8 + n - 1), so next is one past the last parameter.
    EXPECT_EQ(j.next, 8 + int(EmployeeDataColumns().size()));
    EXPECT_TRUE(j.params.endsWith(", ?" + QByteArray::number(j.next - 1)));
}

} // namespace
