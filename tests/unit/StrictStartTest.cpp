// An object starts once its start time has strictly passed, not when the
// clock reaches it: on the manual and the fixed-step clocks a start time can
// be hit to the tick, and then the object waits for the next frame.
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "scenes/Scene.h"

namespace {
struct CountingObject : BaseObject3D {
    void start() override {
        BaseObject3D::start();
        ++starts;
    }
    void draw() override {}
    int starts = 0;
};

// A scene holding one object that starts at `startTime`; the object stays
// reachable through `object`.
std::unique_ptr<Scene> sceneWithOneObject(float startTime, CountingObject*& object) {
    auto scene = std::make_unique<Scene>(30.0f, 64, 48);
    auto o = std::make_unique<CountingObject>();
    o->lifetime = 10.0f;
    object = o.get();
    std::vector<std::unique_ptr<BaseObject3D>> objects;
    objects.push_back(std::move(o));
    scene->setObjects(std::move(objects), {startTime});
    return scene;
}
}  // namespace

TEST(StrictStart, ManualClockExactlyAtTheStartTimeIsNotYetAStart) {
    // Start times whose seconds the clock's float conversion gives exactly.
    for (float startTime : {0.5f, 1.0f, 8.25f}) {
        SCOPED_TRACE(startTime);
        useManualClock(kFixedStepEpoch);
        CountingObject* object = nullptr;
        auto scene = sceneWithOneObject(startTime, object);
        scene->start();
        advanceManualClock(startTime);
        ASSERT_EQ(elapsedSeconds(scene->startTime), startTime);  // hit exactly
        scene->activate();
        EXPECT_EQ(object->starts, 0);
        EXPECT_FALSE(scene->active[0]);
        // A microsecond later: near 8 s the float seconds move in steps of
        // 8 ticks, so a single tick would not yet count as later.
        advanceManualClock(1e-6);
        scene->activate();
        EXPECT_EQ(object->starts, 1);
        EXPECT_TRUE(scene->active[0]);
        useSystemClock();
    }
}

TEST(StrictStart, FixedStepFrameLandingOnTheStartTimeStartsItOneFrameLater) {
    // At 60 frames a second, frame 15 is exactly 0.25 s and frame 30 is 0.5 s.
    struct Case {
        float startTime;
        int landingFrame;
    };
    for (const Case c : {Case{0.25f, 15}, Case{0.5f, 30}}) {
        SCOPED_TRACE(c.startTime);
        useFixedStepClock(60.0);
        CountingObject* object = nullptr;
        auto scene = sceneWithOneObject(c.startTime, object);
        scene->start();
        int startedAt = -1;
        for (int frame = 1; frame <= c.landingFrame + 2 && startedAt < 0; ++frame) {
            advanceFixedStepFrame();
            scene->activate();
            if (frame == c.landingFrame) {
                ASSERT_EQ(elapsedSeconds(scene->startTime), c.startTime);
            }
            if (object->starts > 0) startedAt = frame;
        }
        EXPECT_EQ(startedAt, c.landingFrame + 1);
        useSystemClock();
    }
}
