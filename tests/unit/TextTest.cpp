// Text without GL: centring, the dissolve timeline on the manual clock and the
// particle sampling from a read-back rectangle.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Random.h"
#include "objects/Text.h"

namespace {
// Checks when a text shows glyphs and when particles, and how a rectangle of pixels becomes
// particle routes. The timing tests run on a manual clock: the fixture sets it to kStart, the test
// calls start(), then at() moves the time before each nextFrame(). The sampling tests fill a
// Picture, hand its bytes to sampleParticles and compare points and routes with worked values or
// with a replay of the same random seed.
constexpr TimePoint kStart = kFixedStepEpoch;

// The clock is set through free functions, not an object of the test, so TearDown has to put the
// system clock back or later tests would run on a frozen time.
class TextClock : public ::testing::Test {
protected:
    void SetUp() override { useManualClock(kStart); }
    void TearDown() override { useSystemClock(); }
    // Seconds count from kStart, not from the last call, and a second is 1e7 ticks. Rounding keeps
    // a product that lands just under a whole tick from losing it, which the exact startTime
    // comparison below relies on.
    static void at(double seconds) { setManualTime(kStart + static_cast<TimePoint>(std::llround(seconds * 1e7))); }
};

// A rectangle of tight RGB rows, all black.
struct Picture {
    Picture(int width, int rows) : width(width), rows(rows), rgb(static_cast<std::size_t>(width) * rows * 3, 0) {}
    void set(int c, int r, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        // Callers must stay inside the picture, as nothing is checked here. In a 7 by 24 picture,
        // pixel (6, 23) starts at (23 * 7 + 6) * 3 = 501, the last three of 504 bytes.
        const std::size_t i = (static_cast<std::size_t>(r) * width + c) * 3;
        rgb[i] = red;
        rgb[i + 1] = green;
        rgb[i + 2] = blue;
    }
    int width;
    int rows;
    std::vector<std::uint8_t> rgb;
};
}  // namespace

TEST(Text, CentredPositionOfA300PixelText) {
    // Half of 300 pixels on an axis 2 units wide over 1024 pixels is 150 * 2 / 1024 = 0.29296875,
    // which a float holds exactly.
    EXPECT_EQ(centredTextX(300, 1024), -0.29296875f);
    Text text("TRASKIEL");
    EXPECT_EQ(text.position, Vec3(0.0f));
    EXPECT_EQ(text.colour, Vec3(1.0f));
    EXPECT_FALSE(text.dissolve);
}

TEST_F(TextClock, WithoutDissolveShowsGlyphsAllItsLife) {
    Text text("A");
    text.lifetime = 5.0f;
    text.start();
    for (double t : {0.0, 2.5, 4.99}) {
        at(t);
        EXPECT_EQ(text.nextFrame(), TextFrame::Glyphs);
    }
}

TEST_F(TextClock, DissolveShowsGlyphsOneEmptyFrameGlyphsThenParticles) {
    Text text("A");
    text.lifetime = 6.0f;
    text.dissolve = true;
    text.dissolveShare = 0.4f;
    text.routes.emplace_back(Vec3(0.0f), Vec3(0.1f, 0.1f, 0.0f), Vec3(0.0f), Vec3(0.0f), 2.4f);
    text.start();
    struct Step {
        double t;
        TextFrame frame;
    };
    // A share of 0.4 of 6 s leaves 2.4 s for the particles, so the glyphs end at 3.6 s. The frame
    // at 3.55 s falls in the start window just before that. The times must ascend, because the
    // text keeps state from one nextFrame() to the next.
    const Step steps[] = {
        {0.0, TextFrame::Glyphs},        {3.5, TextFrame::Glyphs},    {3.55, TextFrame::ParticleStart},
        {3.57, TextFrame::Glyphs},       {3.59, TextFrame::Glyphs},   {3.62, TextFrame::Particles},
        {5.9, TextFrame::Particles},
    };
    for (const Step& s : steps) {
        at(s.t);
        EXPECT_EQ(text.nextFrame(), s.frame) << s.t;
    }
    EXPECT_EQ(text.particlesStarted, 1);
    // The route's clock starts at the ParticleStart frame, 3.55 s, and not at the nominal 3.6 s.
    EXPECT_EQ(text.routes[0].startTime, kStart + 35'500'000);
    // The particles arrive 2.4 s after their clocks started (snapped at 0.03 s).
    at(3.55 + 2.38);
    text.routes[0].update();
    EXPECT_EQ(text.routes[0].current, Vec3(0.1f, 0.1f, 0.0f));
}

