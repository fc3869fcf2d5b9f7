// CPU image generators: each fills a grid of RGBA bytes that its user then
// uploads as a GL texture (see TextureUpload.h). No GL here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TextureGenerator {
public:
    TextureGenerator(int width, int height) : width(width), height(height) {}
    virtual ~TextureGenerator() = default;
    TextureGenerator(const TextureGenerator&) = delete;
    TextureGenerator& operator=(const TextureGenerator&) = delete;

    // Fills pixels with exactly height rows of width pixels.
    virtual void generate() = 0;

    // The 4 bytes R, G, B, A of pixel (row, column).
    std::uint8_t* pixel(int row, int column) {
        return pixels.data() +
               (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)) * 4;
    }
    const std::uint8_t* pixel(int row, int column) const {
        return const_cast<TextureGenerator*>(this)->pixel(row, column);
    }

    int width;
    int height;
    // Row 0 first, column 0 first within a row, 4 bytes per pixel: exactly
    // the staging layout the upload wants.
    std::vector<std::uint8_t> pixels;

protected:
    // Sizes pixels to width x height, every pixel (r, g, b, a). A size that
    // is negative or too large for a texture becomes 0 x 0, with one line
    // on stderr.
    void fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
};
