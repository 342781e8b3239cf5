/*
 * Carries out the administration commands on a suite home and its database, from setting up the
 * home to moving its data elsewhere. Each command checks its options, works through the suite's
 * own classes and returns an exit status, with results on stdout and progress or complaints on
 * stderr. Where the home matters, databasePathOf is called early, because it also puts --home into
 * the environment for the calls that follow. Usage errors are returned as 2 rather than thrown.
 */
#include "admin/homecommands.h"

#include "admin/commandargs.h"
#include "admin/historycommand.h"
#include "suite/admin/areamove.h"
#include "suite/admin/areasetting.h"
#include "suite/admin/homelisting.h"
#include "suite/admin/largedataset.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/components/areadatabase.h"
#include "suite/tools/privatefiles.h"
#include "suite/tools/qmxtools.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace HomeCommands {

namespace {

using CommandArgs::databasePathOf;
using CommandArgs::err;
using CommandArgs::out;

// A date option: 0 when not given, -1 when it is no date.
qint32 dateOption(const QCommandLineParser &args, const QString &name)
{
    if (!args.isSet(name))
        return 0;
    // Text that is no number gives 0 here. The check has to refuse that as well, or the caller
    // would take it for an option not given.
    const qint32 date = args.value(name).toInt();
    if (!QmxTools::IsValidDate(date)) {
        err() << "not a date (yyyymmdd): --" << name << " " << args.value(name) << Qt::endl;
        return -1;
    }
    return date;
}

} // namespace

int Init(const QCommandLineParser &args)
{
    DemoCompany::Options options;
    // A seed that is no number counts as 0.
    options.seed = args.value(QStringLiteral("seed")).toULongLong();
    const SuiteHomeSetup::Report report = SuiteHomeSetup::Init(options, [](const QString &line) {
        err() << line << Qt::endl;
    });
    out() << "suite home: " << QDir::toNativeSeparators(report.home)
          << (report.createdDatabase ? "" : " (reused)") << Qt::endl;
    return 0;
}

int List(const QCommandLineParser &args)
{
    const QString path = databasePathOf(args);
    const qint32 date = args.isSet(QStringLiteral("date"))
                            ? args.value(QStringLiteral("date")).toInt()
                            : QmxTools::Today();
    // Checked here instead of with dateOf, so a wrong date is a message and a returned 2, not an
    // exception.
    if (!QmxTools::IsValidDate(date)) {
        err() << "not a date (yyyymmdd): " << args.value(QStringLiteral("date")) << Qt::endl;
        return 2;
    }
    HomeListing::Print(out(), path, args.value(QStringLiteral("first")).toInt(), date);
    return 0;
}

int History(const QCommandLineParser &args)
{
    // Index 0 is the command word; value gives an empty string when no code follows it.
    const QString code = args.positionalArguments().value(1);
    if (code.isEmpty()) {
        err() << "usage: qmxadmin history CODE [--from yyyymmdd] [--to yyyymmdd]" << Qt::endl;
        return 2;
    }
    // Both options are read before either is judged, so two wrong dates give two messages. A 0
    // goes on to Print as "not given".
    const qint32 from = dateOption(args, QStringLiteral("from"));
    const qint32 to = dateOption(args, QStringLiteral("to"));
    if (from < 0 || to < 0)
        return 2;
    // An empty history is a valid answer: it is mentioned on stderr, and the status stays 0.
    if (HistoryCommand::Print(out(), databasePathOf(args), code, from, to) == 0)
        err() << "no change history for " << code << Qt::endl;
    return 0;
}

