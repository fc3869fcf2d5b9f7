// Child processes started directly from an argument vector (never through a
// shell), with their standard input connected to a pipe of ours.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// The full path of an executable `name` in the PATH, or empty.
std::string findOnPath(const std::string& name);

struct ChildProcess {
    pid_t pid = -1;
    int stdinFd = -1;  // write end of the child's standard input
};

// Starts argv[0] (looked up in the PATH) in a process group of its own, so
// a Ctrl-C on the terminal reaches only us and we decide how the child ends.
// Empty on failure (a line on stderr says why).
std::optional<ChildProcess> startChild(const std::vector<std::string>& argv);

// Waits for the child to end. Returns its exit status, or 128 + the signal
// number if a signal ended it.
int waitChild(pid_t pid);
