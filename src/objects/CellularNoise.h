// The cellular scene's backdrop: one flat 2 x 2 square whose shader paints a
// cellular pattern; the scene's frame hook feeds the pattern its points.
#pragma once

#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"

class CellularNoise : public BaseObject3D {
public:
    // Uploads the square (-1 .. 1 in x and y, z 0). Needs a current GL context.
    CellularNoise();

    // One quad with the object's shader; only "model" is set here.
    void draw() override;

    GlBuffer vbo;
    GlVertexArray vao;
    GlBuffer ibo;  // the quad as two triangles, where the platform draws those
    int vertexCount = 4;
};
