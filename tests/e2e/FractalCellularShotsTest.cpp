// Pictures of the fractal and cellular scenes from a fixed-step run of the
// built program, checked in regions.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {
constexpr int kW = 640;  // --mode 3
constexpr int kH = 480;

struct Picture {
    int w = 0;
    int h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};

    // Rows top first, as in the file.
    const unsigned char* at(int x, int y) const { return rgb.get() + (static_cast<std::size_t>(y) * w + x) * 3; }
    int sum(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; }
    int count(int x0, int y0, int x1, int y1, const std::function<bool(const unsigned char*)>& pred) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += pred(at(x, y)) ? 1 : 0;
        }
        return n;
    }
};

// One run of the show up to the middle of the cellular scene. ctest runs
// every test in a process of its own, so the run and its checks are one test.
class FractalCellularShots : public ::testing::Test {
protected:
    static void run() {
        dir = new std::filesystem::path(std::filesystem::temp_directory_path() / "velmorante_fractal_shots");
        std::filesystem::remove_all(*dir);
        std::filesystem::create_directories(*dir);
        const std::string d = dir->string();
        // Scenes 0 and 1 with their endings take 54.52 s of show time; the
        // fractal scene and its wipe 15.66 s more.
        const std::string command = std::string(VELMORANTE_EXE) + " --mode 3 --fixed-step 60" +
                                    " --shot 2@2:" + d + "/ship.png" + " --shot 2@10.5:" + d + "/credits.png" +
                                    " --shot 2@13:" + d + "/wipe.png" + " --shot 3@9:" + d + "/cells.png" +
                                    " --until 80 > " + d + "/run.log 2>&1";
        status = std::system(command.c_str());
    }
    static void TearDownTestSuite() { delete dir; }

    static void fractalFillsTheViewsHeightInTheMiddle();
    static void creditPicturesInTheirQuarters();
    static void wipeFromTheRightHasBlackenedTheRightHalf();
    static void cellsShowBehindTheCurves();

    static Picture load(const char* name) {
        Picture p;
        int channels = 0;
        p.rgb.reset(stbi_load((*dir / name).string().c_str(), &p.w, &p.h, &channels, 3));
        return p;
    }

    static std::filesystem::path* dir;
    static int status;
};
std::filesystem::path* FractalCellularShots::dir = nullptr;
int FractalCellularShots::status = -1;

bool black(const unsigned char* p) { return p[0] + p[1] + p[2] == 0; }
}  // namespace

TEST_F(FractalCellularShots, FixedStepRunShowsBothScenesAsDesigned) {
    run();
    ASSERT_EQ(status, 0);
    {
        SCOPED_TRACE("ship.png: scene 2 at 2 s");
        fractalFillsTheViewsHeightInTheMiddle();
    }
    {
        SCOPED_TRACE("credits.png: scene 2 at 10.5 s");
        creditPicturesInTheirQuarters();
    }
    {
        SCOPED_TRACE("wipe.png: scene 2 at 13 s");
        wipeFromTheRightHasBlackenedTheRightHalf();
    }
    {
        SCOPED_TRACE("cells.png: scene 3 at 9 s");
        cellsShowBehindTheCurves();
    }
}

void FractalCellularShots::fractalFillsTheViewsHeightInTheMiddle() {
    const Picture ship = load("ship.png");
    ASSERT_TRUE(ship.rgb) << "no ship.png";
    ASSERT_EQ(ship.w, kW);
    ASSERT_EQ(ship.h, kH);
    // The 2 x 2 square 2.5 in front of the eye: 96.6 % of the height, and as
    // wide, centred; black bands on both sides (aspect 4:3).
    const int side = static_cast<int>(kH / (2.5 * std::tan(std::acos(-1.0) / 8.0)));
    const int x0 = (kW - side) / 2;
    const int y0 = (kH - side) / 2;
    const int inside = ship.count(x0 + 4, y0 + 4, x0 + side - 4, y0 + side - 4, [](auto p) { return !black(p); });
    EXPECT_GT(inside, 0.97 * (side - 8) * (side - 8));
    EXPECT_EQ(ship.count(0, 0, x0 - 3, kH, black), (x0 - 3) * kH);
    EXPECT_EQ(ship.count(x0 + side + 3, 0, kW, kH, black), (kW - x0 - side - 3) * kH);
    EXPECT_EQ(ship.count(0, 0, kW, y0 - 2, black), kW * (y0 - 2));
    // The pale inside of the ship in its lower middle, lit, not clipped white.
    const unsigned char* hull = ship.at(kW / 2 + 40, kH / 2 + 60);
    EXPECT_GT(hull[1], 150);
    EXPECT_LT(hull[0], hull[1]);
}

