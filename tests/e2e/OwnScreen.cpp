// A virtual X screen of one's own.
#include "OwnScreen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

extern char** environ;

namespace {
// As large as the largest screen the tests' shows and captures need.
constexpr const char* kScreen = "1280x1024x24";
// Xvfb is ready in well under a second on an idle machine; a loaded one
// gets much longer.
constexpr int kReadyMilliseconds = 60'000;
}  // namespace

bool OwnScreen::start(std::string& error) {
    stop();
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        error = "OwnScreen.cpp: pipe failed";
        return false;
    }
    // Xvfb writes its display number to this descriptor once it takes clients.
    constexpr int kReadyFd = 3;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyFd);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(kReadyFd), "-screen", "0", kScreen,
                                     "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        error = "OwnScreen.cpp: cannot start Xvfb";
        return false;
    }

    std::string number;
    pollfd fd = {ready[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&fd, 1, kReadyMilliseconds) > 0) {
        char buffer[32];
        const ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        error = "OwnScreen.cpp: Xvfb never said which display it took";
        return false;
    }

    server_ = pid;
    // Through a stream: GCC 12 warns of an overlap in a string sum here.
    std::ostringstream name;
    name << ':' << number.substr(0, number.find('\n'));
    display_ = name.str();
    const char* previous = std::getenv("DISPLAY");
    hadPrevious_ = previous != nullptr;
    previous_ = hadPrevious_ ? previous : "";
    setenv("DISPLAY", display_.c_str(), 1);
    return true;
}

void OwnScreen::stop() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    server_ = -1;
    display_.clear();
    if (hadPrevious_) {
        setenv("DISPLAY", previous_.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}
