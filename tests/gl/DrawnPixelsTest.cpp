// Pushing the driver's copies of drawn pictures out draws nothing and leaves
// the state the endings and the scenes rely on as it was.
#include <gtest/gtest.h>

#include <vector>

#include "GlContext.h"
#include "gpu/DrawnPixels.h"

namespace {
constexpr int kW = 641;  // odd, so a forgotten row alignment would show
constexpr int kH = 479;

std::vector<std::uint8_t> picture(std::uint8_t seed) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kW) * kH * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(seed + i * 7 + 1);
    return rgb;
}
}  // namespace

TEST(DrawnPixels, ReleasingTheCopiesDrawsNothingAndRestoresTheState) {
    useGlWindow(kW, kH);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Several pictures, as an ending draws them, so the driver holds copies.
    std::vector<std::uint8_t> shown;
    for (std::uint8_t seed : {10, 20, 30, 40, 50}) {
        shown = picture(seed);
        glWindowPos2d(0, 0);
        glDrawPixels(kW, kH, GL_RGB, GL_UNSIGNED_BYTE, shown.data());
    }
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);

    releaseDrawnPixelCopies();
    releaseDrawnPixelCopies();

    GLboolean colour[4] = {};
    GLboolean depth = GL_FALSE;
    GLint alignment = 0;
    GLint program = -1;
    glGetBooleanv(GL_COLOR_WRITEMASK, colour);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_TRUE(colour[0] && !colour[1] && colour[2] && colour[3]);
    EXPECT_TRUE(depth);
    EXPECT_EQ(alignment, 8);
    EXPECT_EQ(program, 0);

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    EXPECT_EQ(readPixelsRgb(kW, kH), shown) << "the window changed";
}
