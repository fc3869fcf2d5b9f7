// A text's pixels worked out from the glyph file against GL's own: each text
// drawn with GLUT's bitmap font into a cleared window-sized target and its
// rectangle read back, the way the particles were once prepared.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GlContext.h"
#include "TestObjects.h"
#include "base/Random.h"
#include "gpu/Draw.h"
#include "gpu/GlNames.h"
#include "objects/Text.h"
#include "objects/TextParticles.h"
#include "objects/TextPixels.h"

namespace {
// The reference: a window-sized RGB target, cleared, the text drawn, the
// rectangle read back as RGBA into a zeroed buffer and kept as RGB.
struct GlTextTarget {
    GlFramebuffer framebuffer = makeFramebuffer();
    GlTexture texture = makeTexture();

    GlTextTarget(int width, int height) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
        glBindTexture(GL_TEXTURE_2D, texture.get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.get(), 0);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    ~GlTextTarget() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

    std::vector<std::uint8_t> draw(const TextPicture& p, int x, int y, int width, int rows) {
        glClearColor(p.background.r, p.background.g, p.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        draw::drawBitmapText(p.text, p.origin, p.colour);
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
        std::vector<std::uint8_t> rgba(count * 4, 0);
        glReadPixels(x, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<std::uint8_t> rgb(count * 3);
        for (std::size_t i = 0; i < count; ++i) {
            for (int k = 0; k < 3; ++k) rgb[3 * i + k] = rgba[4 * i + k];
        }
        return rgb;
    }
};

// The read rectangle a text's particles take: from the truncated window
// position, as wide as the text's advances, one font height tall.
struct Rect {
    int x, y, width, rows;
};
Rect textRect(const std::string& text, Vec2 origin, int w, int h) {
    return {static_cast<int>((origin.x + 1.0f) * static_cast<float>(w) * 0.5f),
            static_cast<int>((origin.y + 1.0f) * static_cast<float>(h) * 0.5f), draw::textWidth(text),
            draw::kTextFontHeight};
}

// The normalised coordinate of window position `pixel` (fractions allowed).
float at(float pixel, int size) { return pixel / (static_cast<float>(size) * 0.5f) - 1.0f; }

void expectSamePixels(const TextPicture& p, Rect r) {
    SCOPED_TRACE("'" + p.text + "' at (" + std::to_string(p.origin.x) + ", " + std::to_string(p.origin.y) +
                 ") in " + std::to_string(p.windowWidth) + "x" + std::to_string(p.windowHeight));
    GlTextTarget target(p.windowWidth, p.windowHeight);
    const std::vector<std::uint8_t> gl = target.draw(p, r.x, r.y, r.width, r.rows);
    const std::vector<std::uint8_t> cpu = textPixelsRgb(glyphSet(), p, r.x, r.y, r.width, r.rows);
    ASSERT_EQ(cpu.size(), gl.size());
    int differing = 0;
    for (std::size_t i = 0; i < gl.size(); i += 3) {
        if (gl[i] == cpu[i] && gl[i + 1] == cpu[i + 1] && gl[i + 2] == cpu[i + 2]) continue;
        if (++differing <= 3) {
            const std::size_t pixel = i / 3;
            ADD_FAILURE() << "column " << pixel % static_cast<std::size_t>(r.width) << ", row "
                          << pixel / static_cast<std::size_t>(r.width) << ": GL " << int(gl[i]) << ' '
                          << int(gl[i + 1]) << ' ' << int(gl[i + 2]) << ", worked out " << int(cpu[i]) << ' '
                          << int(cpu[i + 1]) << ' ' << int(cpu[i + 2]);
        }
    }
    EXPECT_EQ(differing, 0);
}

const Vec3 kBlack(0.0f, 0.0f, 0.0f);
}  // namespace

TEST(TextPixels, MatchGlsBitmapTextForPlacesColoursAndWindows) {
    struct Case {
        int w, h;
        const char* text;
        Vec2 origin;
        Vec3 colour;
        Vec3 background;
    };
    const float below = std::nextafter(-1.0f, -2.0f);
    const float above = std::nextafter(1.0f, 2.0f);
    const Case cases[] = {
        {1024, 720, "WE GREET", Vec2(-0.2353515625f, 0.0f), kGreetingCream, kBlack},
        {1024, 720, "Yastrimund", Vec2(-0.7f, -0.5f), kGreetingCream, kBlack},
        {641, 479, "Mirabund", Vec2(0.5f, 0.5f), kGreetingCream, kBlack},
        {641, 479, "QXD jgpq", Vec2(-0.3337f, 0.1234567f), Vec3(1.0f, 0.5f, 0.25f), kBlack},
        {203, 150, "Brolk", Vec2(at(40.49f, 203), at(70.51f, 150)), Vec3(0.3f, 0.7f, 0.9f), kBlack},
        // A hair below a pixel edge, where GL's nudge puts the glyphs on it.
        {203, 150, "Kwirl", Vec2(at(30.99995f, 203), at(20.99995f, 150)), kGreetingCream, kBlack},
        {641, 479, "Tovik", Vec2(at(100.9999f, 641), at(60.9999f, 479)), kGreetingCream, kBlack},
        // Near and beyond the window's edges: glyphs and rectangle clipped.
        {203, 150, "Zentrova Oflane", Vec2(0.3f, -0.2f), kGreetingCream, kBlack},
        {203, 150, "gjpq descenders", Vec2(-0.95f, -1.0f), kGreetingCream, kBlack},
        {203, 150, "Top edge", Vec2(-0.5f, 0.9f), kGreetingCream, kBlack},
        {203, 150, "AT THE CORNER", Vec2(1.0f, 1.0f), kGreetingCream, kBlack},
        {203, 150, "AT THE CORNER", Vec2(-1.0f, -1.0f), kGreetingCream, kBlack},
        // Outside the window: GL drops the whole text.
        {203, 150, "dropped", Vec2(below, 0.0f), kGreetingCream, kBlack},
        {203, 150, "dropped", Vec2(0.0f, above), kGreetingCream, kBlack},
        {203, 150, "dropped", Vec2(-1.3f, 0.2f), kGreetingCream, kBlack},
        // Colours to quantise, and a clear colour the text's sampling takes too.
        {203, 150, "Odd tones", Vec2(-0.6f, 0.1f), Vec3(0.5f / 255.0f, 2.5f / 255.0f, 127.5f / 255.0f), kBlack},
        {203, 150, "Out of range", Vec2(-0.6f, 0.1f), Vec3(1.5f, -0.5f, 0.999f), Vec3(0.2f, 0.0f, 1.0f)},
        {203, 150, "Near the clear", Vec2(-0.6f, -0.3f), Vec3(0.32f, 0.52f, 0.72f), Vec3(0.3f, 0.5f, 0.7f)},
        {161, 97, "x", Vec2(0.0f, 0.0f), kGreetingCream, Vec3(1.0f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        useGlWindow(c.w, c.h);
        const TextPicture p{c.text, c.origin, c.colour, c.background, c.w, c.h};
        expectSamePixels(p, textRect(c.text, c.origin, c.w, c.h));
    }
}

TEST(TextPixels, EveryGlyphOfTheFileIsGlutsOwn) {
    const int w = 641, h = 479;
    useGlWindow(w, h);
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(glyphSet().glyphs[static_cast<std::size_t>(code)].advance,
                  draw::textCharWidth(static_cast<unsigned char>(code)))
            << "code " << code;
    }
    // Sixteen codes a line, each line from a fractional place.
    for (int first = 1; first < 256; first += 16) {
        std::string line;
        for (int code = first; code < std::min(first + 16, 256); ++code) line += static_cast<char>(code);
        const Vec2 origin(at(5.37f + static_cast<float>(first % 7), w), at(200.61f, h));
        const TextPicture p{line, origin, kGreetingCream, kBlack, w, h};
        expectSamePixels(p, textRect(line, origin, w, h));
    }
}

// A sweep of places a few float steps either side of pixel edges and of the
// nudge below them, in two window sizes.
TEST(TextPixels, MatchGlAtPixelEdges) {
    for (const auto& [w, h] : {std::pair{1024, 720}, std::pair{641, 479}}) {
        useGlWindow(w, h);
        for (const float edge : {37.0f, 36.9999f, 300.0f, 299.9999f, 600.0f, 599.9999f}) {
            const float x0 = at(edge, w), y0 = at(edge * 0.5f, h);
            float x = x0, y = y0;
            for (int step = 0; step < 4; ++step) x = std::nextafter(x, -2.0f), y = std::nextafter(y, -2.0f);
            for (int step = 0; step < 8; ++step) {
                const Vec2 origin(x, y);
                const TextPicture p{"Hil", origin, kGreetingCream, kBlack, w, h};
                expectSamePixels(p, textRect("Hil", origin, w, h));
                x = std::nextafter(x, 2.0f);
                y = std::nextafter(y, 2.0f);
            }
        }
    }
}

// The particles come out as the drawn and read back pixels gave them: the
// same points and the same random draws, in the same order.
TEST(TextPixels, ParticlesAreThoseOfTheDrawnPixels) {
    const int w = 641, h = 479;
    useGlWindow(w, h);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    srandShow(7);
    auto worked = dissolvingGreeting("Zentrova", Vec2(0.5f, 0.5f));
    prepareTextParticles(*worked, {});
    const int afterWorked = randShow();

    srandShow(7);
    auto drawn = dissolvingGreeting("Zentrova", Vec2(0.5f, 0.5f));
    GlTextTarget target(w, h);
    const TextPicture p{drawn->text, Vec2(0.5f, 0.5f), kGreetingCream, kBlack, w, h};
    const Rect r = textRect(drawn->text, p.origin, w, h);
    drawn->sampleParticles(target.draw(p, r.x, r.y, r.width, r.rows), r.width, r.rows, w, h);
    EXPECT_EQ(randShow(), afterWorked);

    ASSERT_GT(drawn->points.size(), 50u);
    ASSERT_EQ(worked->points.size(), drawn->points.size());
    for (std::size_t i = 0; i < drawn->points.size(); ++i) {
        EXPECT_EQ(worked->points[i].x, drawn->points[i].x);
        EXPECT_EQ(worked->points[i].y, drawn->points[i].y);
        EXPECT_EQ(worked->routes[i].to.x, drawn->routes[i].to.x);
        EXPECT_EQ(worked->routes[i].to.y, drawn->routes[i].to.y);
    }
}
