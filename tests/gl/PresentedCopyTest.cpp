// The kept copy of the presented frame, made ahead: warmed, it exists but
// holds no frame; the first real keep makes no framebuffer and copies the
// whole frame at its own size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "GlContext.h"
#include "gpu/GlNames.h"
#include "gpu/PresentedCopy.h"

namespace {
// Pixels of the kept frame that are not the colour (204, 51, 153), read
// after the window itself was cleared to black.
int wrongPixels(const PresentedCopy& copy, int w, int h) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.framebuffer.get());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    int wrong = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        wrong +=
            (std::abs(rgb[i] - 204) > 1 || std::abs(rgb[i + 1] - 51) > 1 || std::abs(rgb[i + 2] - 153) > 1) ? 1 : 0;
    }
    return wrong;
}
}  // namespace

TEST(PresentedCopy, WarmedItHoldsNoFrameAndTheFirstKeepCopiesTheWholeFrame) {
    constexpr int kW = 64, kH = 48;
    useGlWindow(kW, kH);
    PresentedCopy copy;
    copy.warm();
    EXPECT_TRUE(copy.framebuffer) << "PresentedCopyTest: warming makes the copy";
    EXPECT_FALSE(copy.valid) << "PresentedCopyTest: a warmed copy holds no frame";

    glClearColor(0.8f, 0.2f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto made = glObjectsMade;
    copy.keep(kW, kH);
    EXPECT_EQ(glObjectsMade, made) << "PresentedCopyTest: the first keep after warming makes nothing";
    EXPECT_TRUE(copy.valid);
    EXPECT_EQ(copy.width, kW);
    EXPECT_EQ(copy.height, kH);

    EXPECT_EQ(wrongPixels(copy, kW, kH), 0)
        << "PresentedCopyTest: pixels of the kept frame that are not the cleared colour";
}

// Released between the frames the show reads back, the copy holds no frame
// and keeps a pixel's storage, with no GL object made or lost; the next keep
// sizes it again and copies the whole frame.
TEST(PresentedCopy, ReleasedItHoldsNoFrameAndTheNextKeepCopiesTheWholeFrame) {
    constexpr int kW = 64, kH = 48;
    useGlWindow(kW, kH);
    PresentedCopy copy;
    glClearColor(0.8f, 0.2f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    copy.keep(kW, kH);
    const auto made = glObjectsMade;
    const GLuint renderbuffer = copy.renderbuffer;
    copy.release();
    EXPECT_FALSE(copy.valid) << "PresentedCopyTest: a released copy holds no frame";
    EXPECT_FALSE(copy.restore()) << "PresentedCopyTest: a released copy restores nothing";
    EXPECT_EQ(copy.width * copy.height, 1) << "PresentedCopyTest: a released copy keeps a pixel's storage";
    EXPECT_EQ(copy.renderbuffer, renderbuffer);

    glClearColor(0.8f, 0.2f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    copy.keep(kW, kH);
    EXPECT_EQ(glObjectsMade, made) << "PresentedCopyTest: keeping again makes nothing";
    EXPECT_TRUE(copy.valid);
    EXPECT_EQ(wrongPixels(copy, kW, kH), 0)
        << "PresentedCopyTest: pixels of the frame kept again that are not the cleared colour";
}
