// Shader programs in a real context: building, uniforms and failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <regex>

#include "GlContext.h"
#include "base/LoadFailure.h"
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

// Uniforms set before the first use wait for it: they reach their own
// program then, not the one current when they were set, the last value of a
// name wins, and an array is copied when it is set.
TEST(Shader, UniformsSetBeforeTheFirstUseAreSentAtIt) {
    useGlWindow(64, 64);
    const char* weighted = "#version 410\nout vec4 FragColor;\nuniform vec3 tint;\nuniform float weights[3];\n"
                           "void main() { FragColor = vec4(tint * weights[0] + weights[1] + weights[2], 1.0); }\n";
    Shader current(kVertex, "", kFragment);
    Shader held(kVertex, "", weighted);
    current.use();
    held.setVec3("tint", Vec3(0.1f));
    held.setVec3("tint", Vec3(0.25f, 0.5f, 1.0f));
    float weights[3] = {2.0f, 3.0f, 4.0f};
    held.setFloatArray("weights", 3, weights);
    weights[1] = 9.0f;
    held.setFloat("noSuchUniform", 1.0f);
    const auto uniform = [](const Shader& shader, const char* name, int index) {
        float value[3] = {};
        glGetUniformfv(shader.program, glGetUniformLocation(shader.program, name), value);
        return value[index];
    };
    EXPECT_EQ(uniform(current, "tint", 1), 0.0f);
    EXPECT_EQ(uniform(held, "tint", 1), 0.0f);
    held.use();
    EXPECT_EQ(uniform(held, "tint", 1), 0.5f);
    EXPECT_EQ(uniform(held, "weights[1]", 0), 3.0f);
    EXPECT_EQ(uniform(current, "tint", 1), 0.0f);
    held.setVec3("tint", Vec3(0.75f));  // used: set at once
    EXPECT_EQ(uniform(held, "tint", 1), 0.75f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

namespace {
// Shader and program objects alive in the context now (the driver numbers
// them from 1 upwards).
int liveShaderObjects() {
    int live = 0;
    for (GLuint name = 1; name < 1024; ++name) live += (glIsShader(name) || glIsProgram(name)) ? 1 : 0;
    return live;
}
}  // namespace

// A build that fails is told when the program is first checked or used:
// its GL log and verdict are thrown for the show to print, the same again if
// asked again, and no stage or program outlives the Shader.
TEST(Shader, FailuresThrowTheirMessageWhenAskedAndLeaveNothingBehind) {
    useGlWindow(64, 64);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Shader>()> build;
        const char* message;  // a regular expression for the whole message
    };
    const Case cases[] = {
        {"a stage that does not compile",
         [] { return std::make_unique<Shader>("#version 410\nvoid main() { oops }\n", "", kFragment); },
         "[^]*error[^]*\nshader failed to compile\n$"},
        {"an empty fragment text", [] { return std::make_unique<Shader>(kVertex, "", ""); },
         "[^]*shader failed to compile\n$"},
        // A fragment stage without main compiles but does not link.
        {"a program that does not link",
         [] { return std::make_unique<Shader>(kVertex, "", "#version 410\nout vec4 c;\n"); },
         "[^]*program linking failed\n$"},
        {"shader files that cannot be read",
         [] { return std::make_unique<Shader>("no_such_file_0.dat", "no_such_file_1.dat"); },
         "no_such_file_0.dat, [^]*no_such_file_1.dat:\n[^]*shader failed to compile\n$"},
    };
    struct Ask {
        const char* what;
        std::function<void(const Shader&)> ask;
    };
    const Ask asks[] = {
        {"checked", [](const Shader& shader) { shader.check(); }},
        {"used", [](const Shader& shader) { shader.use(); }},
        {"checked with the rest", [](const Shader&) { checkShaders(); }},
    };
    for (const Case& c : cases) {
        for (const Ask& a : asks) {
            SCOPED_TRACE(std::string(c.what) + ", " + a.what);
            const int before = liveShaderObjects();
            testing::internal::CaptureStdout();
            {
                std::unique_ptr<Shader> shader;
                ASSERT_NO_THROW(shader = c.build());
                try {
                    a.ask(*shader);
                    ADD_FAILURE() << "no failure";
                } catch (const LoadFailure& failure) {
                    EXPECT_EQ(failure.stream, LoadFailure::Stream::Output);
                    EXPECT_TRUE(
                        std::regex_match(std::string(failure.what()), std::regex(c.message, std::regex::ECMAScript)))
                        << failure.what();
                }
                EXPECT_THROW(shader->use(), LoadFailure);
            }
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(liveShaderObjects(), before);
        }
    }
}

// The show checks every program at the end of its build: the first failure
// in build order is thrown, and programs checked already are not asked again.
TEST(Shader, CheckShadersTellsTheFirstFailureInBuildOrder) {
    useGlWindow(64, 64);
    checkShaders();  // whatever an earlier test left unchecked
    Shader good(kVertex, "", kFragment);
    Shader unlinked(kVertex, "", "#version 410\nout vec4 c;\n");
    Shader uncompiled("#version 410\nvoid main() { oops }\n", "", kFragment);
    const auto thrown = [] {
        try {
            checkShaders();
        } catch (const LoadFailure& failure) {
            return std::string(failure.what());
        }
        return std::string("nothing");
    };
    EXPECT_TRUE(thrown().ends_with("program linking failed\n"));
    EXPECT_TRUE(thrown().ends_with("shader failed to compile\n"));
    EXPECT_EQ(thrown(), "nothing");
    EXPECT_NO_THROW(good.use());
}

TEST(Shader, UnreadableFilesSayWhichBeforeTheCompileFails) {
    useGlWindow(64, 64);
    testing::internal::CaptureStdout();
    const Shader shader("no_such_file_0.dat", "no_such_file_1.dat");
    EXPECT_THROW(shader.check(), LoadFailure);
    EXPECT_TRUE(testing::internal::GetCapturedStdout().starts_with("ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ: "));
}

TEST(Shader, EmptyVertexTextBuildsFromTheFragmentStageAlone) {
    useGlWindow(64, 64);
    Shader shader("", "", kFragment);
    EXPECT_NE(shader.program, 0u);
    EXPECT_EQ(shader.vertexShader, 0u);
    GLint attached = 0;
    glGetProgramiv(shader.program, GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, 1);
}

TEST(Shader, FileConstructorReadsVertexThenFragment) {
    useGlWindow(64, 64);
    const std::string dir = ::testing::TempDir();
    std::ofstream(dir + "v.dat") << kVertex;
    std::ofstream(dir + "f.dat") << kFragment;
    Shader shader(dir + "v.dat", dir + "f.dat");
    shader.use();
    shader.setMat4("model", Mat4(1.0f));
    float m[16] = {};
    glGetUniformfv(shader.program, glGetUniformLocation(shader.program, "model"), m);
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[15], 1.0f);
}

TEST(Shader, DestroyingItDeletesItsProgramAndStages) {
    useGlWindow(64, 64);
    glUseProgram(0);  // a program in use would only be marked for deletion
    GLuint program = 0;
    GLuint vertexStage = 0;
    GLuint fragmentStage = 0;
    {
        Shader shader(kVertex, "", kFragment);
        program = shader.program;
        vertexStage = shader.vertexShader;
        fragmentStage = shader.fragmentShader;
        ASSERT_TRUE(glIsProgram(program));
    }
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_FALSE(glIsShader(vertexStage));
    EXPECT_FALSE(glIsShader(fragmentStage));
}
