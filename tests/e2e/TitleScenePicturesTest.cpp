// The built program on the fixed-step clock: pictures of the title scene
// written with --shot and checked in regions (1024 x 720 window).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../TitlePalette.h"
#include "ProgramRunner.h"

namespace {
namespace fs = std::filesystem;
using namespace title_palette;

// A shot as read from its file, top row first.
struct Picture : PngImage {
    // Pixels in the box [x0, x1) x [y0, y1) (y down from the top) that pass.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
                n += test(rgb[i], rgb[i + 1], rgb[i + 2]) ? 1 : 0;
            }
        }
        return n;
    }
};

class TitleScenePictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("velmorante_title_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::string command = std::string(VELMORANTE_EXE) + " --mode 2 --fixed-step 60";
        for (const char* shot : {"2", "6", "15", "19", "29.5"}) {
            command += std::string(" --shot 1@") + shot + ":" + (dir / (std::string("t") + shot + ".png")).string();
        }
        command += " --until 53 > " + (dir / "out.txt").string() + " 2>&1";
        status = std::system(command.c_str());
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    static Picture shot(const char* seconds) { return {readPng((dir / (std::string("t") + seconds + ".png")).string())}; }

    static inline fs::path dir;
    static inline int status = -1;
    static constexpr int W = 1024;
    static constexpr int H = 720;
};
}  // namespace

TEST_F(TitleScenePictures, RunEndsInOrder) { EXPECT_EQ(status, 0); }

TEST_F(TitleScenePictures, SnubPlaneAndBothLineFiguresAtTwoSeconds) {
    const Picture p = shot("2");
    ASSERT_EQ(p.width, W);
    EXPECT_EQ(p.count(0, 0, W, H, black), 0);
    EXPECT_GT(p.count(0, 0, W, H, teal), 50000);
    EXPECT_LT(p.count(0, 0, W, H, gold), 100);  // no 3.4.6.4 yet (it has tens of thousands)
    // The figures hang 0.5 units left and right, 2.007 in front of the eye.
    const int side = static_cast<int>(0.5 * 2.4142135 / 2.007 * H / 2);
    EXPECT_GT(p.count(W / 2 - side - 100, H / 2 - 100, W / 2 - side + 100, H / 2 + 100, grey), 50);
    EXPECT_GT(p.count(W / 2 + side - 100, H / 2 - 100, W / 2 + side + 100, H / 2 + 100, grey), 50);
}

TEST_F(TitleScenePictures, MakerTextWithItsBurstAtSixSeconds) {
    const Picture p = shot("6");
    ASSERT_EQ(p.width, W);
    EXPECT_GT(p.count(W / 2 - 70, H / 2 - 22, W / 2 + 70, H / 2, white), 150);  // above the middle line
    EXPECT_GT(p.count(W / 2 - 150, H / 2 + 5, W / 2 + 150, H / 2 + 150, grey), 100);  // burst below the text
}

TEST_F(TitleScenePictures, LogoAtFifteenSeconds) {
    const Picture p = shot("15");
    ASSERT_EQ(p.width, W);
    const int box[] = {W / 2 - 200, H / 2 - 60, W / 2 + 200, H / 2 + 60};
    EXPECT_GT(p.count(box[0], box[1], box[2], box[3], logoGold), 1000);
    EXPECT_EQ(p.count(0, 0, W, H, logoGold), p.count(box[0], box[1], box[2], box[3], logoGold));
    EXPECT_EQ(p.count(0, H / 8, W, H, black), 0);  // 4.8.8 plane below its notched top edge
}

TEST_F(TitleScenePictures, ThirdPlaneAfterEighteenSeconds) {
    const Picture p = shot("19");
    ASSERT_EQ(p.width, W);
    for (int qx = 0; qx < 2; ++qx) {
        for (int qy = 0; qy < 2; ++qy) {
            const int x0 = qx * W / 2, y0 = qy * H / 2;
            EXPECT_GT(p.count(x0, y0, x0 + W / 2, y0 + H / 2, gold), 10000);
            EXPECT_GT(p.count(x0, y0, x0 + W / 2, y0 + H / 2, teal), 10000);
        }
    }
}

TEST_F(TitleScenePictures, WipeHasBlackenedTheLeftHalf) {
    const Picture p = shot("29.5");
    ASSERT_EQ(p.width, W);
    // 2.5 s into the 5.01 s wipe: 510 columns black, the rest still the last picture.
    EXPECT_EQ(p.count(0, 0, 500, H, black), 500 * H);
    EXPECT_EQ(p.count(530, 0, W, H, black), 0);
}
