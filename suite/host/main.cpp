#include "platform/desktoppalette.h"
#include "platform/programinfo.h"
#include "suite/host/commandlinerun.h"
#include "suite/host/hostapplication.h"
#include "suite/host/hostmodule.h"
#include "suite/host/hostoptions.h"
#include "suite/host/hostwindow.h"
#include "suite/host/modulemenu.h"
#include "suite/host/startprefetch.h"

#include <QApplication>
#include <QScopeGuard>

#include <cstdio>

int main(int argc, char **argv)
{
    const int answered = Platform::answerHelpOrVersion(argc,
                                                       argv,
                                                       QStringLiteral("qmxhost"),
                                                       HostOptions::Description(),
                                                       &HostOptions::AddOptions);
    if (answered >= 0)
        return answered;
    // Begun before the application object, whose creation and the window's overlap it; the
    // fonts first, as the longest.
    StartPrefetch prefetch;
    prefetch.LoadLibrariesOf(StartPrefetch::ModuleFileFor(argc, argv));
    QApplication app(argc, argv);
    // On every way out the threads end while the application object stands: its font database
    // is torn down with it, and a refused command line would otherwise leave the font
    // configuration being read while Qt frees it.
    const auto joinPrefetch = qScopeGuard([&prefetch] {
        prefetch.ReleaseLibraries();
        prefetch.WaitForFonts();
    });
    setUpHostApplication();
    Platform::applyRequestedPalette(); // QMX_PALETTE=dark: the pictures in a dark theme
    const HostOptions options = HostOptions::Parse(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error));
        return 2;
    }

    int exitCode = 0;
    {
        // While the font configuration is still being read: the pictures' plug-ins, and the
        // module, which sits beside the host in the program folder and needs no window to load.
        StartPrefetch::LoadImagePlugins();
        QString error;
        std::unique_ptr<HostModule> module
            = HostWindow::LoadDetached(options.module, QApplication::applicationDirPath(), &error);
        // Its first read, too, needs no window: the screen opens on it once the window is up.
        if (module && options.openScreen)
            module->PrepareScreen();
        // Joined on either outcome while the application object still stands: its font
        // database is torn down with it.
        prefetch.ReleaseLibraries();
        prefetch.WaitForFonts();
        if (!module) {
            std::fprintf(stderr, "qmxhost: %s\n", qPrintable(error));
            return 1;
        }
        HostWindow window;
        CommandLineRun run(options, window);
        if (run.Unattended())
            app.installEventFilter(&run.Watch());
        window.AddModule(std::move(module));
        // Every other installed screen is offered from the menu of screens, its module loaded
        // when it is first chosen.
        ModuleMenu screens(window);
        screens.OfferInstalled(QApplication::applicationDirPath());
        window.show();
        if (options.openScreen && !window.OpenScreen(options.module))
            std::fprintf(stderr, "qmxhost: %s\n", qPrintable(window.ErrorString()));
        run.Start();
        const int loopCode = app.exec();
        exitCode = run.ExitCode() != 0 ? run.ExitCode() : loopCode;
        window.ShutDown();
    }
    return exitCode;
}
