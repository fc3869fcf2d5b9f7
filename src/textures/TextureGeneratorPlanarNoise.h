// A fault-line texture: random point pairs split the plane along their
// perpendicular bisectors; each pair darkens one side and lightens the other.
#pragma once

#include <vector>

#include "base/Math.h"
#include "textures/TextureGenerator.h"

class TextureGeneratorPlanarNoise : public TextureGenerator {
public:
    TextureGeneratorPlanarNoise(int width, int height, int pointCount)
        : TextureGenerator(width, height), pointCount(pointCount) {}
    // Draws the point pairs from the show's random generator (4 x pointCount
    // draws: P.x, P.y, Q.x, Q.y, each set in full), then renders them.
    void generate() override;
    // Renders the given pairs (p[q] with q[q]); both lists of equal length.
    void generateFrom(const std::vector<Vec3>& p, const std::vector<Vec3>& q);

    // Renders rows firstRow .. endRow - 1 of the filled grid. Kept a call of
    // its own, made row by row: a browser optimises a function fully only
    // after it has been called for a while.
    [[gnu::noinline]] void renderRows(const std::vector<Vec3>& p, const std::vector<Vec3>& q, std::size_t pairs,
                                      float step, int firstRow, int endRow);

    // Lightening (or darkening) per pair: 255 / (pairs x 0.33).
    static float stepFor(int pairCount);

    int pointCount;
};
