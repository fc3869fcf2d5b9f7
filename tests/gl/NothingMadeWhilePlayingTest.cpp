// Everything the show draws is made when its scenes are built: once the first
// frame is drawn, playing every scene through its ending, frame by frame on
// the manual clock, makes no program, shader stage, buffer, vertex array,
// texture or framebuffer (nothing compiles mid-show).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GlContext.h"
#include "base/Clock.h"
#include "gpu/GlNames.h"
#include "scenes/Scene.h"
#include "scenes/SceneTable.h"
#include "show/Timeline.h"

namespace {
// Small, to be quick, and narrower than the greetings' title, which then
// has no particle to dissolve into but still has a dissolve to draw; a
// window of its own.
constexpr int kW = 120, kH = 90;
// Fine enough to land on each dissolving text's particle start, whose
// window is a hundredth of its five or six seconds either side.
constexpr double kStep = 1.0 / 20.0;
}  // namespace

TEST(NothingMadeWhilePlaying, EveryScenePlaysThroughItsEndingWithWhatItsBuildMade) {
    useGlWindow(kW, kH);
    useManualClock(kFixedStepEpoch);
    const SceneList& table = showScenes();
    std::vector<std::unique_ptr<Scene>> scenes(table.size());
    for (std::size_t i = table.size(); i-- > 0;) scenes[i] = table[i].build(table[i]);

    long madeByFirstFrame = -1;
    int frames = 0;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        Scene& scene = *scenes[i];
        scene.start();
        for (bool finished = false; !finished; advanceManualClock(kStep)) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const SceneFrame frame = playSceneFrame(scene);
            finished = frame.finished;
            ++frames;
            if (madeByFirstFrame < 0) madeByFirstFrame = glObjectsMade;
            ASSERT_EQ(glObjectsMade, madeByFirstFrame)
                << "NothingMadeWhilePlayingTest: scene " << i << " made GL objects " << frame.sceneSeconds
                << " s in";
            ASSERT_LT(frames, 100000) << "NothingMadeWhilePlayingTest: scene " << i << " never ends";
        }
        // As the frame loop does: a finished scene's objects go before the next starts.
        scenes[i].reset();
    }
    EXPECT_GT(frames, 100);
    useSystemClock();
}
