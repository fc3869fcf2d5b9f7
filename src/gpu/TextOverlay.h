// A line of text laid over a finished frame, in the show's own glyphs: light
// letters with a dark outline, so that it reads on any picture. The picture
// is worked out on the CPU; drawing it leaves GL's state as it found it.
#pragma once

#include "gpu/Gl.h"

#include <cstdint>
#include <string>
#include <vector>

#include "gpu/GlNames.h"
#include "gpu/TextGlyphs.h"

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

// Draws overlay images into the window's framebuffer; its program, texture
// and vertex array are made at the first draw.
class TextOverlay {
public:
    TextOverlay() = default;
    TextOverlay(const TextOverlay&) = delete;
    TextOverlay& operator=(const TextOverlay&) = delete;
    TextOverlay(TextOverlay&& other) noexcept;
    TextOverlay& operator=(TextOverlay&& other) noexcept;
    ~TextOverlay();

    // Blends `image` over the frame in the window's framebuffer of width x
    // height, its lower left at pixel (x, y), its alpha times `opacity` (0
    // draws nothing).
    void draw(const OverlayImage& image, int x, int y, float opacity, int width, int height);

private:
    GLuint program_ = 0;
    GlVertexArray vertexArray_;
    GlTexture texture_;
};
