// 2-D gradient noise on the integer lattice.
#include "textures/GradientNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {
std::uint32_t rotl16(std::uint32_t v) {
    return (v << 16) | (v >> 16);
}

// The corner's hash works on the lattice index modulo 2^32, which is what an
// int corner gives; far corners (beyond int) are reduced the same way.
std::uint32_t latticeIndex(double corner) {
    if (corner >= -2147483648.0 && corner < 2147483648.0) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(corner));
    }
    if (!std::isfinite(corner)) return 0;
    double m = std::fmod(corner, 4294967296.0);
    if (m < 0.0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

Vec2 gradientOf(std::uint32_t i, std::uint32_t j) {
    const std::uint32_t a = i * 3284157443u;
    std::uint32_t b = rotl16(a) ^ j;
    b = b * 1911520717u;
    std::uint32_t c = rotl16(b) ^ a;
    c = c * 2048419325u;
    // pi / 2^31 turns the 32-bit hash into an angle in [0, 2 pi).
    const float theta = static_cast<float>(static_cast<double>(c) * (3.14159265 / 2147483648.0));
    return Vec2(static_cast<float>(std::cos(static_cast<double>(theta))),
                static_cast<float>(std::sin(static_cast<double>(theta))));
}

// The show's images only touch corners 0 .. 97 in both directions; their
// gradients are worked out once (same functions, so the same bits) instead of
// a cosine and a sine at every corner of every sample.
constexpr std::uint32_t kTableSide = 128;

using GradientTable = std::array<Vec2, kTableSide * kTableSide>;

GradientTable makeGradientTable() {
    GradientTable table;
    for (std::uint32_t j = 0; j < kTableSide; ++j) {
        for (std::uint32_t i = 0; i < kTableSide; ++i) table[j * kTableSide + i] = gradientOf(i, j);
    }
    return table;
}

Vec2 cornerGradient(std::uint32_t i, std::uint32_t j) {
    // Nothing to destroy at exit, so a worker still busy then is safe.
    static const GradientTable table = makeGradientTable();
    if (i < kTableSide && j < kTableSide) return table[j * kTableSide + i];
    return gradientOf(i, j);
}

// Corner (ci, cj): its gradient dotted with
// the offset of (x, y) from it.
float contribution(double ci, double cj, float x, float y) {
    const Vec2 g = cornerGradient(latticeIndex(ci), latticeIndex(cj));
    return g.x * (x - static_cast<float>(ci)) + g.y * (y - static_cast<float>(cj));
}
}  // namespace

Vec2 latticeGradient(int i, int j) {
    return gradientOf(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j));
}

float gradientNoise(float x, float y) {
    const double x0 = std::floor(static_cast<double>(x));
    const double y0 = std::floor(static_cast<double>(y));
    const double x1 = x0 + 1.0;
    const double y1 = y0 + 1.0;

    const float sx = x - static_cast<float>(x0);
    const float sy = y - static_cast<float>(y0);
    const float n00 = contribution(x0, y0, x, y);
    const float n10 = contribution(x1, y0, x, y);
    const float n01 = contribution(x0, y1, x, y);
    const float n11 = contribution(x1, y1, x, y);
    const float a0 = n00 + (n10 - n00) * sx;
    const float a1 = n01 + (n11 - n01) * sx;
    return a0 + (a1 - a0) * sy;
}
