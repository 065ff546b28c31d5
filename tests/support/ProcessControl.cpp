#include "tests/support/ProcessControl.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/wait.h>

namespace ProcessControl {

::testing::AssertionResult signalRunning(QProcess &process, int signal)
{
    const qint64 pid = process.processId();
    if (process.state() != QProcess::Running || pid <= 0) {
        return ::testing::AssertionFailure()
               << "the program was no longer running when signal " << signal
               << " was to be sent (exit status " << process.exitCode() << ")";
    }
    if (::kill(pid_t(pid), signal) != 0)
        return ::testing::AssertionFailure()
               << "signal " << signal << " to " << pid << ": " << std::strerror(errno);
    return ::testing::AssertionSuccess();
}

std::optional<int> waitForChild(pid_t child, int timeoutMs)
{
    if (child <= 0)
        return std::nullopt;
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    while (true) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            return status;
        if (ended < 0 && errno != EINTR)
            return std::nullopt;
        if (timer.hasExpired(timeoutMs))
            break;
        QThread::msleep(10);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return std::nullopt;
}

} // namespace ProcessControl
