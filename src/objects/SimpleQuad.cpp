// A small flat-coloured square flying laps.
#include "objects/SimpleQuad.h"

#include "gpu/Gl.h"

#include "gpu/Draw.h"
#include "gpu/GlCheck.h"
#include "gpu/Shader.h"
#include "objects/CubeVertices.h"
#include "textures/TextureGeneratorFlat.h"
#include "textures/TextureUpload.h"

SimpleQuad::SimpleQuad(Vec3 position_, Vec3 colour_, float lapDuration_, float size_)
    : size(size_), colour(colour_), lapDuration(lapDuration_) {
    position = position_;
    startTime = 0;

    vao = makeVertexArray();
    vbo = makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());

    // The z = -0.5 face of the unit cube, scaled to half side `size`.
    std::copy(kUnitCubeVertices.begin(), kUnitCubeVertices.begin() + 48, vertices.begin());
    // The cube's corners lie at 0.5 from its centre, so a size of 0.1 scales them by 0.2 to 0.1.
    // Only the three position floats of each vertex change, z included, which puts the face at z =
    // -size; normals and texture coordinates stay.
    for (int v = 0; v < 6; ++v) {
        for (int c = 0; c < 3; ++c) vertices[v * kFloatsPerVertex + c] *= 2.0f * size;
    }
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_STATIC_DRAW);
    declarePositionNormalTexCoords();

    TextureGeneratorFlat generator(64, 64, colour);
    texture = makeGeneratedTexture(generator);
    GL_CHECK("SimpleQuad set-up");

    // Kept apart because update() overwrites position, while every lap has to begin at the same
    // place.
    home = position;
    route = lapRoute();
}

Route SimpleQuad::lapRoute() const {
    // The second pair of vectors carries the turn: its x runs from 0 to 360 and is read back as
    // the angle in degrees.
    return Route(home, Vec3(-3.0f, home.y, home.z), Vec3(0.0f), Vec3(360.0f, 0.0f, 0.0f), lapDuration);
}

void SimpleQuad::start() {
    startTime = now();
    angle = 0.0f;
    route.startTime = now();
}

void SimpleQuad::update() {
    position = route.current;
    angle = route.current2.x;
    // position already holds the finished lap's last point here, so the jump home shows one update
    // later.
    if (elapsedSeconds(route.startTime) > lapDuration) {
        route = lapRoute();
        route.startTime = now();
    }
    route.update();
}

void SimpleQuad::draw() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    shader->use();
    shader->setInt("material.diffuse", 0);
    // Translating first and rotating second turns the square about its own centre rather than
    // about the origin.
    const Mat4 model = rotate(translate(Mat4(1.0f), position), angle * kDegToRad, Vec3(0.0f, 0.0f, 1.0f));
    shader->setMat4("model", model);
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBindVertexArray(vao.get());
    draw::drawArrays(GL_TRIANGLES, 0, 6);
    GL_CHECK("SimpleQuad draw");
}
