// An ending's window-sized picture handed on to the next scene's ending at
// the scene change: the next one's rehearsal, taken while the first still
// shows its picture, reserves no window-sized picture beside it, and its own
// capture later lands in the picture it was given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlContext.h"
#include "base/Clock.h"
#include "scenes/Transitions.h"
#include "scenes/WindowPicture.h"

namespace {
constexpr TimePoint kStart = 17'500'000'000'000'000LL;
constexpr int kW = 64, kH = 48;
constexpr std::size_t kWindowBytes = static_cast<std::size_t>(kW) * kH * 3;

// A picture that differs with `seed` and has no black pixel.
std::vector<std::uint8_t> pattern(int seed) {
    std::vector<std::uint8_t> rgb(kWindowBytes);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>((i * 7 + seed * 31) | 1);
    return rgb;
}

void drawIntoBackBuffer(const std::vector<std::uint8_t>& rgb) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glWindowPos2d(0, 0);
    glDrawPixels(kW, kH, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

struct Pair {
    std::string name;
    TransitionKind firstKind;
    GLenum firstBuffer;
    TransitionKind nextKind;
    GLenum nextBuffer;
    bool handsOn;  // both copy the window on the GPU
};

const Pair kPairs[] = {
    {"BackWipeToBackWipe", TransitionKind::WipeFromLeft, GL_BACK, TransitionKind::WipeFromLeft, GL_BACK, true},
    {"BackWipeToBackCurtain", TransitionKind::WipeFromLeft, GL_BACK, TransitionKind::CurtainFromTop, GL_BACK, true},
    {"BackWipeToFrontWipe", TransitionKind::WipeFromLeft, GL_BACK, TransitionKind::WipeFromRight, GL_FRONT, false},
    {"BackWipeToBackFade", TransitionKind::WipeFromLeft, GL_BACK, TransitionKind::Fade, GL_BACK, false},
    {"BackFadeToBackWipe", TransitionKind::Fade, GL_BACK, TransitionKind::WipeFromLeft, GL_BACK, false},
};
}  // namespace

TEST(PictureHandOn, OnlyWindowCopiesOnTheGpuPassTheirPictureOn) {
    useManualClock(kStart);
    useGlWindow(kW, kH);
    for (int i = 0; i < 5; ++i) glutMainLoopEvent();
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    for (const Pair& p : kPairs) {
        SCOPED_TRACE("PictureHandOnTest: " + p.name);
        EndTransition first(p.firstKind, 1.0f, p.firstBuffer, false);
        EndTransition next(p.nextKind, 1.0f, p.nextBuffer, false);
        next.prepare();
        drawIntoBackBuffer(pattern(1));
        ASSERT_TRUE(first.step(kW, kH));  // the capture: the first ending shows its picture from now on
        first.pairWith(next);
        next.rehearse();
        const bool ownWindowPicture = next.picture->pixels().size() == kWindowBytes;
        // Without a picture to come, a GPU copy reserves its own at the window's size.
        const bool reservesOwn = p.nextBuffer == GL_BACK && p.nextKind != TransitionKind::Fade && !p.handsOn;
        EXPECT_EQ(ownWindowPicture, reservesOwn) << "the next ending's picture after its rehearsal";

        const WindowPicture* shown = first.picture.get();
        advanceManualClock(1.0);
        ASSERT_FALSE(first.step(kW, kH));
        first.handOnPicture(next);
        EXPECT_EQ(first.picture == nullptr, true) << "the finished ending still holds a picture";
        EXPECT_EQ(next.picture.get() == shown, p.handsOn) << "the next ending's picture is the first one's";

        // The next ending's own capture, in the picture it took over.
        const std::vector<std::uint8_t> later = pattern(2);
        drawIntoBackBuffer(later);
        ASSERT_TRUE(next.step(kW, kH));
        if (p.nextBuffer == GL_BACK) {
            EXPECT_TRUE(next.capturedPixels() == later) << "the next ending's capture";
        }
        glClear(GL_COLOR_BUFFER_BIT);
    }
    useSystemClock();
}
