// The bright pixels of a picture as a cloud of coloured points.
#include "objects/ImagePointCloud.h"

#include <algorithm>

namespace {
struct BrightPixel {
    int column;
    int row;
    float r, g, b;
};
}  // namespace

std::vector<float> brightPixelCloud(const JpegImage& image, int windowWidth, int windowHeight) {
    std::vector<BrightPixel> found;
    int minX = image.width;
    int minY = image.height;
    int maxX = 0;
    int maxY = 0;
    for (int i = 0; i < image.height; ++i) {
        for (int j = 0; j < image.width; ++j) {
            const int r = image.sample(i, j, 0);
            const int g = image.sample(i, j, 1);
            const int b = image.sample(i, j, 2);
            if (r + g + b < kBrightPixelSum) continue;
            found.push_back(
                {j, i, static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f});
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
    vertices.reserve(found.size() * 9);
    for (const BrightPixel& p : found) {
        const float x = static_cast<float>((p.column - minX) - halfW) / w;
        const float y = static_cast<float>(halfH - (p.row - minY)) / h;
        vertices.insert(vertices.end(), {x, y, -1.5f, 0.0f, 0.0f, -1.0f, p.r, p.g, p.b});
    }
    return vertices;
}
