// Single-pixel points of one colour at positions given in normalised device
// coordinates (z 0), drawn from a buffer with a program of their own: what a
// dissolving text's particles are.
#pragma once

#include <memory>
#include <vector>

#include "base/Math.h"
#include "gpu/GlNames.h"

class Shader;

class FlatPoints {
public:
    // Builds the buffer and the program, or shares the context's. Needs a
    // current GL context.
    FlatPoints();
    ~FlatPoints();
    FlatPoints(const FlatPoints&) = delete;
    FlatPoints& operator=(const FlatPoints&) = delete;

    // Draws every position as one point in `colour`; leaves the points'
    // program current.
    void draw(const std::vector<Vec2>& positions, Vec3 colour);

    // The program's stages.
    static const char* const kVertexStage;
    static const char* const kFragmentStage;

private:
    std::shared_ptr<Shader> shader_;  // one for every text's points of the context
    GlBuffer vbo_;
    GlVertexArray vao_;
};
