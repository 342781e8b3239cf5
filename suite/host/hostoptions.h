#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

// The host's command line.
struct HostOptions
{
    QString module = QStringLiteral("M7310");
    bool openScreen = true;
    QString screenshot;      // write a PNG of the main window once the screen is ready, then quit
    bool quit = false;       // quit once the screen is ready
    bool readyStamp = false; // then print the monotonic clock on stdout (start benchmarks)
    QString code;            // entered into the screen's code field once it is ready
    int tab = -1;            // then the tab at this position is selected (-1: none)
    QString error;           // set when the arguments are not understood

    static HostOptions Parse(const QStringList &arguments);
    // The host's own options and its description, for the help as well.
    static void AddOptions(QCommandLineParser &parser);
    static QString Description();
};
