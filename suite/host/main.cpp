#include "suite/host/hostoptions.h"
#include "suite/host/hostwindow.h"
#include "suite/host/modalwatch.h"
#include "suite/host/screeninput.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Calls done once every open screen has finished its start-up work and no question is open
// (bounded).
void whenReady(HostWindow *window, std::function<void()> done, int rounds = 1000)
{
    if ((window->ScreensReady() && !QApplication::activeModalWidget()) || rounds <= 0) {
        done();
        return;
    }
    QTimer::singleShot(0, window, [=] { whenReady(window, done, rounds - 1); });
}

// What a log line calls a modal window: a box by its text, another window by its title.
QString describe(const QWidget *modal)
{
    const QString text = modal->property("text").toString().simplified();
    return text.isEmpty() ? modal->windowTitle() : text;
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
        const bool unattended = !options.screenshot.isEmpty() || options.quit;
        bool pictured = options.screenshot.isEmpty();
        const auto savePicture = [&](const QPixmap &picture) {
            pictured = true;
            if (!picture.save(options.screenshot, "PNG")) {
                std::fprintf(stderr, "qmxhost: cannot write %s\n", qPrintable(options.screenshot));
                exitCode = 1;
            }
        };
        // No one answers a question of an unattended run: the first one goes into the picture,
        // then each is dismissed as with Esc, so that the run always ends.
        ModalWatch modalWatch([&](QWidget *modal) {
            if (!pictured)
                savePicture(ModalWatch::WithModal(window.Screenshot(false), &window, modal));
            std::fprintf(stderr, "qmxhost: dismissed \"%s\"\n", qPrintable(describe(modal)));
            ModalWatch::Dismiss(modal);
        });
        if (unattended)
            app.installEventFilter(&modalWatch);
        // The module sits beside the host in the program folder.
        if (!window.LoadModule(options.module, QApplication::applicationDirPath())) {
            std::fprintf(stderr, "qmxhost: %s\n", qPrintable(window.ErrorString()));
            return 1;
        }
        window.show();
        if (options.openScreen && !window.OpenScreen(options.module))
            std::fprintf(stderr, "qmxhost: %s\n", qPrintable(window.ErrorString()));

        // The code and tab of the command line, given as a user would once the screen is ready.
        const auto input = [&](std::function<void()> then) {
            if (options.code.isEmpty() && options.tab < 0) {
                then();
                return;
            }
            whenReady(&window, [&, then] {
                if (!options.code.isEmpty() && !ScreenInput::EnterCode(&window, options.code))
                    std::fprintf(stderr, "qmxhost: the screen takes no code\n");
                QCoreApplication::sendPostedEvents();
                if (options.tab >= 0 && !ScreenInput::SelectTab(&window, options.tab))
                    std::fprintf(stderr, "qmxhost: the screen has no tab %d\n", options.tab);
                QCoreApplication::sendPostedEvents();
                then();
            });
        };
        if (!unattended)
            QTimer::singleShot(0, &window, [&] { input([] {}); });
        if (unattended) {
            // Started from the event loop, so that closing the window ends it.
            QTimer::singleShot(0, &window, [&] {
                input([&] {
                    whenReady(&window, [&] {
                        if (!pictured)
                            savePicture(
                                window.Screenshot(options.code.isEmpty() && options.tab < 0));
                        window.close();
                    });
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
