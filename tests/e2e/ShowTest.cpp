// The built program end to end: the whole show on the fixed-step clock, the
// menu through a pseudo-terminal, the windowed fallbacks and bad use.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "ProgramRunner.h"

namespace {
const std::vector<std::string> kQuietAudio = {"SDL_AUDIODRIVER=dummy"};

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

bool isBlack(const PngImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return image.rgb[i] == 0 && image.rgb[i + 1] == 0 && image.rgb[i + 2] == 0;
}
}  // namespace

// The whole show: six scenes, their transitions, exit status 0. Two shots
// show the opening's wipe: the picture frozen at 17 s, and 3 s later the
// same picture with its left columns black.
TEST(Show, PlaysTheSixScenesOnTheFixedStepClockAndExitsZero) {
    const std::string dir = showDir("full");
    const ProgramRun run = runProgram({"--mode", "3", "--fixed-step", "60", "--shot", "17:" + dir + "/frozen.png",
                                       "--shot", "20:" + dir + "/wipe.png"},
                                      "", kQuietAudio, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out.find("[1] Fullscreen"), std::string::npos);  // --mode: no menu
    EXPECT_NE(run.out.find("Please wait.\n... ... ... ... ... ... "), std::string::npos) << run.out;
    EXPECT_EQ(countOf(run.out, "..."), 6);

    const PngImage frozen = readPng(dir + "/frozen.png");
    const PngImage wipe = readPng(dir + "/wipe.png");
    ASSERT_EQ(frozen.width, 640);
    ASSERT_EQ(frozen.height, 480);
    ASSERT_EQ(wipe.width, 640);
    // 3 s into the 5.51 s wipe, in the show's own float arithmetic.
    const int wiped = static_cast<int>(3.0f / 5.51f * 640.0f);
    ASSERT_EQ(wiped, 348);
    int lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (x < wiped) {
                ASSERT_TRUE(isBlack(wipe, x, y)) << x << "," << y;
            } else {
                const std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 3;
                ASSERT_EQ(std::memcmp(&wipe.rgb[i], &frozen.rgb[i], 3), 0) << x << "," << y;
                lit += !isBlack(frozen, x, y);
            }
        }
    }
    EXPECT_GT(lit, 100) << "the frozen picture has content right of the wipe";
}

