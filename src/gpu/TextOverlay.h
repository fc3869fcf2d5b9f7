// A line of text laid over a finished frame, in the show's own glyphs: light
// letters with a dark outline, so that it reads on any picture. The picture
// is worked out on the CPU; drawing it leaves GL's state as it found it.
#pragma once

#include "gpu/Gl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gpu/GlNames.h"
#include "gpu/TextGlyphs.h"

class Shader;

// The text as straight-alpha RGBA, width x height, bottom row first.
struct OverlayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Lays `text` (one byte a character, Latin-1) out as GL's bitmap text would,
// each glyph's pixels its own, with a one-pixel dark outline all round. Empty
// for a text with nothing lit or a set without glyphs.
OverlayImage overlayImage(const GlyphSet& set, const std::string& text);

// Draws an overlay image into the window's framebuffer; its program,
// texture and vertex array are made at the first use.
class TextOverlay {
public:
    TextOverlay();
    TextOverlay(const TextOverlay&) = delete;
    TextOverlay& operator=(const TextOverlay&) = delete;
    TextOverlay(TextOverlay&& other) noexcept;
    TextOverlay& operator=(TextOverlay&& other) noexcept;
    ~TextOverlay();

    // Sends `image` to the texture the draws show, once for every draw
    // until the next call.
    void setImage(const OverlayImage& image);
    // Blends the image over the frame in the window's framebuffer of width x
    // height, its lower left at pixel (x, y), its alpha times `opacity` (0,
    // or an empty image, draws nothing).
    void draw(int x, int y, float opacity, int width, int height);

private:
    // Makes the program, texture and vertex array the first time; false
    // (after the driver's verdict on stderr, once) if the program fails.
    bool ready();

    int imageWidth_ = 0;
    int imageHeight_ = 0;
    std::unique_ptr<Shader> shader_;
    bool broken_ = false;
    GlVertexArray vertexArray_;
    GlTexture texture_;
};
