// The process's own start and end: the standard descriptors, the stop
// signals, and one way out that every ending takes.
#include "desktop/Process.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "host/Host.h"

volatile std::sig_atomic_t interruptRequested = 0;

namespace {
// Set from exit handlers and read from window callbacks: kept lock-free so
// that a signal arriving in between cannot tear it.
std::atomic<bool> ending{false};

void noteEnding() { ending.store(true); }

// The stop signals' pipe: the handler writes, waits poll the read end.
int stopPipe[2] = {-1, -1};

void noteStopSignal(int signal) {
    interruptRequested = signal;
    const int savedErrno = errno;
    if (stopPipe[1] >= 0) (void)!write(stopPipe[1], "", 1);
    errno = savedErrno;
}
}  // namespace

void openMissingStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        // The lowest free number is taken, which is this one; write access
        // too, so output sent there is dropped instead of failing.
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

void catchStopSignals() {
    // Non-blocking: a full pipe already says what a further byte would.
    if (stopPipe[0] < 0 && pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) stopPipe[0] = stopPipe[1] = -1;
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        // A signal the starter chose to ignore (a background job's Ctrl-C)
        // stays ignored.
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = noteStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

int stopSignalDescriptor() { return stopPipe[0]; }

int stopSignalExitStatus(int noted) { return 128 + (noted == SIGTERM ? SIGTERM : SIGINT); }

void noteEndingAtExit() { std::atexit(noteEnding); }

bool processEnding() { return ending.load(); }

// Every deliberate end: note the ending, then exit.
void hostExit(int status) {
    noteEnding();
    std::exit(status);
}
