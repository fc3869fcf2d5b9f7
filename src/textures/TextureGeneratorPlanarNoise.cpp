// A fault-line texture from random point pairs.
#include "textures/TextureGeneratorPlanarNoise.h"

#include <algorithm>
#include <cmath>

#include "base/Background.h"
#include "base/Random.h"

namespace {
float coordinate() {
    return static_cast<float>(static_cast<double>(randomFraction()) - 0.5);
}

float distance(float e, float f, const Vec3& p) {
    const float dx = e - p.x;
    const float dy = f - p.y;
    const float dz = 0.0f - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

float TextureGeneratorPlanarNoise::stepFor(int pairCount) {
    return 255.0f / (static_cast<float>(pairCount) * 0.33f);
}

void TextureGeneratorPlanarNoise::generate() {
    const std::size_t count = pointCount > 0 ? static_cast<std::size_t>(pointCount) : 0;
    std::vector<Vec3> p(count, Vec3(0.0f));
    std::vector<Vec3> q(count, Vec3(0.0f));
    for (auto& point : p) point.x = coordinate();
    for (auto& point : p) point.y = coordinate();
    for (auto& point : q) point.x = coordinate();
    for (auto& point : q) point.y = coordinate();
    generateFrom(p, q);
}

void TextureGeneratorPlanarNoise::generateFrom(const std::vector<Vec3>& p, const std::vector<Vec3>& q) {
    fill(167, 167, 167, 255);
    const std::size_t pairs = std::min(p.size(), q.size());
    const float step = stepFor(static_cast<int>(pairs));
    // Rows do not depend on each other: the worker takes the lower half
    // meanwhile (it must be done before this frame's locals go away).
    const int half = height / 2;
    const auto render = [&](int firstRow, int endRow) {
        for (int i = firstRow; i < endRow; ++i) renderRows(p, q, pairs, step, i, i + 1);
    };
    Prepared<bool> lower = Prepared<bool>::start([&] {
        render(half, height);
        return true;
    });
    try {
        render(0, half);
    } catch (...) {
        lower.take();
        throw;
    }
    lower.take();
}

void TextureGeneratorPlanarNoise::renderRows(const std::vector<Vec3>& p, const std::vector<Vec3>& q, std::size_t pairs,
                                             float step, int firstRow, int endRow) {
    const std::size_t columns = static_cast<std::size_t>(width);
    std::vector<float> e(columns);
    for (int k = 0; k < width; ++k) {
        e[static_cast<std::size_t>(k)] = static_cast<float>(k - width / 2) / static_cast<float>(width);
    }
    // One level per pixel: its three channels start alike and take the same
    // steps. A whole row takes each pair in turn, so several pixels go at
    // once while every pixel still sees the pairs in order (clamping after
    // each pair makes the order matter).
    std::vector<float> level(columns);
    for (int i = firstRow; i < endRow; ++i) {
        const float f = static_cast<float>(height / 2 - i) / static_cast<float>(height);
        std::fill(level.begin(), level.end(), 167.0f);
        for (std::size_t n = 0; n < pairs; ++n) {
            const Vec3 a = p[n];
            const Vec3 b = q[n];
            for (std::size_t k = 0; k < columns; ++k) {
                const float dP = distance(e[k], f, a);
                const float dQ = distance(e[k], f, b);
                float v = level[k] + (dQ > dP ? -step : step);
                v = std::min(v, 255.0f);
                v = std::max(v, 0.0f);
                level[k] = v;
            }
        }
        for (int k = 0; k < width; ++k) {
            std::uint8_t* px = pixel(i, k);
            px[0] = px[1] = px[2] = static_cast<std::uint8_t>(level[static_cast<std::size_t>(k)]);
        }
    }
}
