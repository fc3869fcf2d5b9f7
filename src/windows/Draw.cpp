// The Windows context, and the text font's glyphs (gpu/TextGlyphs) drawn as
// GL bitmaps, which puts them where GLUT's bitmap font puts them on the
// desktop; the other drawing forms are full GL's (desktop/FullGlDraw.cpp).
#include "gpu/Draw.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "gpu/TextGlyphs.h"

namespace draw {

namespace {
// Each glyph's lit box as glBitmap takes it: rows bottom first, one bit a
// pixel, the leftmost in the high bit, each row on a byte boundary. Made
// again after --watch reads the glyph file again.
const std::vector<std::vector<std::uint8_t>>& glyphBitmaps() {
    static unsigned madeAfter = 0;
    const auto make = [] {
        const GlyphSet& set = glyphSet();
        std::vector<std::vector<std::uint8_t>> all(set.glyphs.size());
        for (std::size_t code = 0; code < set.glyphs.size(); ++code) {
            const Glyph& g = set.glyphs[code];
            const int rowBytes = (g.width + 7) / 8;
            std::vector<std::uint8_t>& bits = all[code];
            bits.assign(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(g.height), 0);
            for (int row = 0; row < g.height; ++row) {
                for (int column = 0; column < g.width; ++column) {
                    if (set.lit(g, column, row)) {
                        bits[static_cast<std::size_t>(row * rowBytes + column / 8)] |=
                            static_cast<std::uint8_t>(0x80 >> (column % 8));
                    }
                }
            }
        }
        return all;
    };
    static std::vector<std::vector<std::uint8_t>> bitmaps = make();
    if (madeAfter != glyphSetReloads()) {
        madeAfter = glyphSetReloads();
        bitmaps = make();
    }
    return bitmaps;
}
}  // namespace

const void* currentContext() { return wglGetCurrentContext(); }

int textCharWidth(unsigned char c) {
    const GlyphSet& set = glyphSet();
    return c < set.glyphs.size() ? set.glyphs[c].advance : 0;
}

int textWidth(const std::string& text) {
    int width = 0;
    for (const char c : text) width += textCharWidth(static_cast<unsigned char>(c));
    return width;
}

void drawBitmapText(const std::string& text, Vec2 origin, Vec3 colour) {
    // Fixed-function bitmaps: with program 0 and identity matrices the raster
    // position is in normalised device coordinates.
    glUseProgram(0);
    if (framesUnseen()) return;
    const GlyphSet& set = glyphSet();
    const auto& bitmaps = glyphBitmaps();
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glColor3f(colour.r, colour.g, colour.b);
    glRasterPos2f(origin.x, origin.y);
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= set.glyphs.size()) continue;
        const Glyph& g = set.glyphs[code];
        glBitmap(g.width, g.height, static_cast<float>(-g.left), static_cast<float>(-g.bottom),
                 static_cast<float>(g.advance), 0.0f, bitmaps[code].empty() ? nullptr : bitmaps[code].data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

}  // namespace draw
