// A line of bitmap text that can dissolve into drifting particles.
#include "objects/Text.h"

#include "gpu/Gl.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "gpu/Draw.h"
#include "gpu/Shader.h"
#include "host/Host.h"
#include "objects/FlatPoints.h"
#include "objects/TextPixels.h"

namespace {
constexpr int kGlyphRows = draw::kTextFontHeight;

// The colour text was last drawn in, by any text: GL's current colour, which
// the particles have always taken rather than their own text's.
Vec3 lastTextColour(1.0f, 1.0f, 1.0f);

// The show never sets a clear colour, so it is GL's first one. Asking the
// driver instead would wait for every command sent before, in a browser for
// the shader compiles of the build.
const Vec3 kClearColour(0.0f);

void useOwnProgram(const Shader* shader) {
    if (shader != nullptr) {
        shader->use();
    } else {
        glUseProgram(0);
    }
}
}  // namespace

Text::Text(std::string text_) : text(std::move(text_)) {}

Text::~Text() = default;

float centredTextX(int pixelWidth, int windowWidth) {
    return -static_cast<float>(pixelWidth) / static_cast<float>(windowWidth);
}

std::unique_ptr<Text> makeCenteredText(const std::string& string, float lifetime, Shader* shader) {
    auto text = std::make_unique<Text>(string);
    const int pixels = draw::textWidth(string);
    text->position = Vec3(centredTextX(pixels, hostWindowWidth()), 0.0f, 0.0f);
    text->shader = shader;
    text->lifetime = lifetime;
    return text;
}

void Text::drawText() {
    draw::drawBitmapText(text, Vec2(position.x, position.y), colour);
    lastTextColour = colour;
    useOwnProgram(shader);
}

void Text::prepareParticles(int w, int h) {
    int pixelWidth = 0;
    for (const char c : text) pixelWidth += draw::textCharWidth(static_cast<unsigned char>(c));
    const int px = static_cast<int>((position.x + 1.0f) * static_cast<float>(w) * 0.5f);
    const int py = static_cast<int>((position.y + 1.0f) * static_cast<float>(h) * 0.5f);

    // The glyphs over the clear colour: the pixels drawing the text alone
    // into a freshly cleared target would leave.
    const TextPicture picture{text, Vec2(position.x, position.y), colour, kClearColour, w, h};
    const std::vector<std::uint8_t> rgb = textPixelsRgb(glyphSet(), picture, px, py, pixelWidth, kGlyphRows);
    sampleParticles(rgb, pixelWidth, kGlyphRows, w, h);
    // Preparing counts as drawing the text, as it did when it drew the glyphs.
    lastTextColour = colour;
    prepareParticleDrawing();
}

void Text::prepareParticleDrawing() {
    // Even a text whose glyphs gave no particle draws its (empty) set.
    if (!particles_) particles_ = std::make_unique<FlatPoints>();
}

void Text::sampleParticles(const std::vector<std::uint8_t>& rgb, int pixelWidth, int rows, int w, int h) {
    if (pixelWidth <= 0 || rows <= 0 || w <= 0 || h <= 0) return;
    // Never read past a rectangle smaller than announced.
    rows = std::min(rows, static_cast<int>(rgb.size() / (static_cast<std::size_t>(pixelWidth) * 3)));
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < pixelWidth; ++c) {
            const std::size_t i = (static_cast<std::size_t>(r) * pixelWidth + c) * 3;
            const float dr = rgb[i] / 255.0f - colour.r;
            const float dg = rgb[i + 1] / 255.0f - colour.g;
            const float db = rgb[i + 2] / 255.0f - colour.b;
            if (std::sqrt(dr * dr + dg * dg + db * db) >= 0.1f) continue;
            const Vec2 p(2.0f * static_cast<float>(c) / fw + position.x, 2.0f * static_cast<float>(r) / fh + position.y);
            const double u = randomFraction();
            const double v = randomFraction();
            const Vec2 q(static_cast<float>(p.x + 0.3 * u - 0.15), static_cast<float>(p.y + 0.3 * v - 0.15));
            points.push_back(p);
            routes.emplace_back(Vec3(p, 0.0f), Vec3(q, 0.0f), Vec3(0.0f), Vec3(0.0f), dissolveShare * lifetime);
        }
    }
}

TextFrame Text::nextFrame() {
    if (!dissolve) return TextFrame::Glyphs;
    const float f = elapsedSeconds(startTime) / lifetime;
    if (std::fabs(1.0 - static_cast<double>(f) - static_cast<double>(dissolveShare)) < 0.01 && particlesStarted == 0) {
        for (Route& route : routes) route.startTime = now();
        particlesStarted = 1;
        return TextFrame::ParticleStart;
    }
    if (f > 1.0f - dissolveShare) return TextFrame::Particles;
    return TextFrame::Glyphs;
}

void Text::draw() {
    glUseProgram(0);
    switch (nextFrame()) {
    case TextFrame::Glyphs:
        drawText();
        return;
    case TextFrame::ParticleStart:
        useOwnProgram(shader);
        return;
    case TextFrame::Particles:
        break;
    }
    particlePositions_.resize(routes.size());
    for (std::size_t i = 0; i < routes.size(); ++i) {
        routes[i].update();
        particlePositions_[i] = Vec2(routes[i].current.x, routes[i].current.y);
    }
    if (particles_) particles_->draw(particlePositions_, lastTextColour);
    useOwnProgram(shader);
}
