// The text font in the browser: the desktop's Times Roman 24 glyphs, read
// from the file the glyph tool wrote, kept in one texture and drawn as
// quads whose pixels are the glyphs' own.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "runtime/Math.h"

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
};

// Parses the glyph tool's file. False, with `error` saying where, on bad input.
bool readGlyphSet(std::istream& in, GlyphSet& set, std::string& error);

// The loaded set (read once from kGlyphFile; empty, after one line on
// stderr, if it cannot be read).
const GlyphSet& glyphSet();

// Draws `text` with its first glyph's raster position at `origin` (normalised
// device coordinates), depth 0.5, in `colour`; nothing when the origin lies
// outside the window. Leaves program 0 current.
void drawGlyphs(const std::string& text, Vec2 origin, Vec3 colour);
