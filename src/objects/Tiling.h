// Archimedean tilings as lists of labelled 2-D triangles: snub square
// (3.3.4.3.4), rhombitrihexagonal (3.4.6.4) and truncated square (4.8.8).
// Pure computation; SnubSquarePlane uploads the result.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Math.h"

using Triangle = std::array<Vec2, 3>;

class Tiling {
public:
    Tiling(float edgeLength, int columns, int rows = 20) : edgeLength(edgeLength), columns(columns), rows(rows) {}
    virtual ~Tiling() = default;
    Tiling(const Tiling&) = delete;
    Tiling& operator=(const Tiling&) = delete;

    // Appends the whole tiling to vertices and polygonTypes.
    virtual void generate() = 0;

    std::vector<Vec2> vertices;             // three corners per triangle
    std::vector<std::int32_t> polygonTypes;  // one per corner
    float edgeLength;
    std::int32_t columns;
    std::int32_t rows;

protected:
    // Collects a triangle; finish() appends the collected corners to vertices.
    void emit(const Triangle& t, std::int32_t type);
    void emitAll(const std::vector<Triangle>& ts, std::int32_t type);
    void finish();

private:
    std::vector<Triangle> emitted_;
};

class SnubSquareTiling : public Tiling {
public:
    using Tiling::Tiling;
    // Types: 0 base triangle, 1 its mirror, 2 square on the upper edge, 3 other squares.
    void generate() override;
};

class Tiling4346 : public Tiling {
public:
    using Tiling::Tiling;
    // Types: 0 hexagons, 2 squares, 3 triangles.
    void generate() override;
};

class Tiling488 : public Tiling {
public:
    using Tiling::Tiling;
    // Types: 0 and 3 the two octagon families, 4 squares.
    void generate() override;
};

// Moves every corner lying within `tolerance` of an earlier corner onto it, so
// that corners reached along different paths of rotations are bit-identical
// and shared edges rasterise without hairline cracks.
void weldCorners(std::vector<Vec2>& corners, float tolerance);

// The triangle turned by theta about the midpoint of its second and third corner.
Triangle rotateTriangle(const Triangle& t, double theta);
// The square on the left of the directed edge p -> q, as two triangles.
std::vector<Triangle> squareOnEdge(Vec2 p, Vec2 q);
// Hexagon corners clockwise from the upper-left one at p (vertex at the top).
std::array<Vec2, 6> hexagonAt(Vec2 p, float a);
// Octagon corners clockwise from the left end of the bottom side at p.
std::array<Vec2, 8> octagonAt(Vec2 p, float a);
