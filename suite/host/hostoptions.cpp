/*
 * Declares the host's command line options and turns an argument list into a HostOptions value.
 * AddOptions and Parse share the option names, so both stay in step. Parse reports trouble through
 * the error text and returns early, so a caller has to look at error before using the other
 * fields.
 */
#include "suite/host/hostoptions.h"

#include <QCommandLineParser>

namespace {

// Each name is used twice, to declare the option and to read it; a spelling that differed would
// leave the option unread.
constexpr QLatin1StringView moduleOption("module");
constexpr QLatin1StringView noScreenOption("no-screen");
constexpr QLatin1StringView screenshotOption("screenshot");
constexpr QLatin1StringView quitOption("quit");
constexpr QLatin1StringView codeOption("code");
constexpr QLatin1StringView tabOption("tab");
constexpr QLatin1StringView readyStampOption("ready-stamp");

} // namespace

QString HostOptions::Description()
{
    return QStringLiteral("QMX88 host: runs the screen modules");
}

void HostOptions::AddOptions(QCommandLineParser &parser)
{
    // Not "--plugin": QGuiApplication takes that one for itself.
    parser.addOptions({
        {moduleOption,
         QStringLiteral("the module to load (default M7310)"),
         QStringLiteral("name"),
         HostOptions().module},
        {noScreenOption, QStringLiteral("do not open the module's screen at start")},
        {screenshotOption,
         QStringLiteral("write a PNG of the main window once the screen is ready, then quit"),
         QStringLiteral("path")},
        {quitOption, QStringLiteral("quit once the screen is ready")},
        {codeOption,
         QStringLiteral("enter this employee code once the screen is ready"),
         QStringLiteral("code")},
        {tabOption,
         QStringLiteral("then select the tab at this position (0 first)"),
         QStringLiteral("n")},
        {readyStampOption,
         QStringLiteral("with --quit or --screenshot: print \"ready <monotonic clock in ns>\" "
                        "once the screen is ready (for start benchmarks)")},
    });
}

HostOptions HostOptions::Parse(const QStringList &arguments)
{
    HostOptions options;
    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    parser.addHelpOption();
    parser.addVersionOption();
    AddOptions(parser);
    // parse() returns false on bad input, whereas process() would print and end the program
    // itself. That leaves the caller to decide what to do with the text.
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // Help travels in the error field too, so a filled error does not always mean bad input.
        options.error = parser.helpText();
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        // Names the first stray argument, such as a module name given without --module.
        options.error = QStringLiteral("unexpected argument: %1")
                            .arg(parser.positionalArguments().first());
        return options;
    }
    // Without --module this gives the default declared in AddOptions, which is taken from a fresh
    // HostOptions.
    options.module = parser.value(moduleOption);
    options.openScreen = !parser.isSet(noScreenOption);
    options.screenshot = parser.value(screenshotOption);
    options.quit = parser.isSet(quitOption);
    options.readyStamp = parser.isSet(readyStampOption);
    options.code = parser.value(codeOption);
    // Read just when given, so that the default tab stays in place otherwise; the command line run
    // takes a negative tab as none wanted.
    if (parser.isSet(tabOption)) {
        bool ok = false;
        options.tab = parser.value(tabOption).toInt(&ok);
        // Text that is no number and negative numbers are both refused: abc fails the conversion,
        // -1 fails the range, and 0 passes as the first tab.
        if (!ok || options.tab < 0) {
            options.error = QStringLiteral("--tab wants a tab position from 0: %1")
                                .arg(parser.value(tabOption));
            return options;
        }
    }
    return options;
}
