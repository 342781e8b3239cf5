/*
 * Gives programs their common start: version and help answers, the platform choice, and Qt's own
 * texts in Japanese. The order of calls matters: answerHelpOrVersion and prepareGalleryPlatform
 * belong before the program's QApplication is made, the two setUp functions after it. Both of
 * those end up in installQtTranslations, which hands its translator to the application object.
 */
#include "platform/programinfo.h"

#include "platform/desktoppalette.h"
#include "qmxversion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace Platform {

QString programVersion()
{
    return QStringLiteral(QMX_VERSION);
}

namespace {

enum class Asked { Nothing, Help, Version };

Asked askedFor(int argc, char **argv)
{
    // Arguments are compared whole and the first match wins, so "--version --help" answers the
    // version. The program name at index 0 is skipped.
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h") || !std::strcmp(a, "-?")
            || !std::strcmp(a, "--help-all"))
            return Asked::Help;
        if (!std::strcmp(a, "--version") || !std::strcmp(a, "-v"))
            return Asked::Version;
    }
    return Asked::Nothing;
}

} // namespace

int answerHelpOrVersion(int argc,
                        char **argv,
                        const QString &name,
                        const QString &description,
                        const std::function<void(QCommandLineParser &)> &addOptions)
{
    const Asked asked = askedFor(argc, argv);
    // No application object has been made at this point, so the caller is free to construct its
    // own after -1.
    if (asked == Asked::Nothing)
        return -1;
    // Lives only until this function returns. The parser's help text needs an application object,
    // and a QCoreApplication opens no display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(programVersion());
    QString text;
    if (asked == Asked::Version) {
        text = name + u' ' + programVersion() + u'\n';
    } else {
        QCommandLineParser parser;
        parser.setApplicationDescription(description);
        parser.addHelpOption();
        parser.addVersionOption();
        if (addOptions)
            addOptions(parser);
        text = parser.helpText();
    }
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    return 0;
}

int answerGalleryHelpOrVersion(
    int argc, char **argv, const QString &name, const QString &description, const QString &syntax)
{
    // The callback runs before this call returns, so capturing syntax by reference holds.
    return answerHelpOrVersion(argc, argv, name, description, [&](QCommandLineParser &parser) {
        parser.addPositionalArgument(QStringLiteral("folder"),
                                     QStringLiteral("where the pictures go"),
                                     syntax);
    });
}

void prepareGalleryPlatform()
{
    // The platform plugin is chosen while the QApplication is constructed, so setting this later
    // has no effect. A variable that is set but empty counts as not set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void setUpGalleryApplication()
{
    applyRequestedPalette();
    installQtTranslations();
}

bool installQtTranslations()
{
    // Owned by the application; removed with it.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // Qt tries the more specific file name first, then shorter ones such as qtbase_ja. On failure
    // the translator is deleted at once instead of staying idle until the application ends.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan),
                          QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void setUpDesktopProgram(const QString &name, const QString &desktopEntry)
{
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(programVersion());
    if (!desktopEntry.isEmpty())
        QGuiApplication::setDesktopFileName(desktopEntry);
    // The program speaks Japanese whatever the user's locale: so do Qt's own texts.
    installQtTranslations();
}

} // namespace Platform
