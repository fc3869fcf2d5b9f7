// Bitmap text in a real context: centring on screen, and the particles
// sampling the very pixels the text draws in the window.
#include <gtest/gtest.h>

#include <cmath>

#include "GlContext.h"
#include "base/Clock.h"
#include "objects/Text.h"

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 120;

int pixelWidth(const std::string& s) {
    return glutBitmapLength(GLUT_BITMAP_TIMES_ROMAN_24, reinterpret_cast<const unsigned char*>(s.c_str()));
}

bool isWhite(const std::vector<std::uint8_t>& rgb, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 3;
    return rgb[i] > 229 && rgb[i + 1] > 229 && rgb[i + 2] > 229;
}
}  // namespace

TEST(TextGl, CentredTextSitsOnTheMiddleLine) {
    useGlWindow(kWidth, kHeight);
    auto text = makeCenteredText("PRESENTS", 3.5f, nullptr);
    EXPECT_FLOAT_EQ(text->position.x, -static_cast<float>(pixelWidth("PRESENTS")) / kWidth);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    text->drawText();
    const auto rgb = readPixelsRgb(kWidth, kHeight);
    writePng("/tmp/text_centred.png", kWidth, kHeight, rgb);
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!isWhite(rgb, x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    EXPECT_NEAR((left + right) / 2.0, kWidth / 2.0, 4.0);
    EXPECT_GE(bottom, kHeight / 2 - 1);  // capitals stand on the baseline
    EXPECT_LE(top, kHeight / 2 + 24);
}

TEST(TextGl, ParticlesComeFromThePixelsTheTextDraws) {
    useGlWindow(kWidth, kHeight);
    // A text whose width is not a multiple of four, so its rows would need
    // padding under GL's default pack alignment, were they read back.
    std::string string;
    for (const char* candidate : {"AB", "ABC", "TRASKIEL", "A DEMO FOR", "X", "WAVE"}) {
        if (pixelWidth(candidate) % 4 != 0) {
            string = candidate;
            break;
        }
    }
    ASSERT_FALSE(string.empty());
    Text text(string);
    text.position = Vec3(-0.4f, -0.3f, 0.0f);
    text.lifetime = 5.0f;
    text.dissolve = true;
    text.dissolveShare = 0.3f;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    text.drawText();
    text.prepareParticles(kWidth, kHeight);
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);

    const auto rgb = readPixelsRgb(kWidth, kHeight);
    const int px = static_cast<int>((text.position.x + 1.0f) * kWidth * 0.5f);
    const int py = static_cast<int>((text.position.y + 1.0f) * kHeight * 0.5f);
    int expected = 0;
    for (int r = 0; r < 24; ++r) {
        for (int c = 0; c < pixelWidth(string); ++c) expected += isWhite(rgb, px + c, py + r) ? 1 : 0;
    }
    EXPECT_GT(expected, 50);
    EXPECT_EQ(static_cast<int>(text.points.size()), expected);
    for (const Vec2& p : text.points) {
        const int c = static_cast<int>(std::lround((p.x - text.position.x) * kWidth / 2.0f));
        const int r = static_cast<int>(std::lround((p.y - text.position.y) * kHeight / 2.0f));
        ASSERT_TRUE(isWhite(rgb, px + c, py + r)) << "particle at column " << c << ", row " << r;
    }
}

// Particles carry no colour of their own: they take the colour any text was
// last drawn in, as GL's current colour always gave them.
TEST(TextGl, ParticlesTakeTheColourTextWasLastDrawnIn) {
    useGlWindow(kWidth, kHeight);
    useManualClock(kFixedStepEpoch);
    const Vec3 cream(214.0f / 255.0f, 213.0f / 255.0f, 168.0f / 255.0f);
    Text white("A");
    white.position = Vec3(-0.9f, 0.5f, 0.0f);
    Text dissolving("B");
    dissolving.colour = cream;
    dissolving.lifetime = 1.0f;
    dissolving.dissolve = true;
    dissolving.dissolveShare = 0.5f;
    // A 10 x 4 picture of cream pixels gives 40 particles, their routes never
    // started: each rests at its drift target.
    std::vector<std::uint8_t> picture(10 * 4 * 3);
    for (std::size_t i = 0; i < picture.size(); i += 3) {
        picture[i] = 214;
        picture[i + 1] = 213;
        picture[i + 2] = 168;
    }
    dissolving.sampleParticles(picture, 10, 4, kWidth, kHeight);
    dissolving.prepareParticleDrawing();
    ASSERT_EQ(dissolving.points.size(), 40u);
    dissolving.startTime = now() - static_cast<TimePoint>(0.8 * kTicksPerSecond);  // into the particles
    glDisable(GL_DEPTH_TEST);

    struct Case {
        const char* lastDrawn;
        Text* text;
        std::uint8_t r, g, b;
    };
    for (const Case& c : {Case{"white", &white, 255, 255, 255}, Case{"cream", &dissolving, 214, 213, 168}}) {
        SCOPED_TRACE(c.lastDrawn);
        c.text->drawText();
        glClear(GL_COLOR_BUFFER_BIT);
        dissolving.draw();
        const auto rgb = readPixelsRgb(kWidth, kHeight);
        int inColour = 0, other = 0;
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            if (rgb[i] + rgb[i + 1] + rgb[i + 2] == 0) continue;
            (rgb[i] == c.r && rgb[i + 1] == c.g && rgb[i + 2] == c.b ? inColour : other) += 1;
        }
        EXPECT_GT(inColour, 20);
        EXPECT_EQ(other, 0);
    }
    useSystemClock();
}
