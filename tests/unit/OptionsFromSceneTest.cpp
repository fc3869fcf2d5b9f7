// --from: where the chosen scene lies in the show, and the soundtrack taken
// from there, live and in a capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "desktop/Capture.h"
#include "host/Host.h"
#include "scenes/SceneTable.h"
#include "show/ShowOffset.h"

TEST(FromScene, TheTableHoldsEachScenesPlayTimeAndEnding) {
    struct Expected {
        double play;
        TransitionKind kind;
        double ending;
        bool reseed;
        GLenum reads;
    };
    const Expected expected[] = {
        {17.0, TransitionKind::WipeFromLeft, 5.51, true, GL_BACK},
        {27.0, TransitionKind::WipeFromLeft, 5.01, true, GL_BACK},
        {10.65, TransitionKind::WipeFromRight, 5.01, false, GL_FRONT},
        {17.41, TransitionKind::Fade, 5.0, true, GL_FRONT},
        {24.21, TransitionKind::CurtainFromTop, 5.0, true, GL_FRONT},
        {10.21, TransitionKind::Fade, 7.0, true, GL_FRONT},
    };
    const SceneList& scenes = showScenes();
    ASSERT_EQ(scenes.size(), std::size(expected));
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const SceneEntry& e = scenes[i];
        EXPECT_NE(e.build, nullptr) << i;
        EXPECT_EQ(e.playSeconds, expected[i].play) << i;
        EXPECT_EQ(e.ending.kind, expected[i].kind) << i;
        EXPECT_EQ(e.ending.seconds, expected[i].ending) << i;
        EXPECT_EQ(e.ending.reseed, expected[i].reseed) << i;
        EXPECT_EQ(e.ending.readBuffer, expected[i].reads) << i;
    }
}

TEST(FromScene, EachSceneStartsAfterTheEarlierScenesAndTheirEndings) {
    const SceneList& scenes = showScenes();
    const double expected[] = {0.0, 22.51, 54.52, 70.18, 92.59, 121.8};
    ASSERT_EQ(scenes.size(), std::size(expected));
    for (int scene = 0; scene < static_cast<int>(scenes.size()); ++scene) {
        EXPECT_NEAR(sceneStartInShow(scenes, scene), expected[scene], 1e-9) << scene;
    }
    // All six scenes with their endings are the whole show.
    EXPECT_NEAR(showLength(scenes), 139.01, 1e-9);
    EXPECT_EQ(sceneStartInShow(scenes, 99), showLength(scenes));
}

TEST(FromScene, CaptureCutsTheSoundtrackFromTheOffset) {
    const auto a = ffmpegArguments("out.mp4", 640, 480, 60.0, "Velmorante.mp3", 92.59);
    const auto cut = std::find(a.begin(), a.end(), "-filter:a");
    ASSERT_NE(cut, a.end());
    // Under the first frame at or after the offset: frame 5556 of 60 a second.
    EXPECT_EQ(*(cut + 1), "asetpts=N/SR/TB,atrim=start=92.6,asetpts=PTS-STARTPTS");
    for (const auto& none : {ffmpegArguments("out.mp4", 640, 480, 60.0, "Velmorante.mp3"),
                             ffmpegArguments("out.mp4", 640, 480, 60.0, "", 92.59)}) {
        EXPECT_EQ(std::find(none.begin(), none.end(), "-filter:a"), none.end());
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
