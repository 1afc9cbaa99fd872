#include "host/standard_streams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void openMissingOnNullDevice()
{
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: the streams below are open by now.
        const int null = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != stream) {
            dup2(null, stream);
            close(null);
        }
    }
}

/// A pipe or a terminal is opened again through its name in the process's own table, which gives a
/// description of this process's own; waiting is switched off there only. A socket cannot be opened that way
/// and is left as it is, and so is a pipe whose reader has gone, which cannot be opened again for writing.
void stopWaitingOnOutput(int stream)
{
    struct stat status {};
    if (fstat(stream, &status) != 0 || !(S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)))
        return;
    const std::string name = "/proc/self/fd/" + std::to_string(stream);
    const int own = open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
    if (own < 0)
        return;
    dup2(own, stream);
    close(own);
}

/// Caught rather than ignored: a program that the editor starts begins with the usual disposition again.
void ignorePipe(int) {}

} // namespace

void settleStandardStreams()
{
    openMissingOnNullDevice();
    struct sigaction action {};
    action.sa_handler = ignorePipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
        stopWaitingOnOutput(stream);
}
