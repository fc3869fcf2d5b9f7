// A fault-line texture from random point pairs.
#include "textures/TextureGeneratorPlanarNoise.h"

#include <algorithm>
#include <cmath>

#include "runtime/Random.h"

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
    for (int i = 0; i < height; ++i) {
        const float f = static_cast<float>(height / 2 - i) / static_cast<float>(height);
        for (int k = 0; k < width; ++k) {
            const float e = static_cast<float>(k - width / 2) / static_cast<float>(width);
            // Floats while the pairs add up; bytes only at the end.
            float c[3] = {167.0f, 167.0f, 167.0f};
            for (std::size_t n = 0; n < pairs; ++n) {
                const float dP = distance(e, f, p[n]);
                const float dQ = distance(e, f, q[n]);
                const float change = dQ > dP ? -step : step;
                for (float& v : c) {
                    v = v + change;
                    v = std::min(v, 255.0f);
                    v = std::max(v, 0.0f);
                }
            }
            std::uint8_t* px = pixel(i, k);
            for (int ch = 0; ch < 3; ++ch) px[ch] = static_cast<std::uint8_t>(c[ch]);
        }
    }
}
