// The texture generators' arithmetic written out a second time, plainly and
// pixel by pixel, for tests to hold the generators to. Nothing here calls
// the code under test, so a faster or restructured generator has to keep
// producing exactly these bytes. Single precision wherever the generators
// work in it; the build keeps floating-point contraction off for both.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ReferenceRandom.h"

namespace reference {

// Channels are plain ints, so sums and products are not cut to a byte on the way, and the
// defaulted comparison lets whole pixels be compared at once.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// ---- gradient noise and the Perlin texture ----

inline std::uint32_t rotl16(std::uint32_t v) {
    // Swaps the two halves of the word: 0x12345678 becomes 0x56781234.
    return (v << 16) | (v >> 16);
}

struct Gradient {
    float x, y;
};

// Hashes a grid corner to a unit vector, the same one each time. The products wrap modulo 2^32,
// which needs unsigned arithmetic; negative corners convert to it in a defined way.
inline Gradient cornerGradient(std::int32_t i, std::int32_t j) {
    const std::uint32_t a = static_cast<std::uint32_t>(i) * 3284157443u;
    const std::uint32_t b = (rotl16(a) ^ static_cast<std::uint32_t>(j)) * 1911520717u;
    const std::uint32_t c = (rotl16(b) ^ a) * 2048419325u;
    // The factor is 2 pi / 2^32, so the 32-bit hash spreads over one full turn. The angle is
    // rounded to float before the cosine and sine, and leaving that out could change the last
    // bits.
    const float theta = static_cast<float>(static_cast<double>(c) * 1.462918077595532e-9);
    return {static_cast<float>(std::cos(static_cast<double>(theta))),
            static_cast<float>(std::sin(static_cast<double>(theta)))};
}

// Gradient noise with plain linear blending, with no easing of sx and sy. It is zero at every grid
// corner, because the offset to that corner is zero there.
inline float noise(float x, float y) {
    // floor, not a cast: a cast would round -0.5 to 0 and pick the wrong cell.
    const auto x0 = static_cast<std::int32_t>(std::floor(static_cast<double>(x)));
    const auto y0 = static_cast<std::int32_t>(std::floor(static_cast<double>(y)));
    const auto n = [&](std::int32_t i, std::int32_t j) {
        const Gradient g = cornerGradient(i, j);
        return g.x * (x - static_cast<float>(i)) + g.y * (y - static_cast<float>(j));
    };
    const float sx = x - static_cast<float>(x0);
    const float sy = y - static_cast<float>(y0);
    const float a0 = n(x0, y0) + (n(x0 + 1, y0) - n(x0, y0)) * sx;
    const float a1 = n(x0, y0 + 1) + (n(x0 + 1, y0 + 1) - n(x0, y0 + 1)) * sx;
    return a0 + (a1 - a0) * sy;
}

// Octaves have frequencies 3, 6, 12 and so on with halving amplitudes, and norm brings their sum
// back to the range of one. For row 0, column 0, u is 0 and v is 1, so each octave lands on a grid
// corner with noise 0: sum / norm is 0.5, 0.5 to the power 2.21 is about 0.216, and the grey is
// 55. At least one octave is needed, or norm stays 0.
inline int perlinGrey(int width, int height, int octaves, int row, int column) {
    const float u = static_cast<float>(column) / static_cast<float>(width);
    const float v = 1.0f - static_cast<float>(row) / static_cast<float>(height);
    float amplitude = 0.5f;
    float sum = 0.0f;
    float norm = 0.0f;
    for (int p = 0; p < octaves; ++p) {
        const float f = static_cast<float>(std::pow(2.0, static_cast<double>(p))) * 3.0f;
        sum = sum + (noise(f * u, f * v) + 1.0f) * amplitude * 0.5f;
        norm = norm + amplitude;
        amplitude = amplitude * 0.5f;
    }
    const float shaped = static_cast<float>(std::pow(static_cast<double>(sum / norm), static_cast<double>(2.21f)));
    // The fraction is cut off and the low byte kept, so a value past 255 would wrap, not saturate.
    return static_cast<int>(255.0f * shaped) & 0xFF;
}

// ---- planar noise ----

struct PointPairs {
    // The four lists have equal length; index q across them is one pair of points P and Q.
    std::vector<float> px, py, qx, qy;
};

// All x of P, then all y of P, then the same for Q.
inline PointPairs drawPairs(std::uint32_t seed, int count) {
    ReferenceRandom random(seed);
    PointPairs pairs;
    // The order of this list is the order of the draws; swapping two entries would give other
    // points from the same seed.
    for (std::vector<float>* coordinates : {&pairs.px, &pairs.py, &pairs.qx, &pairs.qy}) {
        for (int n = 0; n < count; ++n) coordinates->push_back(random.fraction() - 0.5f);
    }
    return pairs;
}

// Every pair moves the grey one step down if the pixel is nearer to P than to Q, and one step up
// otherwise, a tie included.
inline int planarGrey(int width, int height, const PointPairs& pairs, int row, int column) {
    const int count = static_cast<int>(pairs.px.size());
    // 100 pairs give a step of 255 / 33, about 7.7.
    const float step = 255.0f / (static_cast<float>(count) * 0.33f);
    const float e = static_cast<float>(column - width / 2) / static_cast<float>(width);
    // Rows count downwards but f grows upwards, hence the reversed difference. The halves are
    // integer divisions.
    const float f = static_cast<float>(height / 2 - row) / static_cast<float>(height);
    float grey = 167.0f;
    for (int q = 0; q < count; ++q) {
        const float dP = std::sqrt((e - pairs.px[q]) * (e - pairs.px[q]) + (f - pairs.py[q]) * (f - pairs.py[q]));
        const float dQ = std::sqrt((e - pairs.qx[q]) * (e - pairs.qx[q]) + (f - pairs.qy[q]) * (f - pairs.qy[q]));
        grey = dQ > dP ? grey - step : grey + step;
        // Clamped after each pair, not once at the end, so the order of the pairs matters: from
        // 255, a step up is lost and the next step down still counts in full.
        if (grey > 255.0f) grey = 255.0f;
        if (grey < 0.0f) grey = 0.0f;
    }
    return static_cast<int>(grey);
}

// ---- fractal plasma (256 x 256) ----

inline Rgb paletteEntry(int k) {
    // Three ramps with jumps between them: 63 gives 252 in each channel, 64 gives blue 64, 127
    // gives blue 127, 128 is black again and 255 gives 127, 127, 254.
    if (k < 64) return {4 * k, 4 * k, 4 * k};
    if (k < 128) return {0, 0, k};
    const int m = k - 128;
    return {m, m, 2 * m};
}

// The five layers of a plasma seeded with `seed`, each as rows of colours.
inline std::vector<std::vector<Rgb>> plasmaLayers(std::uint32_t seed) {
    constexpr int kSide = 256;
    constexpr double kPi = 3.14159265358979323846;
    ReferenceRandom random(seed);
    std::vector<std::vector<Rgb>> layers;
    for (int i = 0; i < 5; ++i) {
        // Grid spacing per layer: 8, 16, 32, 64, 128. All layers draw from one generator, so each
        // depends on the draws of those before it.
        const int s = 8 << i;
        std::vector<Rgb> layer(kSide * kSide, Rgb{0, 0, 0});
        for (int x = 0; x < kSide; x += s) {
            for (int y = 0; y < kSide; y += s) {
                // One draw is thrown away before each colour, and x is the outer loop, so colours
                // are dealt column by column; both fix which draw lands where.
                random.next();
                layer[y * kSide + x] = paletteEntry(random.next() & 0xFF);
            }
        }
        const float inverse = 1.0f / static_cast<float>(s);
        // Cosine easing from 0 at a grid point to 0.5 halfway to the next.
        const auto weight = [&](int n) {
            const float angle = static_cast<float>(kPi * static_cast<double>(static_cast<float>(n) * inverse));
            return (1.0f - static_cast<float>(std::cos(static_cast<double>(angle)))) * 0.5f;
        };
        for (int d = 0; d < kSide; d += s) {
            for (int c = 0; c < kSide; c += s) {
                const Rgb o = layer[d * kSide + c];
                // The remainder wraps the last cell to the opposite edge, so a layer tiles without
                // a seam: at spacing 128, the cell at column 128 takes column 0 as its right side.
                const Rgb u = layer[d * kSide + (c + s) % kSide];
                const Rgb v = layer[((d + s) % kSide) * kSide + c];
                const Rgb w = layer[((d + s) % kSide) * kSide + (c + s) % kSide];
                for (int j = 0; j < s; ++j) {
                    for (int k = 0; k < s; ++k) {
                        const float wj = weight(j);
                        const float wk = weight(k);
                        const auto mix = [&](int co, int cu, int cv, int cw) {
                            // j moves along the columns towards u and k along the rows towards v;
                            // the four weights add up to 1.
                            return static_cast<int>(static_cast<float>(co) * ((1.0f - wk) * (1.0f - wj)) +
                                                    static_cast<float>(cu) * ((1.0f - wk) * wj) +
                                                    static_cast<float>(cv) * ((1.0f - wj) * wk) +
                                                    static_cast<float>(cw) * (wk * wj));
                        };
                        // Filling in place is possible because at j = k = 0 the weights give back
                        // the corner's own colour, so the cells that read it later still find it
                        // unchanged.
                        layer[(d + k) * kSide + c + j] = {mix(o.r, u.r, v.r, w.r), mix(o.g, u.g, v.g, w.g),
                                                          mix(o.b, u.b, v.b, w.b)};
                    }
                }
            }
        }
        layers.push_back(std::move(layer));
    }
    return layers;
}

// Sums the layers from finest to coarsest, cutting to int after each one. With 252 in all five,
// the running sum is 7, 22, 53, 116, 242; a single cut at the end would give 244.
inline Rgb plasmaPixel(const std::vector<std::vector<Rgb>>& layers, int row, int column) {
    const float weights[5] = {1.0f / 32.0f, 1.0f / 16.0f, 1.0f / 8.0f, 1.0f / 4.0f, 1.0f / 2.0f};
    Rgb sum{0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        const Rgb c = layers[i][row * 256 + column];
        sum.r = static_cast<int>(static_cast<float>(c.r) * weights[i] + static_cast<float>(sum.r));
        sum.g = static_cast<int>(static_cast<float>(c.g) * weights[i] + static_cast<float>(sum.g));
        sum.b = static_cast<int>(static_cast<float>(c.b) * weights[i] + static_cast<float>(sum.b));
    }
    return sum;
}

// ---- Burning Ship ----

inline Rgb burningShipPixel(int width, int height, float zoom, float centreX, float centreY, int limit, int row,
                            int column) {
    // The picture spans 2 * zoom in each direction around the centre, so a smaller zoom shows a
    // closer view. Column 0 lies at centreX - zoom.
    const float cx = (static_cast<float>(column) / static_cast<float>(width) - 0.5f) * (2.0f * zoom) + centreX;
    const float cy = (static_cast<float>(row) / static_cast<float>(height) - 0.5f) * (2.0f * zoom) + centreY;
    float x = 0.0f;
    float y = 0.0f;
    int count = 0;
    while (count < limit) {
        // nx and ny are both computed from the old x and y, which change after the test.
        const float nx = x * x - y * y - cx;
        const float ny = std::fabs(x * y) * 2.0f - cy;
        // Tested before counting, so a point that escapes on its first step has count 0 and comes
        // out black.
        if (nx * nx + ny * ny > 10.0f) break;
        ++count;
        x = nx;
        y = ny;
    }
    // A point that never escapes reaches the limit, making a equal 1 and the colour about 165,
    // 201, 202. The limit must be above 0.
    const float a = static_cast<float>(count) / static_cast<float>(limit);
    return {static_cast<int>(a * 0.64705884f * 255.0f), static_cast<int>(a * 0.7882353f * 255.0f),
            static_cast<int>(a * 0.7921569f * 255.0f)};
}

}  // namespace reference
