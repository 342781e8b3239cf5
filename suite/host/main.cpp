#include "suite/host/hostoptions.h"
#include "suite/host/hostwindow.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// Calls done once every open screen has finished its start-up work (bounded).
void whenReady(HostWindow *window, std::function<void()> done, int rounds = 1000)
{
    if (window->ScreensReady() || rounds <= 0) {
        done();
        return;
    }
    QTimer::singleShot(0, window, [=] { whenReady(window, done, rounds - 1); });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qmxhost"));
    QApplication::setOrganizationName(QStringLiteral("qmx88"));
    const HostOptions options = HostOptions::Parse(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error));
        return 2;
    }

    int exitCode = 0;
    {
        HostWindow window;
        // The module sits beside the host in the program folder.
        if (!window.LoadModule(options.module, QApplication::applicationDirPath())) {
            std::fprintf(stderr, "qmxhost: %s\n", qPrintable(window.ErrorString()));
            return 1;
        }
        window.show();
        if (options.openScreen && !window.OpenScreen(options.module))
            std::fprintf(stderr, "qmxhost: %s\n", qPrintable(window.ErrorString()));

        if (!options.screenshot.isEmpty() || options.quit) {
            // Started from the event loop, so that closing the window ends it.
            QTimer::singleShot(0, &window, [&] {
                whenReady(&window, [&] {
                    if (!options.screenshot.isEmpty()) {
                        if (!window.Screenshot().save(options.screenshot, "PNG")) {
                            std::fprintf(stderr,
                                         "qmxhost: cannot write %s\n",
                                         qPrintable(options.screenshot));
                            exitCode = 1;
                        }
                    }
                    window.close();
                });
            });
        }
        const int loopCode = app.exec();
        if (exitCode == 0)
            exitCode = loopCode;
        window.ShutDown();
    }
    return exitCode;
}
