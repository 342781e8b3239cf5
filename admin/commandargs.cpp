/*
 * Turns the command line into what a command works with: a data area, a database path, a date and
 * two text streams. --home takes effect through the process environment, so factoryOf or
 * databasePathOf has to run before code that reads QMX_HOME. A bad date is thrown as Failure, and
 * guarded turns that and other exceptions into a message on stderr and an exit status.
 */
#include "admin/commandargs.h"

#include "platform/programinfo.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <exception>

namespace CommandArgs {

QTextStream &err()
{
    // Built at the first call and shared by every caller; text may stay in its buffer until
    // Qt::endl or flush.
    static QTextStream stream(stderr);
    return stream;
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

namespace {

// --home: the suite home of this run.
void useHome(const QCommandLineParser &args)
{
    if (args.isSet(QStringLiteral("home")))
        qputenv("QMX_HOME",
                QFile::encodeName(QFileInfo(args.value(QStringLiteral("home"))).absoluteFilePath()));
}

} // namespace

void process(QCoreApplication &app, QCommandLineParser &args)
{
    QCoreApplication::setApplicationName(QStringLiteral("qmxadmin"));
    QCoreApplication::setApplicationVersion(Platform::programVersion());
    args.process(app);
}

std::unique_ptr<ComponentFactory> factoryOf(const QCommandLineParser &args)
{
    // --database wins, and --home is then not applied. A server location is passed on as it
    // stands, since absoluteFilePath would turn it into a file path.
    if (args.isSet(QStringLiteral("database"))) {
        const QString location = args.value(QStringLiteral("database"));
        return std::make_unique<SqliteComponentFactory>(
            AreaDatabase::isServer(location) ? location : QFileInfo(location).absoluteFilePath());
    }
    useHome(args);
    return std::make_unique<SqliteComponentFactory>();
}

QString databasePathOf(const QCommandLineParser &args)
{
    if (args.isSet(QStringLiteral("database")))
        return QFileInfo(args.value(QStringLiteral("database"))).absoluteFilePath();
    useHome(args);
    return SuiteHomeSetup::DatabasePath();
}

int guarded(const std::function<int()> &command)
{
    try {
        return command();
    } catch (const Failure &f) {
        err() << f.text << Qt::endl;
        return f.code;
    } catch (const ComError &e) {
        err() << e.description() << Qt::endl;
        return 1;
    } catch (const std::exception &e) {
        // Said and ended like any other failure, not by the runtime's abort.
        err() << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}

qint32 dateOf(const QCommandLineParser &args)
{
    if (!args.isSet(QStringLiteral("date")))
        return QmxTools::Today();
    // "2024-04-01" fails in toInt and leaves ok false; a number that parses must still pass
    // IsValidDate. Either way the Failure keeps its default code 2.
    bool ok = false;
    const qint32 date = args.value(QStringLiteral("date")).toInt(&ok);
    if (!ok || !QmxTools::IsValidDate(date))
        throw Failure{
            QStringLiteral("not a date (yyyymmdd): %1").arg(args.value(QStringLiteral("date")))};
    return date;
}

} // namespace CommandArgs
