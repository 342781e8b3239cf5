#pragma once

#include "suite/components/masterwriter.h"
#include "tests/common/testserver.h"

#include <gtest/gtest.h>

namespace QmxTest {

// The test's own database on the test server, for a fixture's SetUp on the "Server/"
// instances: false when the test is skipped (no server to be had) or has failed fatally (the
// database could not be made), and SetUp then returns.
inline bool CreateServerArea(ServerDatabase &server)
{
    if (const QString why = ServerUnavailableReason(); !why.isEmpty()) {
        [&] { GTEST_SKIP() << why.toStdString(); }();
        return false;
    }
    QString reason;
    const bool made = server.create(&reason);
    [&] { ASSERT_TRUE(made) << reason.toStdString(); }();
    return made;
}

// The empty data area a fixture's test works on: its own database on the test server on the
// "Server/" instances, else a new embedded file at the path. False as CreateServerArea says.
inline bool CreateEmptyArea(ServerDatabase &server, const QString &file, QString *location)
{
    if (OnServer()) {
        if (!CreateServerArea(server))
            return false;
        *location = server.location();
    } else {
        *location = file;
        MasterWriter::CreateDatabase(file);
    }
    return true;
}

} // namespace QmxTest
