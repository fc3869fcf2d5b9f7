// The opening scene as the built program shows it: a fixed-step run with
// shots at 1 s, 8 s and half-way through the wipe, checked region by region.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // top row first

    // Mean R + G + B over the square of half side `half` around (x, y), y from the top.
    double brightness(int x, int y, int half) const {
        double sum = 0.0;
        int n = 0;
        for (int row = y - half; row <= y + half; ++row) {
            for (int column = x - half; column <= x + half; ++column) {
                const std::size_t p = (static_cast<std::size_t>(row) * width + column) * 3;
                sum += rgb[p] + rgb[p + 1] + rgb[p + 2];
                ++n;
            }
        }
        return sum / n;
    }
};

Picture load(const std::string& path) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (data == nullptr) return picture;
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return picture;
}

class OpeningShots : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = "/tmp/velmorante_e2e_opening_" + std::to_string(::getpid());
        const std::string command = std::string("mkdir -p ") + dir + " && " + VELMORANTE_EXE +
                                    " --mode 3 --fixed-step 60 --shot 1:" + dir + "/at1.png --shot 8:" + dir +
                                    "/at8.png --shot 19.8:" + dir + "/wipe.png --until 20 > " + dir + "/out.txt 2>&1";
        status = std::system(command.c_str());
    }
    static void TearDownTestSuite() { std::system(("rm -rf " + dir).c_str()); }

    static std::string dir;
    static int status;
};
std::string OpeningShots::dir;
int OpeningShots::status = -1;

// In the 640 x 480 window the textured cubes sit near (530, 398) and
// (110, 398) from the top, the binary cube in the middle.
constexpr int kRightCubeX = 530;
constexpr int kLeftCubeX = 110;
constexpr int kCubeY = 398;
}  // namespace

TEST_F(OpeningShots, AtOneSecondOnlyTheBinaryCubeIsThere) {
    ASSERT_EQ(status, 0);
    const Picture p = load(dir + "/at1.png");
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 480);
    EXPECT_GT(p.brightness(320, 240, 10), 60.0);
    EXPECT_EQ(p.brightness(kRightCubeX, kCubeY, 30), 0.0);
    EXPECT_EQ(p.brightness(kLeftCubeX, kCubeY, 30), 0.0);
}

TEST_F(OpeningShots, AtEightSecondsBothTexturedCubesAreThere) {
    ASSERT_EQ(status, 0);
    const Picture p = load(dir + "/at8.png");
    ASSERT_EQ(p.width, 640);
    EXPECT_GT(p.brightness(320, 240, 10), 60.0);
    EXPECT_GT(p.brightness(kRightCubeX, kCubeY, 12), 60.0);
    EXPECT_GT(p.brightness(kLeftCubeX, kCubeY, 12), 60.0);
}

TEST_F(OpeningShots, HalfWayThroughTheWipeTheLeftHalfIsBlack) {
    // 2.8 s of 5.51 s: columns left of about 325 are black, the frozen
    // picture (with the right textured cube) remains on the right.
    ASSERT_EQ(status, 0);
    const Picture p = load(dir + "/wipe.png");
    ASSERT_EQ(p.width, 640);
    EXPECT_EQ(p.brightness(kLeftCubeX, kCubeY, 12), 0.0);
    EXPECT_EQ(p.brightness(250, 240, 10), 0.0);  // the binary cube's left part
    EXPECT_GT(p.brightness(kRightCubeX, kCubeY, 12), 60.0);
}
