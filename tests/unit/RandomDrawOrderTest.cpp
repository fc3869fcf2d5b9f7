// Which random draw becomes which value of a particle burst: each point takes
// five draws, the first for its end radius, the second for its start angle,
// the third for how far it turns, and two it does not use. Expected values
// come from the test's own copy of the generator, so a swap of two draws (or
// a draw more or less) in the burst shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ReferenceRandom.h"
#include "base/Random.h"
#include "objects/Sprites.h"

namespace {
constexpr std::uint32_t kSeed = 2024;
constexpr float kInner = 0.1f;
constexpr float kOuter = 0.85f;
// Not 2 pi: a turn drawn with the start angle's formula would show.
constexpr float kSpread = 4.712389f;

struct ExpectedPoint {
    float radius;      // end radius
    float startAngle;  // radians
    float endAngle;    // radians
};

ExpectedPoint drawPoint(ReferenceRandom& random) {
    const float u1 = random.fraction();
    const float u2 = random.fraction();
    const float u3 = random.fraction();
    random.fraction();
    random.fraction();
    ExpectedPoint p{};
    p.radius = (kOuter - kInner) * u1 + kInner;
    p.startAngle = static_cast<float>(static_cast<double>(u2) * (2.0 * std::numbers::pi));
    p.endAngle = u3 * kSpread + p.startAngle;
    return p;
}
}  // namespace

TEST(SpriteDraws, RadiusThenStartAngleThenTurnThenTwoUnused) {
    constexpr int kPoints = 6;
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "spirals" : "staircases");
        srandShow(kSeed);
        const SpriteCloud cloud(kPoints, kInner, kOuter, kSpread, kind, 3.0f);
        ReferenceRandom random(kSeed);
        for (int i = 0; i < kPoints; ++i) {
            const ExpectedPoint e = drawPoint(random);
            const BaseRoute& route = *cloud.entries[i].route;
            const Vec3 ring(kInner * std::cos(e.startAngle), kInner * std::sin(e.startAngle), 0.0f);
            if (kind == 0) {
                // A spiral's route carries (radius, angle).
                EXPECT_EQ(route.from, Vec3(kInner, e.startAngle, 0.0f)) << "point " << i;
                EXPECT_EQ(route.to, Vec3(e.radius, e.endAngle, 0.0f)) << "point " << i;
            } else {
                EXPECT_EQ(route.from, ring) << "point " << i;
                EXPECT_EQ(route.to, Vec3(e.radius * std::cos(e.endAngle), e.radius * std::sin(e.endAngle), 0.0f))
                    << "point " << i;
            }
            // Every point starts on the inner ring at its start angle.
            EXPECT_EQ(cloud.vertices[i * 9], ring.x) << "point " << i;
            EXPECT_EQ(cloud.vertices[i * 9 + 1], ring.y) << "point " << i;
        }
        EXPECT_EQ(randShow(), random.next()) << "five draws per point, no more";
    }
}
