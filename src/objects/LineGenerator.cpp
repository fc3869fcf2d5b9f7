/*
 * Turns a few figure parameters into line segments stored in the public list of each generator.
 * Constructing a generator only keeps its parameters, so the list stays empty until generate runs.
 * The Bezier and polygon generators rebuild their list on each call, while the H-tree adds to it,
 * so a second call there doubles the lines. The polygon factory runs generate itself and hands out
 * filled lists.
 */
#include "objects/LineGenerator.h"

#include <cmath>
#include <numbers>

void LineGeneratorCubicBezier::generate() {
    lines.clear();
    if (segments < 1) return;
    const float step = 1.0f / static_cast<float>(segments);
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        // t comes from the index, not from a running sum, so rounding does not pile up. At t = 0.5
        // the four weights are 0.125, 0.375, 0.375 and 0.125.
        const double t = static_cast<double>(static_cast<float>(i) * step);
        const double u = 1.0 - t;
        const float b0 = static_cast<float>(u * u * u);
        const float b1 = static_cast<float>(3.0 * u * u * t);
        const float b2 = static_cast<float>(3.0 * u * t * t);
        const float b3 = static_cast<float>(t * t * t);
        points.push_back(b0 * p0 + b1 * p1 + b2 * p2 + b3 * p3);
    }
    for (int i = 0; i < segments; ++i) lines.push_back({points[i], points[i + 1]});
}

// Each line of a level gets two children at right angles, centred on its ends and shorter by a
// factor of sqrt 2. Length 2 gives e = 0.707, so the first children stand at x = -1 and x = 1 and
// are 1.414 long.
void LineGeneratorHTree::generate() {
    const float sqrt2 = static_cast<float>(std::sqrt(2.0));
    std::vector<Line> level{{Vec2(-length / 2.0f, 0.0f), Vec2(length / 2.0f, 0.0f)}};
    lines.insert(lines.end(), level.begin(), level.end());
    for (int d = 0; d < depth; ++d) {
        std::vector<Line> next;
        next.reserve(level.size() * 2);
        for (const Line& l : level) {
            const Vec2 a = l.start;
            const Vec2 b = l.end;
            const float dx = b.x - a.x;
            const float dy = b.y - a.y;
            const float e = std::sqrt(dx * dx + dy * dy) / (2.0f * sqrt2);
            // An exact comparison works because horizontal lines get one and the same y copied to
            // both ends.
            if (a.y == b.y) {
                next.push_back({Vec2(a.x, a.y - e), Vec2(a.x, a.y + e)});
                next.push_back({Vec2(b.x, b.y - e), Vec2(b.x, b.y + e)});
            } else {
                next.push_back({Vec2(a.x + e, a.y), Vec2(a.x - e, a.y)});
                next.push_back({Vec2(b.x + e, b.y), Vec2(b.x - e, b.y)});
            }
        }
        lines.insert(lines.end(), next.begin(), next.end());
        level = std::move(next);
    }
}

// The first corner is one step past angle 0: 4 sides of radius 1 give (0, 1), (-1, 0), (0, -1),
// (1, 0), up to rounding. One side gives a line from a corner to itself.
void LineGeneratorPolygon::generate() {
    lines.clear();
    if (sides < 1) return;
    const float step = static_cast<float>(2.0 * std::numbers::pi / sides);
    std::vector<Vec2> corners;
    corners.reserve(static_cast<std::size_t>(sides));
    float angle = step;
    for (int i = 0; i < sides; ++i) {
        corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        angle += step;
    }
    for (int i = 0; i + 1 < sides; ++i) lines.push_back({corners[i], corners[i + 1]});
    lines.push_back({corners[sides - 1], corners[0]});
}

std::vector<std::unique_ptr<LineGenerator>> makePolygonGenerators(float radius) {
    std::vector<std::unique_ptr<LineGenerator>> generators;
    for (int sides = 3; sides <= 10; ++sides) {
        auto polygon = std::make_unique<LineGeneratorPolygon>(sides, radius);
        polygon->generate();
        generators.push_back(std::move(polygon));
    }
    return generators;
}
