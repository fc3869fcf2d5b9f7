// A text's pixels from its glyph bitmaps.
#include "objects/TextPixels.h"

#include <algorithm>
#include <array>
#include <cmath>

// Paints a text into an RGB byte rectangle on the CPU: the window's share of the rectangle gets
// the background, then each lit glyph pixel is overwritten with the ink. Both colours go through
// storedChannel first, so 0.5 becomes 127.5 and is stored as the even 128. The rectangle may hang
// over the window's edges, and the pixels out there keep their initial zero.
std::uint8_t storedChannel(float value) {
    const float clamped = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN stores as 0
    return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
}

std::vector<std::uint8_t> textPixelsRgb(const GlyphSet& set, const TextPicture& picture, int x, int y, int width,
                                        int rows) {
    if (width <= 0 || rows <= 0) return {};
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows) * 3, 0);
    const int w = picture.windowWidth;
    const int h = picture.windowHeight;
    // The rectangle's part inside the window, in rectangle coordinates.
    const int c0 = std::clamp(-x, 0, width), c1 = std::clamp(w - x, 0, width);
    // With y = -3, rows = 10 and h = 100, r0 is 3 and r1 is 10, so the three rows below the window
    // are skipped. A rectangle wholly outside gives r0 == r1 and no row is painted.
    const int r0 = std::clamp(-y, 0, rows), r1 = std::clamp(h - y, 0, rows);
    auto fill = [&](int c, int r, const std::array<std::uint8_t, 3>& colour) {
        const std::size_t i = (static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + c) * 3;
        rgb[i] = colour[0];
        rgb[i + 1] = colour[1];
        rgb[i + 2] = colour[2];
    };
    const Vec3& b = picture.background;
    const std::array<std::uint8_t, 3> background{storedChannel(b.r), storedChannel(b.g), storedChannel(b.b)};
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) fill(c, r, background);
    }
    const Vec3& t = picture.colour;
    const std::array<std::uint8_t, 3> ink{storedChannel(t.r), storedChannel(t.g), storedChannel(t.b)};
    for (const PlacedGlyph& p : placeGlyphs(set, picture.text, picture.origin, w, h)) {
        const Glyph& g = *p.glyph;
        // Only the glyph's rows and columns that fall inside both the window
        // and the rectangle.
        const int gc0 = std::max(c0 + x - p.x, 0), gc1 = std::min(c1 + x - p.x, g.width);
        // Glyph row gr lands on rectangle row p.y + gr - y; solving that for r0 and r1 gives these
        // limits, so fill needs no bounds test.
        const int gr0 = std::max(r0 + y - p.y, 0), gr1 = std::min(r1 + y - p.y, g.height);
        for (int gr = gr0; gr < gr1; ++gr) {
            for (int gc = gc0; gc < gc1; ++gc) {
                if (set.lit(g, gc, gr)) fill(p.x + gc - x, p.y + gr - y, ink);
            }
        }
    }
    return rgb;
}
