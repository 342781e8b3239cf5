#pragma once

class QCommandLineParser;

// qmxadmin's commands on the suite home and its data area. Each gives the exit status; a
// component error reaches the caller.
namespace HomeCommands {

int Init(const QCommandLineParser &args);     // the suite home with the demo company
int List(const QCommandLineParser &args);     // counts and the first employees
int History(const QCommandLineParser &args);  // the change history of one employee
int Generate(const QCommandLineParser &args); // a large data set
int Area(const QCommandLineParser &args);     // where the data area lives
int Move(const QCommandLineParser &args);     // the embedded area to another database
int Today(const QCommandLineParser &args);    // today's date in era and Western form

} // namespace HomeCommands
