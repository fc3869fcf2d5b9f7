// --from: where the chosen scene lies in the show, and the soundtrack taken
// from there, live and in a capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "host/Host.h"
#include "host/desktop/Capture.h"
#include "scenes/SceneTable.h"
#include "show/ShowOffset.h"

namespace {
// The play times the builders give their scenes.
constexpr std::array<double, kSceneCount> kPlay = {17.0, 27.0, 10.65, 17.41, 24.21, 10.21};
}  // namespace

TEST(FromScene, EachSceneStartsAfterTheEarlierScenesAndTheirEndings) {
    const double expected[kSceneCount] = {0.0, 22.51, 54.52, 70.18, 92.59, 121.8};
    for (int scene = 0; scene < kSceneCount; ++scene) {
        EXPECT_NEAR(sceneStartInShow(kPlay, scene), expected[scene], 1e-9) << scene;
    }
    // All six scenes with their endings are the whole show.
    EXPECT_NEAR(sceneStartInShow(kPlay, 5) + kPlay[5] + kEndingSeconds[5], kShowSeconds, 1e-9);
}

TEST(FromScene, CaptureCutsTheSoundtrackFromTheOffset) {
    const auto a = ffmpegArguments("out.mp4", 640, 480, 60.0, "Velmorante.mp3", 92.59);
    const auto ss = std::find(a.begin(), a.end(), "-ss");
    ASSERT_NE(ss, a.end());
    EXPECT_EQ(*(ss + 1), "92.59");
    // Before the soundtrack's -i, so that it seeks that input, not the frames.
    EXPECT_EQ(*(ss + 2), "-i");
    EXPECT_EQ(*(ss + 3), "file:Velmorante.mp3");
    for (const auto& none : {ffmpegArguments("out.mp4", 640, 480, 60.0, "Velmorante.mp3"),
                             ffmpegArguments("out.mp4", 640, 480, 60.0, "", 92.59)}) {
        EXPECT_EQ(std::find(none.begin(), none.end(), "-ss"), none.end());
    }
}

// On a dummy output: after the seek the position counts from the start of
// the track, so 'r' keeps its meaning.
TEST(FromScene, LiveSoundtrackSeeksToTheOffset) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hostAudioStart("Velmorante.mp3", 92.59);
    const std::uint64_t bytes = hostAudioPosition();
    hostAudioStop();
    EXPECT_EQ(hostAudioPosition(), 0u) << "nothing plays once stopped";
    EXPECT_GE(bytes, std::uint64_t(92.59 * 176400));
    EXPECT_LT(bytes, std::uint64_t(95.0 * 176400));
}
