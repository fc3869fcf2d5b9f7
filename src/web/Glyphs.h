// The text font in the browser: the desktop's Times Roman 24 glyphs
// (objects/TextGlyphs), kept in one texture and drawn as quads whose pixels
// are the glyphs' own.
#pragma once

#include <string>

#include "base/Math.h"
#include "gpu/TextGlyphs.h"

// Draws `text` with its first glyph's raster position at `origin` (normalised
// device coordinates), depth 0.5, in `colour`; nothing when the origin lies
// outside the window. Leaves program 0 current.
void drawGlyphs(const std::string& text, Vec2 origin, Vec3 colour);
