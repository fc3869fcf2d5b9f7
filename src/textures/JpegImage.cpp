// The decoded image's storage.
#include "textures/JpegImage.h"

#include <cstdlib>
#include <utility>

JpegImage::~JpegImage() {
    clear();
}

// Each field is swapped for its empty value, so the moved-from image frees nothing when it is
// destroyed and the buffer keeps one owner.
JpegImage::JpegImage(JpegImage&& other) noexcept
    : data(std::exchange(other.data, nullptr)),
      width(std::exchange(other.width, 0)),
      height(std::exchange(other.height, 0)),
      grey(std::exchange(other.grey, 0)) {}

JpegImage& JpegImage::operator=(JpegImage&& other) noexcept {
    // Moving an image onto itself must skip clear(), which would free the very buffer about to be
    // taken over.
    if (this != &other) {
        clear();
        data = std::exchange(other.data, nullptr);
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
        grey = std::exchange(other.grey, 0);
    }
    return *this;
}

void JpegImage::clear() {
    std::free(data);
    data = nullptr;
    width = 0;
    height = 0;
    grey = 0;
}

bool JpegImage::allocate(int w, int h, bool g) {
    clear();
    // Bounding both sides first keeps the byte count at or below 8192 * 8192 * 3 = 201326592, so
    // the product cannot overflow even a 32-bit size_t.
    if (w <= 0 || h <= 0 || w > kMaxJpegSide || h > kMaxJpegSide) return false;
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * (g ? 1u : 3u);
    data = static_cast<std::uint8_t*>(std::calloc(bytes, 1));
    if (data == nullptr) return false;
    // The size is recorded only once the buffer exists, so a failed call leaves the state clear()
    // made.
    width = w;
    height = h;
    grey = g ? 1 : 0;
    return true;
}
