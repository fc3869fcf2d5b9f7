// The glyph file's reader and the glyphs' places, without GL.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "gpu/TextGlyphs.h"
#include "objects/TextPixels.h"

namespace {
// Two glyphs: 'A' 3 wide with a lit corner, '.' advancing only.
const char* const kSmallFile =
    "velmorante glyphs 1: test\n"
    "glyph CODE advance A offset LEFT BOTTOM size W H, then H rows top first\n"
    "glyph 65 advance 5 offset 1 -1 size 3 2\n"
    "#..\n"
    "..#\n"
    "glyph 46 advance 4 offset 0 0 size 0 0\n";

GlyphSet readSmall() {
    std::istringstream in(kSmallFile);
    GlyphSet set;
    std::string error;
    EXPECT_TRUE(readGlyphSet(in, set, error)) << error;
    return set;
}
}  // namespace

TEST(TextGlyphs, ReadsAdvancesOffsetsAndBitsBottomRowFirst) {
    const GlyphSet set = readSmall();
    const Glyph& a = set.glyphs['A'];
    EXPECT_EQ(a.advance, 5);
    EXPECT_EQ(a.left, 1);
    EXPECT_EQ(a.bottom, -1);
    EXPECT_TRUE(set.lit(a, 2, 0));
    EXPECT_TRUE(set.lit(a, 0, 1));
    EXPECT_FALSE(set.lit(a, 0, 0));
    EXPECT_EQ(set.glyphs['.'].advance, 4);
    EXPECT_EQ(set.glyphs['B'].advance, 0);  // not in the file: blank
}

TEST(TextGlyphs, BadFilesSayWhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{"not glyphs\n", "line 1: not a glyph file"},
                          Case{"velmorante glyphs 1\nx\nglyph 65 advance\n", "line 3: expected"},
                          Case{"velmorante glyphs 1\nx\nglyph 300 advance 1 offset 0 0 size 0 0\n", "line 3: glyph out"},
                          Case{"velmorante glyphs 1\nx\nglyph 65 advance 1 offset 0 0 size 2 1\n#x\n", "line 4: expected a row"}}) {
        std::istringstream in(c.text);
        GlyphSet set;
        std::string error;
        EXPECT_FALSE(readGlyphSet(in, set, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(TextGlyphs, PlacesGlyphsFromTheRasterPositionAndDropsTextsOutside) {
    const GlyphSet set = readSmall();
    // 100 x 50 window: (0, 0) is pixel (50, 25); each 'A' sits one right of
    // its raster position and one below, the '.' only advances.
    const auto placed = placeGlyphs(set, "A.A", Vec2(0.0f, 0.0f), 100, 50);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].x, 51);
    EXPECT_EQ(placed[0].y, 24);
    EXPECT_EQ(placed[1].x, 51 + 5 + 4);
    // A hair below a pixel edge counts as on it.
    EXPECT_EQ(placeGlyphs(set, "A", Vec2(0.0f, (25.0f - 0.00005f) / 25.0f - 1.0f), 100, 50)[0].y, 24);
    for (const Vec2& outside : {Vec2(-1.01f, 0.0f), Vec2(0.0f, 1.01f), Vec2(std::nanf(""), 0.0f)}) {
        EXPECT_TRUE(placeGlyphs(set, "A", outside, 100, 50).empty());
    }
    EXPECT_EQ(placeGlyphs(set, "A", Vec2(1.0f, -1.0f), 100, 50).size(), 1u);  // the edges are inside
}

TEST(TextGlyphs, ChannelsAreStoredAsAnEightBitBufferRoundsThem) {
    EXPECT_EQ(storedChannel(0.5f / 255.0f), 0);  // ties go to even
    EXPECT_EQ(storedChannel(1.5f / 255.0f), 2);
    EXPECT_EQ(storedChannel(214.0f / 255.0f), 214);
    EXPECT_EQ(storedChannel(-0.3f), 0);
    EXPECT_EQ(storedChannel(1.7f), 255);
    EXPECT_EQ(storedChannel(std::nanf("")), 0);
}
