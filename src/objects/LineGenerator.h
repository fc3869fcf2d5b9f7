// Line figures as lists of 2-D segments: sampled cubic Bezier curves, H-tree
// fractals and regular polygons. Pure computation, no GL.
#pragma once

#include <memory>
#include <vector>

#include "base/Math.h"

// Direction matters: morphs move start to start and end to end.
struct Line {
    Vec2 start{0.0f};
    Vec2 end{0.0f};
};

class LineGenerator {
public:
    LineGenerator() = default;
    virtual ~LineGenerator() = default;
    LineGenerator(const LineGenerator&) = default;
    LineGenerator& operator=(const LineGenerator&) = default;

    virtual void generate() = 0;

    std::vector<Line> lines;
};

class LineGeneratorCubicBezier : public LineGenerator {
public:
    LineGeneratorCubicBezier(int segments, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3)
        : segments(segments), p0(p0), p1(p1), p2(p2), p3(p3) {}
    // Replaces the lines with `segments` pieces from p0 to p3.
    void generate() override;

    int segments;
    Vec2 p0, p1, p2, p3;
};

class LineGeneratorHTree : public LineGenerator {
public:
    LineGeneratorHTree(float length, int depth) : length(length), depth(depth) {}
    // Appends 2^(depth+1) - 1 lines, level by level; does not clear first.
    void generate() override;

    float length;
    int depth;
};

class LineGeneratorPolygon : public LineGenerator {
public:
    LineGeneratorPolygon(int sides, float radius) : sides(sides), radius(radius) {}
    // Replaces the lines with the polygon's sides; the corner at angle 0 comes last.
    void generate() override;

    int sides;
    float radius;
};

// Eight generated polygons with 3 .. 10 sides; the caller owns them.
std::vector<std::unique_ptr<LineGenerator>> makePolygonGenerators(float radius);
