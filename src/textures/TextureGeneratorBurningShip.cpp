// An escape-time image of the Burning Ship fractal.
#include "textures/TextureGeneratorBurningShip.h"

#include <cmath>

// A limit of 0 or less returns 0. For c = (0, 0) the point never moves and the full limit is
// returned; for c = (4, 0) the first step gives |z|^2 = 16, so the result is 0.
int TextureGeneratorBurningShip::survivedIterations(float cx, float cy, int limit) {
    float x = 0.0f;
    float y = 0.0f;
    int count = 0;
    while (count < limit) {
        // Both new coordinates are worked out from the old x and y before either is replaced.
        const float nx = x * x - y * y - cx;
        const float ny = std::fabs(x * y) * 2.0f - cy;
        if (nx * nx + ny * ny > 10.0f) break;
        ++count;
        x = nx;
        y = ny;
    }
    return count;
}

void TextureGeneratorBurningShip::generate() {
    // Sets the alpha of 255 that the loop below leaves alone, and must come first because it sizes
    // the grid and may reset width and height.
    fill(167, 167, 167, 255);
    const float span = 2.0f * zoom;
    for (int i = 0; i < width; ++i) {
        // Column 0 lies at centre.x - zoom, and the last column stops one step short of centre.x +
        // zoom.
        const float cx = (static_cast<float>(i) / static_cast<float>(width) - 0.5f) * span + centre.x;
        for (int k = 0; k < height; ++k) {
            const float cy = (static_cast<float>(k) / static_cast<float>(height) - 0.5f) * span + centre.y;
            const int count = survivedIterations(cx, cy, maxIterations);
            // No iterations allowed means nothing survives.
            const float a = maxIterations > 0 ? static_cast<float>(count) / static_cast<float>(maxIterations) : 0.0f;
            std::uint8_t* px = pixel(k, i);
            // The share scales a fixed colour and is truncated: a = 0.5 gives a red of 82.5,
            // stored as 82.
            px[0] = static_cast<std::uint8_t>(static_cast<int>(a * 0.64705884f * 255.0f));
            px[1] = static_cast<std::uint8_t>(static_cast<int>(a * 0.7882353f * 255.0f));
            px[2] = static_cast<std::uint8_t>(static_cast<int>(a * 0.7921569f * 255.0f));
        }
    }
}
