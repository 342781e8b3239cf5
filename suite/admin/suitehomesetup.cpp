#include "suite/admin/suitehomesetup.h"

#include "platform/registryfile.h"
#include "suite/admin/areatransfer.h"
#include "suite/admin/tableshapes.h"
#include "suite/components/masterwriter.h"
#include "suite/schema/comerror.h"
#include "suite/tools/privatefiles.h"
#include "suite/tools/qmxtools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

const QString &clientKey()
{
    static const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT");
    return key;
}

// Existence alone decides: a file with other or outdated content is kept, and only a real creation
// is logged. A short write counts as a failure.
void writeIfMissing(const QString &path, const QByteArray &bytes, const SuiteHomeSetup::Log &log)
{
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    log(QStringLiteral("created %1").arg(QDir::toNativeSeparators(path)));
}

// A .reg string value: backslash and quote escaped.
QString regString(const QString &text)
{
    QString s = text;
    // Backslashes must be doubled before quotes are escaped, or the backslash added for a quote
    // would be doubled too. C:\a becomes "C:\\a", with the outer quotes included.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The empty suffix is the database itself; the others are SQLite's side files. Files that do not
// exist are passed over, as the result of remove is ignored.
void removeDatabaseFiles(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

QString SuiteHomeSetup::DatabasePath()
{
    int area = AreaDatabase::currentArea();
    if (area <= 0)
        area = 1;
    return AreaDatabase::locationForArea(area);
}

int SuiteHomeSetup::EnsureArea()
{
    const int area = AreaDatabase::currentArea();
    if (area > 0)
        return area;
    if (!QmxTools::WriteSettingInt(QStringLiteral("AREA"),
                                   QStringLiteral("LastUsedAreaID"),
                                   1,
                                   QStringLiteral("QMX88.CFG"),
                                   0))
        throw std::runtime_error(
            "cannot write "
            + QmxTools::SettingsFilePath(QStringLiteral("QMX88.CFG"), 0).toStdString());
    return 1;
}

QString SuiteHomeSetup::EnsureRegistry(const QString &registryPath, const QString &home)
{
    // Both values receive the same escaped path. Passing the two arguments in one call keeps a
    // "%1" inside the path from being substituted.
    const QString body = QStringLiteral("[%1]\r\n\"Home\"=%2\r\n\"HomeKyu\"=%2\r\n")
                             .arg(clientKey(), regString(home));
    QFile file(registryPath);
    if (!file.exists()) {
        QDir().mkpath(QFileInfo(registryPath).absolutePath());
        const QByteArray bytes
            = (QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n") + body).toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + registryPath.toStdString());
        return QStringLiteral("created");
    }
    const Platform::RegistryFile registry(registryPath);
    // Only "Home" is looked up. A file that has it is kept even if it names another folder or
    // lacks "HomeKyu".
    if (registry.isValid() && registry.value(clientKey(), QStringLiteral("Home")))
        return QStringLiteral("kept");
    if (!registry.isValid())
        return QStringLiteral("kept (not a registry file; left alone)");
    // Append in the file's own encoding.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + registryPath.toStdString());
    // The bytes FF FE at the start mark UTF-16 little endian; a file with any other start is
    // extended in UTF-8.
    const QByteArray head = file.read(2);
    file.close();
    const bool utf16 = head == QByteArray("\xff\xfe", 2);
    // The leading line break keeps the section header off the file's last line, which may not end
    // in one.
    QString text = QStringLiteral("\r\n") + body;
    QByteArray bytes;
    if (utf16) {
        // The encoder writes no byte order mark by default, so none lands in the middle of the
        // file.
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        bytes = encoder(text);
    } else {
        bytes = text.toUtf8();
    }
    if (!file.open(QIODevice::Append) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + registryPath.toStdString());
    return QStringLiteral("added");
}

void SuiteHomeSetup::CreateDemoDatabase(const QString &path,
                                        const DemoCompany::Options &options,
                                        const Log &log)
{
    // The partial file lies in the target's folder, so the rename does not have to copy between
    // file systems.
    const QString partial = path + QStringLiteral(".partial");
    // Clears what an interrupted earlier run may have left under this name.
    removeDatabaseFiles(partial);
    try {
        MasterWriter::CreateDatabase(partial);
        {
            MasterWriter writer(partial);
            DemoCompany company(options);
            // All demo data goes into one transaction. The masters come first because the
            // employees are seeded from the value SeedMasters returns.
            writer.begin();
            const DemoCompany::Masters masters = company.SeedMasters(writer);
            company.SeedEmployees(writer, masters, [&](int done, int total) {
                // Progress is logged only for large companies: with 49999 employees nothing
                // appears, with 50000 each callback writes a line.
                if (total >= 50000)
                    log(QStringLiteral("%1 / %2").arg(done).arg(total));
            });
            writer.commit();
        }
        // The last connection has closed: the log is folded into the file.
        for (const char *suffix : {"-wal", "-shm"})
            QFile::remove(partial + QLatin1String(suffix));
        // QFile::rename does not overwrite, so an existing file at the target makes this fail; the
        // partial files are then removed and the target stays.
        if (!QFile::rename(partial, path))
            throw std::runtime_error("cannot rename " + partial.toStdString() + " to "
                                     + path.toStdString());
    } catch (...) {
        removeDatabaseFiles(partial);
        throw;
    }
}

bool SuiteHomeSetup::SeedServer(const QString &location,
                                const DemoCompany::Options &options,
                                const Log &log)
{
    AreaDatabase::create(location);
    AreaDatabase server(location, QStringLiteral("IAdminSetup"));
    QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    const QString demo = work.filePath(QStringLiteral("demo.sqlite"));
    AreaDatabase::create(demo);
    QList<TableShape> tables;
    {
        AreaDatabase empty(demo, QStringLiteral("IAdminSetup"));
        tables = TableShapes::Read(empty);
    }
    if (!AreaTransfer::OccupiedTables(server, tables).isEmpty())
        return false;
    QFile::remove(demo);
    log(QStringLiteral("creating the demo company (seed %1) on %2")
            .arg(options.seed)
            .arg(AreaDatabase::placeText(location)));
    CreateDemoDatabase(demo, options, log);
    AreaDatabase source(demo, QStringLiteral("IAdminSetup"));
    AreaTransfer::Options move;
    move.progress = log;
    try {
        if (!AreaTransfer::Move(source, server, move).committed)
            throw std::runtime_error("the demo company did not read back equal from the server");
    } catch (const ComError &) {
        // Another init filled the database meanwhile: it is reused.
        if (!AreaTransfer::OccupiedTables(server, tables).isEmpty())
            return false;
        throw;
    }
    return true;
}

SuiteHomeSetup::Report SuiteHomeSetup::Init(const DemoCompany::Options &options, const Log &log)
{
    Report report;
    report.home = QmxTools::SuiteHome();
    if (!QDir().mkpath(QmxTools::ProgramFolder())
        || !QmxTools::MakePrivateFolder(QmxTools::DataFolder()))
        throw std::runtime_error("cannot create the suite home " + report.home.toStdString());
    writeIfMissing(QmxTools::JoinPath(QmxTools::ProgramFolder(), QStringLiteral("GENGO.cfg")),
                   QmxTools::DefaultEraTable(),
                   log);
    writeIfMissing(QmxTools::JoinPath(QmxTools::ProgramFolder(), QStringLiteral("Version.cfg")),
                   QByteArrayLiteral("[Version]\r\nRevision=3.60\r\n"),
                   log);
    EnsureArea();
    const QString registryPath = Platform::RegistryFile::defaultPath();
    const QString registry = EnsureRegistry(registryPath, QDir(report.home).absolutePath());
    if (registry != QLatin1String("kept"))
        log(QStringLiteral("registry %1: %2").arg(QDir::toNativeSeparators(registryPath), registry));

    report.database = DatabasePath();
    if (AreaDatabase::isServer(report.database)) {
        report.createdDatabase = SeedServer(report.database, options, log);
        return report;
    }
    if (!QFileInfo::exists(report.database)) {
        log(QStringLiteral("creating the demo company (seed %1) in %2")
                .arg(options.seed)
                .arg(QDir::toNativeSeparators(report.database)));
        CreateDemoDatabase(report.database, options, log);
        report.createdDatabase = true;
    }
    return report;
}
