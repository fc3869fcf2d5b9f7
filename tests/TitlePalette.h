// The title scene's colours as pixel tests, shared by the tests that look at
// its pictures (in a test window or in the program's own shots).
#pragma once

#include <algorithm>

namespace title_palette {
// The line figures and the burst: light and nearly colourless.
inline bool grey(int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) < 24 && r > 90; }
inline bool white(int r, int g, int b) { return r > 235 && g > 235 && b > 235; }
inline bool black(int r, int g, int b) { return r + g + b < 12; }
inline bool gold(int r, int g, int b) { return r > 150 && g > 90 && b < 90; }
inline bool logoGold(int r, int g, int b) { return r > 180 && g > 140 && b < 160 && r > b + 60; }
inline bool teal(int r, int g, int b) { return g > r + 40 && b > r + 40; }
}  // namespace title_palette
