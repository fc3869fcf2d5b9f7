// A decoded JPEG file: 8-bit grey or RGB samples, top row first, and the
// loader that fills it (libjpeg on the desktop, stb_image in the browser:
// each backend has its own JpegDecode.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct JpegImage {
    JpegImage() = default;
    ~JpegImage();
    JpegImage(const JpegImage&) = delete;
    JpegImage& operator=(const JpegImage&) = delete;
    JpegImage(JpegImage&& other) noexcept;
    JpegImage& operator=(JpegImage&& other) noexcept;

    // Empties the image and allocates width x height pixels of 1 or 3 bytes,
    // zeroed. Returns false (image left empty) when the size cannot be had.
    bool allocate(int width, int height, bool grey);
    void clear();
    bool empty() const { return data == nullptr; }
    int bytesPerPixel() const { return grey ? 1 : 3; }
    // Sample c (0 = R, 1 = G, 2 = B) of pixel (row, column); a grey image
    // gives its one sample for all three.
    std::uint8_t sample(int row, int column, int c) const {
        const std::size_t pixel =
            static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column);
        return grey ? data[pixel] : data[pixel * 3 + static_cast<std::size_t>(c)];
    }

    std::uint8_t* data = nullptr;  // malloc'd, freed with the image
    int width = 0;
    int height = 0;
    int grey = 0;
};

// Largest pixel count an image may have: its RGBA texture copy
// (4 bytes a pixel) must still be addressable with an int.
inline constexpr std::int64_t kMaxImagePixels = 0x7FFFFFFF / 4;

// Longest side a JPEG may have. A picture becomes a texture and a point
// cloud of up to 36 bytes a pixel: 8192 is the texture size drivers commonly
// offer and far beyond any window the show draws into. The header's size is
// checked before anything is allocated, so a tiny file claiming a huge
// picture costs nothing.
inline constexpr int kMaxJpegSide = 8192;

enum class JpegOutcome {
    Loaded,   // the image holds the picture
    Refused,  // a readable picture the show cannot use (components, size)
    Broken,   // the library could not decode it, or its data is damaged
};

struct JpegDecode {
    JpegImage image;  // empty unless Loaded
    JpegOutcome outcome = JpegOutcome::Broken;
    std::string reason;  // why it was refused or broken, one line, no break
};

// Decodes a JPEG held in memory. Never prints and never ends the process:
// every failure of the library, warnings about damaged data included, comes
// back as Broken with the library's message.
JpegDecode decodeJpeg(const std::uint8_t* bytes, std::size_t size);

// Reads a grey or RGB JPEG data file (at dataFilePath(name)). A file that
// cannot be opened gives "Error reading JPEG file <path>!" on stderr (no line
// break) and an empty image; other component counts or sizes too large give
// one line naming the path and an empty image; a file the library cannot
// decode or whose data is damaged throws LoadFailure with one line naming the
// path.
JpegImage loadJpegImage(const std::string& name);