// Through a terminal: the three menu lines, then '3' taken at once, without
// Enter and without echo, and the 640 x 480 window.
TEST(Show, MenuKeyIsTakenWithoutEnterOrEchoOnATerminal) {
    const std::string dir = showDir("pty");
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (chdir(dir.c_str()) != 0) _exit(126);
        const std::string shot = "1:" + dir + "/shot.png";
        execl(VELMORANTE_EXE, VELMORANTE_EXE, "--until", "2", "--fixed-step", "60", "--shot", shot.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string out;
    auto readSome = [&] {
        char buffer[1024];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
        return n > 0;
    };
    while (out.find("[3] 640x480 Windowed") == std::string::npos && readSome()) {
    }
    // Send the key only once the terminal is raw, so an echo would show.
    termios mode{};
    for (int i = 0; i < 500; ++i) {
        tcgetattr(master, &mode);
        if ((mode.c_lflag & (ECHO | ICANON)) == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(mode.c_lflag & (ECHO | ICANON), 0u) << "terminal not raw while the key is read";
    ASSERT_EQ(write(master, "3", 1), 1);
    while (readSome()) {
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;

    const std::string menuText = "[1] Fullscreen\r\n[2] 1024x720 Windowed\r\n[3] 640x480 Windowed\r\n";
    const auto menu = out.find(menuText);
    ASSERT_NE(menu, std::string::npos) << out;
    const auto wait = out.find("Please wait.");
    ASSERT_NE(wait, std::string::npos) << out;
    const auto afterMenu = menu + menuText.size();
    EXPECT_EQ(out.substr(afterMenu, wait - afterMenu), "") << "echoed: " << out;
    EXPECT_NE(out.find("... ... ... ... ... ... "), std::string::npos);
    const PngImage shot = readPng(dir + "/shot.png");
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
}

// Without a terminal one byte is read; anything but '1', '2', '3' (or the end
// of input) takes the 1024 x 720 window.
TEST(Show, MenuKeyFromAPipePicksTheWindowSize) {
    struct Case {
        std::string input;
        int width, height;
    };
    const Case cases[] = {{"3", 640, 480}, {"x", 1024, 720}, {"", 1024, 720}};
    const std::string dir = showDir("pipe");
    for (const Case& c : cases) {
        const std::string file = dir + "/key" + c.input + ".png";
        const ProgramRun run =
            runProgram({"--until", "0.1", "--fixed-step", "60", "--shot", "0:" + file}, c.input, kQuietAudio, dir);
        EXPECT_EQ(run.exitStatus, 0) << "key '" << c.input << "': " << run.err;
        EXPECT_EQ(run.out.rfind("[1] Fullscreen\n[2] 1024x720 Windowed\n[3] 640x480 Windowed\nPlease wait.\n", 0),
                  0u)
            << run.out;
        const PngImage shot = readPng(file);
        EXPECT_EQ(shot.width, c.width) << "key '" << c.input << "'";
        EXPECT_EQ(shot.height, c.height) << "key '" << c.input << "'";
    }
}

TEST(Show, BadUseGivesOneLineAndStatusTwoBeforeAnyWindow) {
    const std::vector<std::vector<std::string>> bad = {
        {"--no-such-option"}, {"--mode", "7"}, {"--fixed-step", "-1"}, {"--until", "soon"},
        {"--shot", "12"},     {"--size", "0x0"}, {"--capture", "x.gif"},
        {"--mode", "3", "--size", "16000x9000"},  // larger than the screen
        {"--from", "3", "--shot", "3@5:s.png", "--until", "3"},  // the run ends 3 s in
        {"--shot", "0@30:s.png"},                               // scene 0 lasts 22.51 s
        {"--player", "--capture", "x.mp4"},                     // a seek would leave the sound behind
    };
    for (const auto& args : bad) {
        const ProgramRun run = runProgram(args);
        EXPECT_EQ(run.exitStatus, 2) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_EQ(countOf(run.err, "\n"), 1) << run.err;
        EXPECT_EQ(run.err.rfind("velmorante: ", 0), 0u) << run.err;
    }
}

TEST(Show, UnwritableShotEndsTheShowInOrderWithStatusTwo) {
    const ProgramRun run =
        runProgram({"--mode", "3", "--fixed-step", "60", "--until", "5", "--shot", "0.5:/no/such/dir/x.png"}, "",
                   kQuietAudio, showDir("unwritable"));
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("cannot write /no/such/dir/x.png"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("Please wait."), std::string::npos);
}

// A shot after the end --until sets is refused before the build (with the
// bad use above); one in the frame that reaches it is taken.
TEST(Show, UntilEndsEarlyAfterTheShotsBeforeIt) {
    const std::string dir = showDir("until");
    const ProgramRun run = runProgram(
        {"--mode", "3", "--fixed-step", "60", "--until", "0.5", "--stats", "--shot", "0.5:" + dir + "/last.png"}, "",
        kQuietAudio, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(readPng(dir + "/last.png").width, 640) << run.err;
    EXPECT_NE(run.out.find("start to first frame"), std::string::npos) << run.out;
    // 0.5 s at 60 frames per second: frames 0 .. 29 presented, the 31st ends the run.
    EXPECT_NE(run.out.find("    0      30"), std::string::npos) << run.out;
}

TEST(Show, HelpAndVersion) {
    const ProgramRun help = runProgram({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("--fixed-step"), std::string::npos);
    const ProgramRun version = runProgram({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out.rfind("velmorante ", 0), 0u);
}
