// A texture of one colour.
#include "textures/TextureGeneratorFlat.h"

#include <algorithm>

namespace {
// 255 * c in single precision, truncated; a component outside 0 .. 1 is held
// to the byte range rather than wrapped.
std::uint8_t channel(float c) {
    const float v = 255.0f * c;
    if (!(v > 0.0f)) return 0;
    return static_cast<std::uint8_t>(std::min(v, 255.0f));
}
}  // namespace

void TextureGeneratorFlat::generate() {
    fill(channel(colour.x), channel(colour.y), channel(colour.z), 127);
}
