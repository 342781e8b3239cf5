/*
 * Turns the argument list into a HostOptions value without printing or exiting. Whatever stops the
 * run, including a request for help, is returned as text in the error field, so the caller must
 * look there before using the rest.
 */
#include "suite/host/hostoptions.h"

#include <QCommandLineParser>

HostOptions HostOptions::Parse(const QStringList &arguments)
{
    // The default module name comes from this fresh object and is handed to the parser, whose
    // value() returns it when --module is absent.
    HostOptions options;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("QMX88 host: runs the screen modules"));
    parser.addHelpOption();
    // Not "--plugin": QGuiApplication takes that one for itself.
    const QCommandLineOption module(QStringLiteral("module"),
                                    QStringLiteral("the module to load (default M7310)"),
                                    QStringLiteral("name"),
                                    options.module);
    const QCommandLineOption noScreen(QStringLiteral("no-screen"),
                                      QStringLiteral("do not open the module's screen at start"));
    const QCommandLineOption
        screenshot(QStringLiteral("screenshot"),
                   QStringLiteral(
                       "write a PNG of the main window once the screen is ready, then quit"),
                   QStringLiteral("path"));
    const QCommandLineOption quit(QStringLiteral("quit"),
                                  QStringLiteral("quit once the screen is ready"));
    const QCommandLineOption code(QStringLiteral("code"),
                                  QStringLiteral(
                                      "enter this employee code once the screen is ready"),
                                  QStringLiteral("code"));
    const QCommandLineOption tab(QStringLiteral("tab"),
                                 QStringLiteral("then select the tab at this position (0 first)"),
                                 QStringLiteral("n"));
    parser.addOptions({module, noScreen, screenshot, quit, code, tab});
    // parse() reports failure through its result, whereas process() would end the application
    // itself.
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        options.error = parser.helpText();
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        options.error = QStringLiteral("unexpected argument: %1")
                            .arg(parser.positionalArguments().first());
        return options;
    }
    options.module = parser.value(module);
    options.openScreen = !parser.isSet(noScreen);
    // Empty when the option is absent, which CommandLineRun takes as no picture wanted; an empty
    // code likewise means none to enter.
    options.screenshot = parser.value(screenshot);
    options.quit = parser.isSet(quit);
    options.code = parser.value(code);
    // Converted only when given, so the default in options.tab survives otherwise. "--tab 2" gives
    // 2, while "--tab x" fails the conversion and "--tab=-1" the range test; CommandLineRun treats
    // a negative tab as none, so one must not come from the user.
    if (parser.isSet(tab)) {
        bool ok = false;
        options.tab = parser.value(tab).toInt(&ok);
        if (!ok || options.tab < 0) {
            options.error = QStringLiteral("--tab wants a tab position from 0: %1")
                                .arg(parser.value(tab));
            return options;
        }
    }
    return options;
}
