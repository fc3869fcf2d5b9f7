// One key from the console, without echo and without waiting for Enter.
#include "host/desktop/ConsoleKey.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {
termios savedTerminal;

// Ctrl-C while the terminal is raw must not leave it without echo.
void restoreAndRaise(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int readOneByte() {
    unsigned char c = 0;
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) continue;
        return -1;
    }
}
}  // namespace

int readConsoleKey() {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return readOneByte();

    termios raw = savedTerminal;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    auto oldInt = std::signal(SIGINT, restoreAndRaise);
    auto oldTerm = std::signal(SIGTERM, restoreAndRaise);
    auto oldQuit = std::signal(SIGQUIT, restoreAndRaise);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const int key = readOneByte();
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    std::signal(SIGQUIT, oldQuit);
    return key;
}
