// The H-tree in a real context: its buffer, its turn and its line width.
#include <gtest/gtest.h>

#include "GlContext.h"
#include "gpu/Shader.h"
#include "objects/HTree.h"

namespace {
// Flattens the figure onto the screen (z ignored) so the lines land on
// known pixels whatever depth they were built at.
const char* kVertex = "#version 410\nlayout(location = 0) in vec3 aPos;\nlayout(location = 2) in vec3 aColour;\n"
                      "uniform mat4 model;\nout vec3 colour;\n"
                      "void main() { colour = aColour; gl_Position = vec4((model * vec4(aPos, 1.0)).xy, 0.0, 1.0); }\n";
const char* kFragment = "#version 410\nin vec3 colour;\nout vec4 FragColor;\n"
                        "void main() { FragColor = vec4(colour, 1.0); }\n";

class HTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        useGlWindow(200, 200);
        useManualClock(kFixedStepEpoch);
        shader = std::make_unique<Shader>(kVertex, "", kFragment);
        tree = std::make_unique<HTree>(0.5f, 1.5f, Vec3(1.0f, 1.0f, 1.0f));
        tree->shader = shader.get();
        tree->lifetime = 10.21f;
        tree->start();
    }
    void TearDown() override { useSystemClock(); }

    Mat4 modelUniform() const {
        Mat4 m;
        glGetUniformfv(shader->program, glGetUniformLocation(shader->program, "model"), &m[0][0]);
        return m;
    }

    std::unique_ptr<Shader> shader;
    std::unique_ptr<HTree> tree;
};
}  // namespace

TEST_F(HTreeTest, BufferHoldsTheWholeTree) {
    EXPECT_EQ(tree->tree.lines.size(), 255u);
    EXPECT_EQ(tree->vertexCount, 510);
    EXPECT_EQ(tree->byteSize, 18360);
    glBindBuffer(GL_ARRAY_BUFFER, tree->vbo.get());
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 18360);
    EXPECT_EQ(tree->tree.lines[0].start, Vec2(-0.25f, 0.0f));
    EXPECT_EQ(tree->tree.lines[0].end, Vec2(0.25f, 0.0f));
}

TEST_F(HTreeTest, TurnsThirtyDegreesAtHalfItsLifetime) {
    tree->position = Vec3(0.1f, -0.2f, 0.0f);
    EXPECT_EQ(tree->turnedModelMatrix(), tree->modelMatrix());

    advanceManualClock(5.105);
    glClear(GL_COLOR_BUFFER_BIT);
    tree->draw();
    const Mat4 expected = rotate(tree->modelMatrix(), 30.0f * kDegToRad, Vec3(0.0f, 0.0f, 1.0f));
    const Mat4 got = modelUniform();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], expected[c][r], 1e-6f) << c << "," << r;
    }
    EXPECT_NEAR(got[0][1], 0.5f, 1e-6f);  // sin 30 degrees
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(HTreeTest, DrawsTwoPixelLinesAndRestoresTheWidth) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    tree->draw();
    GLfloat width = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);

    const auto rgb = readPixelsRgb(200, 200);
    writePng("/tmp/greetings_htree_test.png", 200, 200, rgb);
    // Column 100 (x = 0) crosses only the level-0 bar near the middle
    // row: a 2-pixel line covers exactly two rows there.
    int lit = 0;
    for (int y = 90; y < 110; ++y) lit += rgb[(std::size_t(y) * 200 + 100) * 3] > 128 ? 1 : 0;
    EXPECT_EQ(lit, 2);
}
