// Particle bursts without GL, on the manual clock: the start ring, the ranges
// of the spiral ends, the staircase's halfway end, the fading colour and the
// random draws consumed.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Random.h"
#include "objects/Sprites.h"

namespace {
// Builds particle clouds from seeded random numbers, steps them frame by frame and reads the
// results from their flat vertex array. Each point takes nine floats there: position first, colour
// last. A cloud's routes have to be started before frames are run, and move must follow every
// clock step for the array to change. The clock and the random generator are global, so the
// fixture resets both for each of its tests.
constexpr TimePoint kStart = kFixedStepEpoch;
constexpr float kTwoPi = 6.2831855f;

class SpriteClock : public ::testing::Test {
protected:
    void SetUp() override {
        useManualClock(kStart);
        srandShow(115);
    }
    void TearDown() override { useSystemClock(); }
    // Frames at 60 per second from now until `seconds` after kStart.
    static void runUntil(SpriteCloud& cloud, double seconds) {
        // The target counts from kStart, not from the current time: a call for 1.5 and then one
        // for 3.1 adds about 1.6 s. It may overshoot by up to a frame, and does nothing if the
        // time has already been reached.
        while (now() < kStart + static_cast<TimePoint>(std::llround(seconds * 1e7))) {
            advanceManualClock(1.0 / 60.0);
            cloud.move();
        }
    }
    static Vec3 position(const SpriteCloud& c, int i) { return Vec3(c.vertices[i * 9], c.vertices[i * 9 + 1], c.vertices[i * 9 + 2]); }
    static Vec3 colour(const SpriteCloud& c, int i) { return Vec3(c.vertices[i * 9 + 6], c.vertices[i * 9 + 7], c.vertices[i * 9 + 8]); }
};
}  // namespace

// Building the cloud takes 360 x 5 = 1800 draws, so the next number must be the 1801st after the
// seed.
TEST_F(SpriteClock, ConsumesFiveDrawsPerPoint) {
    SpriteCloud cloud(360, 0.1f, 0.85f, kTwoPi, 0, 3.0f);
    const int next = randShow();
    srandShow(115);
    for (int i = 0; i < 1800; ++i) randShow();
    EXPECT_EQ(next, randShow());
}

TEST_F(SpriteClock, PointsStartOnTheInnerRingInWhite) {
    for (int kind : {0, 1}) {
        SpriteCloud cloud(100, 0.1f, 0.75f, 4.712389f, kind, 4.1f);
        ASSERT_EQ(cloud.vertices.size(), 900u);
        for (int i = 0; i < cloud.count; ++i) {
            const Vec3 p = position(cloud, i);
            EXPECT_NEAR(std::hypot(p.x, p.y), 0.1f, 1e-6f);
            EXPECT_EQ(p.z, -0.5f);
            EXPECT_EQ(Vec3(cloud.vertices[i * 9 + 3], cloud.vertices[i * 9 + 4], cloud.vertices[i * 9 + 5]), Vec3(0, 0, -1));
            EXPECT_EQ(colour(cloud, i), Vec3(1.0f));
        }
    }
}

TEST_F(SpriteClock, SpiralsEndWithinTheOuterRadiusAndSpread) {
    SpriteCloud cloud(240, 0.1f, 0.75f, 4.712389f, 0, 3.0f);
    cloud.startRoutes();
    runUntil(cloud, 1.5);
    // Halfway through the 3 s fade from 1 to 0.25 the colour is 1 - 0.75 / 2 = 0.625. A frame
    // changes it by about 0.004, so the tolerance allows for the overshoot.
    for (int i = 0; i < cloud.count; ++i) EXPECT_NEAR(colour(cloud, i).x, 0.625f, 0.01f);
    runUntil(cloud, 3.1);
    for (int i = 0; i < cloud.count; ++i) {
        const BaseRoute& route = *cloud.entries[i].route;
        const Vec3 p = position(cloud, i);
        EXPECT_EQ(p.z, -2.5f);
        const float r = std::hypot(p.x, p.y);
        EXPECT_GE(r, 0.1f - 1e-5f);
        EXPECT_LE(r, 0.75f + 1e-5f);
        // The route's y is the angle, so this is how far the point has turned, limited by the
        // spread given to the constructor.
        const float turned = route.current.y - route.from.y;
        EXPECT_GE(turned, 0.0f);
        EXPECT_LE(turned, 4.712389f);
        // atan2 answers within -pi to pi, while the route's angle may exceed that. The remainder
        // folds it back: 7.0 becomes about 0.717.
        EXPECT_NEAR(std::atan2(p.y, p.x), std::remainder(route.to.y, 2 * std::numbers::pi_v<float>), 1e-4f);
        EXPECT_EQ(colour(cloud, i), Vec3(0.25f));
    }
}

TEST_F(SpriteClock, StaircasesRestHalfwayToTheirEnds) {
    SpriteCloud cloud(60, 0.1f, 0.85f, kTwoPi, 1, 4.1f);
    cloud.startRoutes();
    // Half of 4.1 s. The colour fades over the whole duration and reaches 0.25, even though the
    // position stops halfway.
    runUntil(cloud, 2.05);
    for (int i = 0; i < cloud.count; ++i) EXPECT_NEAR(colour(cloud, i).x, 0.625f, 0.01f);
    runUntil(cloud, 4.3);
    for (int i = 0; i < cloud.count; ++i) {
        const BaseRoute& route = *cloud.entries[i].route;
        const Vec3 halfway = route.from + 0.5f * (route.to - route.from);
        const Vec3 p = position(cloud, i);
        EXPECT_NEAR(p.x, halfway.x, 1e-5f);
        EXPECT_NEAR(p.y, halfway.y, 1e-5f);
        EXPECT_EQ(p.z, -1.5f);
        EXPECT_EQ(colour(cloud, i), Vec3(0.25f));
    }
}

TEST(BlockRoute, PointLeavingAtAngleZeroRestsHalfwayInX) {
    useManualClock(kStart);
    BlockRoute route(Vec3(0.1f, 0, 0), Vec3(0.5f, 0, 0), Vec3(1.0f), Vec3(0.25f), 4.1f);
    route.startTime = now();
    // 300 frames are 5 s, enough to outlast the 4.1 s route. It rests at 0.1 + 0.4 / 2 = 0.3, and
    // its y legs have no length.
    for (int frame = 0; frame < 300; ++frame) {
        route.update();
        advanceManualClock(1.0 / 60.0);
    }
    EXPECT_NEAR(route.current.x, 0.3f, 1e-6f);
    EXPECT_EQ(route.current.y, 0.0f);
    // This test has no fixture to restore the clock, so it does so itself; a failed EXPECT does
    // not stop it from getting here.
    useSystemClock();
}
