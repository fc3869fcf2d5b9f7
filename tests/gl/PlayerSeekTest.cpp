// The player's seeks and pauses in a real GL context, on a show of small
// plain scenes: a seek that fails part-way (a scene built again whose shader
// no longer builds) gives back what its replay had set, and --stats times
// frames only, never a pause or a seek, naming them by their frame on the
// run's grid.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GlContext.h"
#include "base/Clock.h"
#include "base/LoadFailure.h"
#include "gpu/Draw.h"
#include "gpu/Shader.h"
#include "host/Host.h"
#include "scenes/Scene.h"
#include "show/Player.h"
#include "show/Seek.h"
#include "show/ShowState.h"

namespace {
constexpr int kW = 72, kH = 54;  // a window of its own

// Each scene's build and frames take this much of the test's wall clock.
constexpr double kBuildSeconds = 2.0;
constexpr double kFrameSeconds = 0.010;
double wall = 0.0;
double testWall() { return wall; }

// While set, a scene built uses a shader that does not compile: the driver's
// verdict comes at its first use, in the scene's first frame.
bool brokenShader = false;

const char* const kVertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
const char* const kFragment = "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";

std::unique_ptr<Scene> buildPlainScene(const SceneEntry& entry) {
    auto scene = std::make_unique<Scene>(entry, kW, kH);
    Shader* shader = scene->keep(std::make_unique<Shader>(kVertex, "", brokenShader ? "not a shader" : kFragment));
    scene->frameHook = [shader] {
        shader->use();
        wall += kFrameSeconds;
    };
    wall += kBuildSeconds;
    return scene;
}

// Three scenes of 1 s, each ending in 0.5 s with a reseed, so that a seek
// replays its own scene only.
const SceneList& plainScenes() {
    static const SceneList scenes(3, SceneEntry{buildPlainScene, nullptr, 1.0, {TransitionKind::Fade, 0.5, true, GL_BACK}});
    return scenes;
}

// The show as the program sets it up, built, with the player's keys on.
ShowState& plainShow(double fixedStepFps, bool stats) {
    useGlWindow(kW, kH);
    brokenShader = false;
    wall = 0.0;
    ShowState& s = show();
    s = ShowState{};
    s.table = plainScenes();
    s.scenes.resize(s.table.size());
    s.randomBeforeBuild.assign(s.table.size(), 1);
    s.options.player = true;
    s.options.fixedStepFps = fixedStepFps;
    s.grid = FrameGrid(s.table, fixedStepFps > 0.0 ? fixedStepFps : 60.0);
    if (fixedStepFps > 0.0) {
        useFixedStepClock(fixedStepFps);
    } else {
        useSystemClock();
    }
    if (stats) {
        s.stats = std::make_unique<FrameStats>(1024);
        s.wallClock = testWall;
    }
    while (buildStep()) {
    }
    return s;
}

void endPlainShow() {
    ShowState& s = show();
    if (draw::framesUnseen()) draw::endUnseenFrames();
    hostAudioStop();
    s = ShowState{};
    useSystemClock();
}
}  // namespace

TEST(SeekFailure, AReplayThatFailsLeavesNothingDiscardedAndTheClockAsItWas) {
    ShowState& s = plainShow(0.0, false);
    // Scene 1 plays, then goes as the show seeks on to scene 2.
    seekToFrame(s, *s.grid.frameAt(1, 0.5));
    seekToFrame(s, *s.grid.frameAt(2, 0.2));
    ASSERT_FALSE(s.scenes[1]) << "scene 1 was not left behind";
    pauseClock();
    const TimePoint before = now();

    // Back to scene 1, built again, whose shader now fails at its first use.
    brokenShader = true;
    EXPECT_THROW(seekToFrame(s, *s.grid.frameAt(1, 0.5)), LoadFailure);
    EXPECT_EQ(glIsEnabled(GL_RASTERIZER_DISCARD), GL_FALSE) << "the replay's discard stayed on";
    EXPECT_FALSE(draw::framesUnseen());
    EXPECT_EQ(clockSource(), ClockSource::System) << "the replay's fixed-step clock stayed";
    EXPECT_TRUE(clockPaused());
    EXPECT_EQ(now(), before);
    endPlainShow();
}

TEST(PlayerStats, APauseAndASeekAreNoFramesTimeAndFramesAreNamedOnTheGrid) {
    ShowState& s = plainShow(60.0, true);
    const auto frames = [](int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(displayFrame());
    };
    frames(10);
    playerPause();
    wall += 100.0;  // a long pause
    EXPECT_FALSE(displayFrame());
    // Back into scene 0 and then on into scene 1 while paused: each seek
    // builds its scene again and replays up to its moment, and shows it.
    playerSeek(0.5);
    wall += 30.0;
    ASSERT_TRUE(displayFrame());
    EXPECT_FALSE(displayFrame());
    playerSeek(static_cast<double>(s.grid.showSeconds(*s.grid.frameAt(1, 0.6))));
    ASSERT_TRUE(displayFrame());
    wall += 50.0;
    playerResume();
    frames(10);
    // Playing on: a seek while playing.
    playerSeek(static_cast<double>(s.grid.showSeconds(*s.grid.frameAt(1, 0.2))));
    frames(5);

    for (int scene = 0; scene < 2; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        int held = 0;
        for (const FrameStats::SlowFrame& f : s.stats->slowest(scene)) {
            if (f.seconds < 0.0) break;
            ++held;
            EXPECT_NEAR(f.seconds, kFrameSeconds, 1e-9) << "frame " << f.frame;
            EXPECT_EQ(s.grid.sceneDrawnIn(f.frame), scene) << "frame " << f.frame;
            EXPECT_FLOAT_EQ(static_cast<float>(f.sceneSeconds), s.grid.sceneSeconds(scene, f.frame))
                << "frame " << f.frame << " is not the grid's frame drawn at " << f.sceneSeconds << " s";
        }
        EXPECT_EQ(held, FrameStats::kSlowest);
    }
    endPlainShow();
}
