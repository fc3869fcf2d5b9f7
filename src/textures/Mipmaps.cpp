// Mipmap levels built on the CPU.
#include "textures/Mipmaps.h"

#include <algorithm>
#include <cstddef>

// Works on plain RGBA bytes with tightly packed rows, averaging each channel, alpha included, on
// its own. Unusable input gives a 0 x 0 level with no pixels.
MipLevel halveLevel(const std::uint8_t* pixels, int width, int height) {
    MipLevel level;
    if (width <= 0 || height <= 0 || pixels == nullptr) return level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.pixels.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::uint8_t* out = level.pixels.data();
    for (int y = 0; y < level.height; ++y) {
        const std::uint8_t* row0 = pixels + static_cast<std::size_t>(2 * y) * rowBytes;
        // The clamp matters only for a height of 1, where row 1 would lie past the end. With
        // height 5 the result has 2 rows, read from rows 0 to 3.
        const std::uint8_t* row1 = pixels + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * rowBytes;
        for (int x = 0; x < level.width; ++x) {
            const std::size_t left = static_cast<std::size_t>(2 * x) * 4;
            const std::size_t right = static_cast<std::size_t>(std::min(2 * x + 1, width - 1)) * 4;
            for (std::size_t c = 0; c < 4; ++c) {
                // The 2 rounds to nearest: 10, 10, 11, 11 gives 44 / 4 = 11, where plain
                // truncation would give 10. The largest sum, 1022, still yields 255.
                const unsigned sum = 2u + row0[left + c] + row0[right + c] + row1[left + c] + row1[right + c];
                *out++ = static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    return level;
}

std::vector<MipLevel> mipLevelsBelow(const std::uint8_t* pixels, int width, int height) {
    std::vector<MipLevel> levels;
    if (width <= 0 || height <= 0 || pixels == nullptr) return levels;
    int w = width;
    int h = height;
    const std::uint8_t* source = pixels;
    // Each level is built from the one before it, so 5 x 3 gives 2 x 1 and then 1 x 1. The loop
    // runs until both sides are 1, since the shorter side may get there first.
    while (w > 1 || h > 1) {
        levels.push_back(halveLevel(source, w, h));
        // Taken afresh after each push, because the next level reads from the pixels owned by the
        // last element.
        source = levels.back().pixels.data();
        w = levels.back().width;
        h = levels.back().height;
    }
    return levels;
}
