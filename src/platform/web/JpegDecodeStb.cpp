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

namespace {
std::string formatted(const char* format, int a, int b) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}
}  // namespace

JpegDecode decodeJpeg(const std::uint8_t* bytes, std::size_t size) {
    JpegDecode result;
    if (size > static_cast<std::size_t>(INT_MAX)) {
        result.reason = "the file is too large to decode";
        return result;
    }
    const int length = static_cast<int>(size);
    int width = 0;
    int height = 0;
    int components = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &components)) {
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
