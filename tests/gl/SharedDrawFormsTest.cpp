// Draws in forms both the desktop's GL and WebGL 2 have, against the desktop
// forms they replace: the same pixels, byte for byte, where they must match.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GlContext.h"
#include "TestObjects.h"
#include "base/Random.h"
#include "gpu/Draw.h"
#include "gpu/QuadTriangles.h"
#include "gpu/Shader.h"
#include "objects/FlatPoints.h"
#include "objects/Landscape.h"
#include "objects/Sprites.h"
#include "textures/TextureUpload.h"

namespace {
constexpr int kW = 241, kH = 163;  // odd sizes: no row of the picture is padded alike

int bytesDiffering(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

int litPixels(const std::vector<std::uint8_t>& rgb) {
    int n = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3) n += rgb[i] + rgb[i + 1] + rgb[i + 2] > 0 ? 1 : 0;
    return n;
}

void clearAll() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// One colour for every pixel covered: only coverage counts.
const char* const kCoverVertex = R"(#version 410 core
layout(location = 0) in vec3 aPos;
uniform mat4 clip;
void main() { gl_Position = clip * vec4(aPos, 1.0); }
)";
const char* const kCoverFragment = R"(#version 410 core
out vec4 FragColor;
void main() { FragColor = vec4(1.0, 0.5, 0.25, 1.0); }
)";
}  // namespace

// The browser's quads, the triangles (0, 1, 3), (1, 2, 3), cover exactly the
// pixels of the desktop's GL_QUADS, however a flat, convex quad is turned:
// no gaps, no overlaps. (Inside, the desktop's values can differ: which diagonal its
// driver takes depends on the draw, see gpu/QuadTriangles.h.)
TEST(SharedDrawForms, QuadTrianglesCoverThePixelsOfTheQuad) {
    useGlWindow(kW, kH);
    Shader cover(kCoverVertex, "", kCoverFragment);
    struct Case {
        const char* name;
        float turn;      // about z, radians
        float tilt;      // about x, radians
        float distance;  // from the eye
    };
    const Case cases[] = {
        {"facing the eye, filling the view", 0.0f, 0.0f, 2.2f},
        {"turned and tilted", 0.4f, 0.9f, 3.5f},
        {"far and small", 1.1f, -0.5f, 9.0f},
        {"edge-on almost", 0.2f, 1.45f, 3.0f},
    };
    // A square and a kite, each drawn alone.
    const float corners[] = {
        -1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 0.0f, -1.0f, 1.0f, 0.0f,  //
        -0.2f, -0.9f, 0.1f, 0.7f, 0.1f,  0.1f, -0.2f, 0.3f, 0.1f, -0.5f, 0.1f, 0.1f,
    };
    GlVertexArray vao = makeVertexArray();
    GlBuffer vbo = makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    glEnableVertexAttribArray(0);
    GlBuffer ibo = quads::makeIndexBuffer(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mat4 model = rotate(rotate(Mat4(1.0f), c.turn, Vec3(0, 0, 1)), c.tilt, Vec3(1, 0, 0));
        const Mat4 clip = perspective(kQuarterPi, static_cast<float>(kW) / kH, 0.1f, 100.0f) *
                          translate(Mat4(1.0f), Vec3(0.0f, 0.0f, -c.distance)) * model;
        cover.use();
        cover.setMat4("clip", clip);
        for (int first : {0, 4}) {
            glBindVertexArray(vao.get());
            clearAll();
            glDrawArrays(GL_QUADS, first, 4);
            const auto quad = readPixelsRgb(kW, kH);
            clearAll();
            quads::draw(first, 4);
            const auto triangles = readPixelsRgb(kW, kH);
            EXPECT_GT(litPixels(quad), 40) << "quad " << first / 4;
            EXPECT_EQ(bytesDiffering(quad, triangles), 0) << "quad " << first / 4;
        }
    }
    glBindVertexArray(0);
}

// The browser's quads take an index buffer of six indices per quad, kept by
// the vertex array; the desktop's GL_QUADS take none, so it makes none (a
// landscape patch alone would hold half a megabyte of them).
TEST(SharedDrawForms, QuadIndexBuffersOnlyWhereTrianglesAreDrawn) {
    useGlWindow(kW, kH);
    GlVertexArray vao = makeVertexArray();
    glBindVertexArray(vao.get());
    const GlBuffer indices = quads::makeIndexBuffer(20 * 20);
    GLint bound = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), indices.get());
    GLint bytes = 0;
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    EXPECT_EQ(bytes, 20 * 20 * quads::kIndicesPerQuad * 4);

    EXPECT_EQ(draw::makeQuadIndexBuffer(20 * 20).get(), 0u);
    const Landscape patch(50.0f, 61.1f, 20);
    EXPECT_EQ(patch.ibo.get(), 0u);
    glBindVertexArray(0);
}

