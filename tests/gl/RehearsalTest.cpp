// A scene rehearsed before it starts (each object drawn once as it stands,
// then its ending's picture) plays exactly as one that was not: the same
// pixels in its first frames and in its ending's first frame, and the GL
// state the rehearsal found is the state it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GlContext.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "scenes/Scene.h"
#include "scenes/SceneTable.h"
#include "scenes/Transitions.h"
#include "show/Timeline.h"

namespace {
constexpr int kW = 96, kH = 72;
constexpr double kStep = 1.0 / 60.0;
constexpr int kFirstFrames = 3;

struct Played {
    std::vector<std::vector<std::uint8_t>> frames;  // the first ones, then the ending's first
};

// Builds scene `index` as the show would from the same random state, then
// plays it the way the frame loop does: a clear, an optional rehearsal step
// and a second clear, then the scene's frame.
Played play(std::size_t index, bool rehearse) {
    const SceneList& table = showScenes();
    useManualClock(kFixedStepEpoch);
    srandShow(20260101u);
    std::unique_ptr<Scene> scene = table[index].build(table[index]);
    if (rehearse) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        while (scene->rehearseStep()) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    Played out;
    scene->start();
    for (int frame = 0;; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const SceneFrame f = playSceneFrame(*scene);
        const bool endingStarted = scene->endFrameCount == 1;
        if (frame < kFirstFrames || endingStarted) out.frames.push_back(readPixelsRgb(kW, kH));
        if (endingStarted || f.finished) break;
        if (frame >= kFirstFrames) {
            // Straight on to the ending: no object's frames are drawn.
            while (elapsedSeconds(scene->startTime) + kStep < scene->duration) {
                scene->update();
                scene->activate();
                advanceManualClock(kStep);
            }
        }
        advanceManualClock(kStep);
    }
    scene.reset();
    useSystemClock();
    return out;
}
}  // namespace

class Rehearsal : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Rehearsal, TheSceneDrawsAsIfItHadNotBeenRehearsed) {
    useGlWindow(kW, kH);
    const std::size_t index = GetParam();
    const Played plain = play(index, false);
    const Played rehearsed = play(index, true);
    ASSERT_EQ(plain.frames.size(), static_cast<std::size_t>(kFirstFrames + 1)) << "RehearsalTest: scene " << index;
    ASSERT_EQ(rehearsed.frames.size(), plain.frames.size()) << "RehearsalTest: scene " << index;
    for (std::size_t f = 0; f < plain.frames.size(); ++f) {
        EXPECT_TRUE(plain.frames[f] == rehearsed.frames[f])
            << "RehearsalTest: scene " << index << (f < kFirstFrames ? ", frame " + std::to_string(f) : ", ending");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Rehearsal, ::testing::Range<std::size_t>(0, 6));

// The rehearsal leaves the depth test, the scissor and the unpack alignment
// as it found them, whichever they were, and it ends: each object's steps,
// the ending's steps, then nothing more is drawn.
TEST(RehearsalSteps, LeaveTheStateTheyFoundAndEnd) {
    useGlWindow(kW, kH);
    const SceneList& table = showScenes();
    useManualClock(kFixedStepEpoch);
    srandShow(7u);
    std::unique_ptr<Scene> scene = table[2].build(table[2]);
    struct Found {
        bool depthTest;
        GLint unpackAlignment;
        bool scissorTest;
        GLint box[4];
    };
    const std::vector<Found> states = {
        {true, 4, false, {0, 0, kW, kH}}, {false, 4, true, {3, 5, 40, 30}}, {true, 1, true, {0, 0, 7, 9}},
        {false, 8, false, {2, 2, 20, 20}}, {true, 4, false, {1, 0, 9, 9}}};
    std::size_t steps = 0;
    for (;;) {
        const Found& found = states[steps % states.size()];
        if (found.depthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, found.unpackAlignment);
        if (found.scissorTest) {
            glEnable(GL_SCISSOR_TEST);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glScissor(found.box[0], found.box[1], found.box[2], found.box[3]);
        if (!scene->rehearseStep()) break;
        ++steps;
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, found.depthTest) << "RehearsalTest: step " << steps;
        EXPECT_EQ(alignment, found.unpackAlignment) << "RehearsalTest: step " << steps;
        GLint box[4] = {};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE, found.scissorTest) << "RehearsalTest: step " << steps;
        EXPECT_TRUE(std::equal(box, box + 4, found.box)) << "RehearsalTest: scissor box, step " << steps;
    }
    EXPECT_EQ(steps, Scene::kRehearsalStepsPerObject * scene->objects.size() + EndTransition::kRehearsalSteps)
        << "RehearsalTest: each object's steps, then the ending's";
    EXPECT_FALSE(scene->rehearseStep());
    glDisable(GL_SCISSOR_TEST);
    glScissor(0, 0, kW, kH);
    scene.reset();
    useSystemClock();
}
