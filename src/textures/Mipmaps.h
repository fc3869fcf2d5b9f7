// Mipmap levels built on the CPU from an RGBA image, so the upload needs no
// driver-side level generation. No GL here.
#pragma once

#include <cstdint>
#include <vector>

struct MipLevel {
    int width = 0;
    int height = 0;
    // Row 0 first, 4 bytes per pixel, like the level it was built from.
    std::vector<std::uint8_t> pixels;
};

// The level below a width x height RGBA image: each side halved (never
// below 1), each pixel the rounded mean of its 2 x 2 source block. A side of
// 1 pixel pairs its one column or row with itself; on another odd side the
// last column or row, left out by the halving, is dropped.
MipLevel halveLevel(const std::uint8_t* pixels, int width, int height);

// Every level below level 0, down to and including 1 x 1, in order. None
// for an empty image or one already 1 x 1.
std::vector<MipLevel> mipLevelsBelow(const std::uint8_t* pixels, int width, int height);
