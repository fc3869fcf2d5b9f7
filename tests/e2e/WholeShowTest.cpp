// The whole show from the first frame to the exit, on the fixed-step clock:
// the exit status, the build logs, the total length and pictures from every
// scene, checked in regions.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRunner.h"

namespace fs = std::filesystem;

namespace {
constexpr int kW = 640, kH = 480;  // display mode 3

// A shot as read from its file, top row first.
struct Picture : PngImage {
    bool loaded() const { return !rgb.empty(); }
};

using PixelTest = std::function<bool(int r, int g, int b)>;

// Share of the pixels in [x0, x1) x [y0, y1) (y counted from the top, as in
// the file) that pass the test.
double share(const Picture& p, int x0, int y0, int x1, int y1, const PixelTest& test) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* q = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
            hits += test(q[0], q[1], q[2]) ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(hits) / all;
}

bool black(int r, int g, int b) { return r + g + b == 0; }
bool lit(int r, int g, int b) { return r + g + b > 30; }
bool cream(int r, int g, int b) { return r == 214 && g == 213 && b == 168; }
bool slate(int r, int g, int b) { return b > 60 && b > r + 20 && b > g + 15; }
bool dimSlate(int r, int g, int b) { return b > 20 && b > r + 8 && b > g + 5; }

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One run of the whole show serves every test in this file. The tests run as
// separate processes (one per test, possibly in parallel), so the first one
// plays the show under a lock and leaves its results beside the program; the
// others reuse them as long as they are newer than the program.
class WholeShow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path exe = VELMORANTE_EXE;
        dir = exe.parent_path() / "e2e_whole_show";
        fs::create_directories(dir);
        const int lock = ::open((dir / "lock").c_str(), O_CREAT | O_RDWR, 0644);
        ASSERT_GE(lock, 0) << "cannot open the lock in " << dir;
        ::flock(lock, LOCK_EX);
        const fs::path done = dir / "status.txt";
        const auto built = std::max(fs::last_write_time(exe), fs::last_write_time(fs::read_symlink("/proc/self/exe")));
        if (!fs::exists(done) || fs::last_write_time(done) < built) playShow();
        exitStatus = std::stoi(readWholeFile(done.string()));
        output = readWholeFile((dir / "out.txt").string());
        ::flock(lock, LOCK_UN);
        ::close(lock);
    }

    // The show plays in `dir`, beside links to the data files, so that its
    // build logs are its own: other suites' runs in the build folder rewrite
    // the logs there while this one plays.
    static void playShow() {
        fs::remove(dir / "status.txt");
        for (const char* log : {"scene_1.txt", "scene_2.txt", "scene_3.txt"}) fs::remove(dir / log);
        for (const auto& entry : fs::directory_iterator(fs::path(VELMORANTE_EXE).parent_path())) {
            const auto ext = entry.path().extension();
            const fs::path link = dir / entry.path().filename();
            if ((ext == ".dat" || ext == ".jpg" || ext == ".mp3") && !fs::is_symlink(link)) {
                fs::create_symlink(entry.path(), link);
            }
        }
        // Scene-relative times: scene@seconds. The end phases start on the
        // first frame at or past each scene's duration.
        const std::vector<std::pair<std::string, std::string>> shots = {
            {"0@8", "opening.png"},           {"1@10", "title.png"},
            {"2@5", "fractal.png"},           {"3@8", "cellular.png"},
            {"4@4.5", "greet_title.png"},     {"4@10", "greet_names.png"},
            {"4@26.75", "greet_curtain.png"}, {"5@5.105", "htree.png"},
            {"5@13.72", "htree_fade.png"},
        };
        std::string command = "cd '" + dir.string() + "' && " + VELMORANTE_EXE + " --mode 3 --fixed-step 60 --stats";
        for (const auto& [when, file] : shots) command += " --shot " + when + ":" + (dir / file).string();
        command += " > " + (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ofstream(dir / "status.txt") << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << '\n';
    }

    static Picture shot(const char* file) { return {readPng((dir / file).string())}; }

    // The frames per scene from the --stats table; empty if it is missing.
    static std::vector<long> frameCounts() {
        const std::size_t table = output.find("scene  frames");
        if (table == std::string::npos) return {};
        std::istringstream stats(output.substr(table));
        std::string header;
        std::getline(stats, header);
        std::vector<long> counts;
        for (int s = 0; s < 6; ++s) {
            int index = -1;
            long count = 0;
            double median = 0, p99 = 0;
            if (!(stats >> index >> count >> median >> p99) || index != s) return {};
            counts.push_back(count);
        }
        return counts;
    }

    static inline fs::path dir;
    static inline int exitStatus = -1;
    static inline std::string output;
};
}  // namespace

