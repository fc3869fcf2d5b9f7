// A line of bitmap text at a position in normalised device coordinates that
// can dissolve into drifting single-pixel particles at the end of its life.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/BaseObject3D.h"
#include "routes/Route.h"

// What a dissolving text shows in one frame.
enum class TextFrame { Glyphs, ParticleStart, Particles };

class FlatPoints;

class Text : public BaseObject3D {
public:
    explicit Text(std::string text);
    ~Text() override;

    void draw() override;

    // Draws the glyphs once in the platform's text font, then makes `shader`
    // current again (program 0 without one).
    void drawText();
    // Samples the pixels of its glyphs as drawing it alone over the current
    // clear colour would leave them, worked out from the glyph bitmaps, in a
    // window of the given size, and prepares their drawing.
    void prepareParticles(int windowWidth, int windowHeight);
    // Makes what draws the particles (its buffer, and the context's program
    // if no text has made it yet), so that nothing is compiled once the show
    // plays; particles are drawn only once this is done. Needs a current GL
    // context.
    void prepareParticleDrawing();

    // The dissolve timeline, without GL: decides this frame's picture and
    // starts the particle clocks on the frame that reaches the dissolve.
    TextFrame nextFrame();
    // Builds points and routes from a read-back rectangle of `rows` tight RGB
    // rows of `pixelWidth` pixels (bottom row first) in a width x height window.
    void sampleParticles(const std::vector<std::uint8_t>& rgb, int pixelWidth, int rows, int windowWidth,
                         int windowHeight);

    std::string text;  // drawn in the platform's one text font (Times Roman 24)
    Vec3 colour{1.0f, 1.0f, 1.0f};
    bool dissolve = false;
    float dissolveShare = 0.0f;
    int particlesStarted = 0;
    std::vector<Vec2> points;
    std::vector<Route> routes;

private:
    std::unique_ptr<FlatPoints> particles_;  // made with the particles, at build time
    std::vector<Vec2> particlePositions_;    // this frame's particle positions, reused
};

// The x that centres a text `pixelWidth` wide in a window `windowWidth` wide.
float centredTextX(int pixelWidth, int windowWidth);

// A text centred horizontally with its baseline on the screen's middle line.
std::unique_ptr<Text> makeCenteredText(const std::string& text, float lifetime, Shader* shader);
