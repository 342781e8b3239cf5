/*
 * Plays the command line's requests on an open host window from the event loop. Start queues the
 * input of code and tab; in an unattended run a second wait for readiness follows, and then finish
 * takes the picture and closes the window. A modal window can come in between, in which case
 * meetModal takes the picture first, and m_pictured keeps finish from taking another.
 */
#include "suite/host/commandlinerun.h"

#include "suite/host/hostwindow.h"
#include "suite/host/screeninput.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

// Calls done once every open screen has finished its start-up work and no question is open
// (bounded).
void whenReady(HostWindow *window, std::function<void()> done, int rounds = 1000)
{
    // Each round is one zero timer, so the event loop keeps working between the tests. When the
    // rounds run out, done is called even if the screens are not ready, so the run cannot hang
    // here.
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

// Options and window are kept by reference and must outlive this object. m_pictured starts true
// when no screenshot is wanted, which turns both picture branches off.
CommandLineRun::CommandLineRun(const HostOptions &options, HostWindow &window)
    : m_options(options)
    , m_window(window)
    , m_unattended(!options.screenshot.isEmpty() || options.quit)
    , m_pictured(options.screenshot.isEmpty())
    , m_watch([this](QWidget *modal) { meetModal(modal); })
{}

void CommandLineRun::Start()
{
    if (!m_unattended) {
        QTimer::singleShot(0, &m_window, [this] { input([] {}); });
        return;
    }
    QTimer::singleShot(0, &m_window, [this] {
        input([this] { whenReady(&m_window, [this] { finish(); }); });
    });
}

void CommandLineRun::input(std::function<void()> then)
{
    if (m_options.code.isEmpty() && m_options.tab < 0) {
        then();
        return;
    }
    whenReady(&m_window, [this, then] {
        if (!m_options.code.isEmpty() && !ScreenInput::EnterCode(&m_window, m_options.code))
            std::fprintf(stderr, "qmxhost: the screen takes no code\n");
        // Delivers what entering the code has posted before the tab is selected.
        QCoreApplication::sendPostedEvents();
        if (m_options.tab >= 0 && !ScreenInput::SelectTab(&m_window, m_options.tab))
            std::fprintf(stderr, "qmxhost: the screen has no tab %d\n", m_options.tab);
        QCoreApplication::sendPostedEvents();
        then();
    });
}

void CommandLineRun::finish()
{
    if (m_options.readyStamp) {
        // The system-wide monotonic clock, so that a harness can subtract its own start time.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("ready %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    }
    if (!m_pictured)
        savePicture(m_window.Screenshot(m_options.code.isEmpty() && m_options.tab < 0));
    m_window.close();
}

void CommandLineRun::meetModal(QWidget *modal)
{
    if (!m_pictured)
        savePicture(ModalWatch::WithModal(m_window.Screenshot(false), &m_window, modal));
    std::fprintf(stderr, "qmxhost: dismissed \"%s\"\n", qPrintable(describe(modal)));
    ModalWatch::Dismiss(modal);
}

void CommandLineRun::savePicture(const QPixmap &picture)
{
    m_pictured = true;
    if (!picture.save(m_options.screenshot, "PNG")) {
        std::fprintf(stderr, "qmxhost: cannot write %s\n", qPrintable(m_options.screenshot));
        // A failed write changes the exit code alone; the run still goes on to its end.
        m_exitCode = 1;
    }
}
