// The process's own start and end: the standard descriptors, the stop
// signals, and one way out that every ending takes.
#include "host/desktop/Process.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "host/Host.h"

volatile std::sig_atomic_t interruptRequested = 0;

namespace {
// Set from exit handlers and read from window callbacks: kept lock-free so
// that a signal arriving in between cannot tear it.
std::atomic<bool> ending{false};

void noteEnding() { ending.store(true); }

void noteStopSignal(int signal) { interruptRequested = signal; }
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

int stopSignalExitStatus(int noted) { return 128 + (noted == SIGTERM ? SIGTERM : SIGINT); }

void noteEndingAtExit() { std::atexit(noteEnding); }

bool processEnding() { return ending.load(); }

// Every deliberate end: note the ending, then exit.
void hostExit(int status) {
    noteEnding();
    std::exit(status);
}
