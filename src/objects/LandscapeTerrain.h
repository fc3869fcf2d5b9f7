// The pure half of a landscape patch: heights from a grey image, the quad
// grid and its vertex data. No GL here, so the flight can query it anywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Math.h"

class LandscapeTerrain {
public:
    static constexpr int kImageSize = 256;
    static constexpr int kFloatsPerVertex = 8;  // position, normal, s t

    // image: kImageSize rows of kImageSize RGBA pixels, row 0 first.
    LandscapeTerrain(float size, float heightScale, int cells, std::vector<std::uint8_t> image);

    // The terrain point of a (possibly fractional or off-grid) grid position,
    // in the patch's model space. Image indices clamp; x and z extrapolate.
    Vec3 pointAt(float column, float row) const;

    // One quad per cell, rows outer, columns inner; corners (r, c), (r, c+1),
    // (r+1, c+1), (r+1, c). The normal of grid point (c, r) is built from
    // noise(0.01 c, 0.01 r) and noise(0.02 c, 0.02 r).
    using Noise = float (*)(float, float);
    std::vector<float> buildVertices(Noise noise) const;

    int vertexCount() const { return 4 * cells_ * cells_; }
    int byteSize() const { return 128 * cells_ * cells_; }
    float size() const { return size_; }
    float heightScale() const { return heightScale_; }
    int cells() const { return cells_; }
    const std::vector<std::uint8_t>& image() const { return image_; }

private:
    float size_;
    float heightScale_;
    int cells_;
    std::vector<std::uint8_t> image_;
};

// An image index from a fractional one: truncated, clamped to 0 .. count-1
// (NaN counts as 0, so no input can index outside the image).
int clampedImageIndex(float value, int count);
