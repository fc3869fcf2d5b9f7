// Decoding JPEG data in the browser with stb_image, which needs no library
// of its own. The outcomes match the desktop decoder's: grey and RGB
// pictures load, other component counts and pictures beyond the largest
// side are refused before any pixel is decoded, and whatever the decoder
// cannot read comes back as broken with its reason. Nothing here prints.
#include "textures/JpegImage.h"

#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <climits>
#include <cstdio>
#include <optional>

namespace {
std::string formatted(const char* format, int a, int b) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The frame header's size and component count, read from the markers
// before the decoder sees the file: stb reports colour files of four
// components as three and gives up on huge sizes with a message of its own,
// while the show refuses both by what the file says.
struct FrameHeader {
    int width = 0;
    int height = 0;
    int components = 0;
};

std::optional<FrameHeader> readFrameHeader(const std::uint8_t* bytes, std::size_t size) {
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        // Start-of-frame markers: C0 to CF but for C4 (tables), C8 and CC.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (length < 8 || at + 2 + 8 > size) return std::nullopt;
            const std::uint8_t* frame = bytes + at + 4;
            FrameHeader header;
            header.height = frame[1] << 8 | frame[2];
            header.width = frame[3] << 8 | frame[4];
            header.components = frame[5];
            return header;
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // scan or end before any frame
        at += 2 + length;
    }
    return std::nullopt;
}
}  // namespace

JpegDecode decodeJpeg(const std::uint8_t* bytes, std::size_t size) {
    JpegDecode result;
    if (size > static_cast<std::size_t>(INT_MAX)) {
        result.reason = "the file is too large to decode";
        return result;
    }
    const int length = static_cast<int>(size);
    const auto header = readFrameHeader(bytes, size);
    int width = 0;
    int height = 0;
    int components = 0;
    if (header) {
        width = header->width;
        height = header->height;
        components = header->components;
    } else if (!stbi_info_from_memory(bytes, length, &width, &height, &components)) {
        result.reason = stbi_failure_reason();
        return result;
    }
    if (components != 1 && components != 3) {
        result.outcome = JpegOutcome::Refused;
        result.reason = formatted("it has %d colour components (only grey or RGB)", components, 0);
        return result;
    }
    if (width > kMaxJpegSide || height > kMaxJpegSide) {
        result.outcome = JpegOutcome::Refused;
        result.reason = formatted("%d x %d pixels is too large", width, height);
        return result;
    }
    int w = 0;
    int h = 0;
    int found = 0;
    // stb allocates with malloc, the image's own allocator, so the pixels
    // are handed over as they are.
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &w, &h, &found, components);
    if (pixels == nullptr) {
        result.reason = stbi_failure_reason();
        return result;
    }
    result.image.data = pixels;
    result.image.width = w;
    result.image.height = h;
    result.image.grey = components == 1 ? 1 : 0;
    result.outcome = JpegOutcome::Loaded;
    return result;
}
