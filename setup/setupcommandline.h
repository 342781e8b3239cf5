#pragma once

#include <QString>
#include <QStringList>

// What the installer was asked to do on its command line.
struct SetupCommandLine
{
    bool uninstall = false; // /R, -r, /Remove ...
    bool assumeYes = false; // --yes: no dialog, result on stdout, exit status
    QString screenshotPath; // --screenshot PATH: save the dialog as an image and end

    // arguments: everything after the program name.
    static SetupCommandLine parse(const QStringList &arguments);

    // Longer than one character, '/' or '-' first and 'R' or 'r' second.
    static bool isUninstallSwitch(const QString &argument);
};
