#include "suite/tools/profiledata.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>
#include <time.h>

// A screen reads its settings one value at a time (dozens at start), so the parsed text of
// a settings file is kept while the file is unchanged: same path, device, inode, size and
// modification and status-change times to the nanosecond. A file modified within the last
// seconds is read afresh every time, since a second write within one tick of the file
// system's clock would leave its times as they were.

namespace QmxTools::Internal {

namespace {

constexpr qint64 kSettledNs = 2'000'000'000; // above any file system's time granularity
constexpr qsizetype kMaxCached = 16;

struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp &) const = default;
};

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileStamp stampOf(const struct stat &st)
{
    return {st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

bool settled(const FileStamp &stamp)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now) - stamp.modifiedNs > kSettledNs;
}

struct CachedProfile
{
    QString path;
    FileStamp stamp;
    ProfileData data;
};

struct ProfileCache
{
    QMutex mutex;
    QList<CachedProfile> entries;
};

// Never destroyed: settings may still be read while other statics go away at exit.
ProfileCache &profileCache()
{
    static auto *cache = new ProfileCache;
    return *cache;
}

std::optional<FileStamp> stampOfPath(const QString &filePath)
{
    struct stat st
    {};
    if (::stat(QFile::encodeName(filePath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return stampOf(st);
}

std::optional<ProfileData> cachedProfile(const QString &filePath)
{
    const std::optional<FileStamp> stamp = stampOfPath(filePath);
    ProfileCache &cache = profileCache();
    QMutexLocker lock(&cache.mutex);
    for (qsizetype i = 0; i < cache.entries.size(); ++i) {
        if (cache.entries.at(i).path != filePath)
            continue;
        if (stamp && *stamp == cache.entries.at(i).stamp)
            return cache.entries.at(i).data;
        cache.entries.removeAt(i);
        break;
    }
    return std::nullopt;
}

void keepProfile(const QString &filePath, const FileStamp &stamp, const ProfileData &data)
{
    ProfileCache &cache = profileCache();
    QMutexLocker lock(&cache.mutex);
    cache.entries.removeIf([&](const CachedProfile &entry) { return entry.path == filePath; });
    if (cache.entries.size() >= kMaxCached)
        cache.entries.removeFirst();
    cache.entries.append({filePath, stamp, data});
}

} // namespace

ProfileData ProfileData::fromFile(const QString &filePath)
{
    if (filePath.isEmpty())
        return {};
    if (std::optional<ProfileData> cached = cachedProfile(filePath))
        return *std::move(cached);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    ProfileData data = fromBytes(file.readAll());
    // The times are taken after reading, so a change while reading shows as a new stamp.
    struct stat st
    {};
    if (file.handle() >= 0 && ::fstat(file.handle(), &st) == 0 && S_ISREG(st.st_mode)) {
        const FileStamp stamp = stampOf(st);
        if (settled(stamp))
            keepProfile(filePath, stamp, data);
    }
    return data;
}

void ProfileData::forgetCachedFiles()
{
    ProfileCache &cache = profileCache();
    QMutexLocker lock(&cache.mutex);
    cache.entries.clear();
}

} // namespace QmxTools::Internal
