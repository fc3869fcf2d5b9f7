// How the built program ends on bad data files, on stop signals and with
// closed standard descriptors: a failure that ends the process reports
// status 1 with a line naming the file; a missing picture is reported and the
// show goes on; a stop signal ends the show in order.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include "../unit/JpegFixture.h"
#include "ProgramRunner.h"

namespace {
namespace fs = std::filesystem;

const std::vector<std::string> kQuietAudio = {"SDL_AUDIODRIVER=dummy"};
const std::vector<std::string> kShortRun = {"--mode", "3", "--fixed-step", "60", "--until", "0.1"};
const std::string kSceneDots = "... ... ... ... ... ... ";

// The show's data files are links into the build: replace one by a file of
// our own instead of writing through the link.
void replaceWith(const std::string& dir, const std::string& name, const std::string& bytes) {
    fs::remove(fs::path(dir) / name);
    fixture::writeText(dir + "/" + name, bytes);
}

std::string firstHalfOf(const std::string& dir, const std::string& name) {
    const std::string whole = readWholeFile(dir + "/" + name);
    return whole.substr(0, whole.size() / 2);
}

// A 16 x 16 grey picture whose header claims width x height pixels.
void writeClaimedSize(const std::string& dir, const std::string& name, int width, int height) {
    fs::remove(fs::path(dir) / name);
    const std::string path = dir + "/" + name;
    fixture::writeFlatRgbJpeg(path, 16, 16, 200, 200, 200);
    fixture::patchJpegSize(path, width, height);
}

struct BadFileCase {
    const char* name;
    std::function<void(const std::string& dir)> spoil;
    std::string expectedOut;  // found in standard output ("" to skip)
    std::string expectedErr;  // found in standard error ("" to skip)
    int status;
};

int waitWithin(pid_t pid, int seconds, bool& ended) {
    int status = 0;
    for (int i = 0; i < seconds * 10; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ended = false;
    return status;
}
}  // namespace

TEST(FailureExit, BadDataFilesGiveTheirMessageAndStatus) {
    const std::vector<BadFileCase> cases = {
        {"missing shader file", [](const std::string& d) { fs::remove(fs::path(d) / "s_2_0.dat"); },
         "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ: ", "", 1},
        {"shader that fails to compile",
         [](const std::string& d) { replaceWith(d, "s_3_1.dat", "#version 410\nvoid main() { oops }\n"); },
         "shader failed to compile\n", "", 1},
        {"program that fails to link",
         [](const std::string& d) { replaceWith(d, "s_1_1.dat", "#version 410\nout vec4 colour;\n"); },
         "program linking failed\n", "", 1},
        {"empty picture", [](const std::string& d) { replaceWith(d, "g_0.dat", ""); }, "",
         "Cannot decode JPEG file g_0.dat: Empty input file\n", 1},
        {"truncated picture", [](const std::string& d) { replaceWith(d, "g_4.dat", firstHalfOf(d, "g_4.dat")); }, "",
         "Cannot decode JPEG file g_4.dat: Premature end of JPEG file\n", 1},
        {"picture that is not a JPEG", [](const std::string& d) { replaceWith(d, "g_2.dat", "plain text\n"); }, "",
         "Cannot decode JPEG file g_2.dat: Not a JPEG file: starts with 0x70 0x6c\n", 1},
        {"missing picture", [](const std::string& d) { fs::remove(fs::path(d) / "g_1.dat"); }, kSceneDots,
         "Error reading JPEG file g_1.dat!", 0},
        {"picture claiming 20000 x 20000 pixels",
         [](const std::string& d) { writeClaimedSize(d, "g_3.dat", 20000, 20000); }, kSceneDots,
         "Cannot use JPEG file g_3.dat: 20000 x 20000 pixels is too large\n", 0},
        {"picture one pixel wider than the limit",
         [](const std::string& d) { writeClaimedSize(d, "g_3.dat", 8193, 16); }, kSceneDots,
         "Cannot use JPEG file g_3.dat: 8193 x 16 pixels is too large\n", 0},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = showDir("bad_file");
        c.spoil(dir);
        const ProgramRun run = runProgram(kShortRun, "", kQuietAudio, dir);
        EXPECT_EQ(run.exitStatus, c.status) << run.out << run.err;
        EXPECT_NE(run.out.find(c.expectedOut), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.expectedErr), std::string::npos) << run.err;
    }
}

// Started with a standard descriptor closed, the X connection would take its
// number and console output would go into the protocol stream.
TEST(FailureExit, ClosedStandardDescriptorsDoNotStopTheShow) {
    for (int closed : {0, 1, 2}) {
        SCOPED_TRACE("descriptor " + std::to_string(closed) + " closed");
        const std::string dir = showDir("closed_fd");
        std::vector<std::string> argStrings = {VELMORANTE_EXE, "--mode", "3", "--fixed-step", "60", "--until", "2"};
        std::vector<std::string> envStrings = environmentWith(kQuietAudio);
        std::vector<char*> argv, envp;
        for (auto& a : argStrings) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        if (closed != 0) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (closed != 1) posix_spawn_file_actions_addopen(&actions, 1, (dir + "/out.txt").c_str(), O_WRONLY | O_CREAT, 0644);
        posix_spawn_file_actions_addclose(&actions, closed);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, VELMORANTE_EXE, &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);

        // A generous bound against a hang, not a timing check.
        bool ended = false;
        const int status = waitWithin(pid, 600, ended);
        ASSERT_TRUE(ended) << "the show did not end";
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        if (closed != 1) {
            EXPECT_NE(readWholeFile(dir + "/out.txt").find(kSceneDots), std::string::npos);
        }
    }
}

// SIGTERM ends the show as Ctrl-C does: in order (the stats are printed),
// with 128 + the signal's number as the status.
TEST(FailureExit, StopSignalsEndTheShowInOrder) {
    struct SignalCase {
        int signal;
        int status;
    };
    for (const SignalCase c : {SignalCase{SIGINT, 130}, SignalCase{SIGTERM, 143}}) {
        SCOPED_TRACE(strsignal(c.signal));
        const std::string dir = showDir("stop_signal");
        const std::string log = dir + "/out.txt";
        const pid_t pid = spawnProgram({"--mode", "3", "--stats"}, dir, log, kQuietAudio);
        ASSERT_GT(pid, 0);
        // The show is running once the scenes are built.
        for (int i = 0; i < 6000 && readWholeFile(log).find(kSceneDots) == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_NE(readWholeFile(log).find(kSceneDots), std::string::npos) << readWholeFile(log);
        kill(pid, c.signal);

        bool ended = false;
        const int status = waitWithin(pid, 600, ended);
        ASSERT_TRUE(ended) << "the show did not end";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not in order";
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        EXPECT_NE(readWholeFile(log).find("scene  frames"), std::string::npos) << readWholeFile(log);
    }
}
