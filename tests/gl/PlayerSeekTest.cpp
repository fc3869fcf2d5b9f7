// The player's seeks in a real GL context, on a show of small plain scenes:
// a seek that fails part-way (a scene built again whose shader no longer
// builds) gives back what its replay had set.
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

// While set, a scene built uses a shader that does not compile: the driver's
// verdict comes at its first use, in the scene's first frame.
bool brokenShader = false;

const char* const kVertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
const char* const kFragment = "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";

std::unique_ptr<Scene> buildPlainScene(const SceneEntry& entry) {
    auto scene = std::make_unique<Scene>(entry, kW, kH);
    Shader* shader = scene->keep(std::make_unique<Shader>(kVertex, "", brokenShader ? "not a shader" : kFragment));
    scene->frameHook = [shader] { shader->use(); };
    return scene;
}

// Three scenes of 1 s, each ending in 0.5 s with a reseed, so that a seek
// replays its own scene only.
const SceneList& plainScenes() {
    static const SceneList scenes(3, SceneEntry{buildPlainScene, nullptr, 1.0, {TransitionKind::Fade, 0.5, true, GL_BACK}});
    return scenes;
}

// The show as the program sets it up, built, with the player's keys on.
ShowState& plainShow(double fixedStepFps) {
    useGlWindow(kW, kH);
    brokenShader = false;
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
    ShowState& s = plainShow(0.0);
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
