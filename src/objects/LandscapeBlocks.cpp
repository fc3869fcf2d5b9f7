// Culling of a landscape patch by blocks of vertices.
#include "objects/LandscapeBlocks.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

namespace {
// Boxes grow by this much on every side: far more than the rounding of the
// vertex stage's single-precision transform, so a quad the GPU would still
// touch is never taken for unseen.
constexpr float kMargin = 0.01f;
}  // namespace

LandscapeBlocks::LandscapeBlocks(const std::vector<float>& vertexData, int floatsPerVertex, int blockVertices)
    : blockVertices_(std::max(1, blockVertices)) {
    const std::size_t stride = static_cast<std::size_t>(floatsPerVertex);
    if (floatsPerVertex < 3 || vertexData.size() % stride != 0) {
        throw std::invalid_argument("landscape blocks: " + std::to_string(vertexData.size()) +
                                    " floats are no whole number of vertices of " + std::to_string(floatsPerVertex));
    }
    vertexCount_ = static_cast<int>(vertexData.size() / stride);
    boxes_.reserve(static_cast<std::size_t>((vertexCount_ + blockVertices_ - 1) / blockVertices_));
    for (int first = 0; first < vertexCount_; first += blockVertices_) {
        Box box{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
        const int end = std::min(first + blockVertices_, vertexCount_);
        for (int v = first; v < end; ++v) {
            const float* p = vertexData.data() + static_cast<std::size_t>(v) * stride;
            box.low = glm::min(box.low, Vec3(p[0], p[1], p[2]));
            box.high = glm::max(box.high, Vec3(p[0], p[1], p[2]));
        }
        box.low -= Vec3(kMargin);
        box.high += Vec3(kMargin);
        boxes_.push_back(box);
    }
}

bool LandscapeBlocks::mayBeSeen(const Box& box, const glm::dmat4& clip) {
    // Count, per clip plane, the corners beyond it (x > w, x < -w, ...).
    int beyond[6] = {};
    for (int i = 0; i < 8; ++i) {
        const glm::dvec4 corner((i & 1) ? box.high.x : box.low.x, (i & 2) ? box.high.y : box.low.y,
                                (i & 4) ? box.high.z : box.low.z, 1.0);
        const glm::dvec4 p = clip * corner;
        beyond[0] += p.x > p.w;
        beyond[1] += p.x < -p.w;
        beyond[2] += p.y > p.w;
        beyond[3] += p.y < -p.w;
        beyond[4] += p.z > p.w;
        beyond[5] += p.z < -p.w;
    }
    return std::none_of(std::begin(beyond), std::end(beyond), [](int n) { return n == 8; });
}

void LandscapeBlocks::visibleRuns(const Mat4& clip, std::vector<int>& firsts, std::vector<int>& counts) const {
    firsts.clear();
    counts.clear();
    const glm::dmat4 clipD(clip);
    int runStart = -1;
    int runEnd = -1;  // one past the run's last vertex
    for (std::size_t b = 0; b < boxes_.size(); ++b) {
        if (!mayBeSeen(boxes_[b], clipD)) continue;
        const int from = static_cast<int>(b) * blockVertices_;
        const int to = std::min(from + blockVertices_, vertexCount_);
        if (from == runEnd) {
            runEnd = to;
            continue;
        }
        if (runStart >= 0) {
            firsts.push_back(runStart);
            counts.push_back(runEnd - runStart);
        }
        runStart = from;
        runEnd = to;
    }
    if (runStart >= 0) {
        firsts.push_back(runStart);
        counts.push_back(runEnd - runStart);
    }
}