TEST_F(WholeShow, RunsToTheEndAndExitsZero) {
    EXPECT_EQ(exitStatus, 0) << output;
    EXPECT_NE(output.find("Please wait.\n... ... ... ... ... ... "), std::string::npos) << output;
    EXPECT_EQ(output.find("ERROR"), std::string::npos) << output;
    EXPECT_EQ(output.find("the show ended before"), std::string::npos) << output;

    // The frame counts per scene give the show's length on the fixed step.
    const std::vector<long> counts = frameCounts();
    ASSERT_EQ(counts.size(), 6u) << output;
    long frames = 0;
    for (long count : counts) frames += count;
    const double seconds = static_cast<double>(frames) / 60.0;
    std::cout << "whole show: " << frames << " frames = " << seconds << " s at 60 fixed steps per second\n";
    RecordProperty("show_seconds", std::to_string(seconds));
    // 139.01 s of scenes and endings, plus up to a frame per boundary.
    EXPECT_GT(seconds, 139.0);
    EXPECT_LT(seconds, 139.3);
}

// Each scene is drawn from the frame after the one that started it until its
// ending returns false: ceil(60 d) frames to reach its duration d, and
// ceil(60 e) more end-phase frames for its ending of e seconds. Scene 0 is
// also drawn in the frame that starts it; the last frame of scene 5 ends the
// program before it is counted. A frame either way where a time falls
// exactly on a frame boundary.
TEST_F(WholeShow, EachSceneHandsOverAfterItsDurationAndEnding) {
    const std::vector<long> counts = frameCounts();
    ASSERT_EQ(counts.size(), 6u) << output;
    const double durations[6] = {17.0, 27.0, 10.65, 17.41, 24.21, 10.21};
    const double endings[6] = {5.51, 5.01, 5.01, 5.0, 5.0, 7.0};
    for (int s = 0; s < 6; ++s) {
        const long expected = static_cast<long>(std::ceil(60.0 * durations[s] - 1e-6)) +
                              static_cast<long>(std::ceil(60.0 * endings[s] - 1e-6)) + (s == 0 ? 1 : 0) -
                              (s == 5 ? 1 : 0);
        EXPECT_LE(std::abs(counts[static_cast<std::size_t>(s)] - expected), 1)
            << "scene " << s << ": " << counts[static_cast<std::size_t>(s)] << " frames, expected " << expected;
    }
}

TEST_F(WholeShow, BuildLogsHoldExactlyTheirLines) {
    const std::vector<std::vector<std::string>> expected = {
        {"Loading shaders.", "Shaders read.", "Building scene objects...", "Loaded binary cube.",
         "Loaded textured cube 1.", "Loaded textured cube 2.", "Arranged simple quads.", "Initializing scene... ",
         "Done."},
        {"Loaded shaders.", "Added to garbage collector.", "Made regular plane 1.", "Made regular plane 2.",
         "Made regular plane 3.", "Made first sprites.", "Remaining sprites done.", "Line 2 line generator added.",
         "Added generators to gc.", "Loaded logo.", "Initialized scene."},
        {"Loaded shaders.", "Added to garbage collector.", "Made burning ship.", "Made credit images.",
         "Initialized scene."},
    };
    for (int i = 0; i < 3; ++i) {
        const fs::path log = dir / ("scene_" + std::to_string(i + 1) + ".txt");
        if (!fs::exists(log)) {
            ADD_FAILURE() << log << " was not written by the show";
            continue;
        }
        EXPECT_EQ(linesOf(log), expected[static_cast<std::size_t>(i)]) << log;
        const std::string all = readWholeFile(log.string());
        EXPECT_TRUE(!all.empty() && all.back() == '\n') << log << ": every line ends with a newline";
    }
}

