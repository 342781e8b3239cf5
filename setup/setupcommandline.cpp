#include "setup/setupcommandline.h"

bool SetupCommandLine::isUninstallSwitch(const QString &argument)
{
    // Only the first two characters count, so -r and /Remove both match while --yes does not, its
    // second character being a dash.
    return argument.size() > 1 && (argument.at(0) == u'/' || argument.at(0) == u'-')
           && (argument.at(1) == u'R' || argument.at(1) == u'r');
}

SetupCommandLine SetupCommandLine::parse(const QStringList &arguments)
{
    SetupCommandLine result;
    constexpr QStringView screenshotOption = u"--screenshot";
    constexpr QStringView screenshotWithPath = u"--screenshot=";
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == u"--yes") {
            result.assumeYes = true;
        } else if (argument == screenshotOption) {
            // The value is a path, not a switch: "/Root/x.png" must not select uninstallation.
            if (i + 1 < arguments.size())
                result.screenshotPath = arguments.at(++i);
        } else if (argument.startsWith(screenshotWithPath)) {
            result.screenshotPath = argument.mid(screenshotWithPath.size());
        } else if (isUninstallSwitch(argument)) {
            result.uninstall = true;
        }
    }
    return result;
}
