// The greetings flight's night look, frame by frame along the flight: the
// terrain in saturated colours, near ground brighter than far ground, the sky
// black and the texts standing out from what lies behind them. Terrain pixels
// are told near from far by the depth buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "GlContext.h"
#include "ShowScenesTest.h"
#include "scenes/GreetingsScene.h"
#include "scenes/SceneTable.h"

namespace {
constexpr int kW = 320, kH = 240;
constexpr float kNear = 0.1f, kFar = 100.0f;  // the scene's projection

bool cream(const std::uint8_t* p) { return p[0] == 214 && p[1] == 213 && p[2] == 168; }
float luma(const std::uint8_t* p) { return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f; }
float saturation(const std::uint8_t* p) {
    const int hi = std::max({p[0], p[1], p[2]});
    const int lo = std::min({p[0], p[1], p[2]});
    return hi == 0 ? 0.0f : static_cast<float>(hi - lo) / static_cast<float>(hi);
}

// Eye distance along the view axis of a depth-buffer value.
float eyeDepth(float d) {
    const float z = 2.0f * d - 1.0f;
    return 2.0f * kNear * kFar / (kFar + kNear - z * (kFar - kNear));
}

struct Mean {
    double sum = 0.0;
    int count = 0;
    void add(double v) {
        sum += v;
        ++count;
    }
    double value() const { return count > 0 ? sum / count : 0.0; }
};

// What one frame shows, by kind of pixel.
struct Look {
    Mean nearLuma, farLuma, nearSaturation, farSaturation, terrainSaturation;
    int skyPixels = 0, litSkyPixels = 0;
};

Look lookOf(const std::vector<std::uint8_t>& rgb, const std::vector<float>& depth) {
    Look look;
    for (std::size_t i = 0; i < depth.size(); ++i) {
        const std::uint8_t* p = &rgb[i * 3];
        if (cream(p)) continue;  // text
        if (depth[i] >= 1.0f) {
            ++look.skyPixels;
            look.litSkyPixels += (p[0] | p[1] | p[2]) != 0 ? 1 : 0;
            continue;
        }
        const float distance = eyeDepth(depth[i]);
        // Terrain still visibly lit; the fade's black tail says nothing of colour.
        if (luma(p) > 0.04f) look.terrainSaturation.add(saturation(p));
        if (distance < 15.0f) {
            look.nearLuma.add(luma(p));
            look.nearSaturation.add(saturation(p));
        } else if (distance > 30.0f && distance < 45.0f) {
            look.farLuma.add(luma(p));
            look.farSaturation.add(saturation(p));
        }
    }
    return look;
}

std::vector<float> readDepth() {
    std::vector<float> depth(static_cast<std::size_t>(kW) * kH);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    return depth;
}

// Mean luminance of the text's glyph pixels and of the other pixels of the
// rows they occupy within their bounding box widened by a margin.
struct TextContrast {
    Mean glyph, around;
};
TextContrast textContrast(const std::vector<std::uint8_t>& rgb) {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (!cream(&rgb[(static_cast<std::size_t>(y) * kW + x) * 3])) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    TextContrast c;
    for (int y = y0; y <= y1; ++y) {
        for (int x = std::max(0, x0 - 8); x <= std::min(kW - 1, x1 + 8); ++x) {
            const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kW + x) * 3];
            (cream(p) ? c.glyph : c.around).add(luma(p));
        }
    }
    return c;
}
}  // namespace

TEST(GreetingsLook, NightTerrainFadesIntoBlackSkyAndTextsStayLegible) {
    useGlWindow(kW, kH);
    useManualClock(kFixedStepEpoch);
    std::unique_ptr<Scene> scene = buildGreetingsScene(showScenes()[4]);
    setManualTime(kFixedStepEpoch);
    scene->start();
    double at = 0.0;

    // Along the flight: the title, the first names whole and dissolving, the
    // second names. Some views hold near and far ground (the camera looks
    // level, so where the ground ahead falls away, no near ground is seen).
    struct Case {
        double seconds;
        bool nearAndFar;
    };
    const Case cases[] = {{3.5, true}, {9.0, false}, {12.5, true}, {14.0, true}, {16.5, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seconds);
        playUntil(*scene, at, k.seconds, 0.1);
        const auto rgb = readPixelsRgb(kW, kH);
        const auto depth = readDepth();
        char png[64];
        std::snprintf(png, sizeof png, "/tmp/greetings_look_%.1fs.png", k.seconds);
        writePng(png, kW, kH, rgb);

        const Look look = lookOf(rgb, depth);
        std::printf("greetings look at %.1f s: terrain saturation %.3f; near luma %.3f saturation %.3f (%d px); "
                    "far luma %.3f saturation %.3f (%d px); sky %d px\n",
                    k.seconds, look.terrainSaturation.value(), look.nearLuma.value(), look.nearSaturation.value(),
                    look.nearLuma.count, look.farLuma.value(), look.farSaturation.value(), look.farLuma.count,
                    look.skyPixels);
        EXPECT_GT(look.terrainSaturation.value(), 0.3) << "terrain in greys, not the palette";
        EXPECT_GT(look.nearLuma.count, kW * kH / 20) << "no near terrain";
        EXPECT_GT(look.nearLuma.value(), 0.15) << "near ground too dark to read";
        if (k.nearAndFar) {
            EXPECT_GT(look.farLuma.count, 200) << "no far terrain";
            EXPECT_GT(look.nearLuma.value(), 1.6 * look.farLuma.value()) << "far terrain does not fade";
        }
        EXPECT_GT(look.skyPixels, kW * kH / 20) << "no sky";
        EXPECT_EQ(look.litSkyPixels, 0) << "the sky is not black";

        const TextContrast text = textContrast(rgb);
        std::printf("  text luma %.3f, around it %.3f\n", text.glyph.value(), text.around.value());
        EXPECT_GT(text.glyph.count, 40) << "no text";
        EXPECT_GT(text.glyph.value() - text.around.value(), 0.4) << "the text does not stand out";
    }
    useSystemClock();
}
