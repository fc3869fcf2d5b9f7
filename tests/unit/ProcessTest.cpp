// The process's start and end: closed standard descriptors, the stop
// signals' exit status and their end of the wait for the menu key, and the
// ending note that window callbacks consult.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "desktop/ConsoleKey.h"
#include "desktop/Process.h"
#include "host/Host.h"

namespace {
std::string target(int fd) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    char link[256] = {};
    const ssize_t n = readlink(path, link, sizeof link - 1);
    return n > 0 ? std::string(link, static_cast<std::size_t>(n)) : "";
}

void reportEnding() { std::fprintf(stderr, "ending=%d\n", processEnding() ? 1 : 0); }
}  // namespace

TEST(ProcessDeathTest, ClosedStandardDescriptorsBecomeDevNull) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int fd : {0, 1}) {
        EXPECT_EXIT(
            {
                close(fd);
                openMissingStandardDescriptors();
                const bool ok = target(fd) == "/dev/null" && fcntl(fd, F_GETFL) != -1;
                // The next file opened must not take a standard number.
                const int next = open("/dev/null", O_RDONLY);
                std::_Exit(ok && next > 2 ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << "descriptor " << fd;
    }
}

TEST(ProcessDeathTest, OpenDescriptorsAreLeftAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string before = target(2);
            openMissingStandardDescriptors();
            std::_Exit(target(2) == before ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A library that calls std::exit itself (not through hostExit) still
// leaves the note for the exit-time clean-up that runs after it.
TEST(ProcessDeathTest, AnExitFromAnywhereIsNotedBeforeLaterCleanUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(reportEnding);  // runs after the note: registered before it
            noteEndingAtExit();
            std::exit(3);
        },
        testing::ExitedWithCode(3), "ending=1");
    EXPECT_EXIT(
        {
            std::atexit(reportEnding);
            hostExit(4);
        },
        testing::ExitedWithCode(4), "ending=1");
}

TEST(Process, NotEndingWhileRunning) { EXPECT_FALSE(processEnding()); }

TEST(Process, StopSignalsGiveTheShellConvention) {
    EXPECT_EQ(stopSignalExitStatus(SIGINT), 130);
    EXPECT_EQ(stopSignalExitStatus(SIGTERM), 143);
    // Any other note counts as an interrupt.
    EXPECT_EQ(stopSignalExitStatus(1), 130);
}

// The menu's key read from a pipe that never writes: a stop signal ends the
// wait (-1, the signal noted), whichever thread it is delivered to and also
// when it comes before the read begins. A read still waiting two seconds on
// ends the child with status 3.
TEST(ProcessDeathTest, AStopSignalEndsTheWaitForTheMenuKey) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool early : {false, true}) {
        EXPECT_EXIT(
            {
                int idle[2];
                if (pipe(idle) != 0 || dup2(idle[0], STDIN_FILENO) < 0) std::_Exit(4);
                catchStopSignals();
                if (early) raise(SIGTERM);
                // Sent to the process: the helper thread may be the one that takes it.
                std::thread helper([] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    kill(getpid(), SIGTERM);
                    std::this_thread::sleep_for(std::chrono::seconds(2));
                    std::_Exit(3);
                });
                helper.detach();
                const int key = readConsoleKey();
                std::_Exit(key == -1 && interruptRequested == SIGTERM ? 0 : 5);
            },
            testing::ExitedWithCode(0), "")
            << (early ? "signal before the read" : "signal during the read");
    }
}
