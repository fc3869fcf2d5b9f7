// Child processes started directly from an argument vector.
#include "desktop/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

// Finds a program, starts it with a pipe as its standard input and waits for its end. startChild
// resolves the name through findOnPath and returns the pid with the pipe's write end, which the
// caller then owns: the child sees the end of its input only once that is closed. waitChild reaps
// the child and turns its status into one number.
extern char** environ;

std::string findOnPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t begin = 0;
    // The <= lets a trailing empty entry count: for "/bin:" begin reaches 5, the string's size,
    // and the current directory is tried.
    while (begin <= dirs.size()) {
        std::size_t end = dirs.find(':', begin);
        if (end == std::string::npos) end = dirs.size();
        // An empty entry means the current directory.
        std::string candidate = end > begin ? dirs.substr(begin, end - begin) : std::string(1, '.');
        candidate.push_back('/');
        candidate.append(name);
        struct stat info {};
        // Directories can carry the execute bit too, so access alone would accept one.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        begin = end + 1;
    }
    return {};
}

std::optional<ChildProcess> startChild(const std::vector<std::string>& argv) {
    const std::string program = findOnPath(argv.at(0));
    if (program.empty()) {
        std::cerr << "velmorante: " << argv[0] << " was not found on the PATH\n";
        return std::nullopt;
    }
    int fds[2];
    // Close-on-exec keeps the child from inheriting the write end, which would hold its own input
    // open. The copy that dup2 makes on standard input lacks the flag and survives.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::cerr << "velmorante: cannot make a pipe for " << argv[0] << ": " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // A process group of its own keeps a Ctrl-C at the terminal from reaching the child.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t signals;
    sigemptyset(&signals);
    // Taken while the set is still empty, so the child starts with no signal blocked; the set is
    // then reused for the signals put back to their defaults.
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    sigaddset(&signals, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &signals);

    std::vector<char*> args;
    std::vector<std::string> copies(argv);
    for (auto& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // Were the read end kept open here, writes after the child's death would not fail.
    close(fds[0]);
    if (error != 0) {
        close(fds[1]);
        std::cerr << "velmorante: cannot start " << program << ": " << std::strerror(error) << '\n';
        return std::nullopt;
    }
    return ChildProcess{pid, fds[1]};
}

int waitChild(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // As shells report it: death by signal 9 gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}
