#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace QmxTest {

// Runs a program to its end through fork and exec, its output and errors into *output; false
// when it could not be started or did not exit with 0. For the ThreadSanitizer build: QProcess
// starts its child in the parent's memory (clone with CLONE_VM), where the child's steps run
// on the parent thread's sanitizer state, so that afterwards the parent's locks go unseen.
inline bool runForked(const QString &program, const QStringList &arguments, QString *output)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipe[2];
    if (::pipe(pipe) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe[1], STDOUT_FILENO);
        ::dup2(pipe[1], STDERR_FILENO);
        ::close(pipe[0]);
        ::close(pipe[1]);
        ::execv(argv.front(), argv.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; child > 0 && (n = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            bytes.append(buffer, n);
        else if (errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    *output = QString::fromUtf8(bytes);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
           && WEXITSTATUS(status) == 0;
}

} // namespace QmxTest
