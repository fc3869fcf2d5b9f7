// The built program with --from and with GLUT's X options: a later scene
// played first, and the X options taken by GLUT, not refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProgramRunner.h"

namespace {
const std::vector<std::string> kQuietAudio = {"SDL_AUDIODRIVER=dummy"};

bool isBlack(const PngImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return image.rgb[i] == 0 && image.rgb[i + 1] == 0 && image.rgb[i + 2] == 0;
}
}  // namespace

// --from 5: the H-tree plays from the first frame, the whole run's first
// frame of scene 5 (one step into it: the frame it starts in is the one
// before's last). Show time counts from there, so 1.995 s of show time and
// 2.01 s of the scene's own are the same frame: thin bluish lines in the
// middle of a black picture.
TEST(StartAtScene, FiveStartsWithTheHTreeAndEndsInOrder) {
    const std::string dir = showDir("from5");
    const ProgramRun run =
        runProgram({"--mode", "3", "--fixed-step", "60", "--from", "5", "--until", "3", "--stats", "--shot",
                    "1.995:" + dir + "/show.png", "--shot", "5@2.01:" + dir + "/scene.png"},
                   "", kQuietAudio, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // 3 s at 60 frames per second, all of them scene 5's; none for scene 0.
    EXPECT_NE(run.out.find("    0       0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("    5     180"), std::string::npos) << run.out;

    const PngImage show = readPng(dir + "/show.png");
    const PngImage scene = readPng(dir + "/scene.png");
    ASSERT_EQ(show.width, 640);
    ASSERT_EQ(show.height, 480);
    EXPECT_EQ(show.rgb, scene.rgb) << "show time 1.995 s is scene 5's 2.01 s";
    int bluish = 0;
    int other = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool middle = x > 64 && x < 576 && y > 48 && y < 432;
            if (!middle) {
                ASSERT_TRUE(isBlack(show, x, y)) << "outside the tree at " << x << "," << y;
                continue;
            }
            const std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 3;
            const int r = show.rgb[i], b = show.rgb[i + 2];
            if (isBlack(show, x, y)) continue;
            (b > r ? bluish : other)++;
        }
    }
    EXPECT_GT(bluish, 2000) << "the H-tree's lines";
    EXPECT_LT(other, bluish / 10) << "nothing but the H-tree";
}

// X options go to GLUT: the show runs with them and ends in order. A
// -geometry window takes its size and its place, "-" offsets from the far
// edges included.
TEST(XOptions, GlutTakesTheXOptions) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr) << "run under an X server (xvfb-run)";
    struct Case {
        std::vector<std::string> args;
        int width, height;
    };
    const Case cases[] = {
        {{"-display", display, "-iconic", "-sync"}, 640, 480},
        {{"-geometry", "320x240-0-0", "-gldebug"}, 320, 240},
    };
    const std::string dir = showDir("xoptions");
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = dir + "/x" + std::to_string(n++) + ".png";
        std::vector<std::string> args = {"--mode",  "3",   "--fixed-step", "60",
                                         "--until", "0.2", "--shot",       "0.1:" + file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = runProgram(args, "", kQuietAudio, dir);
        EXPECT_EQ(run.exitStatus, 0) << c.args[0] << ": " << run.err;
        const PngImage shot = readPng(file);
        EXPECT_EQ(shot.width, c.width) << c.args[0];
        EXPECT_EQ(shot.height, c.height) << c.args[0];
    }
}

TEST(XOptions, BadUseGivesOneLineAndStatusTwo) {
    const std::vector<std::vector<std::string>> bad = {
        {"-bogus"},
        {"-display"},
        {"-geometry", "--mode", "3"},
        {"-geometry", "640"},
        {"--from", "6"},
        {"--mode", "3", "-geometry", "320x240+9000+0"},  // wholly off the screen
    };
    for (const auto& args : bad) {
        const ProgramRun run = runProgram(args);
        EXPECT_EQ(run.exitStatus, 2) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("velmorante: ", 0), 0u) << run.err;
    }
}

// A shot of a scene before the first one played can never be taken: refused
// before anything opens, whichever of --shot and --from comes first.
TEST(StartAtScene, AShotOfAnEarlierSceneIsRefusedUpFront) {
    const std::vector<std::vector<std::string>> orders = {
        {"--mode", "3", "--fixed-step", "60", "--until", "1", "--from", "3", "--shot", "1@2:early.png"},
        {"--mode", "3", "--fixed-step", "60", "--until", "1", "--shot", "1@2:early.png", "--from", "3"},
    };
    for (const auto& args : orders) {
        const std::string dir = showDir("early_shot");
        const ProgramRun run = runProgram(args, "", kQuietAudio, dir);
        EXPECT_EQ(run.exitStatus, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("velmorante: --shot: ", 0), 0u) << run.err;
    }
}
