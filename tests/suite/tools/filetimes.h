#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace QmxTest {

// Sets a file's modification time to secondsAgo before now, plus nanoseconds, as a file
// left alone for a while would have it (the settings reader keeps only such files).
inline bool setModifiedAgo(const QString &path, long secondsAgo, long nanoseconds = 0)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {{0, UTIME_OMIT}, {now.tv_sec - secondsAgo, nanoseconds}};
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace QmxTest
