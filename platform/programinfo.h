#pragma once

#include <QString>

#include <functional>

class QCommandLineParser;

// What every program of the suite does the same way: its version, --help and --version, and
// the desktop's conventions for a graphical program.
namespace Platform {

// The version of this build ("1.0").
QString programVersion();

// Answers --help (-h, -?) and --version (-v) on stdout before any window system is opened, so
// that they work without a display. addOptions adds the program's own options to the help.
// Returns the exit status (0) when one of them was asked, otherwise -1.
int answerHelpOrVersion(int argc,
                        char **argv,
                        const QString &name,
                        const QString &description,
                        const std::function<void(QCommandLineParser &)> &addOptions = {});

// The same for a program that writes pictures into the folder its first argument names (the
// galleries); syntax is how its arguments are written, e.g. "[folder]".
int answerGalleryHelpOrVersion(
    int argc, char **argv, const QString &name, const QString &description, const QString &syntax);

// A program that writes pictures (the galleries), before its QApplication: offscreen unless a
// platform is asked for; once the QApplication exists: the palette QMX_PALETTE asks for and
// Qt's own texts as the program shows them.
void prepareGalleryPlatform();
void setUpGalleryApplication();

// For a graphical program once its QApplication exists: its name and version, Qt's own texts
// (context menus, standard buttons, the print dialog) in Japanese, and the desktop entry the
// desktop associates its windows with (empty: none).
void setUpDesktopProgram(const QString &name, const QString &desktopEntry = QString());

// The translations of Qt's own texts, from Qt's translations folder; false when missing.
bool installQtTranslations();

} // namespace Platform
