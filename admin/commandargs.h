#pragma once

#include <QString>

#include <functional>
#include <memory>

class ComponentFactory;
class QCoreApplication;
class QCommandLineParser;
class QTextStream;

// What the administration tool's commands share: their streams, their refusal, and the data
// area and date their options name.
namespace CommandArgs {

QTextStream &err();
QTextStream &out();

// Names the program (qmxadmin and its version) and reads the command line into args;
// --help and --version end the program here.
void process(QCoreApplication &app, QCommandLineParser &args);

// A command refused: its text goes to stderr, the code is the exit status.
struct Failure
{
    QString text;
    int code = 2;
};

// The factory of --database (a file or a server location), or of the data area of --home /
// $QMX_HOME.
std::unique_ptr<ComponentFactory> factoryOf(const QCommandLineParser &args);

// The file of --database, else the file of the data area of --home (made the suite home of
// this run) or of the current home.
QString databasePathOf(const QCommandLineParser &args);

// The command's exit status; a refusal, a component error or any other failure is written to
// stderr instead.
int guarded(const std::function<int()> &command);

// --date as yyyymmdd, today without it; Failure for anything else.
qint32 dateOf(const QCommandLineParser &args);

} // namespace CommandArgs
