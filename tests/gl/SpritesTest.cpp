// A particle burst in a real context: the first frame shows the white ring.
#include <gtest/gtest.h>

#include <cmath>

#include "GlContext.h"
#include "TestObjects.h"
#include "base/Random.h"
#include "gpu/Shader.h"
#include "objects/Sprites.h"

// Draws a burst straight after its start into a black square window, then sorts the bright pixels
// by distance from the middle, so stray points fail as well as a missing ring.
TEST(SpritesGl, FirstFrameShowsTheRingOfThreePixelPoints) {
    constexpr int kSize = 256;
    useGlWindow(kSize, kSize);
    Shader shader("s_1_0.dat", "s_1_1.dat");
    useBurstLighting(shader, 1.0f);
    srandShow(1);
    Sprites burst(360, 0.1f, 0.85f, 6.2831855f, 0, 3.0f);
    burst.shader = &shader;
    burst.lifetime = 3.0f;
    burst.start();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    burst.draw();
    const auto rgb = readPixelsRgb(kSize, kSize);
    writePng("/tmp/sprites_ring.png", kSize, kSize, rgb);
    // Radius 0.1 at depth 0.5 under a 45-degree lens: 0.483 of the half-width.
    const double ring = 0.1 / 0.5 * (1.0 / std::tan(std::acos(-1.0) / 8)) * kSize / 2;
    int onRing = 0, elsewhere = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (rgb[(static_cast<std::size_t>(y) * kSize + x) * 3] < 128) continue;
            // Pixel centres lie at half steps, so x = 128 is 0.5 from the middle; the ring's
            // radius is about 61.8 pixels, and distances between 58.8 and 64.8 count as on it.
            const double d = std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0);
            (std::fabs(d - ring) < 3.0 ? onRing : elsewhere) += 1;
        }
    }
    EXPECT_GT(onRing, 300);
    EXPECT_EQ(elsewhere, 0);
    // Drawing the burst must leave GL's own point size at 1, or later points would come out wider.
    GLfloat size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);
}