void FractalCellularShots::creditPicturesInTheirQuarters() {
    const Picture ship = load("ship.png");
    const Picture credits = load("credits.png");
    ASSERT_TRUE(ship.rgb && credits.rgb);
    // Offsets from the light, seen through the credit shader's view from
    // (0, 0, 5.5): the pictures lie 2.0705 in front of that eye.
    const double half = 2.0705 * std::tan(std::acos(-1.0) / 8.0);
    const double aspect = static_cast<double>(kW) / kH;
    const double offsets[4][2] = {{-0.55, 0.55}, {0.65, 0.51}, {0.75, -0.01}, {-0.73, -0.21}};
    for (int n = 0; n < 4; ++n) {
        const int cx = static_cast<int>((0.5 + 0.5 * offsets[n][0] / (half * aspect)) * kW);
        const int cy = static_cast<int>((0.5 - 0.5 * offsets[n][1] / half) * kH);
        // Upper left, upper right, right, left.
        EXPECT_EQ(cx < kW / 2, n == 0 || n == 3) << n;
        int changed = 0;
        for (int y = std::max(0, cy - 30); y < std::min(kH, cy + 30); ++y) {
            for (int x = std::max(0, cx - 70); x < std::min(kW, cx + 70); ++x) {
                changed += std::abs(credits.sum(x, y) - ship.sum(x, y)) > 90 ? 1 : 0;
            }
        }
        EXPECT_GT(changed, 300) << "picture " << n << " around " << cx << "," << cy;
    }
}

void FractalCellularShots::wipeFromTheRightHasBlackenedTheRightHalf() {
    const Picture wipe = load("wipe.png");
    ASSERT_TRUE(wipe.rgb);
    // 2.35 s into 5.01 s: the edge near trunc((1 - 2.35 / 5.01) * 640) = 339.
    EXPECT_EQ(wipe.count(350, 0, kW, kH, black), (kW - 350) * kH);
    // The left credit pictures are still there.
    EXPECT_GT(wipe.count(0, 0, 330, kH, [](auto p) { return p[0] + p[1] + p[2] > 300; }), 500);
}

void FractalCellularShots::cellsShowBehindTheCurves() {
    const Picture cells = load("cells.png");
    ASSERT_TRUE(cells.rgb);
    // Outside the curves' square (+-0.45 at 1.507 from the eye: the middle
    // 72 % of the height) only cells: dark teal and blue, never black pools.
    const int margin = kH * 14 / 100;
    const auto cellColour = [](const unsigned char* p) {
        return std::max({p[0], p[1], p[2]}) < 115 && p[2] >= p[0];
    };
    const int band = cells.count(0, 0, kW, margin, cellColour);
    EXPECT_EQ(band, kW * margin);
    const int pools = cells.count(0, 0, kW, margin, [](auto p) { return p[1] + p[2] > 80; });
    const int seams = cells.count(0, 0, kW, margin, [](auto p) { return p[0] + p[1] + p[2] < 30; });
    EXPECT_GT(pools, kW * margin / 4);
    EXPECT_GT(seams, 200);
    // The pale curves in the middle.
    const int pale = cells.count(kW / 2 - kH * 36 / 100, margin, kW / 2 + kH * 36 / 100, kH - margin,
                                 [](auto p) { return p[0] > 150 && p[1] > 150 && p[2] > 110; });
    EXPECT_GT(pale, 400);
}
