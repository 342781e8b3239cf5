#include "setup/cgengosetupapp.h"

#include "platform/programinfo.h"
#include "platform/registryfile.h"
#include "setup/cgengosetupdlg.h"
#include "setup/gengosetup.h"
#include "setup/setupcommandline.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QPixmap>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

QStringList argumentsOf(int argc, char **argv)
{
    // Taken before Qt removes its own options, so that every argument is examined.
    QStringList arguments;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

void addSetupOptions(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("/R"),
                                 QStringLiteral("uninstall (also -r, /Remove: '/' or '-' then 'R' "
                                                "or 'r'); any other argument is ignored"),
                                 QStringLiteral("[/R]"));
    parser.addOptions({
        {QStringLiteral("yes"),
         QStringLiteral("do the work without a dialog: the result message on stdout, exit "
                        "status 0 on success and 1 on failure, each failed file on stderr")},
        {QStringLiteral("screenshot"),
         QStringLiteral("save a picture of the dialog and end without doing anything"),
         QStringLiteral("path")},
    });
}

} // namespace

int CGengoSetupApp::exec(int argc, char **argv)
{
    const int answered = Platform::answerHelpOrVersion(
        argc,
        argv,
        QStringLiteral("setup"),
        QStringLiteral("Installs the era table GENGO.cfg (and the employee module where the "
                       "installed revision allows it) into the suite's program folders, or "
                       "removes the era tables again."),
        &addSetupOptions);
    if (answered >= 0)
        return answered;
    const SetupCommandLine commandLine = SetupCommandLine::parse(argumentsOf(argc, argv));

    // Scripted installs need no display.
    std::unique_ptr<QCoreApplication> application;
    if (commandLine.assumeYes)
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationVersion(Platform::programVersion());
    // The dialog's and the message box's buttons in Japanese, as the rest of the program.
    if (!commandLine.assumeYes)
        Platform::installQtTranslations();

    const GengoSetup setup(commandLine.uninstall,
                           QCoreApplication::applicationDirPath(),
                           SetupFolders::defaultSystemFolder(),
                           Platform::RegistryFile());

    if (commandLine.assumeYes) {
        const SetupResult result = setup.run();
        for (const QString &failure : result.failures)
            print(stderr, failure);
        print(stdout, result.message());
        return result.success ? 0 : 1;
    }

    CGengoSetupDlg dialog(setup);
    if (!commandLine.screenshotPath.isEmpty()) {
        if (dialog.grab().save(commandLine.screenshotPath))
            return 0;
        print(stderr, QStringLiteral("%1: cannot write the image").arg(commandLine.screenshotPath));
        return 1;
    }
    dialog.exec();
    return 0;
}
