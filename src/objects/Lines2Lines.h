// A swinging line figure that holds each figure of a sequence and morphs it
// into the next, drawn as one GL line list in a hold or morph colour.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"
#include "objects/LineMorph.h"

class Lines2Lines : public BaseObject3D {
public:
    // generators: already generated, not owned, at least one.
    Lines2Lines(std::vector<LineGenerator*> generators, int morphKind, float holdRatio, Vec3 holdColour,
                Vec3 morphColour, float totalTime);

    void start() override;
    void update() override;
    void draw() override;

    // The model matrix with the swing about z (|sin s| * pi after s seconds).
    Mat4 swungModel() const;

    GlBuffer vbo;
    GlVertexArray vao;
    std::vector<float> vertices;  // 9 floats per vertex, two vertices per line
    int vertexCount = 0;
    std::unique_ptr<MorphSequence> sequence;
    Vec3 holdColour;
    Vec3 morphColour;
    int byteSize = 0;
    bool spin = true;
};

// Writes two vertices per line (position at z = -1.5, normal (0, 0, -1),
// colour) into out, which must hold 18 floats per line.
void writeLineVertices(std::span<const Line> lines, Vec3 colour, float* out);
