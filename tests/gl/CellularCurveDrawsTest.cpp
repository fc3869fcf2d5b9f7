// Which random draw moves which control point of the cellular scene's random
// curves. Each curve takes four draws f1 .. f4: the inner points are
// P1 = (first.x + f2 span.x, first.y + f1 span.y) and
// P2 = (first.x + f4 span.x, first.y + f3 span.y), the y fraction of each point
// drawn before its x. Five curves for the first morph, then five for the
// second. Expected points come from the test's own copy of the generator.
#include <gtest/gtest.h>

#include "../unit/ReferenceRandom.h"
#include "GlContext.h"  // GLEW before GLUT
#include "base/Random.h"
#include "objects/LineGenerator.h"
#include "objects/Lines2Lines.h"
#include "scenes/CellularScene.h"
#include "scenes/SceneTable.h"

TEST(CellularCurveDraws, EachCurveTakesYThenXForP1ThenYThenXForP2) {
    constexpr std::uint32_t kSeed = 31337;
    const Vec2 first(-0.45f, -0.45f);
    const Vec2 last(0.45f, 0.45f);
    const Vec2 span = last - first;

    useGlWindow(320, 240);
    srandShow(kSeed);
    const auto scene = buildCellularScene(showScenes()[3]);
    const int after = randShow();

    ReferenceRandom random(kSeed);
    for (int morph = 1; morph <= 2; ++morph) {
        const auto* curves = dynamic_cast<const Lines2Lines*>(scene->objects[morph].get());
        ASSERT_NE(curves, nullptr) << "object " << morph;
        ASSERT_EQ(curves->sequence->generators.size(), 5u);
        for (int c = 0; c < 5; ++c) {
            const float f1 = random.fraction();
            const float f2 = random.fraction();
            const float f3 = random.fraction();
            const float f4 = random.fraction();
            const auto* curve = dynamic_cast<const LineGeneratorCubicBezier*>(curves->sequence->generators[c]);
            ASSERT_NE(curve, nullptr);
            SCOPED_TRACE(testing::Message() << "morph " << morph << ", curve " << c);
            EXPECT_EQ(curve->segments, 300);
            EXPECT_EQ(curve->p0, first);
            EXPECT_EQ(curve->p1, Vec2(first.x + f2 * span.x, first.y + f1 * span.y));
            EXPECT_EQ(curve->p2, Vec2(first.x + f4 * span.x, first.y + f3 * span.y));
            EXPECT_EQ(curve->p3, last);
        }
    }
    // The builder draws nothing else: the generator is 40 draws on.
    EXPECT_EQ(after, random.next());
}
