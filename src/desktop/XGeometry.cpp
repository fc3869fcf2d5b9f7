// The X option -geometry.
#include "desktop/XGeometry.h"

#include <cctype>
#include <charconv>

#include "show/OptionRules.h"

namespace {
// Turns a geometry text into numbers, and later those numbers and a screen size into a window's
// corner. Parsing moves one index through the optional '=', the size and the two offsets. Offsets
// are stored unsigned with a flag for the edge they count from, because the screen size is only
// needed in the second step.
std::optional<int> parseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
}  // namespace

std::optional<Geometry> parseGeometry(const std::string& text, std::string& error) {
    Geometry g;
    std::size_t at = text.rfind('=', 0) == 0 ? 1 : 0;
    // Only digits are taken, so the number has no sign.
    auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        // No digits at all, or more than an int holds, gives no value and so fails the parse.
        return parseInt(text.substr(from, at - from));
    };
    bool good = true;
    if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        const auto w = digits();
        const bool x = at < text.size() && (text[at] == 'x' || text[at] == 'X');
        if (x) ++at;
        const auto h = x ? digits() : std::nullopt;
        good = w && h && *w >= 1 && *h >= 1 && *w <= kMaxWindowSide && *h <= kMaxWindowSide;
        if (good) g = {true, *w, *h, false};
    }
    if (good && at < text.size()) {
        // Offsets come in pairs: "640x480+10" fails on the second pass, where no sign is left to
        // read.
        for (int offset = 0; offset < 2 && good; ++offset) {
            good = at < text.size() && (text[at] == '+' || text[at] == '-');
            if (!good) break;
            const bool fromFar = text[at++] == '-';
            const auto value = digits();
            good = value && *value <= kMaxWindowSide;
            if (!good) break;
            (offset == 0 ? g.x : g.y) = *value;
            (offset == 0 ? g.xFromRight : g.yFromBottom) = fromFar;
        }
        g.position = good;
    }
    // Rejects trailing characters as in "640x480z", and also "" and "=", which name neither part.
    if (!good || at != text.size() || !(g.size || g.position)) {
        error = "'" + text + "' is not an X geometry [WxH][{+-}X{+-}Y] (W and H from 1, all at most " +
                std::to_string(kMaxWindowSide) + ")";
        return std::nullopt;
    }
    return g;
}

void geometryCorner(const Geometry& g, int width, int height, int screenWidth, int screenHeight, int& x, int& y) {
    // On a 1920 wide screen, 640x480-10+20 gives x = 1920 - 640 - 10 = 1270.
    x = g.xFromRight ? screenWidth - width - g.x : g.x;
    y = g.yFromBottom ? screenHeight - height - g.y : g.y;
}
