// The text font's glyphs (GLUT's Times Roman 24, as the desktop draws them),
// read from the file the glyph tool writes, and where GL's bitmap text puts
// each of them: the browser draws its texts from them, and the dissolving
// texts work out their pixels from them on every platform.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "base/Math.h"

inline constexpr const char* kGlyphFile = "font_times_roman_24.dat";

struct Glyph {
    int advance = 0;
    int left = 0;  // lit box's lower left, from the raster position
    int bottom = 0;
    int width = 0;
    int height = 0;
    int atlasX = 0;  // first column in the atlas
};

struct GlyphSet {
    std::vector<Glyph> glyphs;  // by character code; codes not in the file are blank
    int atlasWidth = 0;
    int atlasHeight = 0;
    std::vector<unsigned char> atlas;  // atlasWidth x atlasHeight, bottom row first, 255 lit

    // Whether the glyph's pixel (column, row from its bottom) is lit.
    bool lit(const Glyph& g, int column, int row) const {
        return atlas[static_cast<std::size_t>(row) * static_cast<std::size_t>(atlasWidth) +
                     static_cast<std::size_t>(g.atlasX + column)] != 0;
    }
};

// Parses the glyph tool's file. False, with `error` saying where, on bad input.
bool readGlyphSet(std::istream& in, GlyphSet& set, std::string& error);

// The loaded set (read once from kGlyphFile; empty, after one line on
// stderr, if it cannot be read).
const GlyphSet& glyphSet();
// Reads kGlyphFile again into the set glyphSet() gives (which a scene built
// before keeps only as far as it copied from it). False, leaving the set as
// it was, with `error` set to one line naming the file.
bool reloadGlyphSet(std::string& error);
// How many times the set was read again: what is worked out from it is
// worked out again when this changes.
unsigned glyphSetReloads();

// One glyph of a text and the window pixel of its lit box's lower left.
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    int x = 0;
    int y = 0;
};

// Where GL's bitmap text puts the lit glyphs of `text` whose raster position
// starts at `origin` (normalised device coordinates, identity matrices) in a
// viewport of width x height at (0, 0); none when the origin lies outside the
// window, since GL then drops the raster position and with it the whole text.
std::vector<PlacedGlyph> placeGlyphs(const GlyphSet& set, const std::string& text, Vec2 origin, int width,
                                     int height);
