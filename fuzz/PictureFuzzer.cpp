// Feeds arbitrary bytes to the picture path: the JPEG decoder and the
// bright-point cloud built from what it decodes. A rejected input is fine;
// a crash, a sanitizer report or a cloud that breaks its own layout is not.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "objects/ImagePointCloud.h"
#include "textures/JpegImage.h"

namespace {
// The smallest window the show opens.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;

void check(bool holds) {
    if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const JpegDecode decoded = decodeJpeg(bytes, size);
    if (decoded.outcome != JpegOutcome::Loaded) {
        check(decoded.image.empty() && !decoded.reason.empty());
        return 0;
    }
    const JpegImage& image = decoded.image;
    check(!image.empty() && image.width > 0 && image.height > 0);
    check(image.width <= kMaxJpegSide && image.height <= kMaxJpegSide);

    const std::vector<float> cloud = brightPixelCloud(image, kWindowWidth, kWindowHeight);
    check(cloud.size() % 9 == 0);
    check(cloud.size() / 9 <= static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (std::size_t p = 0; p < cloud.size(); p += 9) {
        // Centred on the bright part: at most one picture away from the origin.
        check(std::isfinite(cloud[p]) && std::fabs(cloud[p]) * kWindowWidth <= image.width);
        check(std::isfinite(cloud[p + 1]) && std::fabs(cloud[p + 1]) * kWindowHeight <= image.height);
        for (int c = 6; c < 9; ++c) check(cloud[p + c] >= 0.0f && cloud[p + c] <= 1.0f);
    }
    return 0;
}
