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

// Fewer than 3 floats cannot hold the position addBlock reads, so they are refused. That test
// comes first in the ||, so a stride of 0 is never a divisor. An empty vector passes and gives
// zero vertices.
std::size_t checkedStride(const std::vector<float>& vertexData, int floatsPerVertex) {
    const std::size_t stride = static_cast<std::size_t>(std::max(floatsPerVertex, 0));
    if (floatsPerVertex < 3 || vertexData.size() % stride != 0) {
        throw std::invalid_argument("landscape blocks: " + std::to_string(vertexData.size()) +
                                    " floats are no whole number of vertices of " + std::to_string(floatsPerVertex));
    }
    return stride;
}
}  // namespace

// Each block takes the next blockVertices vertices and the last one what is left: 10 vertices in
// blocks of 4 start at 0, 4 and 8, the third holding 2. A block size below 1 counts as 1, as the
// loop would otherwise never advance.
LandscapeBlocks::LandscapeBlocks(const std::vector<float>& vertexData, int floatsPerVertex, int blockVertices) {
    const std::size_t stride = checkedStride(vertexData, floatsPerVertex);
    const int size = std::max(1, blockVertices);
    vertexCount_ = static_cast<int>(vertexData.size() / stride);
    for (int first = 0; first < vertexCount_; first += size) {
        addBlock(vertexData, stride, first, std::min(first + size, vertexCount_));
    }
    // The closing entry gives the last block its end, since visibleRuns reads firsts_[b + 1]; it
    // must follow the last addBlock.
    firsts_.push_back(vertexCount_);
}

// Builds the new order in a second array that then replaces vertexData; the blocks' indices count
// in that order, so only the regrouped vector fits them. With 5 cells and tiles of 2, tiles start
// at 0, 2 and 4 each way, giving 9 tiles.
LandscapeBlocks LandscapeBlocks::tiled(std::vector<float>& vertexData, int floatsPerVertex, int verticesPerQuad,
                                       int cells, int tileCells) {
    const std::size_t stride = checkedStride(vertexData, floatsPerVertex);
    const std::size_t quadFloats = stride * static_cast<std::size_t>(std::max(verticesPerQuad, 0));
    if (cells < 1 || tileCells < 1 || verticesPerQuad < 1 ||
        vertexData.size() != quadFloats * static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells)) {
        throw std::invalid_argument("landscape tiles: " + std::to_string(vertexData.size()) + " floats are not " +
                                    std::to_string(cells) + " x " + std::to_string(cells) + " quads of " +
                                    std::to_string(verticesPerQuad) + " vertices of " +
                                    std::to_string(floatsPerVertex) + " floats in tiles of " +
                                    std::to_string(tileCells));
    }
    std::vector<float> grouped;
    grouped.reserve(vertexData.size());
    LandscapeBlocks blocks;
    for (int r0 = 0; r0 < cells; r0 += tileCells) {
        for (int c0 = 0; c0 < cells; c0 += tileCells) {
            const int first = static_cast<int>(grouped.size() / stride);
            for (int r = r0; r < std::min(r0 + tileCells, cells); ++r) {
                // Within one grid row a tile's quads lie side by side, so a single insert copies
                // them: row 3, column 2 of 5 cells starts at quad 17.
                const auto from = vertexData.begin() + static_cast<std::ptrdiff_t>(
                                                           quadFloats * (static_cast<std::size_t>(r) * cells + c0));
                const int quads = std::min(tileCells, cells - c0);
                grouped.insert(grouped.end(), from, from + static_cast<std::ptrdiff_t>(quadFloats * quads));
            }
            blocks.addBlock(grouped, stride, first, static_cast<int>(grouped.size() / stride));
        }
    }
    vertexData = std::move(grouped);
    blocks.vertexCount_ = static_cast<int>(vertexData.size() / stride);
    blocks.firsts_.push_back(blocks.vertexCount_);
    return blocks;
}

