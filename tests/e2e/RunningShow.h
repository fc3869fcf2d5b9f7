// A show running in its own window, driven as a user would: real X key
// events, the window's pixels as X shows them, and what it printed.
#pragma once

#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool ...) would break its headers.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <regex>
#include <string>
#include <thread>
#include <vector>

struct RunningShow {
    pid_t pid = -1;
    Display* display = nullptr;
    Window window = 0;
    int width = 0;
    int height = 0;
    std::string log;

    RunningShow() = default;
    RunningShow(const RunningShow&) = delete;
    RunningShow& operator=(const RunningShow&) = delete;
    ~RunningShow();

    void press(KeySym key) const;
    // Ends the show with Esc; its exit status, or -1.
    int end();
    // Waits up to `seconds` for the show to end by itself; its exit status
    // as a shell gives it (128 + the signal's number for a signal: 134 for
    // an abort), or -1 if it did not end.
    int ended(int seconds = 30);
};

// Starts the show in a window of width x height (mode 2) in `dir`, with the
// soundtrack's output quiet and `extra` options, and waits for its window.
// Fails the test (fatally) if it never comes.
void startShow(RunningShow& show, const std::string& dir, int width, int height, std::vector<std::string> extra);

// The window's pixels as RGB, top row first; empty if X gave none.
std::vector<std::uint8_t> windowPixels(const RunningShow& show);
// The same of any window, width x height from its top left.
std::vector<std::uint8_t> windowPixels(Display* display, Window window, int width, int height);

// Waits up to `seconds` for `done` to hold.
template <typename Done>
bool waitFor(int seconds, Done done) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

// Every match's first group in the log so far, in order.
std::vector<std::string> printed(const std::string& log, const std::regex& pattern);

// The 't' key's answer.
inline const std::regex kSceneTime(R"(Scene time elapsed: ([0-9.e+-]+)\n)");

// Keys before the first frame do nothing ('t' says there is no time yet):
// 't' is pressed until the show prints a time. How many times it printed.
std::size_t pressTUntilATime(const RunningShow& show);