// A dissolving text's particles: where fixed-function points with identity
// matrices land, in the colour given, at depth 0.5.
TEST(SharedDrawForms, FlatPointsAreTheFixedFunctionPoints) {
    useGlWindow(kW, kH);
    srandShow(11);
    std::vector<Vec2> points;
    for (int i = 0; i < 600; ++i) {
        points.emplace_back(static_cast<float>(randomFraction() * 2.1 - 1.05),
                            static_cast<float>(randomFraction() * 2.1 - 1.05));
    }
    points.emplace_back(0.0f, 0.0f);  // on pixel corners: the rounding matters
    points.emplace_back(-1.0f, -1.0f);
    const Vec3 cream(214.0f / 255.0f, 213.0f / 255.0f, 168.0f / 255.0f);
    glEnable(GL_DEPTH_TEST);
    clearAll();
    glUseProgram(0);
    glColor3f(cream.r, cream.g, cream.b);
    glBegin(GL_POINTS);
    for (const Vec2& p : points) glVertex2f(p.x, p.y);
    glEnd();
    const auto fixed = readPixelsRgb(kW, kH);
    GLfloat depth = 0.0f;

    clearAll();
    FlatPoints flat;
    flat.draw(points, cream);
    const auto shaded = readPixelsRgb(kW, kH);
    glReadPixels(static_cast<int>(kW / 2), static_cast<int>(kH / 2), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_GT(litPixels(fixed), 500);
    EXPECT_EQ(bytesDiffering(fixed, shaded), 0);
    EXPECT_NEAR(depth, 0.5f, 1e-6f);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
}

// The particle bursts' 3-pixel points come from the vertex stage now: the
// same pixels as GL's fixed point size of 3, and single pixels again after.
TEST(SharedDrawForms, SpritePointsAreThreePixelsAsBefore) {
    useGlWindow(kW, kH);
    Shader shader("s_1_0.dat", "s_1_1.dat");
    useBurstLighting(shader, static_cast<float>(kW) / kH);
    srandShow(3);
    Sprites burst(200, 0.1f, 0.85f, 6.2831855f, 0, 3.0f);
    burst.shader = &shader;
    burst.lifetime = 3.0f;
    burst.start();

    clearAll();
    burst.draw();
    const auto drawn = readPixelsRgb(kW, kH);
    GLboolean programSize = GL_TRUE;
    glGetBooleanv(GL_PROGRAM_POINT_SIZE, &programSize);
    EXPECT_EQ(programSize, GL_FALSE) << "points are sized by GL again after the burst";

    // The same buffer at GL's fixed size of 3.
    clearAll();
    shader.use();
    shader.setMat4("model", burst.modelMatrix());
    glPointSize(3.0f);
    glBindVertexArray(burst.vao.get());
    glDrawArrays(GL_POINTS, 0, 200);
    glPointSize(1.0f);
    const auto fixedSize = readPixelsRgb(kW, kH);
    EXPECT_EQ(bytesDiffering(drawn, fixedSize), 0);

    // Points drawn with the program afterwards are single pixels.
    clearAll();
    draw::setShaderPointSize(true);
    glDrawArrays(GL_POINTS, 0, 200);
    draw::setShaderPointSize(false);
    const int singlePixels = litPixels(readPixelsRgb(kW, kH));
    EXPECT_GT(singlePixels, 100);
    EXPECT_GT(litPixels(fixedSize), 2 * singlePixels) << "the burst's points are wider than one pixel";
}

// Texture levels go up as RGB data (the alpha dropped beforehand): the texels
// are the pixels' RGB, at an odd width whose RGB rows are not 4-byte aligned,
// and GL's unpack alignment is left as it was.
TEST(SharedDrawForms, RgbaLevelsUploadAsTheirRgb) {
    useGlWindow(kW, kH);
    constexpr int kTexW = 5, kTexH = 3;
    std::vector<std::uint8_t> rgba(kTexW * kTexH * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37 + 11);
    GlTexture texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    uploadRgbaLevel(0, kTexW, kTexH, rgba.data());
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);

    std::vector<std::uint8_t> texels(kTexW * kTexH * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (int p = 0; p < kTexW * kTexH; ++p) {
        for (int c = 0; c < 3; ++c) ASSERT_EQ(texels[3 * p + c], rgba[4 * p + c]) << "pixel " << p << " channel " << c;
    }
    GLint internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    EXPECT_TRUE(internalFormat == GL_RGB || internalFormat == GL_RGB8);
    glBindTexture(GL_TEXTURE_2D, 0);
}
