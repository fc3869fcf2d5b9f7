// A cube that counts in binary with its faces.
#include "objects/BinaryCube.h"

#include "gpu/Gl.h"

#include <cmath>

#include "gpu/Draw.h"
#include "gpu/GlCheck.h"
#include "gpu/Shader.h"
#include "objects/CubeVertices.h"
#include "textures/TextureGeneratorPlanarNoise.h"
#include "textures/TextureUpload.h"

// The order matters: buildFaces hands position to each face, so it must hold the caller's value by
// then, and buildRoutes needs the six faces to exist.
BinaryCube::BinaryCube(Vec3 position_, float popDistance, float stepDuration, float halfEdge) {
    position = Vec3(0.0f);
    startTime = 0;
    vertices = kUnitCubeVertices;
    spinTime = 0.0f;

    vao = makeVertexArray();
    vbo = makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    // Reserves room for all 288 floats once. Each draw then overwrites the contents in place, so
    // the size must stay equal to that of vertices.
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_DYNAMIC_DRAW);
    declarePositionNormalTexCoords();

    TextureGeneratorPlanarNoise generator(128, 96, 1250);
    texture = makeGeneratedTexture(generator);
    GL_CHECK("BinaryCube set-up");
    updateCount = 0;

    position = position_;
    buildFaces(halfEdge);
    buildRoutes(popDistance, stepDuration);
}

// Faces are numbered by axis, negative side first: face 0 is -x, face 1 is +x, face 5 is +z. This
// must match the order in which buildFaces appends them.
Vec3 BinaryCube::outward(int face) {
    Vec3 direction(0.0f);
    direction[face / 2] = (face % 2 == 0) ? -1.0f : 1.0f;
    return direction;
}

void BinaryCube::buildFaces(float a) {
    // Per axis the side -a, then +a; corners go round the face.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-a, a}) {
            std::array<Vec3, 4> corners;
            // The two axes lying in the face: y and z for an x face, x and z for a y face, x and y
            // for a z face.
            const int u = axis == 0 ? 1 : 0;  // first in-face axis
            const int v = axis == 2 ? 1 : 2;  // second in-face axis
            const float us[4] = {-a, a, a, -a};
            const float vs[4] = {-a, -a, a, a};
            for (int n = 0; n < 4; ++n) {
                corners[n][axis] = side;
                corners[n][u] = us[n];
                corners[n][v] = vs[n];
            }
            faces.push_back(std::make_unique<Object3D>(corners, position));
        }
    }
}

// Gives every face the same total time in each count, so the faces stay in step: a set bit adds
// two legs of half a step, out and back, and a clear bit adds one motionless leg of a full step.
// In count 5 (binary 101) faces 0 and 2 move and the other four rest.
void BinaryCube::buildRoutes(float popDistance, float stepDuration) {
    const Vec3 none(0.0f);
    for (int c = 0; c < kCounts; ++c) {
        for (int k = 0; k < kFaces; ++k) {
            Object3D& face = *faces[static_cast<std::size_t>(k)];
            if ((c >> k) & 1) {
                const Vec3 o = outward(k) * popDistance;
                const Vec3 l = face.location;
                face.routes.emplace_back(l, l + o, none, none, stepDuration / 2.0f);
                face.routes.emplace_back(l + o, l, none, none, stepDuration / 2.0f);
            } else {
                face.routes.emplace_back(position, position, none, none, stepDuration);
            }
        }
    }
}

void BinaryCube::update() {
    for (auto& face : faces) {
        // updateCount rises only after the loop, so in the first call all six faces are started,
        // each just before its own first update.
        if (updateCount == 0) face->start();
        face->update();
    }
    updateCount = updateCount + 1;
    spinTime = elapsedSeconds(startTime);
    // The angle grows by 0.05 degrees per call, not per second, so 60 updates turn the cube by 3
    // degrees whatever the frame rate. The axis in spinMatrix follows the clock instead.
    angle = static_cast<float>(static_cast<double>(angle) + 0.05);
}

void BinaryCube::gatherFaces() {
    // Splits the four corners into two triangles that share the diagonal from corner 0 to corner
    // 2.
    static constexpr int kCornerOrder[6] = {0, 1, 2, 2, 3, 0};
    for (int k = 0; k < kFaces; ++k) {
        const Object3D& face = *faces[static_cast<std::size_t>(k)];
        for (int n = 0; n < 6; ++n) {
            const Vec3 p = face.corners[static_cast<std::size_t>(kCornerOrder[n])] + face.location;
            // Face k owns six consecutive vertices of 8 floats, so face 1 starts at float 48. Only
            // the first three floats of each vertex are written; the other five keep their values
            // from construction.
            float* vertex = &vertices[static_cast<std::size_t>((6 * k + n) * kFloatsPerVertex)];
            vertex[0] = p.x;
            vertex[1] = p.y;
            vertex[2] = p.z;
        }
    }
}

Mat4 BinaryCube::spinMatrix() const {
    // The constant z part keeps the axis from ever being the zero vector while x and y swing with
    // time.
    const Vec3 axis(std::fabs(std::cos(spinTime)), 0.3f * std::fabs(std::sin(spinTime)), 0.5f);
    return rotate(translate(Mat4(1.0f), position), angle * kDegToRad, axis);
}

void BinaryCube::draw() {
    gatherFaces();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    shader->use();
    shader->setInt("material.diffuse", 0);
    shader->setInt("material.specular", 0);
    shader->use();
    shader->setMat4("model", spinMatrix());
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    // Must follow gatherFaces, which has just put the faces' current places into vertices.
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices.data());
    draw::drawArrays(GL_TRIANGLES, 0, kCubeVertexCount);
    GL_CHECK("BinaryCube draw");
}
