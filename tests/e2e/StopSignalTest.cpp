// A stop signal ends the show in order in every state it can be in: its
// window unmapped (no display callbacks then), during the build, at the
// console menu with standard input an idle pipe, and while capturing. Each
// ends with 128 + the signal's number, the one line on stderr, and soon: the
// bound here is generous, against a hang, not a timing check.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRunner.h"
#include "ShowWindow.h"

namespace {
const std::vector<std::string> kQuietAudio = {"SDL_AUDIODRIVER=dummy"};
const std::string kSceneDots = "... ... ... ... ... ... ";

using Clock = std::chrono::steady_clock;

// Waits for `text` in the file at `path`, up to about ten minutes (a busy
// machine builds slowly).
bool waitForText(const std::string& path, const std::string& text) {
    for (int i = 0; i < 60000; ++i) {
        if (readWholeFile(path).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Unmaps the show's window, as a window manager does when it is minimised,
// and waits until the server has done so; then a moment for the show to see it.
bool unmapShowWindow(const std::string& log, int width, int height) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const Window window = waitForShowWindow(display, log, width, height);
    bool unmapped = false;
    if (window != 0) {
        XUnmapWindow(display, window);
        XSync(display, False);
        for (int i = 0; i < 100 && !unmapped; ++i) {
            XWindowAttributes attributes{};
            unmapped = XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsUnmapped;
            if (!unmapped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    XCloseDisplay(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return unmapped;
}

// Video frames ffprobe can decode in `file`; 0 if it cannot read it.
long decodableFrames(const std::string& file) {
    const ProgramRun run = runCommand({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                       "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", file});
    return run.exitStatus == 0 ? std::atol(run.out.c_str()) : 0;
}

struct StateCase {
    const char* name;
    std::vector<std::string> args;
    bool soundtrack;
    std::string ready;  // in standard output once the show is in the state
    // Brings the show into the state once `ready` is out; false if it could not.
    std::function<bool(const std::string& log)> enter;
    int signal;
    int status;
    // What the show left behind: its output, its working directory.
    std::function<void(const std::string& out, const std::string& dir)> check;
};

// Starts the show, brings it into the case's state, signals it and checks
// how it ended; a failed assertion ends this case only.
void signalInState(const StateCase& c) {
    const std::string dir = showDir("stop_signal_state", c.soundtrack);
    const std::string out = dir + "/out.txt";
    const std::string err = dir + "/err.txt";
    // The pipe's write end stays open and silent: the menu never gets a key.
    int input[2];
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    const pid_t pid = spawnProgramLogged(c.args, dir, out, err, input[0], kQuietAudio);
    close(input[0]);
    ASSERT_GT(pid, 0);
    const bool ready = waitForText(out, c.ready) && (!c.enter || c.enter(out));
    kill(pid, c.signal);
    const auto signalled = Clock::now();

    int status = 0;
    const bool ended = waitForExit(pid, 60, status);
    const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
    close(input[1]);
    if (!ended) {
        std::printf("[ %s: still running %.1f s after the signal ]\n", c.name, seconds);
    } else {
        std::printf("[ %s: %s %d after %.2f s ]\n", c.name, WIFEXITED(status) ? "status" : "signal",
                    WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status), seconds);
    }
    ASSERT_TRUE(ready) << readWholeFile(out) << readWholeFile(err);
    ASSERT_TRUE(ended) << "the show did not end";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not in order";
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_LT(seconds, 5.0) << "the show took this long to end";
    const std::string line = std::string("velmorante: ") + (c.signal == SIGTERM ? "terminated" : "interrupted") +
                             "; ending the show in order\n";
    EXPECT_NE(readWholeFile(err).find(line), std::string::npos) << readWholeFile(err);
    const std::string printed = readWholeFile(out);
    // The end in order prints the statistics it was asked for.
    if (std::find(c.args.begin(), c.args.end(), "--stats") != c.args.end()) {
        EXPECT_NE(printed.find("scene  frames"), std::string::npos) << printed;
    }
    c.check(printed, dir);
}
}  // namespace

TEST(StopSignal, EndsTheShowInOrderInEveryState) {
    const StateCase cases[] = {
        {"window unmapped", {"--mode", "3", "--size", "333x222", "--stats"}, false, kSceneDots,
         [](const std::string& log) { return unmapShowWindow(log, 333, 222); }, SIGTERM, 143,
         [](const std::string& out, const std::string&) {
             EXPECT_NE(out.find("start to first frame"), std::string::npos) << out;
         }},
        {"during the build", {"--mode", "3", "--stats"}, false, "Please wait.\n", nullptr, SIGTERM, 143,
         [](const std::string& out, const std::string&) {
             // Ended between build steps, not at the first frame.
             EXPECT_EQ(out.find(kSceneDots), std::string::npos) << out;
             EXPECT_EQ(out.find("start to first frame"), std::string::npos) << out;
         }},
        {"at the menu, standard input an idle pipe", {"--stats"}, false, "[3] 640x480 Windowed\n",
         [](const std::string&) {
             // Time to be waiting in the read.
             std::this_thread::sleep_for(std::chrono::milliseconds(300));
             return true;
         },
         SIGTERM, 143,
         [](const std::string& out, const std::string&) {
             EXPECT_EQ(out.find("Please wait."), std::string::npos) << out;
         }},
        {"while capturing", {"--mode", "3", "--size", "320x240", "--until", "30", "--capture", "cut.mkv"}, true,
         "Capturing:", nullptr, SIGINT, 130,
         [](const std::string&, const std::string& dir) { EXPECT_GT(decodableFrames(dir + "/cut.mkv"), 0); }},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        signalInState(c);
    }
}