int Generate(const QCommandLineParser &args)
{
    bool ok = false;
    const int employees = args.value(QStringLiteral("employees")).toInt(&ok);
    if (!ok || employees < 1 || employees > 1000000) {
        err() << "--employees takes a number from 1 to 1000000" << Qt::endl;
        return 2;
    }
    // Comes before the folders are made, since this call is what puts --home into QMX_HOME.
    const QString path = databasePathOf(args);
    if (args.isSet(QStringLiteral("home"))) {
        QDir().mkpath(QmxTools::ProgramFolder());
        SuiteHomeSetup::EnsureArea();
    }
    if (QFileInfo::exists(path)) {
        if (!args.isSet(QStringLiteral("force"))) {
            err() << "the database exists: " << QDir::toNativeSeparators(path)
                  << " (--force replaces it)" << Qt::endl;
            return 1;
        }
        // SQLite keeps its log and shared memory beside the database under these suffixes. Left
        // behind, they would belong to the old file while a new one stands at the same path. The
        // empty suffix is the database itself.
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    }
    QmxTools::MakePrivateFolder(QFileInfo(path).absolutePath());
    QElapsedTimer timer;
    timer.start();
    // On a terminal each report starts with a carriage return and overwrites the last one; into a
    // file or pipe each becomes a line of its own.
    const bool tty = isatty(fileno(stderr));
    LargeDataSet::Generate(path,
                           employees,
                           args.value(QStringLiteral("seed")).toULongLong(),
                           [&](int done, int total) {
                               const double seconds = timer.elapsed() / 1000.0;
                               // Assumes that the rest goes at the pace so far: 200 of 1000 after
                               // 10 s gives 10 * 800 / 200 = 40 s left. The test for done avoids a
                               // division by zero at the start.
                               const double left = done > 0 ? seconds * (total - done) / done : 0;
                               // The blanks at the end of the text cover what remains of a longer
                               // line drawn before.
                               err() << (tty ? "\r" : "") << "generating " << done << " / " << total
                                     << " employees ("
                                     << QString::number(100.0 * done / total, 'f', 1) << "%), "
                                     << int(seconds) << " s, about " << int(left) << " s left   "
                                     << (tty ? "" : "\n");
                               err().flush();
                           });
    err() << (tty ? "\n" : "");
    out() << "generated " << employees << " employees with three periods each in "
          << QString::number(timer.elapsed() / 1000.0, 'f', 1)
          << " s: " << QDir::toNativeSeparators(path) << Qt::endl;
    return 0;
}

// --server LOCATION or --embedded: where this desk's data area lives; then what it is.
int Area(const QCommandLineParser &args)
{
    // Called for its effect on QMX_HOME only; the path is not used. It has to stand before the
    // AreaSetting calls.
    databasePathOf(args); // --home
    // --server wins when both are given. With neither, nothing is changed and the setting is only
    // printed.
    if (args.isSet(QStringLiteral("server")))
        AreaSetting::UseServer(args.value(QStringLiteral("server")));
    else if (args.isSet(QStringLiteral("embedded")))
        AreaSetting::UseEmbedded();
    AreaSetting::Print(out());
    return 0;
}

// The embedded file of the area (--database, or the file of the area of --home or the current
// home) to --to.
int Move(const QCommandLineParser &args)
{
    const QString target = args.value(QStringLiteral("to"));
    if (target.isEmpty()) {
        err() << "move needs --to: a server database (service name or URI) or a database file"
              << Qt::endl;
        return 2;
    }
    // The area's own file, also when its setting points at a server already.
    QString source = databasePathOf(args);
    // databasePathOf has already applied --home, so currentArea is asked after that. qMax makes
    // area 1 of a result of 0 or less.
    if (!args.isSet(QStringLiteral("database")))
        source = AreaDatabase::pathForArea(qMax(1, AreaDatabase::currentArea()));
    return AreaMove::Run(out(), err(), source, target, args.isSet(QStringLiteral("force")));
}

int Today(const QCommandLineParser &)
{
    const int date = QmxTools::Today();
    // An empty era text means that no era name was found for the date; a note is printed in its
    // place and the Western date still follows.
    const QString era = QmxTools::FormatDate(QStringLiteral("%N %n年%M月%D日"), date);
    const QString western = QmxTools::FormatDate(QStringLiteral("%Y年%M月%D日"), date);
    out() << "今日は " << (era.isEmpty() ? QStringLiteral("(元号表なし)") : era) << "（" << western
          << "）です。" << Qt::endl;
    return 0;
}

} // namespace HomeCommands
