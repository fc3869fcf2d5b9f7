// Programs built again in place, as --watch does on a save: every uniform
// keeps its value, the picture stays the same, a failure leaves the old
// program drawing, and with the last good texts kept a program built from
// broken files builds from those.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GlContext.h"
#include "base/LoadFailure.h"
#include "gpu/Shader.h"

namespace {
// Drives a Shader in a live GL window and compares it before and after its program is replaced, by
// reading uniforms back from GL and by reading the drawn pixels. The first two tests pass texts
// straight to rebuild. The fixture tests write files to a scratch folder, overwrite them and go
// through reloadFiles or a fresh construction. The drawing helper makes the shader current, so the
// checks on deletion and on uniforms depend on which program was used last. The switch for keeping
// good texts is global, so the fixture turns it off after each of its tests.
constexpr int kSize = 32;

// A triangle over the whole window from the vertex numbers alone.
const char* kVertex = "#version 410\n"
                      "void main() {\n"
                      "    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));\n"
                      "    gl_Position = vec4(p, 0.0, 1.0);\n"
                      "}\n";

// Every uniform counts in the colour, so the linker keeps them all.
const char* kManyUniforms = "#version 410\n"
                            "out vec4 FragColor;\n"
                            "uniform float f;\n"
                            "uniform vec2 v2;\n"
                            "uniform vec3 v3;\n"
                            "uniform vec4 v4;\n"
                            "uniform mat3 m3;\n"
                            "uniform mat4 m4;\n"
                            "uniform int i;\n"
                            "uniform ivec3 iv;\n"
                            "uniform uint u;\n"
                            "uniform bool b;\n"
                            "uniform float weights[3];\n"
                            "uniform sampler2D picture;\n"
                            "void main() {\n"
                            "    vec4 c = m4 * v4 * f + vec4(v2, v3.xy) + vec4(m3 * v3, 0.0);\n"
                            "    c += vec4(float(i), float(iv.x + iv.y + iv.z), float(u), 0.0) * 0.01 + (b ? 0.05 : 0.0);\n"
                            "    c += vec4(weights[0], weights[1], weights[2], 0.0) * 0.1;\n"
                            "    c += texture(picture, vec2(0.5)).a * 0.001;\n"
                            "    FragColor = vec4(fract(abs(c.rgb)), 1.0);\n"
                            "}\n";

std::vector<std::uint8_t> drawWith(const Shader& shader) {
    // A core profile context refuses to draw without a vertex array bound, even when the shader
    // reads no attributes.
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // Only the colour is cleared below, so a depth test left on could reject the triangle against
    // old depths.
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    shader.use();
    // Vertex numbers 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a triangle whose inside
    // covers the whole window.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    return readPixelsRgb(kSize, kSize);
}

// GL writes as many floats as the uniform's type holds, whatever the count, so the buffer has room
// for a mat4 and is cut to count afterwards. A missing name fails the test but does not stop it.
std::vector<float> floatsOf(GLuint program, const char* name, int count) {
    std::vector<float> v(16, 0.0f);
    EXPECT_GE(glGetUniformLocation(program, name), 0) << name << " is not active";
    glGetUniformfv(program, glGetUniformLocation(program, name), v.data());
    v.resize(static_cast<std::size_t>(count));
    return v;
}

// Four ints hold the largest type asked for here, an ivec3. Bools and samplers are read through it
// as well.
std::vector<int> intsOf(GLuint program, const char* name, int count) {
    std::vector<int> v(4, 0);
    EXPECT_GE(glGetUniformLocation(program, name), 0) << name << " is not active";
    glGetUniformiv(program, glGetUniformLocation(program, name), v.data());
    v.resize(static_cast<std::size_t>(count));
    return v;
}

// A scratch folder for shader files, gone with the test.
class ShaderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        useGlWindow(kSize, kSize);
        // The process id keeps test programs running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("shader_reload_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // Done here and not only in the test body, so that a test cut short by an ASSERT cannot
        // leave the switch on for the next one.
        keepLastGoodShaderTexts(false);
        std::filesystem::remove_all(dir_);
    }
    std::string save(const char* name, const std::string& text) const {
        const std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before a reload reads it. Saving under the same name replaces the old text.
        std::ofstream(path, std::ios::trunc) << text;
        return path;
    }
    // std::to_string writes 1.0f as 1.000000, which GLSL reads as a float.
    static std::string flat(float r, float g, float b) {
        return "#version 410\nout vec4 FragColor;\nvoid main() { FragColor = vec4(" + std::to_string(r) + ", " +
               std::to_string(g) + ", " + std::to_string(b) + ", 1.0); }\n";
    }

    std::filesystem::path dir_;
};

