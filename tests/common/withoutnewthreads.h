#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <system_error>
#include <thread>

namespace QmxTest {

// The exit code of work run in a child process that may make no more threads: 0 done, 2: it
// threw, 3: the limit could not be set here. The child runs as nobody when started as root
// (the limit binds no superuser).
inline int runWithoutNewThreads(const std::function<void()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0)
            ::_exit(3);
        try {
            std::thread([] {}).join();
            ::_exit(3);
        } catch (const std::system_error &) {
        }
        try {
            work();
            ::_exit(0);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace QmxTest
