// One key from the console, without echo and without waiting for Enter.
#include "desktop/ConsoleKey.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "desktop/Process.h"

namespace {
termios savedTerminal;

// A signal that ends the process while the terminal is raw must not leave
// it without echo.
void restoreAndRaise(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Waits on standard input and on the stop signals' descriptor at once: a
// stop signal ends the wait even if it interrupted another thread, or came
// just before the wait began.
int readOneByte() {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {stopSignalDescriptor(), POLLIN, 0}};
    for (;;) {
        if (interruptRequested) return -1;
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (interruptRequested) return -1;
        unsigned char c = 0;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return -1;
    }
}

// The signals that would end the process with their default action get
// restoreAndRaise while the terminal is raw; caught and ignored ones stay
// as they are (a caught stop signal ends the read, and the terminal is
// restored on the way out).
struct RawModeSignals {
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGQUIT};
    struct sigaction saved[3]{};
    bool replaced[3]{};

    RawModeSignals() {
        for (int i = 0; i < 3; ++i) {
            if (sigaction(kSignals[i], nullptr, &saved[i]) != 0 || saved[i].sa_handler != SIG_DFL) continue;
            struct sigaction action {};
            action.sa_handler = restoreAndRaise;
            sigemptyset(&action.sa_mask);
            replaced[i] = sigaction(kSignals[i], &action, nullptr) == 0;
        }
    }
    ~RawModeSignals() {
        for (int i = 0; i < 3; ++i) {
            if (replaced[i]) sigaction(kSignals[i], &saved[i], nullptr);
        }
    }
    RawModeSignals(const RawModeSignals&) = delete;
    RawModeSignals& operator=(const RawModeSignals&) = delete;
};
}  // namespace

int readConsoleKey() {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return readOneByte();

    termios raw = savedTerminal;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    const RawModeSignals signals;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const int key = readOneByte();
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    return key;
}
