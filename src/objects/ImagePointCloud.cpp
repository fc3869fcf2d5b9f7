// The bright pixels of a picture as a cloud of coloured points.
#include "objects/ImagePointCloud.h"

#include <algorithm>
#include <cstddef>

namespace {
bool bright(const JpegImage& image, int row, int column) {
    return image.sample(row, column, 0) + image.sample(row, column, 1) + image.sample(row, column, 2) >=
           kBrightPixelSum;
}
}  // namespace

std::vector<float> brightPixelCloud(const JpegImage& image, int windowWidth, int windowHeight) {
    // Two passes over the picture instead of a list of the bright pixels:
    // the centring needs the bounding box before the first point is placed,
    // and a large bright picture would otherwise be held twice.
    std::size_t count = 0;
    int minX = image.width;
    int minY = image.height;
    int maxX = 0;
    int maxY = 0;
    for (int i = 0; i < image.height; ++i) {
        for (int j = 0; j < image.width; ++j) {
            if (!bright(image, i, j)) continue;
            ++count;
            minX = std::min(minX, j);
            maxX = std::max(maxX, j);
            minY = std::min(minY, i);
            maxY = std::max(maxY, i);
        }
    }
    const int halfW = (maxX - minX) / 2;
    const int halfH = (maxY - minY) / 2;
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);

    std::vector<float> vertices;
    vertices.reserve(count * 9);
    for (int i = 0; i < image.height; ++i) {
        for (int j = 0; j < image.width; ++j) {
            if (!bright(image, i, j)) continue;
            const float x = static_cast<float>((j - minX) - halfW) / w;
            const float y = static_cast<float>(halfH - (i - minY)) / h;
            const float r = static_cast<float>(image.sample(i, j, 0)) / 255.0f;
            const float g = static_cast<float>(image.sample(i, j, 1)) / 255.0f;
            const float b = static_cast<float>(image.sample(i, j, 2)) / 255.0f;
            vertices.insert(vertices.end(), {x, y, -1.5f, 0.0f, 0.0f, -1.0f, r, g, b});
        }
    }
    return vertices;
}
