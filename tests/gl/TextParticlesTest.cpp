// Text particles prepared at build time: each text samples only its own
// glyphs, and the window's framebuffer stays the draw target.
#include <gtest/gtest.h>

#include "GlContext.h"
#include "TestObjects.h"
#include "gpu/Draw.h"
#include "objects/Text.h"
#include "objects/TextParticles.h"

namespace {
int pixelWidth(const Text& t) {
    int w = 0;
    for (const char c : t.text) w += draw::textCharWidth(static_cast<unsigned char>(c));
    return w;
}

// A text prepared on its own: the particle count of its own glyphs.
std::size_t aloneCount(const char* s, Vec2 at) {
    auto text = dissolvingGreeting(s, at);
    prepareTextParticles(*text, {});
    return text->points.size();
}
}  // namespace

TEST(TextParticles, EachTextSamplesOnlyItsOwnGlyphs) {
    // 3 * 203 bytes per row: GL would pad each row of the window.
    const int w = 203, h = 150;
    useGlWindow(w, h);
    const Vec2 lowerLeft(-0.7f, -0.5f), upperRight(0.5f, 0.5f);
    // "Brolk" and "Kwirl" share a place, as names 1 and 5 do in the show.
    const std::size_t brolk = aloneCount("Brolk", lowerLeft);
    const std::size_t kwirl = aloneCount("Kwirl", lowerLeft);
    const std::size_t qxd = aloneCount("QXD", upperRight);
    ASSERT_GT(brolk, 50u);
    ASSERT_GT(kwirl, 50u);
    ASSERT_GT(qxd, 50u);

    auto title = dissolvingGreeting("Brolk", lowerLeft);
    auto sameSpot = dissolvingGreeting("Kwirl", lowerLeft);
    auto elsewhere = dissolvingGreeting("QXD", upperRight);
    prepareTextParticles(*title, {sameSpot.get(), elsewhere.get()});
    EXPECT_EQ(title->points.size(), brolk);
    EXPECT_EQ(sameSpot->points.size(), kwirl) << "the earlier text's glyphs leaked into this one";
    EXPECT_EQ(elsewhere->points.size(), qxd);
    EXPECT_EQ(sameSpot->routes.size(), sameSpot->points.size());

    // Every particle lies inside its own text's 24-row rectangle.
    for (const Text* t : {title.get(), sameSpot.get(), elsewhere.get()}) {
        const float right = t->position.x + 2.0f * static_cast<float>(pixelWidth(*t)) / w;
        const float top = t->position.y + 2.0f * 24.0f / h;
        for (const Vec2& p : t->points) {
            ASSERT_GE(p.x, t->position.x);
            ASSERT_LT(p.x, right);
            ASSERT_GE(p.y, t->position.y);
            ASSERT_LT(p.y, top);
        }
    }
}

TEST(TextParticles, TheWindowStaysTheDrawTarget) {
    const int w = 203, h = 150;
    useGlWindow(w, h);
    auto title = dissolvingGreeting("WE GREET", Vec2(-0.5f, 0.0f));
    prepareTextParticles(*title, {});
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);

    // What is drawn now reaches the window.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    title->drawText();
    const auto rgb = readPixelsRgb(w, h);
    writePng("/tmp/greetings_text_window.png", w, h, rgb);
    int cream = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3) cream += (rgb[i] == 214 && rgb[i + 1] == 213 && rgb[i + 2] == 168);
    EXPECT_EQ(static_cast<std::size_t>(cream), title->points.size());
}