TEST_F(TextClock, SkippedDissolveStartLeavesParticlesAtTheirTargets) {
    Text text("A");
    text.lifetime = 6.0f;
    text.dissolve = true;
    text.dissolveShare = 0.4f;
    text.routes.emplace_back(Vec3(0.0f), Vec3(0.1f, 0.2f, 0.0f), Vec3(0.0f), Vec3(0.0f), 2.4f);
    text.start();
    at(3.5);
    EXPECT_EQ(text.nextFrame(), TextFrame::Glyphs);
    at(3.7);  // the frame hitch jumps over the window around 3.6 s
    EXPECT_EQ(text.nextFrame(), TextFrame::Particles);
    EXPECT_EQ(text.particlesStarted, 0);
    // This route was given no start, and update() then treats it as long finished, so it stands at
    // its target instead of jumping back to its origin.
    text.routes[0].update();
    EXPECT_EQ(text.routes[0].current, Vec3(0.1f, 0.2f, 0.0f));
}

TEST(Text, SamplesOnlyPixelsWithinATenthOfItsColour) {
    Text text("xyz");
    text.position = Vec3(-0.5f, 0.25f, 0.0f);
    text.colour = Vec3(1.0f, 0.5f, 0.0f);
    text.lifetime = 4.0f;
    text.dissolveShare = 0.25f;
    Picture picture(7, 24);  // 21-byte rows: not a multiple of four
    // No byte is exactly half of 255, so even this pixel would fail an exact comparison with 0.5.
    picture.set(0, 0, 255, 128, 0);   // the colour itself
    picture.set(6, 23, 250, 120, 10); // d = 0.054: a glyph pixel
    picture.set(3, 5, 255, 100, 0);   // d = 0.110: an antialiased edge
    picture.set(4, 5, 200, 128, 0);   // d = 0.216
    srandShow(7);
    text.sampleParticles(picture.rgb, picture.width, picture.rows, 200, 100);
    ASSERT_EQ(text.points.size(), 2u);
    ASSERT_EQ(text.routes.size(), 2u);
    EXPECT_EQ(text.points[0], Vec2(-0.5f, 0.25f));
    // Pixels become model units through the 200 by 100 window, offset by the text's position:
    // column 6 gives 0.06 - 0.5 = -0.44, row 23 gives 0.46 + 0.25 = 0.71.
    EXPECT_FLOAT_EQ(text.points[1].x, 2.0f * 6 / 200 - 0.5f);
    EXPECT_FLOAT_EQ(text.points[1].y, 2.0f * 23 / 100 + 0.25f);

    srandShow(7);  // two draws per particle: u moves x, v moves y
    for (std::size_t i = 0; i < 2; ++i) {
        const double u = randomFraction();
        const double v = randomFraction();
        const Route& route = text.routes[i];
        EXPECT_EQ(route.from, Vec3(text.points[i], 0.0f));
        // A fraction of 0 moves the target by -0.15 and one near 1 by almost +0.15, so particles
        // scatter evenly around their origin.
        EXPECT_FLOAT_EQ(route.to.x, static_cast<float>(text.points[i].x + 0.3 * u - 0.15));
        EXPECT_FLOAT_EQ(route.to.y, static_cast<float>(text.points[i].y + 0.3 * v - 0.15));
        EXPECT_LE(std::fabs(route.to.x - route.from.x), 0.15f);
        // The duration is lifetime times dissolveShare, 4 * 0.25 = 1 s.
        EXPECT_EQ(route.duration, 1.0f);
        EXPECT_EQ(route.startTime, 0);
    }
}

TEST(Text, NoMatchingColourGivesNoParticles) {
    Text text("xyz");
    Picture picture(5, 24);
    // Black pixels are compared with the default white of the text, far beyond the tolerance.
    text.sampleParticles(picture.rgb, picture.width, picture.rows, 200, 100);
    EXPECT_TRUE(text.points.empty());
}

TEST(Text, ShortRectangleIsReadOnlyAsFarAsItGoes) {
    Text text("xyz");
    Picture picture(4, 2);
    picture.set(3, 1, 255, 255, 255);
    // 24 rows of 4 pixels would need 288 bytes and the buffer has 24, so the size of the buffer
    // has to end the reading. The white pixel is the last one in it.
    text.sampleParticles(picture.rgb, picture.width, 24, 200, 100);  // announces 24 rows, holds 2
    EXPECT_EQ(text.points.size(), 1u);
    // A zero width neither clears the point found by the call before nor adds one.
    text.sampleParticles(picture.rgb, 0, 24, 200, 100);
    EXPECT_EQ(text.points.size(), 1u);
}
