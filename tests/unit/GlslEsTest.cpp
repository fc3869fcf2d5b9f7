// Shader texts rewritten as GLSL ES 3.00, without GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "gpu/Shader.h"

namespace {
const std::string kHead = "#version 300 es\nprecision highp float;\nprecision highp int;\n#line 1\n";

// Counts newlines, so a last line without one is not counted; kHead gives 4.
std::size_t lines(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }
}  // namespace

TEST(GlslEs, VersionLineExtensionsAndPrecision) {
    struct Case {
        const char* name;
        std::string source;
        std::string expected;
    };
    // A removed version or extension line leaves its newline behind, which is why the expected
    // bodies start with a blank line. A kept extension moves up between the version and precision
    // lines, because it must come before any declaration.
    const Case cases[] = {
        {"version 410", "#version 410\nvoid main() {}\n", kHead + "\nvoid main() {}\n"},
        {"version 410 core", "#version 410 core\nout vec4 c;\n", kHead + "\nout vec4 c;\n"},
        {"blanks around the hash", "  # version 330 core\r\nint x;", kHead + "\nint x;"},
        {"no version line", "void main() {}", kHead + "void main() {}"},
        {"desktop-only extension dropped",
         "#version 410\n#extension GL_ARB_separate_shader_objects : enable\nin vec3 p;\n", kHead + "\n\nin vec3 p;\n"},
        {"other extensions lead the declarations",
         "#version 410\n// note\n#extension GL_OES_standard_derivatives : enable\nfloat f;\n",
         "#version 300 es\n#extension GL_OES_standard_derivatives : enable\n"
         "precision highp float;\nprecision highp int;\n#line 1\n\n// note\n\nfloat f;\n"},
        {"a version word elsewhere stays", "#version 410\n// #versions differ\n", kHead + "\n// #versions differ\n"},
        {"empty stays empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(glslEsSource(c.source), c.expected) << c.name;
}

TEST(GlslEs, ShaderFilesKeepTheirLineNumbers) {
    // The files ship beside the program, where the tests run.
    for (const char* file : {"s_0_0.dat", "s_0_1.dat", "s_1_0.dat", "s_1_1.dat", "s_2_0.dat", "s_2_1.dat", "s_3_0.dat",
                             "s_3_1.dat"}) {
        std::ifstream in(file);
        // Stops at a missing file; its empty text would otherwise stay empty and fail below as a
        // lost head.
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        const std::string es = glslEsSource(text.str());
        EXPECT_EQ(es.rfind(kHead, 0), 0u) << file;
        // With 4 head lines, a 30-line shader must give 34: lines are blanked, never deleted.
        EXPECT_EQ(lines(es), lines(text.str()) + lines(kHead)) << file;
        // The head's own "#version 300 es" does not match this search, so only a leftover desktop
        // line would.
        EXPECT_EQ(es.find("#version 4"), std::string::npos) << file;
    }
}