// The semicolon after vec4(1.0) is missing, so the stage fails to compile and linking is never the
// cause.
const char* kBroken = "#version 410\nout vec4 FragColor;\nvoid main() { FragColor = vec4(1.0) }\n";
}  // namespace

TEST(ShaderRebuild, EveryUniformKeepsItsValueAndThePictureStays) {
    useGlWindow(kSize, kSize);
    Shader shader(kVertex, "", kManyUniforms);
    // Must come before the values: the raw glUniform calls below write to the current program, and
    // setters on a Shader not yet used would only hold theirs.
    shader.use();
    shader.setFloat("f", 0.75f);
    shader.setVec2("v2", Vec2(0.125f, 0.25f));
    shader.setVec3("v3", Vec3(0.3f, 0.2f, 0.1f));
    glUniform4f(glGetUniformLocation(shader.program, "v4"), 0.1f, 0.2f, 0.3f, 0.4f);
    const float m3[9] = {0.9f, 0.1f, 0.2f, 0.3f, 0.8f, 0.4f, 0.5f, 0.6f, 0.7f};
    glUniformMatrix3fv(glGetUniformLocation(shader.program, "m3"), 1, GL_FALSE, m3);
    Mat4 m4(1.0f);
    // Entries off the diagonal differ from their mirror images, as in m3, so a copy that
    // transposed the matrix would not compare equal.
    m4[3] = Vec4(0.05f, 0.1f, 0.15f, 1.0f);
    m4[1][2] = 0.5f;
    shader.setMat4("m4", m4);
    shader.setInt("i", 7);
    glUniform3i(glGetUniformLocation(shader.program, "iv"), 3, -2, 11);
    // Above the largest int, 2147483647, so it is read back on its own with glGetUniformuiv and
    // left out of the int table.
    glUniform1ui(glGetUniformLocation(shader.program, "u"), 4000000000u);
    shader.setInt("b", 1);
    const float weights[3] = {0.5f, 1.5f, 2.5f};
    shader.setFloatArray("weights", 3, weights);
    // A sampler's value is its texture unit. Unit 3 differs from the default 0, so a lost value
    // shows.
    shader.setInt("picture", 3);
    const std::vector<std::uint8_t> before = drawWith(shader);
    const GLuint old = shader.program;
    // Stops here on an error from the setup, which would otherwise be blamed on the rebuild at the
    // last check.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    struct Floats {
        const char* name;
        int count;
    };
    // One query returns one array element, so each weight is named by itself; a copy of the first
    // element alone would fail.
    const Floats floats[] = {{"f", 1},  {"v2", 2},         {"v3", 3},         {"v4", 4},
                             {"m3", 9}, {"m4", 16},        {"weights[0]", 1}, {"weights[1]", 1},
                             {"weights[2]", 1}};
    std::vector<std::vector<float>> floatValues;
    for (const Floats& u : floats) floatValues.push_back(floatsOf(old, u.name, u.count));
    const Floats ints[] = {{"i", 1}, {"iv", 3}, {"b", 1}, {"picture", 1}};
    std::vector<std::vector<int>> intValues;
    for (const Floats& u : ints) intValues.push_back(intsOf(old, u.name, u.count));

    // Another text, the same uniforms: the comment changes nothing drawn.
    std::string failure;
    ASSERT_TRUE(shader.rebuild(kVertex, std::string(kManyUniforms) + "// saved again\n", failure)) << failure;
    EXPECT_NE(shader.program, old);
    // drawWith left the old program current, and GL only flags a current program for deletion, so
    // this also requires the rebuild to have taken it out of use.
    EXPECT_FALSE(glIsProgram(old)) << "the old program was kept";
    for (std::size_t k = 0; k < std::size(floats); ++k) {
        EXPECT_EQ(floatsOf(shader.program, floats[k].name, floats[k].count), floatValues[k]) << floats[k].name;
    }
    for (std::size_t k = 0; k < std::size(ints); ++k) {
        EXPECT_EQ(intsOf(shader.program, ints[k].name, ints[k].count), intValues[k]) << ints[k].name;
    }
    GLuint unsignedValue = 0;
    glGetUniformuiv(shader.program, glGetUniformLocation(shader.program, "u"), &unsignedValue);
    EXPECT_EQ(unsignedValue, 4000000000u);
    EXPECT_EQ(drawWith(shader), before) << "the rebuilt program draws another picture";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Values held before the first use reach the program built in its place.
