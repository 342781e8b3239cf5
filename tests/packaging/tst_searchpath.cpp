// The library search path written into the programs and libraries: the program folder by
// $ORIGIN, never an empty entry (the loader reads it as the current folder, so that a library
// left in whatever folder a clerk starts from would be loaded) nor a relative one.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <optional>

namespace {

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

bool isElf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
           && file.read(4)
                  == QByteArrayLiteral("\x7f"
                                       "ELF");
}

// The RPATH and RUNPATH entries of one file, as the loader splits them; nullopt when readelf
// could not read it.
std::optional<QStringList> searchPath(const QString &path)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-dW"), path});
    if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0)
        return std::nullopt;
    const QString out = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    static const QRegularExpression entry(QStringLiteral(R"(\((?:RPATH|RUNPATH)\).*: \[(.*)\])"));
    QStringList entries;
    for (auto it = entry.globalMatch(out); it.hasNext();)
        entries += it.next().captured(1).split(u':');
    return entries;
}

class SearchPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty())
            GTEST_SKIP() << "readelf is not installed: SKIPPED";
    }
};

struct PathCase
{
    const char *file;
    const char *searchPath;
};

void PrintTo(const PathCase &c, std::ostream *os)
{
    *os << c.file;
}

class InstalledSearchPath
    : public SearchPathTest
    , public ::testing::WithParamInterface<PathCase>
{};

// The files the package installs carry the search path they are installed with.
TEST_P(InstalledSearchPath, IsTheProgramFolder)
{
    const PathCase &c = GetParam();
    const QString path = QDir(programFolder()).filePath(QString::fromLatin1(c.file));
    if (!QFile::exists(path))
        GTEST_SKIP() << c.file << " is not built";
    const auto entries = searchPath(path);
    ASSERT_TRUE(entries) << "readelf cannot read " << c.file;
    EXPECT_EQ(entries->join(u':').toStdString(), c.searchPath);
}

INSTANTIATE_TEST_SUITE_P(Files,
                         InstalledSearchPath,
                         ::testing::Values(PathCase{"qmxhost", "$ORIGIN"},
                                           PathCase{"qmxadmin", "$ORIGIN"},
                                           PathCase{"setup", "$ORIGIN/..:$ORIGIN"},
                                           PathCase{"libM7310.so", "$ORIGIN"},
                                           PathCase{"libM7310K.so", "$ORIGIN"},
                                           PathCase{"libQMXZAD.so", "$ORIGIN"},
                                           PathCase{"libQmxPlatform.so", "$ORIGIN"},
                                           PathCase{"libQmxTools.so", "$ORIGIN"},
                                           PathCase{"libQ88Resource.so", "$ORIGIN"}));

// Every program, test and library of the build: no entry that depends on the current folder.
TEST_F(SearchPathTest, NoEntryIsEmptyOrRelative)
{
    const QFileInfoList files = QDir(programFolder()).entryInfoList(QDir::Files);
    int checked = 0;
    for (const QFileInfo &file : files) {
        if (!isElf(file.filePath()))
            continue;
        const auto entries = searchPath(file.filePath());
        ASSERT_TRUE(entries) << "readelf cannot read " << file.fileName().toStdString();
        ++checked;
        for (const QString &entry : *entries) {
            EXPECT_TRUE(entry.startsWith(u'/') || entry.startsWith(QStringLiteral("$ORIGIN")))
                << file.fileName().toStdString() << ": entry \"" << entry.toStdString() << "\" in "
                << entries->join(u':').toStdString();
        }
    }
    EXPECT_GT(checked, 10);
}

} // namespace
