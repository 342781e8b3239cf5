#pragma once

#include "tests/common/forkrun.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace QmxTest {

// The screens need a suite home with its database, as scripts/run prepares it: made once
// per test program.
inline void PrepareHome()
{
    static const bool done = [] {
#if defined(__SANITIZE_THREAD__)
        QString output;
        return runForked(QCoreApplication::applicationDirPath() + QStringLiteral("/qmxadmin"),
                         {QStringLiteral("init")},
                         &output);
#else
        QProcess admin;
        admin.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qmxadmin"),
                    {QStringLiteral("init")});
        return admin.waitForFinished(120000) && admin.exitCode() == 0;
#endif
    }();
    ASSERT_TRUE(done);
}

// Whether a library whose path contains the text is loaded into this process.
inline bool Mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace QmxTest
