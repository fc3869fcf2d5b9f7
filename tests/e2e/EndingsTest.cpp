// Every scene's ending starts from the picture on screen: no frame between
// the last picture and the effect is black or different. The show is played
// on a coarse fixed step (fewer frames, the same endings) at two sizes, with
// shots of the last normal frame and the first two end-phase frames of every
// scene.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRunner.h"
#include "base/Clock.h"
#include "scenes/Transitions.h"

namespace {
constexpr int kFps = 20;  // 1/20 s is a whole number of clock ticks

struct Ending {
    double duration;  // the scene's normal phase
    TransitionKind kind;
    float seconds;
    bool readsFront;  // captures the last presented picture, not this frame's
};

const Ending kEndings[6] = {
    {17.0, TransitionKind::WipeFromLeft, 5.51f, false},  {27.0, TransitionKind::WipeFromLeft, 5.01f, false},
    {10.65, TransitionKind::WipeFromRight, 5.01f, true}, {17.41, TransitionKind::Fade, 5.0f, true},
    {24.21, TransitionKind::CurtainFromTop, 5.0f, true}, {10.21, TransitionKind::Fade, 7.0f, true},
};

struct Size {
    int w, h;
    std::string name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
const Size kSizes[2] = {{1024, 720}, {641, 479}};

// Scene frame numbers: frame j of a scene shows scene time j / kFps; the
// first end-phase frame is the first whose time is not below the duration.
int firstEndFrame(double duration) { return static_cast<int>(std::ceil(duration * kFps - 1e-6)); }

// A shot time that falls inside frame j and no other.
std::string frameTime(int j) {
    std::ostringstream s;
    s.precision(10);
    s << (j - 0.25) / kFps;
    return s.str();
}

const char* kFrames[3] = {"last", "end1", "end2"};

std::string shotPath(const std::string& dir, const Size& size, int scene, const char* frame) {
    return dir + "/" + size.name() + "-" + std::to_string(scene) + "-" + frame + ".png";
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// PNG rows come top first; the endings work on GL rows, bottom first.
std::vector<std::uint8_t> bottomUp(const PngImage& image) {
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> rgb(image.rgb.size());
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.rgb.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                    rgb.begin() + static_cast<std::ptrdiff_t>(row * (image.height - 1 - y)));
    }
    return rgb;
}

// What the ending shows one frame after its capture of `picture`, by the
// same pixel rules the endings use.
std::vector<std::uint8_t> oneFrameIn(const Ending& e, std::vector<std::uint8_t> picture, int w, int h) {
    const float t = static_cast<float>(static_cast<double>(kTicksPerSecond / kFps)) /
                    static_cast<float>(kTicksPerSecond);
    switch (e.kind) {
    case TransitionKind::WipeFromLeft:
        transition::blackenColumns(picture, w, h, 0, transition::wipeLeftColumns(t, e.seconds, w) - 1);
        break;
    case TransitionKind::WipeFromRight:
        transition::blackenColumns(picture, w, h, transition::wipeRightEdge(t, e.seconds, w) + 1, w - 1);
        break;
    case TransitionKind::CurtainFromTop:
        transition::blackenRows(picture, w, h - transition::curtainRows(t, e.seconds, h), h - 1);
        break;
    case TransitionKind::Fade: {
        std::vector<std::uint8_t> faded(picture.size());
        transition::fadeInto(picture, faded, transition::fadeFactor(t, e.seconds));
        return faded;
    }
    }
    return picture;
}

int differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 3) n += std::equal(&a[i], &a[i] + 3, &b[i]) ? 0 : 1;
    return n;
}

bool allBlack(const std::vector<std::uint8_t>& rgb) {
    return std::all_of(rgb.begin(), rgb.end(), [](std::uint8_t v) { return v == 0; });
}

// One run per size, both at once; every case reads the shots.
class Endings : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = showDir("endings");
        std::vector<pid_t> runs;
        for (const Size& size : kSizes) {
            std::vector<std::string> args = {"--mode", "2", "--size", size.name(), "--fixed-step", std::to_string(kFps)};
            for (int s = 0; s < 6; ++s) {
                const int end = firstEndFrame(kEndings[s].duration);
                const int frames[3] = {end - 1, end, end + 1};
                for (int f = 0; f < 3; ++f) {
                    args.push_back("--shot");
                    args.push_back(std::to_string(s) + "@" + frameTime(frames[f]) + ":" +
                                   shotPath(dir, size, s, kFrames[f]));
                }
            }
            runs.push_back(spawnProgram(args, dir, dir + "/" + size.name() + ".log", {"SDL_AUDIODRIVER=dummy"}));
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            int status = 0;
            if (runs[i] <= 0 || waitpid(runs[i], &status, 0) != runs[i]) continue;
            statuses[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }

    static PngImage shot(const Size& size, int scene, const char* frame) {
        return readPng(shotPath(dir, size, scene, frame));
    }

    static inline std::string dir;
    static inline int statuses[2] = {-1, -1};
};
}  // namespace

TEST_F(Endings, BothRunsPlayToTheEnd) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(statuses[i], 0) << kSizes[i].name() << ": " << readAll(dir + "/" + kSizes[i].name() + ".log");
    }
}

// Endings that capture the last presented picture show it unchanged on
// their first frame: the picture holds still, it never goes black.
TEST_F(Endings, FirstEndFrameRepeatsTheLastPicture) {
    for (const Size& size : kSizes) {
        for (int s = 0; s < 6; ++s) {
            if (!kEndings[s].readsFront) continue;
            SCOPED_TRACE(size.name() + " scene " + std::to_string(s));
            const PngImage last = shot(size, s, "last");
            const PngImage first = shot(size, s, "end1");
            ASSERT_EQ(last.width, size.w);
            ASSERT_EQ(first.width, size.w);
            ASSERT_EQ(first.height, size.h);
            EXPECT_FALSE(allBlack(last.rgb)) << "the last picture of the scene is black";
            EXPECT_EQ(differingPixels(first.rgb, last.rgb), 0) << "the first end-phase frame differs from the last";
        }
    }
}

// Every ending's effect begins from the picture its first frame shows.
TEST_F(Endings, EffectStartsFromTheFirstEndFrame) {
    for (const Size& size : kSizes) {
        for (int s = 0; s < 6; ++s) {
            SCOPED_TRACE(size.name() + " scene " + std::to_string(s));
            const PngImage first = shot(size, s, "end1");
            const PngImage second = shot(size, s, "end2");
            ASSERT_EQ(first.width, size.w);
            ASSERT_EQ(second.width, size.w);
            ASSERT_EQ(second.height, size.h);
            EXPECT_FALSE(allBlack(first.rgb)) << "the first end-phase frame is black";
            const auto expected = oneFrameIn(kEndings[s], bottomUp(first), size.w, size.h);
            EXPECT_EQ(differingPixels(bottomUp(second), expected), 0)
                << "the second end-phase frame is not the effect over the first";
        }
    }
}
