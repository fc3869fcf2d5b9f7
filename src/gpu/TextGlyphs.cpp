// The glyph file and the glyphs' places.
#include "gpu/TextGlyphs.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/DataFiles.h"

// Works in two passes, since the atlas size is known only after the last glyph: the first reads
// the metrics and keeps the rows as text, the second paints them. On failure the set is left half
// filled, so callers must not use it.
bool readGlyphSet(std::istream& in, GlyphSet& set, std::string& error) {
    set = GlyphSet{};
    // A slot for each byte value; a code the file leaves out keeps zero size and zero advance, so
    // it draws nothing and moves nothing.
    set.glyphs.resize(256);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    // Two header lines, then each glyph's line and its rows.
    std::vector<std::pair<int, std::vector<std::string>>> rows;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (lineNumber <= 2) {
            // Only the start of the first line is compared, and the second header line is skipped
            // unread.
            if (lineNumber == 1 && line.rfind("velmorante glyphs 1", 0) != 0) return fail("not a glyph file");
            continue;
        }
        std::istringstream words(line);
        std::string glyphWord, advanceWord, offsetWord, sizeWord;
        int code = 0;
        Glyph g;
        if (!(words >> glyphWord >> code >> advanceWord >> g.advance >> offsetWord >> g.left >> g.bottom >> sizeWord >>
              g.width >> g.height) ||
            glyphWord != "glyph" || advanceWord != "advance" || offsetWord != "offset" || sizeWord != "size") {
            return fail("expected 'glyph CODE advance A offset LEFT BOTTOM size W H'");
        }
        // The code indexes the 256 slots below, so it must be checked before use; the size limits
        // also bound what one glyph adds to the atlas.
        if (code < 0 || code > 255 || g.width < 0 || g.height < 0 || g.width > 64 || g.height > 64) {
            return fail("glyph out of range");
        }
        std::vector<std::string> glyphRows;
        for (int r = 0; r < g.height; ++r) {
            ++lineNumber;
            // The width must match exactly, because the painting pass indexes each row by column
            // without checking. A glyph of width 0 with a height still needs its empty lines.
            if (!std::getline(in, line) || static_cast<int>(line.size()) != g.width ||
                line.find_first_not_of("#.") != std::string::npos) {
                return fail("expected a row of " + std::to_string(g.width) + " '#' or '.'");
            }
            glyphRows.push_back(line);
        }
        // Glyphs stand side by side in file order: after one 10 wide and one 12 wide, the third
        // starts at column 22.
        g.atlasX = set.atlasWidth;
        set.atlasWidth += g.width;
        set.atlasHeight = std::max(set.atlasHeight, g.height);
        set.glyphs[static_cast<std::size_t>(code)] = g;
        rows.emplace_back(code, std::move(glyphRows));
    }
    // At least one pixel each way, so the atlas is not empty even when no glyph has any.
    set.atlasWidth = std::max(set.atlasWidth, 1);
    set.atlasHeight = std::max(set.atlasHeight, 1);
    set.atlas.assign(static_cast<std::size_t>(set.atlasWidth) * static_cast<std::size_t>(set.atlasHeight), 0);
    for (const auto& [code, glyphRows] : rows) {
        const Glyph& g = set.glyphs[static_cast<std::size_t>(code)];
        for (int r = 0; r < g.height; ++r) {
            // In a glyph 3 high, file row 0 goes to atlas row 2 and file row 2 to atlas row 0.
            const int atlasRow = g.height - 1 - r;  // file rows are top first
            for (int c = 0; c < g.width; ++c) {
                if (glyphRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != '#') continue;
                set.atlas[static_cast<std::size_t>(atlasRow) * static_cast<std::size_t>(set.atlasWidth) +
                          static_cast<std::size_t>(g.atlasX + c)] = 255;
            }
        }
    }
    return true;
}

namespace {
// The set in `path`; false with `error` set to one line naming the path.
bool readGlyphFile(const std::string& path, GlyphSet& set, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the text font " + path;
        return false;
    }
    std::string where;
    if (!readGlyphSet(in, set, where)) {
        error = path + ": " + where;
        return false;
    }
    return true;
}

unsigned reloads = 0;

GlyphSet& loadedSet() {
    // Runs once, on the first call. A failed read is not tried again here; the blank set still has
    // its 256 slots, which placeGlyphs requires, and reloadGlyphSet can fill it later.
    static GlyphSet set = [] {
        GlyphSet loaded;
        std::string error;
        if (!readGlyphFile(dataFilePath(kGlyphFile), loaded, error)) {
            std::cerr << "velmorante: " << error << "; its glyphs stay blank" << std::endl;
            loaded = GlyphSet{};
            loaded.glyphs.resize(256);
        }
        return loaded;
    }();
    return set;
}
}  // namespace

const GlyphSet& glyphSet() {
    const GlyphSet& set = loadedSet();
    static const std::string path = dataFilePath(kGlyphFile);
    // Noted on every call, not just the one that reads the file.
    noteDataFileRead(path);
    return set;
}

unsigned glyphSetReloads() { return reloads; }

bool reloadGlyphSet(std::string& error) {
    // Parsed into a set of its own, so a bad file leaves the loaded one untouched.
    GlyphSet fresh;
    if (!readGlyphFile(dataFilePath(kGlyphFile), fresh, error)) return false;
    // References from glyphSet() stay valid because the same object is assigned to, but the old
    // glyph storage goes: a PlacedGlyph made from it before the reload must not be used after it.
    loadedSet() = std::move(fresh);
    ++reloads;
    return true;
}

std::vector<PlacedGlyph> placeGlyphs(const GlyphSet& set, const std::string& text, Vec2 origin, int width,
                                     int height) {
    std::vector<PlacedGlyph> placed;
    // Written so that a NaN origin is outside too.
    if (!(origin.x >= -1.0f && origin.x <= 1.0f && origin.y >= -1.0f && origin.y <= 1.0f)) return placed;
    // A set that was never filled has no slots, and the lookup by character below does not check.
    if (set.glyphs.size() < 256) return placed;
    // GL's viewport mapping, in single precision and in this order (scale,
    // then offset): other orders round differently at pixel edges.
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;
    // In a window 800 wide, origin.x 0.25 gives 0.25 * 400 + 400 = 500.
    float rasterX = origin.x * halfWidth + halfWidth;
    const float rasterY = origin.y * halfHeight + halfHeight;
    // A bitmap starts at the raster position's pixel, nudged by a ten
    // thousandth first, so a position a hair below a pixel edge counts as on it.
    constexpr float kNudge = 0.0001f;
    const int baseY = static_cast<int>(std::floor(rasterY + kNudge));
    for (const char c : text) {
        // Where char is signed, codes above 127 are negative and would index before the vector
        // without this cast.
        const Glyph& g = set.glyphs[static_cast<unsigned char>(c)];
        if (g.width > 0 && g.height > 0) {
            // Each glyph is floored from the running position, so 99.99995 counts as pixel 100,
            // and left may then shift it either way. The pointer leads into the set, which must
            // outlive the result.
            placed.push_back({&g, static_cast<int>(std::floor(rasterX + kNudge)) + g.left, baseY + g.bottom});
        }
        // Blank glyphs advance too: a space places nothing but still moves the next letter.
        rasterX += static_cast<float>(g.advance);
    }
    return placed;
}
