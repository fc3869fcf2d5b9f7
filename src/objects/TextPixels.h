// A text's pixels worked out from its glyphs instead of drawn and read back:
// what a window-sized target cleared to one colour holds after the text alone
// was drawn into it with GL's bitmap text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "gpu/TextGlyphs.h"

// A colour channel as an 8-bit colour buffer stores it: clamped to [0, 1],
// scaled to 255 in single precision and rounded to the nearest, ties to even.
std::uint8_t storedChannel(float value);

// A text drawn at `origin` (normalised device coordinates) in `colour` over
// `background` in a window of windowWidth x windowHeight (its viewport).
struct TextPicture {
    std::string text;
    Vec2 origin;
    Vec3 colour;
    Vec3 background;
    int windowWidth = 0;
    int windowHeight = 0;
};

// The rectangle of `rows` x `width` pixels at window pixel (x, y) of that
// picture, as tight RGB rows, bottom row first. Pixels of the rectangle
// outside the window are 0, as a read-back into a zeroed buffer leaves them.
std::vector<std::uint8_t> textPixelsRgb(const GlyphSet& set, const TextPicture& picture, int x, int y, int width,
                                        int rows);
