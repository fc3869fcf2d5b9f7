// Runs the built program as a child process and collects what it printed.
#include "ProgramRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <stdexcept>
#include <thread>
#include <chrono>

// Starts child processes in two ways and prepares the directories and files they work with. One
// way captures: three pipes are joined to the child, its input is written, both outputs are
// drained until they close, and only then is the child reaped, so the caller gets a finished
// result. The other way sends output to files and returns the child's id at once, which leaves the
// reaping to the caller; waitForExit does that within a time limit. Both ways build the
// environment and the argument arrays through the same helpers.
extern char** environ;

std::vector<std::string> environmentWith(const std::vector<std::string>& env) {
    std::vector<std::string> result;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The '=' stays part of the name so that only whole variable names match: given
        // SDL_AUDIODRIVER=dummy, an inherited SDL_AUDIODRIVER=x11 is dropped, while an inherited
        // SDL_AUDIO=x is kept.
        const auto name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& mine : env) replaced = replaced || mine.rfind(name, 0) == 0;
        if (!replaced) result.push_back(entry);
    }
    result.insert(result.end(), env.begin(), env.end());
    return result;
}

namespace {
// Declared ahead of its body because runProgram calls it first; both declarations sit in the
// unnamed namespace and so name the same function.
ProgramRun runChild(const std::string& program, std::vector<std::string> argStrings, const std::string& input,
                    const std::vector<std::string>& env, const std::string& dir, bool searchPath);

// The program's own path first, as its argv[0].
std::vector<std::string> programArgs(const std::vector<std::string>& args) {
    std::vector<std::string> argStrings = {VELMORANTE_EXE};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    return argStrings;
}

// The argv/envp form of `strings`; it points into them, so they must outlive it.
std::vector<char*> nullTerminated(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) pointers.push_back(s.data());
    // The exec family finds the end of argv and envp by this null pointer, as no count is passed.
    pointers.push_back(nullptr);
    return pointers;
}
}  // namespace

ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input,
                      const std::vector<std::string>& env, const std::string& dir) {
    return runChild(VELMORANTE_EXE, programArgs(args), input, env, dir, false);
}

namespace {
// Standard output to `outPath`; standard error to `errPath` unless empty;
// standard input from `inputFd`, or /dev/null if it is -1.
pid_t spawnWith(std::vector<std::string> argStrings, const std::string& dir, const std::string& outPath,
                const std::string& errPath, int inputFd, const std::vector<std::string>& env, bool searchPath) {
    std::vector<std::string> envStrings = environmentWith(env);
    const std::vector<char*> argv = nullTerminated(argStrings);
    const std::vector<char*> envp = nullTerminated(envStrings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they were added, so a relative outPath or errPath
    // added below is resolved inside `dir`. The change of directory is unconditional here, unlike
    // in runChild, so `dir` must not be empty.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!errPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    if (inputFd >= 0) {
        // The duplicate on descriptor 0 does not carry close-on-exec, so inputFd may have that
        // flag set and the child still keeps its standard input.
        posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    // The show starts with the stop signals' default handling, as from a
    // terminal, whatever the test's own starter ignored: a runner started in
    // the background ignores SIGINT, and the show keeps what it inherits.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    posix_spawnattr_setsigdefault(&attributes, &stopSignals);
    // The signal set above takes effect only with this flag; without it the child would inherit
    // ignored signals as they are.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = searchPath ? posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data())
                                   : posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number rather than setting errno, so zero is the only success,
    // and pid is meaningful only then.
    return spawned == 0 ? pid : -1;
}
}  // namespace

pid_t spawnProgram(const std::vector<std::string>& args, const std::string& dir, const std::string& logPath,
                   const std::vector<std::string>& env) {
    return spawnWith(programArgs(args), dir, logPath, "", -1, env, false);
}

pid_t spawnCommand(const std::vector<std::string>& argv, const std::string& dir, const std::string& outPath,
                   const std::string& errPath) {
    return spawnWith(argv, dir, outPath, errPath, -1, {}, true);
}

pid_t spawnProgramLogged(const std::vector<std::string>& args, const std::string& dir, const std::string& outPath,
                         const std::string& errPath, int inputFd, const std::vector<std::string>& env) {
    return spawnWith(programArgs(args), dir, outPath, errPath, inputFd, env, false);
}

ProgramRun runCommand(const std::vector<std::string>& argv) { return runChild(argv.at(0), argv, "", {}, "", true); }

namespace {
ProgramRun runChild(const std::string& program, std::vector<std::string> argStrings, const std::string& input,
                    const std::vector<std::string>& env, const std::string& dir, bool searchPath) {
    int inPipe[2], outPipe[2], errPipe[2];
    // Close-on-exec keeps the child from holding extra copies of the pipe ends. If it kept the
    // write end of its own input, it would never see the end of that input. The dup2 actions below
    // make copies without the flag, and those three survive.
    if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

    std::vector<std::string> envStrings = environmentWith(env);
    const std::vector<char*> argv = nullTerminated(argStrings);
    const std::vector<char*> envp = nullTerminated(envStrings);

    pid_t pid = 0;
    const int spawned = searchPath ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data())
                                   : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. While it still held a write end of the output pipes,
    // read would never return 0 and the loop below would not finish.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);

    // The program reads at most one byte; a closed pipe is the end of input.
    if (!input.empty()) (void)!write(inPipe[1], input.data(), input.size());
    close(inPipe[1]);

    ProgramRun run;
    // Both outputs are watched together: reading one to its end first could leave the child stuck
    // on a full pipe for the other.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        // A failed poll, such as one interrupted by a signal, is simply tried again.
        if (poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A hang-up without data also sets revents, so the end of a stream reaches the read
            // below, which then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so a finished stream stays in the array without
                // waking the loop again.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    // Reaped after draining, since a child blocked on writing output could not exit.
    waitpid(pid, &status, 0);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
}  // namespace

PngImage readPng(const std::string& path) {
    PngImage image;
    int channels = 0;
    // The last argument asks for three channels whatever the file holds, so gray or alpha images
    // also come out as RGB; `channels` receives the file's own count and is not used. A 640 x 480
    // image gives 921600 bytes.
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (data == nullptr) return {};
    image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
    return image;
}

std::string scratchDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("velmorante_e2e_" + name);
    // The same name gives the same directory, and what an earlier run left there is deleted first.
    // Tests that may run at the same time therefore need different names.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string showDir(const std::string& name, bool soundtrack) {
    namespace fs = std::filesystem;
    const std::string dir = scratchDir(name);
    const fs::path exeDir = fs::path(VELMORANTE_EXE).parent_path();
    for (const auto& entry : fs::directory_iterator(exeDir)) {
        const auto ext = entry.path().extension();
        // Links instead of copies: the data stays beside the program, while files written under
        // new names land in the scratch directory.
        if (ext == ".dat" || ext == ".jpg" || ext == ".mp3") fs::create_symlink(entry.path(), dir / entry.path().filename());
    }
    // Checked after the linking, so a real soundtrack wins over the generated 140-second tone.
    if (soundtrack && !fs::exists(fs::path(dir) / "Velmorante.mp3")) {
        runCommand({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=140", "-ac", "2", "-ar",
                    "44100", dir + "/Velmorante.mp3"});
    }
    return dir;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool waitForExit(pid_t pid, int seconds, int& status) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // One more look after the last sleep catches a child that exited during it; with `seconds` 0
    // this is the only look.
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    kill(pid, SIGKILL);
    // SIGKILL cannot be ignored, so this blocking wait collects the child and `status` then tells
    // how it ended.
    waitpid(pid, &status, 0);
    return false;
}
