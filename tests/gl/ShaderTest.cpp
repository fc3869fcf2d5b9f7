// Shader programs in a real context: building, uniforms and failures.
#include <gtest/gtest.h>

#include "GlContext.h"
#include "gpu/Shader.h"

namespace {
const char* kVertex = "#version 410\nlayout(location = 0) in vec3 aPos;\nuniform mat4 model;\n"
                      "void main() { gl_Position = model * vec4(aPos, 1.0); }\n";
const char* kFragment = "#version 410\nout vec4 FragColor;\nuniform vec3 tint;\n"
                        "void main() { FragColor = vec4(tint, 1.0); }\n";
}  // namespace

TEST(Shader, BuildsFromTextsAndSetsUniforms) {
    useGlWindow(64, 64);
    Shader shader(kVertex, "", kFragment);
    EXPECT_NE(shader.program, 0u);
    EXPECT_NE(shader.vertexShader, 0u);
    EXPECT_EQ(shader.geometryShader, 0u);
    shader.use();
    shader.setVec3("tint", Vec3(0.25f, 0.5f, 1.0f));
    shader.setFloat("noSuchUniform", 1.0f);  // location -1: ignored
    float tint[3] = {};
    glGetUniformfv(shader.program, glGetUniformLocation(shader.program, "tint"), tint);
    EXPECT_FLOAT_EQ(tint[1], 0.5f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(ShaderDeathTest, EmptyFragmentTextEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            useGlWindow(64, 64);
            Shader shader(kVertex, "", "");
        },
        ::testing::ExitedWithCode(1), "");
}
