// Runs the built program as a child process and collects what it printed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct ProgramRun {
    int exitStatus = -1;  // -1 if it did not exit normally
    std::string out;
    std::string err;
};

// Runs VELMORANTE_EXE with args in `dir` (empty: the current directory);
// standard input gets `input` and then the end of input. `env` entries
// ("NAME=value") replace or extend the environment.
ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input = "",
                      const std::vector<std::string>& env = {}, const std::string& dir = "");

// Starts VELMORANTE_EXE with args in `dir` without waiting for it: standard
// output goes to `logPath` (created or emptied), standard input reads
// /dev/null, standard error stays this process's; `env` as for runProgram.
// The child's id, or -1 if it could not be started.
pid_t spawnProgram(const std::vector<std::string>& args, const std::string& dir, const std::string& logPath,
                   const std::vector<std::string>& env = {});

// As spawnProgram, with standard error going to `errPath` (created or
// emptied) and standard input reading `inputFd` (the caller keeps it open;
// a pipe's read end, say).
pid_t spawnProgramLogged(const std::vector<std::string>& args, const std::string& dir, const std::string& outPath,
                         const std::string& errPath, int inputFd, const std::vector<std::string>& env = {});

// Starts a command (argv[0] looked up in the PATH) in `dir` as
// spawnProgramLogged does, standard input reading /dev/null.
pid_t spawnCommand(const std::vector<std::string>& argv, const std::string& dir, const std::string& outPath,
                   const std::string& errPath);

// Waits up to `seconds` for a spawned child to exit and stores its wait
// status; false (with the child killed and reaped) if it did not exit in time.
bool waitForExit(pid_t pid, int seconds, int& status);

// The environment with `env` entries replacing or extending it.
std::vector<std::string> environmentWith(const std::vector<std::string>& env);

// Runs a command (argv[0] looked up in the PATH) and returns its standard
// output; exitStatus as for runProgram.
ProgramRun runCommand(const std::vector<std::string>& argv);

// The size and RGB pixels of a PNG file (top row first); empty on failure.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};
PngImage readPng(const std::string& path);

// The whole of a file, byte for byte; empty if it cannot be read.
std::string readWholeFile(const std::string& path);

// A fresh scratch directory for one test.
std::string scratchDir(const std::string& name);

// A fresh working directory with links to the show's data files, so runs
// write their logs apart from other tests'. With `soundtrack`, a generated
// tone stands in where the build has no Velmorante.mp3.
std::string showDir(const std::string& name, bool soundtrack = false);