TEST(ShaderRebuild, ValuesHeldBeforeTheFirstUseGoToTheNewProgram) {
    useGlWindow(kSize, kSize);
    Shader shader(kVertex, "", kManyUniforms);
    shader.setFloat("f", 0.5f);
    std::string failure;
    // The value of f has not reached GL yet: the old program still has 0 there, so copying from
    // that program alone would lose the 0.5.
    ASSERT_TRUE(shader.rebuild(kVertex, kManyUniforms, failure)) << failure;
    shader.use();
    EXPECT_EQ(floatsOf(shader.program, "f", 1), std::vector<float>{0.5f});
}

TEST_F(ShaderFiles, ABrokenSaveLeavesTheOldProgramDrawingAndNamesTheFiles) {
    const std::string vertex = save("v.dat", kVertex);
    const std::string fragment = save("f.dat", flat(1.0f, 0.0f, 0.0f));
    // Two arguments are paths, vertex then fragment; the three used above are texts.
    Shader shader(vertex, fragment);
    EXPECT_EQ(shader.vertexPath(), vertex);
    EXPECT_EQ(shader.fragmentPath(), fragment);
    const std::vector<std::uint8_t> red = drawWith(shader);
    EXPECT_EQ(red[0], 255);

    // Blue replaces red so that the broken save below must leave the latest good program, not the
    // first one.
    save("f.dat", flat(0.0f, 0.0f, 1.0f));
    std::string failure;
    ASSERT_TRUE(shader.reloadFiles(failure)) << failure;
    const std::vector<std::uint8_t> blue = drawWith(shader);
    EXPECT_EQ(blue[0], 0);
    EXPECT_EQ(blue[2], 255);

    save("f.dat", kBroken);
    const GLuint good = shader.program;
    EXPECT_FALSE(shader.reloadFiles(failure));
    // rfind from position 0 finds the text only at the very start, so 0 means that the message
    // begins with both paths.
    EXPECT_EQ(failure.rfind(vertex + ", " + fragment + ":\n", 0), 0u) << failure;
    EXPECT_NE(failure.find("shader failed to compile"), std::string::npos) << failure;
    EXPECT_EQ(shader.program, good);
    EXPECT_EQ(drawWith(shader), blue);
}

// With the last good texts kept, a program built again from a broken file
// (a seek building its scene again) builds from them after the log; without,
// the build fails as it always did.
TEST_F(ShaderFiles, BuiltFromBrokenFilesTheLastGoodTextsStandIn) {
    const std::string vertex = save("v.dat", kVertex);
    const std::string fragment = save("f.dat", flat(0.0f, 1.0f, 0.0f));
    keepLastGoodShaderTexts(true);
    {
        // Destroyed before the file is broken, so the good texts have to outlive the Shader that
        // was built from them.
        const Shader first(vertex, fragment);
        first.check();
    }
    save("f.dat", kBroken);
    ::testing::internal::CaptureStdout();
    const Shader again(vertex, fragment);
    // Taken before check is called, so the log must have been printed during construction.
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NO_THROW(again.check());
    EXPECT_NE(printed.find(vertex + ", " + fragment + ":\n"), std::string::npos) << printed;
    // Byte 1 is the green of the first pixel, full only in the good fragment text.
    EXPECT_EQ(drawWith(again)[1], 255) << "not the last good program";

    keepLastGoodShaderTexts(false);
    ::testing::internal::CaptureStdout();
    // The same broken file is read again. Construction does not throw; the failure waits for
    // check, and the capture only keeps the log out of the test output.
    const Shader unkept(vertex, fragment);
    ::testing::internal::GetCapturedStdout();
    EXPECT_THROW(unkept.check(), LoadFailure);
}
