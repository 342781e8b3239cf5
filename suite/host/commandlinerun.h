#pragma once

#include "suite/host/hostoptions.h"
#include "suite/host/modalwatch.h"

#include <functional>

class HostWindow;
class QPixmap;
class QWidget;

// What the command line asks of an open host: the code and tab given as a user would once the
// screen is ready, and in an unattended run (--screenshot, --quit) the picture and the end.
// No one answers a question of an unattended run: the first one goes into the picture, then
// each is dismissed as with Esc, so that the run always ends.
class CommandLineRun
{
public:
    CommandLineRun(const HostOptions &options, HostWindow &window);

    bool Unattended() const { return m_unattended; }
    // The watch that meets the questions of an unattended run (to install on the application).
    ModalWatch &Watch() { return m_watch; }
    // Queues the work on the event loop; closing the window at its end ends the loop.
    void Start();
    // 1 when the picture could not be written, else 0.
    int ExitCode() const { return m_exitCode; }

private:
    void input(std::function<void()> then);
    void finish();
    void meetModal(QWidget *modal);
    void savePicture(const QPixmap &picture);

    const HostOptions &m_options;
    HostWindow &m_window;
    bool m_unattended;
    bool m_pictured;
    int m_exitCode = 0;
    ModalWatch m_watch;
};
