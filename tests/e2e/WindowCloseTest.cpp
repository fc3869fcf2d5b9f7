// Closing the window (as a window manager does, with WM_DELETE_WINDOW) takes
// the same orderly exit as Esc: the scenes are destroyed, --stats is
// printed and the status is 0.
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool ...) would break its headers.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ProgramRunner.h"
#include "ShowWindow.h"

namespace {
// The show's window of a size no other test uses.
constexpr int kWidth = 333;
constexpr int kHeight = 222;
}  // namespace

TEST(Show, ClosingTheWindowEndsTheShowInOrder) {
    const std::string dir = showDir("close");
    const std::string log = dir + "/out.txt";
    const pid_t pid = spawnProgram(
        {"--mode", "3", "--stats", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)}, dir, log,
        {"SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(pid, 0);

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display (run under xvfb-run)";
    // Wait until the scenes are built and the show runs.
    const Window window = waitForShowWindow(display, log, kWidth, kHeight);
    ASSERT_NE(window, 0u) << readWholeFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);

    int status = 0;
    const bool exited = waitForExit(pid, 30, status);
    XCloseDisplay(display);
    if (!exited) FAIL() << "the show did not end after the window was closed";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The stats table is printed by the orderly exit only; the window may
    // close before the first frame on a busy machine, so no frame is required.
    EXPECT_NE(readWholeFile(log).find("scene  frames"), std::string::npos) << "no orderly exit: " << readWholeFile(log);
}
