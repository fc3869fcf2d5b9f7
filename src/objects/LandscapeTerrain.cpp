// The pure half of a landscape patch: heights, grid and vertex data.
#include "objects/LandscapeTerrain.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

// Both checks guard pointAt, which divides by cells_ and reads image_ without testing its length;
// the image must be exactly 262144 bytes.
LandscapeTerrain::LandscapeTerrain(float size, float heightScale, int cells, std::vector<std::uint8_t> image)
    : size_(size), heightScale_(heightScale), cells_(cells), image_(std::move(image)) {
    if (cells_ < 1) throw std::invalid_argument("landscape needs at least one cell, got " + std::to_string(cells_));
    const std::size_t expected = static_cast<std::size_t>(kImageSize) * kImageSize * 4;
    if (image_.size() != expected) {
        throw std::invalid_argument("landscape height image must be 256 x 256 RGBA, got " +
                                    std::to_string(image_.size()) + " bytes");
    }
}

// With count 256, 255.9 and 256 both give 255, and -0.5 gives 0. count must be at least 1, since 0
// would make the upper limit -1.
int clampedImageIndex(float value, int count) {
    // Truncate first, then clamp as a float: converting an out-of-range float
    // to int would be undefined, so the clamp comes before the conversion.
    float v = std::trunc(value);
    if (std::isnan(v)) v = 0.0f;
    const float last = static_cast<float>(count - 1);
    if (v < 0.0f) v = 0.0f;
    if (v > last) v = last;
    return static_cast<int>(v);
}

// Column 0, row 0 is the corner at -x, +z: with size 100 and 10 cells it lies at x = -50, z = 50,
// and column 10, row 10 at x = 50, z = -50. The height is that of a single pixel, not blended with
// its neighbours, so it changes in steps between pixels.
Vec3 LandscapeTerrain::pointAt(float column, float row) const {
    const float n = static_cast<float>(cells_);
    const float cell = size_ / n;
    const float x = cell * column - size_ / 2.0f;
    const float z = size_ / 2.0f - cell * row;

    // Rows run against the image: row 0 gives 256, clamped to the last image row 255, and row n
    // gives image row 0.
    const int imageRow = clampedImageIndex((1.0f - row / n) * static_cast<float>(kImageSize), kImageSize);
    const int imageColumn = clampedImageIndex((column / n) * static_cast<float>(kImageSize), kImageSize);
    const std::uint8_t* pixel = image_.data() + (static_cast<std::size_t>(imageRow) * kImageSize + imageColumn) * 4;
    // The double sum of a grey 128 lands just below 128: truncation gives 127.
    const double luma = 0.587 * pixel[1] + 0.299 * pixel[0] + 0.114 * pixel[2];
    const int brightness = static_cast<int>(luma);
    const float y = static_cast<float>(brightness) / 255.0f * heightScale_;
    return Vec3(x, y, z);
}

// Computes each grid point once, then copies it into every quad that touches it: 2 x 2 cells have
// 9 grid points but 16 vertices, or 128 floats.
std::vector<float> LandscapeTerrain::buildVertices(Noise noise) const {
    const int side = cells_ + 1;
    const float n = static_cast<float>(cells_);
    std::vector<Vec3> positions(static_cast<std::size_t>(side) * side);
    std::vector<Vec3> normals(positions.size());
    std::vector<Vec2> texCoords(positions.size());
    for (int r = 0; r <= cells_; ++r) {
        for (int c = 0; c <= cells_; ++c) {
            const float fc = static_cast<float>(c);
            const float fr = static_cast<float>(r);
            const std::size_t i = static_cast<std::size_t>(r) * side + c;
            positions[i] = pointAt(fc, fr);
            // The y part stays 1, so for finite noise the vector has a length to normalize by.
            // Noise of 0 gives (0.5, 1, 0.5), about (0.41, 0.82, 0.41) after normalizing.
            const float a = 0.5f * noise(0.01f * fc, 0.01f * fr) + 0.5f;
            const float b = 0.5f * noise(0.02f * fc, 0.02f * fr) + 0.5f;
            normals[i] = glm::normalize(Vec3(a, 1.0f, b));
            texCoords[i] = Vec2(fc / n, fr / n);
        }
    }

    std::vector<float> data;
    data.reserve(static_cast<std::size_t>(vertexCount()) * kFloatsPerVertex);
    auto put = [&](int r, int c) {
        const std::size_t i = static_cast<std::size_t>(r) * side + c;
        data.insert(data.end(), {positions[i].x, positions[i].y, positions[i].z, normals[i].x, normals[i].y,
                                 normals[i].z, texCoords[i].x, texCoords[i].y});
    };
    for (int r = 0; r < cells_; ++r) {
        for (int c = 0; c < cells_; ++c) {
            // The corners go round the quad counter-clockwise as seen from above (for a positive
            // size); another order would change which face counts as the front.
            put(r, c);
            put(r, c + 1);
            put(r + 1, c + 1);
            put(r + 1, c);
        }
    }
    return data;
}
