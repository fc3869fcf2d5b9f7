// The greetings flight on the manual clock: z over time, the patch chosen by
// z, heights from that patch alone, x fixed.
#include <gtest/gtest.h>

#include "scenes/GreetingsFlight.h"
#include "scenes/SceneTable.h"

namespace {
// The flight lasts the greetings scene's play time.
const float kFlightSeconds = static_cast<float>(showScenes()[4].playSeconds);

std::vector<std::uint8_t> greyImage(std::uint8_t value) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(256) * 256 * 4, value);
}

class FlightTest : public ::testing::Test {
protected:
    void SetUp() override { useManualClock(kFixedStepEpoch); }
    void TearDown() override { useSystemClock(); }

    // The height a flat patch of this grey reports (brightness truncates).
    static float groundOf(std::uint8_t grey) {
        return LandscapeTerrain(50.0f, 61.1f, 150, greyImage(grey)).pointAt(0.0f, 0.0f).y;
    }

    // Flat patches of distinct heights: a sample read from the wrong patch
    // would move the mean.
    LandscapeTerrain patch1{50.0f, 61.1f, 150, greyImage(51)};
    LandscapeTerrain patch2{50.0f, 61.1f, 150, greyImage(102)};
    LandscapeTerrain patch3{50.0f, 61.1f, 150, greyImage(204)};
    CameraState camera = CameraState::startingAt(Vec3(-6.0f, 21.1f, 130.3f), Vec3(0.0f, 61.1f, -50.0f));
};
}  // namespace

TEST(FlightPath, ZRunsFromTheStartToFifteenOverTheScene) {
    EXPECT_EQ(flight::cameraZ(0.0f, 130.3f, kFlightSeconds), 130.3f);
    EXPECT_NEAR(flight::cameraZ(24.21f, 130.3f, kFlightSeconds), 15.0f, 1e-4f);
    EXPECT_NEAR(flight::cameraZ(1.0f, 130.3f, kFlightSeconds), 130.3f - 115.3f / 24.21f, 1e-4f);
}

TEST(FlightPath, PatchIsChosenByZAlone) {
    struct Case {
        float z;
        int patch;
        float base;
    };
    for (const Case k : {Case{130.3f, 3, 100}, Case{75.001f, 3, 100}, Case{75.0f, 2, 50}, Case{25.001f, 2, 50},
                         Case{25.0f, 1, 0}, Case{15.0f, 1, 0}, Case{-400.0f, 1, 0}}) {
        SCOPED_TRACE(k.z);
        const flight::PatchUnder under = flight::patchUnder(k.z);
        EXPECT_EQ(under.patch, k.patch);
        EXPECT_EQ(under.base, k.base);
    }
}

TEST_F(FlightTest, FirstStepFixesTheStartAndLooksLevel) {
    const Mat4 view = GreetingsFlight({&patch1, &patch2, &patch3}, kFlightSeconds).step(camera);
    EXPECT_EQ(camera.cameraPos.z, 130.3f);
    EXPECT_EQ(camera.cameraPos.x, -6.0f);
    EXPECT_NEAR(camera.cameraPos.y, groundOf(204) + 5.0f, 1e-4f);
    EXPECT_EQ(camera.cameraTarget, camera.cameraPos - Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(view, lookAt(camera.cameraPos, camera.cameraTarget, camera.cameraUp));
    // The module's own start view stays as it was.
    EXPECT_EQ(camera.viewMatrix, lookAt(Vec3(-6.0f, 21.1f, 130.3f), Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f)));
}

TEST_F(FlightTest, FramesAcrossTheSceneFollowThePatchUnderTheCamera) {
    GreetingsFlight flight({&patch1, &patch2, &patch3}, kFlightSeconds);
    const float ground[] = {groundOf(51), groundOf(102), groundOf(204)};
    float lastZ = 1e9f;
    int lastPatch = 3;
    float changeToTwo = -1.0f, changeToOne = -1.0f;
    for (int frame = 0; frame <= 24 * 60 + 12; ++frame) {
        flight.step(camera);
        const float z = camera.cameraPos.z;
        const int patch = flight.lastPatch();
        ASSERT_EQ(camera.cameraPos.x, -6.0f) << "frame " << frame;
        ASSERT_LT(z, lastZ);
        ASSERT_EQ(patch, z > 75.0f ? 3 : (z > 25.0f ? 2 : 1)) << "z " << z;
        ASSERT_NEAR(camera.cameraPos.y, ground[patch - 1] + 5.0f, 1e-4f) << "z " << z;
        if (patch != lastPatch) {
            const float t = static_cast<float>(frame) / 60.0f;
            (patch == 2 ? changeToTwo : changeToOne) = t;
        }
        lastZ = z;
        lastPatch = patch;
        advanceManualClock(1.0 / 60.0);
    }
    EXPECT_NEAR(changeToTwo, 11.61f, 0.02f);
    EXPECT_NEAR(changeToOne, 22.11f, 0.02f);
    EXPECT_NEAR(lastZ, 15.0f, 0.1f);
}

TEST_F(FlightTest, TheCrossingsOnTheClock) {
    GreetingsFlight flight({&patch1, &patch2, &patch3}, kFlightSeconds);
    flight.step(camera);
    // z = 130.3 - 115.3 t / 24.21 reaches 75 at t = 11.6117 and 25 at 22.1108.
    const struct {
        double t;
        int patch;
    } moments[] = {{11.60, 3}, {11.62, 2}, {22.10, 2}, {22.12, 1}};
    double at = 0.0;
    for (const auto& m : moments) {
        advanceManualClock(m.t - at);
        at = m.t;
        flight.step(camera);
        EXPECT_EQ(flight.lastPatch(), m.patch) << "t " << m.t << " z " << camera.cameraPos.z;
    }
}

TEST_F(FlightTest, SamplesBeyondThePatchReadItsClampedEdgeOnly) {
    // At the start the camera is 5.3 beyond patch 3's far edge (z = 125): all
    // 43 samples clamp to image row 255 of patch 3. Mark that row only.
    auto image = greyImage(0);
    for (int column = 0; column < 256; ++column) {
        std::uint8_t* p = image.data() + (static_cast<std::size_t>(255) * 256 + column) * 4;
        p[0] = p[1] = p[2] = 255;
    }
    const LandscapeTerrain edged(50.0f, 61.1f, 150, std::move(image));
    GreetingsFlight flight({&patch1, &patch2, &edged}, kFlightSeconds);
    flight.step(camera);
    EXPECT_NEAR(camera.cameraPos.y, 61.1f + 5.0f, 1e-4f);

    // Near a border the samples spill over it but still read the chosen patch.
    EXPECT_NEAR(flight::meanGround(patch3, 100.0f, -6.0f, 75.5f), groundOf(204), 1e-4f);
    EXPECT_NEAR(flight::meanGround(patch2, 50.0f, -6.0f, 74.0f), groundOf(102), 1e-4f);
}
