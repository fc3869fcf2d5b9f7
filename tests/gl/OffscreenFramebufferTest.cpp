// The off-screen target: window-sized, drawn into instead of the window,
// the default framebuffer bound again afterwards.
#include <gtest/gtest.h>

#include "GlContext.h"
#include "gpu/OffscreenFramebuffer.h"

namespace {
// Checks that drawing after bindOffscreenTarget lands in a window-sized texture and leaves the
// window untouched. The drawing tests size the window, bind the target, fill it with white and
// read pixels back, then return to the default framebuffer. The status report is tested on
// whichever framebuffer is bound at the time, first an empty one and then the window's.
GLint boundFramebuffer() {
    // No framebuffer is named -1, so a failed query cannot pass for the default framebuffer, 0.
    GLint name = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return name;
}

// A fixed-function rectangle in normalised coordinates.
void fillRect(float x0, float y0, float x1, float y1) {
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glColor3f(1.0f, 1.0f, 1.0f);
    glRectf(x0, y0, x1, y1);
}
}  // namespace

TEST(OffscreenFramebuffer, TakesTheWindowSizeAndKeepsDrawingOffTheWindow) {
    // 3 * 161 bytes per row is not a multiple of 4: rows need padding.
    const int w = 161, h = 97;
    useGlWindow(w, h);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    ASSERT_TRUE(bindOffscreenTarget());
    EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(offscreenFramebuffer));
    GLint texW = 0, texH = 0, bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(offscreenTexture));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texW);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texH);
    EXPECT_EQ(texW, w);
    EXPECT_EQ(texH, h);

    fillRect(0.0f, 0.0f, 1.0f, 1.0f);  // the upper right quarter
    // At the default alignment of 4, rows of 483 bytes would be padded to 484 and the read would
    // run 96 bytes past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> off(static_cast<std::size_t>(w) * h * 3);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, off.data());
    auto at = [&](const std::vector<std::uint8_t>& img, int x, int y) { return img[(std::size_t(y) * w + x) * 3]; };
    // A mirrored, upside-down or completely filled picture fails at least one of these three
    // corners.
    EXPECT_EQ(at(off, w - 3, h - 3), 255);
    EXPECT_EQ(at(off, 3, 3), 0);
    EXPECT_EQ(at(off, 3, h - 3), 0);

    bindDefaultFramebuffer();
    EXPECT_EQ(boundFramebuffer(), 0);
    const auto window = readPixelsRgb(w, h);
    EXPECT_EQ(at(window, w - 3, h - 3), 0) << "the window must not see off-screen drawing";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(OffscreenFramebuffer, ASecondPreparationStartsClearAndReplacesTheFirst) {
    useGlWindow(161, 97);
    ASSERT_TRUE(bindOffscreenTarget());
    fillRect(-1.0f, -1.0f, 1.0f, 1.0f);
    const GLuint firstTexture = offscreenTexture;
    ASSERT_TRUE(bindOffscreenTarget());
    // GL may hand a deleted name out again, so the old name must either be no texture now or be
    // the new texture's own.
    EXPECT_FALSE(glIsTexture(firstTexture) && firstTexture != offscreenTexture);
    // Starts non-zero so that a read that writes nothing cannot pass for black.
    std::uint8_t pixel[4] = {9, 9, 9, 9};
    glReadPixels(80, 48, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    bindDefaultFramebuffer();
}

TEST(OffscreenFramebuffer, AnIncompleteFramebufferIsReported) {
    useGlWindow(161, 97);
    GLuint empty = 0;
    glGenFramebuffers(1, &empty);
    // The generated name becomes a framebuffer object only with this first bind.
    glBindFramebuffer(GL_FRAMEBUFFER, empty);  // no attachment: incomplete
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(reportFramebufferStatus());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ERROR::FRAMEBUFFER:: Framebuffer is not complete!\n");
    bindDefaultFramebuffer();
    glDeleteFramebuffers(1, &empty);

    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(reportFramebufferStatus());  // the window's own one is complete
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}
