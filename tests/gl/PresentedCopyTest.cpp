// The kept copy of the presented frame, made ahead: warmed, it exists but
// holds no frame; the first real keep makes no framebuffer and copies the
// whole frame at its own size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "GlContext.h"
#include "gpu/GlNames.h"
#include "gpu/PresentedCopy.h"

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

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.framebuffer.get());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kW) * kH * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    int wrong = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        wrong += (std::abs(rgb[i] - 204) > 1 || std::abs(rgb[i + 1] - 51) > 1 || std::abs(rgb[i + 2] - 153) > 1) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << "PresentedCopyTest: pixels of the kept frame that are not the cleared colour";
}
