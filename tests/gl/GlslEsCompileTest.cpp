// The show's shader texts rewritten as GLSL ES 3.00 compile and link: the
// desktop's GL compiles ES 3.00 too, so the browser's dialect is checked here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GlContext.h"
#include "gpu/Shader.h"
#include "objects/FlatPoints.h"
#include "scenes/LightingShaderTexts.h"
#include "scenes/WindowPicture.h"

namespace {
// A name that cannot be opened gives an empty string, not an error; the emptiness checks in the
// test below turn that into a failure. Relative names are looked up from the working directory.
std::string fileText(const std::string& name) {
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compiles one stage; an empty log on success, the GL log otherwise.
std::string compileLog(GLuint shader, const std::string& source) {
    const GLchar* text = source.data();
    // The length is passed explicitly, so GL takes exactly this many characters and does not look
    // for a terminator.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return "";
    char log[4096] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    // The prefix keeps a failure different from the empty success value even when the driver
    // writes no log.
    return std::string("failed: ") + log;
}

// Needs a current context. If GL rejects the count query, count stays 0, the loop is skipped and
// the answer is false, so the test is skipped instead of failing.
bool desktopCompilesEs300() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_SHADING_LANGUAGE_VERSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* version = reinterpret_cast<const char*>(glGetStringi(GL_SHADING_LANGUAGE_VERSION, i));
        if (version != nullptr && std::string(version) == "300 es") return true;
    }
    return false;
}
}  // namespace

TEST(GlslEsCompile, EveryShaderOfTheShowCompilesAndLinksAsEs300) {
    useGlWindow(64, 64);
    if (!desktopCompilesEs300()) GTEST_SKIP() << "this GL does not compile GLSL ES 3.00";
    struct Pair {
        std::string name;
        std::string vertex;
        std::string fragment;
    };
    std::vector<Pair> pairs = {
        {"lighting texts", kLightingVertexShader, kLightingFragmentShader},
        {"text particles", FlatPoints::kVertexStage, FlatPoints::kFragmentStage},
        {"ending picture", WindowPicture::kVertexStage, WindowPicture::kFragmentStage},
    };
    for (const char* n : {"0", "1", "2", "3"}) {
        const std::string stem = std::string("s_") + n;
        // For n = "0" this pairs s_0_0.dat as the vertex stage with s_0_1.dat as the fragment
        // stage.
        pairs.push_back({stem + "_0.dat / " + stem + "_1.dat", fileText(stem + "_0.dat"), fileText(stem + "_1.dat")});
    }
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        // A missing text ends the whole test here, before this pair has any GL objects to delete;
        // the EXPECT checks further down let the remaining pairs run.
        ASSERT_FALSE(pair.vertex.empty());
        ASSERT_FALSE(pair.fragment.empty());
        const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
        const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
        // Comparing with the empty string makes gtest print the GL log when a stage does not
        // compile.
        EXPECT_EQ(compileLog(vertex, glslEsSource(pair.vertex)), "");
        EXPECT_EQ(compileLog(fragment, glslEsSource(pair.fragment)), "");
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Linking finds what compiling each stage alone cannot, such as a fragment input whose
        // type differs from the vertex output of the same name.
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        glDeleteProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
    }
}