TEST_F(WholeShow, FirstScenesShowPictures) {
    // Opening at 8 s: both textured cubes are in, low on the left and right.
    const Picture opening = shot("opening.png");
    ASSERT_TRUE(opening.loaded());
    ASSERT_EQ(opening.width, kW);
    ASSERT_EQ(opening.height, kH);
    EXPECT_GT(share(opening, 0, 3 * kH / 4, kW / 4, kH, lit), 0.3) << "left cube";
    EXPECT_GT(share(opening, 3 * kW / 4, 3 * kH / 4, kW, kH, lit), 0.3) << "right cube";

    // Title at 10 s: a tiling plane fills the view, "PRESENTS" in white on
    // the middle line.
    const Picture title = shot("title.png");
    ASSERT_TRUE(title.loaded());
    EXPECT_GT(share(title, 0, kH / 8, kW, kH, lit), 0.9);
    EXPECT_GT(share(title, kW / 3, kH / 2 - 24, 2 * kW / 3, kH / 2,
                    [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; }),
              0.02);

    // Cellular at 8 s: the cell backdrop fills the view.
    const Picture cellular = shot("cellular.png");
    ASSERT_TRUE(cellular.loaded());
    EXPECT_GT(share(cellular, 0, 0, kW, kH, lit), 0.8);

    // Fractal at 5 s: the Burning Ship backdrop fills the middle of the view.
    const Picture fractal = shot("fractal.png");
    ASSERT_TRUE(fractal.loaded());
    EXPECT_GT(share(fractal, kW / 4, kH / 4, 3 * kW / 4, 3 * kH / 4, lit), 0.8);
}

TEST_F(WholeShow, GreetingsFlightTextsAndCurtain) {
    const Picture title = shot("greet_title.png");
    ASSERT_TRUE(title.loaded());
    // "WE GREET" on the middle line, the terrain in the lower third.
    EXPECT_GT(share(title, kW / 4, kH / 2 - 24, 3 * kW / 4, kH / 2, cream), 0.02);
    EXPECT_EQ(share(title, 0, 0, kW, kH / 3, cream), 0.0);
    EXPECT_GT(share(title, 0, 2 * kH / 3, kW, kH, lit), 0.9);

    const Picture names = shot("greet_names.png");
    ASSERT_TRUE(names.loaded());
    for (int q = 0; q < 4; ++q) {
        const int x0 = (q % 2) * kW / 2, y0 = (q / 2) * kH / 2;
        EXPECT_GT(share(names, x0, y0, x0 + kW / 2, y0 + kH / 2, cream), 0.002) << "quarter " << q;
    }
    EXPECT_EQ(share(names, kW / 4, kH / 2 - 24, 3 * kW / 4, kH / 2, cream), 0.0) << "the title is gone";

    // About 2.5 s into the curtain: the top half black, the bottom untouched.
    const Picture curtain = shot("greet_curtain.png");
    ASSERT_TRUE(curtain.loaded());
    EXPECT_EQ(share(curtain, 0, 0, kW, kH * 45 / 100, black), 1.0);
    EXPECT_GT(share(curtain, 0, kH * 4 / 5, kW, kH, lit), 0.9);
}

TEST_F(WholeShow, HTreeTurnsThenFades) {
    const Picture tree = shot("htree.png");
    ASSERT_TRUE(tree.loaded());
    // The tree fills about half the height around the centre; turned by 30
    // degrees its corners reach to about 40 rows from the top, never to the
    // edges.
    EXPECT_GT(share(tree, kW / 2 - 100, kH / 2 - 80, kW / 2 + 100, kH / 2 + 80, slate), 0.05);
    EXPECT_EQ(share(tree, 0, 0, kW, kH / 20, slate), 0.0);
    EXPECT_EQ(share(tree, 0, 0, kW / 8, kH, slate), 0.0);

    // Half way through the fade the lines are still there, about half as bright.
    const Picture faded = shot("htree_fade.png");
    ASSERT_TRUE(faded.loaded());
    auto brightestBlue = [](const Picture& p) {
        int most = 0;
        for (std::size_t i = 2; i < p.rgb.size(); i += 3) most = std::max<int>(most, p.rgb[i]);
        return most;
    };
    const double ratio = static_cast<double>(brightestBlue(faded)) / brightestBlue(tree);
    EXPECT_GT(ratio, 0.4);
    EXPECT_LT(ratio, 0.6);
    EXPECT_GT(share(faded, kW / 2 - 100, kH / 2 - 80, kW / 2 + 100, kH / 2 + 80, dimSlate), 0.03);
}
