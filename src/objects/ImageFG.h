// A picture shown as floating points: every bright pixel of a JPEG file
// becomes one coloured point, the dark ones are dropped.
#pragma once

#include <string>

#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"

class ImageFG : public BaseObject3D {
public:
    // Loads the file and builds the point cloud for the current window size
    // (a GL context and a GLUT window must exist).
    explicit ImageFG(const std::string& path);
    // All points with the object's shader and its "model" translation.
    void draw() override;

    GlBuffer vbo;
    GlVertexArray vao;
    int vertexCount = 0;  // the buffer holds the only copy: 9 floats a point
};
