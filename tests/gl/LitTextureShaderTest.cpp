// The textured, lit shader pair of the fractal backdrop and the landscape.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "GlContext.h"
#include "gpu/GlNames.h"
#include "gpu/Shader.h"

namespace {
constexpr int kSize = 64;

// A 2 x 2 square at z = 0 whose normal is `normal`, with a one-texel
// texture of `texel`, seen from (0, 0, 2.5) with the light just in front of the eye.
std::vector<std::uint8_t> drawLitSquare(Vec3 normal, std::array<std::uint8_t, 4> texel) {
    useGlWindow(kSize, kSize);
    Shader shader("s_0_0.dat", "s_0_1.dat");
    shader.use();
    shader.setMat4("projection", perspective(kQuarterPi, 1.0f, 0.1f, 100.0f));
    shader.setMat4("view", lookAt(Vec3(0, 0, 2.5f), Vec3(0, 0, 0), Vec3(0, 1, 0)));
    shader.setMat4("model", Mat4(1.0f));
    shader.setVec3("viewPos", Vec3(0, 0, 2.5f));
    shader.setVec3("light.position", Vec3(0, 0, 2.43f));
    shader.setVec3("light.ambient", Vec3(0.6f));
    shader.setVec3("light.diffuse", Vec3(0.7f));
    shader.setVec3("light.specular", Vec3(1.0f));
    shader.setInt("material.diffuse", 0);
    shader.setInt("material.specular", 0);

    GlTexture texture = makeTexture();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());

    const float n[3] = {normal.x, normal.y, normal.z};
    std::vector<float> v;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) v.insert(v.end(), {c[0], c[1], 0.0f, n[0], n[1], n[2], 0.5f, 0.5f});
    GlVertexArray vao = makeVertexArray();
    GlBuffer vbo = makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a) {
        glVertexAttribPointer(a, a == 2 ? 2 : 3, GL_FLOAT, GL_FALSE, 32,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(12 * a)));
        glEnableVertexAttribArray(a);
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_QUADS, 0, 4);
    glFinish();
    auto rgb = readPixelsRgb(kSize, kSize);
    glBindVertexArray(0);
    return rgb;
}

int green(const std::vector<std::uint8_t>& rgb, int x, int y) { return rgb[(y * kSize + x) * 3 + 1]; }
}  // namespace

TEST(LitTextureShader, SheetIsLitOnTheSideTheViewerSees) {
    // A dim texel: ambient alone would give 0.6 * 100 = 60 at most.
    const auto facing = drawLitSquare(Vec3(0, 0, 1), {100, 100, 100, 255});
    const auto away = drawLitSquare(Vec3(0, 0, -1), {100, 100, 100, 255});
    EXPECT_GT(green(away, kSize / 2, kSize / 2), 110);
    EXPECT_EQ(facing, away);
    // Light falls off towards the edge of the sheet.
    EXPECT_GT(green(facing, kSize / 2, kSize / 2), green(facing, kSize / 2 + 20, kSize / 2 + 20));
}

TEST(LitTextureShader, BrightTexelsRollOffInsteadOfClipping) {
    // The fractal's inside colour (165, 201, 202): lit at 1.3 times it would
    // clip green and blue; the shoulder keeps them apart and below white.
    const auto rgb = drawLitSquare(Vec3(0, 0, 1), {165, 201, 202, 255});
    const std::uint8_t* p = &rgb[(kSize / 2 * kSize + kSize / 2 + 12) * 3];
    EXPECT_LT(p[1], 250);
    EXPECT_GT(p[1], p[0]);
    EXPECT_GT(p[0], 165);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
