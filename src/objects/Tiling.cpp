// Archimedean tilings as lists of labelled triangles.
#include "objects/Tiling.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

namespace {
// Builds tilings row by row as loose triangles, with a polygon type stored for each corner. Each
// generate() walks a start point or triangle across the columns and down the rows, passes its
// triangles to emit and ends with finish, which moves the collected corners into vertices. Types
// are appended at once but corners only in finish, so the two lists match in length only after it
// has run. Welding is a separate step that edits a corner list in place.
const double kPi = std::numbers::pi;
const float kSqrt2 = static_cast<float>(std::sqrt(2.0));
const float kSqrt3 = static_cast<float>(std::sqrt(3.0));

// Counter-clockwise rotation; sine and cosine of the exact angle, narrowed.
Vec2 rotated(Vec2 v, double theta) {
    const float c = static_cast<float>(std::cos(theta));
    const float s = static_cast<float>(std::sin(theta));
    return Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

Triangle moved(Triangle t, Vec2 by) {
    for (Vec2& p : t) p += by;
    return t;
}
}  // namespace

// Compares each corner only with the kept ones, so matches do not chain and the order of the list
// matters. With tolerance 0.01 and equal y, x values 0, 0.008 and 0.016 become 0, 0 and 0.016: the
// last is too far from the kept 0.
void weldCorners(std::vector<Vec2>& corners, float tolerance) {
    // The negated test turns away NaN as well as zero and negative tolerances.
    if (!(tolerance > 0.0f)) return;
    // Cells as wide as the tolerance: a match is always in a neighbouring cell.
    const double cell = tolerance;
    // Different cells may share a key. That costs only extra comparisons, since the distance test
    // decides.
    auto key = [](long long cx, long long cy) { return (cx * 73856093LL) ^ (cy * 19349663LL); };
    std::unordered_multimap<long long, Vec2> kept;
    for (Vec2& p : corners) {
        const long long cx = static_cast<long long>(std::floor(p.x / cell));
        const long long cy = static_cast<long long>(std::floor(p.y / cell));
        bool welded = false;
        for (long long dx = -1; dx <= 1 && !welded; ++dx) {
            for (long long dy = -1; dy <= 1 && !welded; ++dy) {
                const auto range = kept.equal_range(key(cx + dx, cy + dy));
                for (auto it = range.first; it != range.second; ++it) {
                    const Vec2 q = it->second;
                    // The tolerance holds per axis, so a corner can move by up to tolerance times
                    // the square root of 2. The first match in scan order wins, not necessarily
                    // the nearest.
                    if (std::fabs(q.x - p.x) <= tolerance && std::fabs(q.y - p.y) <= tolerance) {
                        p = q;
                        welded = true;
                        break;
                    }
                }
            }
        }
        if (!welded) kept.emplace(key(cx, cy), p);
    }
}

// A half turn swaps corners 1 and 2 and puts corner 0 on the far side of their edge, which gives
// the neighbour sharing that edge.
Triangle rotateTriangle(const Triangle& t, double theta) {
    const Vec2 m = (t[1] + t[2]) * 0.5f;
    Triangle out;
    for (int i = 0; i < 3; ++i) out[i] = m + rotated(t[i] - m, theta);
    return out;
}

// Corner c is the far end of the diagonal: the edge stretched by the square root of 2 and turned
// 45 degrees. For p = (0, 0) and q = (1, 0), c is (1, 1) and e is (0, 1). Swapping p and q puts
// the square on the other side.
std::vector<Triangle> squareOnEdge(Vec2 p, Vec2 q) {
    const Vec2 d = q - p;
    const Vec2 c = p + rotated(kSqrt2 * d, kPi / 4);
    const Vec2 e = p + rotated(d, kPi / 2);
    return {Triangle{p, c, q}, Triangle{p, e, c}};
}

std::array<Vec2, 6> hexagonAt(Vec2 p, float a) {
    const float w = kSqrt3 * a;
    return {p, p + Vec2(w / 2, a / 2), p + Vec2(w, 0.0f), p + Vec2(w, -a), p + Vec2(w / 2, -3 * a / 2), p + Vec2(0.0f, -a)};
}

// c is the horizontal and vertical reach of a slanted side. For a = 1 it is about 0.707, and the
// octagon is about 2.414 wide and high.
std::array<Vec2, 8> octagonAt(Vec2 p, float a) {
    const float c = a / kSqrt2;
    return {p,
            p + Vec2(-c, c),
            p + Vec2(-c, c + a),
            p + Vec2(0.0f, 2 * c + a),
            p + Vec2(a, 2 * c + a),
            p + Vec2(a + c, c + a),
            p + Vec2(a + c, c),
            p + Vec2(a, 0.0f)};
}

void Tiling::emit(const Triangle& t, std::int32_t type) {
    emitted_.push_back(t);
    polygonTypes.insert(polygonTypes.end(), 3, type);
}

void Tiling::emitAll(const std::vector<Triangle>& ts, std::int32_t type) {
    for (const Triangle& t : ts) emit(t, type);
}

void Tiling::finish() {
    for (const Triangle& t : emitted_) vertices.insert(vertices.end(), t.begin(), t.end());
    // Emptied so that another generate() does not append these triangles a second time.
    emitted_.clear();
}

void SnubSquareTiling::generate() {
    const float a = edgeLength;
    const float h = kSqrt3 * a / 2;
    // The step is a triangle's height plus half an edge: a = 2 gives h of about 1.73 and s of
    // about 2.73.
    const float s = (kSqrt3 + 1) * a / 2;
    Triangle start{Vec2(0.0f, 0.0f), Vec2(h, a / 2), Vec2(h, -a / 2)};
    for (int r = 0; r < rows; ++r) {
        Triangle b = start;
        double thetaA = -kPi;
        double thetaB = -kPi / 2;
        for (int c = 0; c < columns; ++c) {
            const Triangle mirror = rotateTriangle(b, thetaA);
            emit(b, 0);
            emit(mirror, 1);
            if (c % 2 == 0) {
                // The direction of each edge selects the outer side. In the first row the squares
                // lie at the upper left, upper right and lower left of the triangle pair.
                emitAll(squareOnEdge(b[0], b[1]), 2);
                emitAll(squareOnEdge(mirror[2], mirror[0]), 3);
                emitAll(squareOnEdge(mirror[1], b[0]), 3);
            }
            // The quarter turn changes sign every column, so after two columns the triangle has
            // its first orientation again, 2s further right.
            b = moved(rotateTriangle(b, thetaB), Vec2(s, 0.0f));
            thetaA = -thetaA;
            thetaB = -thetaB;
        }
        start = moved(rotateTriangle(start, r % 2 == 0 ? -kPi / 2 : kPi / 2), Vec2(0.0f, -s));
    }
    finish();
}

void Tiling4346::generate() {
    const float a = edgeLength;
    const float h = kSqrt3 * a / 2;
    const float step = (kSqrt3 + 1) * a;
    Vec2 rowStart(0.0f, 0.0f);
    for (int r = 0; r < rows; ++r) {
        Vec2 p = rowStart;
        for (int c = 0; c < columns; ++c) {
            const auto H = hexagonAt(p, a);
            // Two triangles split the middle rectangle H[0], H[2], H[3], H[5]; the other two are
            // the top and bottom caps.
            emit({H[0], H[1], H[2]}, 0);
            emit({H[0], H[2], H[3]}, 0);
            emit({H[0], H[3], H[5]}, 0);
            emit({H[4], H[5], H[3]}, 0);
            // Only three of the six sides get squares here. Neighbouring hexagons supply the rest,
            // so the left and lower borders of the patch stay without them.
            emitAll(squareOnEdge(H[0], H[1]), 2);
            emitAll(squareOnEdge(H[1], H[2]), 2);
            emitAll(squareOnEdge(H[2], H[3]), 2);
            emit({H[1], H[1] + Vec2(-a / 2, h), H[1] + Vec2(a / 2, h)}, 3);
            emit({H[2], H[2] + Vec2(a / 2, h), H[2] + Vec2(a, 0.0f)}, 3);
            p += Vec2(step, 0.0f);
        }
        const float shift = (kSqrt3 + 1) * a / 2;
        // Rows shift half a step left and right in turn, which keeps the patch from drifting
        // sideways. For a = 2 the shift is about 2.73 and the drop about 4.73.
        rowStart += Vec2(r % 2 == 0 ? -shift : shift, -(kSqrt3 + 3) * a / 2);
    }
    finish();
}

void Tiling488::generate() {
    const float a = edgeLength;
    const float c = a / kSqrt2;
    const float g = 2 * (a + c);
    auto addOctagon = [&](Vec2 p, std::int32_t type) {
        const auto O = octagonAt(p, a);
        // Four triangles cut off corners 1, 3, 5 and 7; the last two split the remaining square.
        emit({O[0], O[1], O[2]}, type);
        emit({O[2], O[3], O[4]}, type);
        emit({O[4], O[5], O[6]}, type);
        emit({O[0], O[6], O[7]}, type);
        emit({O[0], O[2], O[4]}, type);
        emit({O[0], O[4], O[6]}, type);
        emitAll(squareOnEdge(O[7], O[0]), 4);
    };
    for (int r = 0; r < rows; ++r) {
        Vec2 p(0.0f, -g * static_cast<float>(r));
        for (int col = 0; col < columns; ++col) {
            addOctagon(p, 0);
            // The second octagon is offset by a + c both ways, a distance equal to the octagon's
            // width, so the two share a slanted side.
            addOctagon(p - Vec2(a + c, a + c), 3);
            p += Vec2(g, 0.0f);
        }
    }
    finish();
}
