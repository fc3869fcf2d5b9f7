// The diagnostic keys pressed in a running show, as real X key events:
// 't' prints the scene's time on a line of its own, 'r' the music position
// followed by a blank (several presses share a line), Esc ends the show in
// order with status 0.
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool ...) would break its headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "ProgramRunner.h"
#include "ShowWindow.h"

namespace {
// The show's window of a size no other test uses.
constexpr int kWidth = 347;
constexpr int kHeight = 231;


// Presses `key` up to `presses` times, a second apart, until the log
// satisfies `done`.
bool pressUntil(Display* display, Window window, KeySym key, int presses, const std::string& log,
                const std::function<bool(const std::string&)>& done) {
    for (int i = 0; i < presses; ++i) {
        pressKey(display, window, key);
        for (int k = 0; k < 10; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (done(readWholeFile(log))) return true;
        }
    }
    return false;
}

bool matches(const std::string& text, const std::regex& pattern) { return std::regex_search(text, pattern); }
}  // namespace

TEST(Show, KeysPrintTheSceneTimeAndMusicPositionAndEscEndsTheShow) {
    const std::string dir = showDir("keys");
    const std::string log = dir + "/out.txt";
    const pid_t pid =
        spawnProgram({"--mode", "3", "--stats", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)},
                     dir, log, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(pid, 0);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display (run under xvfb-run)";
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor)) << "the X server has no XTEST";

    const Window window = waitForShowWindow(display, log, kWidth, kHeight);
    if (window == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        XCloseDisplay(display);
        FAIL() << "no show window: " << readWholeFile(log);
    }

    // 't': "Scene time elapsed: " and the seconds in the default float format,
    // then a newline. Pressed before the first frame it says so instead, so
    // it is pressed until a time comes.
    const std::regex sceneTime(R"(Scene time elapsed: [0-9]+(\.[0-9]+)?(e[-+][0-9]+)?\n)");
    EXPECT_TRUE(pressUntil(display, window, XK_t, 60, log, [&](const std::string& out) {
        return matches(out, sceneTime);
    })) << readWholeFile(log);

    // 'r' twice: two whole numbers, each followed by one blank, on one line
    // after the scene time's.
    const std::regex twoPositions(R"(Scene time elapsed: [^\n]*\n(.*\n)*[0-9]+ [0-9]+ $)");
    pressKey(display, window, XK_r);
    EXPECT_TRUE(pressUntil(display, window, XK_r, 20, log, [&](const std::string& out) {
        return matches(out, twoPositions);
    })) << readWholeFile(log);

    pressKey(display, window, XK_Escape);
    int status = 0;
    const bool exited = waitForExit(pid, 30, status);
    XCloseDisplay(display);
    if (!exited) FAIL() << "the show did not end after Esc: " << readWholeFile(log);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The stats table is printed by the orderly exit only.
    EXPECT_NE(readWholeFile(log).find("scene  frames"), std::string::npos) << "no orderly exit: " << readWholeFile(log);
}
