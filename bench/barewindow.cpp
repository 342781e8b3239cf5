// Baseline for the host's start: a bare Qt main window that quits once shown. With
// --ready-stamp it prints "ready <monotonic clock in ns>" once shown and the event loop has
// turned, as qmxhost --quit --ready-stamp does once its screen is ready.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

int main(int argc, char **argv)
{
    const bool stamp = argc > 1 && std::strcmp(argv[1], "--ready-stamp") == 0;
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.resize(1024, 800);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        if (stamp) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("ready %lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
        }
        window.close();
    });
    return app.exec();
}