void LandscapeBlocks::addBlock(const std::vector<float>& vertexData, std::size_t stride, int first, int end) {
    Box box{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
    for (int v = first; v < end; ++v) {
        const float* p = vertexData.data() + static_cast<std::size_t>(v) * stride;
        box.low = glm::min(box.low, Vec3(p[0], p[1], p[2]));
        box.high = glm::max(box.high, Vec3(p[0], p[1], p[2]));
    }
    box.low -= Vec3(kMargin);
    box.high += Vec3(kMargin);
    boxes_.push_back(box);
    plan_.low = glm::min(plan_.low, box.low);
    plan_.high = glm::max(plan_.high, box.high);
    firsts_.push_back(first);
}

// Works on undivided clip coordinates, so corners with a negative w need no special case. A box
// whose corners lie beyond different planes is kept even if it misses the picture: that costs some
// drawing but loses no quad.
bool LandscapeBlocks::mayBeSeen(const Box& box, const glm::dmat4& clip) {
    // Count, per clip plane, the corners beyond it (x > w, x < -w, ...).
    int beyond[6] = {};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: 5 is high x, low y, high z.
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

bool LandscapeBlocks::withinReach(const Box& box, const glm::dvec3& eye, double reach) {
    // Clamping the eye to the box gives the box's nearest point: for x from 0 to 10 and an eye at
    // 13 that is 10. An eye inside is its own nearest point, at distance 0.
    const glm::dvec3 nearest = glm::clamp(eye, glm::dvec3(box.low), glm::dvec3(box.high));
    return glm::length(nearest - eye) <= reach;
}

bool LandscapeBlocks::seenFromAbove(Vec3 eye, float clearance) const {
    // Written as a negation so that a NaN clearance also gives false; the eye test below does the
    // same for NaN coordinates.
    if (boxes_.empty() || !(clearance >= 0.0f)) return false;
    // The margin is taken off again, so the eye must be over the vertices' own extent and not just
    // over the padding.
    const Vec3 low = plan_.low + Vec3(kMargin);
    const Vec3 high = plan_.high - Vec3(kMargin);
    if (!(eye.x > low.x && eye.x < high.x && eye.z > low.z && eye.z < high.z)) return false;
    return std::all_of(boxes_.begin(), boxes_.end(), [&](const Box& box) {
        const bool beside = eye.x >= box.low.x - clearance && eye.x <= box.high.x + clearance &&
                            eye.z >= box.low.z - clearance && eye.z <= box.high.z + clearance;
        return !beside || box.high.y < eye.y - clearance;
    });
}

void LandscapeBlocks::visibleRuns(const Mat4& clip, std::vector<int>& firsts, std::vector<int>& counts) const {
    visibleRuns(clip, Vec3(0.0f), 0.0f, firsts, counts);
}

void LandscapeBlocks::visibleRuns(const Mat4& clip, Vec3 eye, float reach, std::vector<int>& firsts,
                                  std::vector<int>& counts) const {
    firsts.clear();
    counts.clear();
    const glm::dmat4 clipD(clip);
    const glm::dvec3 eyeD(eye);
    int runStart = -1;
    int runEnd = -1;  // one past the run's last vertex
    // Neighbouring kept blocks extend one run, and a gap ends it. With four blocks of 4 vertices
    // and only the third left out, the result is firsts 0, 12 and counts 8, 4.
    for (std::size_t b = 0; b < boxes_.size(); ++b) {
        if (reach > 0.0f && !withinReach(boxes_[b], eyeD, reach)) continue;
        if (!mayBeSeen(boxes_[b], clipD)) continue;
        const int from = firsts_[b];
        const int to = firsts_[b + 1];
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
    // A run is stored only when a later one opens, so the last is still pending here.
    if (runStart >= 0) {
        firsts.push_back(runStart);
        counts.push_back(runEnd - runStart);
    }
}
