// An H-tree fractal of eight levels drawn as 2-pixel lines, turning about
// the viewing axis by 60 degrees over its lifetime.
#pragma once

#include <vector>

#include "base/FrameView.h"
#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"
#include "objects/LineGenerator.h"

class HTree : public BaseObject3D {
public:
    static constexpr int kDepth = 7;
    static constexpr int kFloatsPerVertex = 9;  // position, normal, colour

    HTree(float length, float z, Vec3 colour);

    void draw() override;

    // The model matrix turned by 60 degrees times the share of the lifetime
    // used so far (not clamped).
    Mat4 turnedModelMatrix() const;

    // Two vertices per line (start, end) at depth z, normal (0, 0, -1).
    static std::vector<float> vertexDataFor(const std::vector<Line>& lines, float z, Vec3 colour);

    // The view the shader holds while the tree draws, kept by the scene (the
    // browser widens the lines on screen by it).
    const FrameView* frameView = nullptr;

    GlBuffer vbo;
    GlVertexArray vao;
    std::vector<float> vertexData;
    int vertexCount = 0;
    int byteSize = 0;
    LineGeneratorHTree tree;
};
