// A GL program built from source texts or from a pair of shader files.
#include "gpu/Shader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "gpu/Draw.h"
#include "gpu/GlNames.h"
#include "gpu/ShaderFiles.h"
#include "gpu/UniformCopy.h"
#include "base/DataFiles.h"
#include "base/LoadFailure.h"

Shader::Shader(const std::string& vertexSource, const std::string& geometrySource,
               const std::string& fragmentSource) {
    build(vertexSource, geometrySource, fragmentSource);
}

namespace {
// The directive of a preprocessor line ("version", "extension", ...), or
// nothing for any other line. Blanks may stand before and after the '#'.
std::string_view directiveOf(std::string_view line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string_view::npos) return {};
    const std::size_t end = line.find_first_of(" \t\r", i);
    return line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
}

// Extensions of the desktop's GL that GLSL ES lacks and the shaders can do
// without.
bool desktopOnlyExtension(std::string_view line) {
    return line.find("GL_ARB_") != std::string_view::npos;
}
}  // namespace

std::string glslEsSource(const std::string& source) {
    if (source.empty()) return source;
    std::string extensions;  // kept ones, which must precede any declaration
    std::string body;
    body.reserve(source.size());
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        const bool lastLine = end == std::string::npos;
        if (lastLine) end = source.size();
        const std::string_view line(source.data() + start, end - start);
        const std::string_view directive = directiveOf(line);
        if (directive == "extension") {
            if (!desktopOnlyExtension(line)) extensions.append(line).append("\n");
        } else if (directive != "version") {
            body.append(line);
        }
        // Removed lines stay as empty ones, so the numbering holds.
        if (!lastLine) body.push_back('\n');
        start = end + 1;
    }
    return "#version 300 es\n" + extensions + "precision highp float;\nprecision highp int;\n#line 1\n" + body;
}

namespace {
// Programs built and not checked yet, oldest first.
std::vector<const Shader*>& unchecked() {
    static std::vector<const Shader*> list;
    return list;
}

void forget(const Shader* shader) { std::erase(unchecked(), shader); }

// Hands one stage to the driver; its verdict is asked for later.
GLuint compileStage(const std::string& source, GLenum type) {
    const GLuint shader = glCreateShader(type);
    ++glObjectsMade;
    const std::string platformSource = draw::shaderSource(source, type);
    const GLchar* text = platformSource.data();
    const GLint length = static_cast<GLint>(platformSource.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    return shader;
}

// The failure message of a stage that did not compile, or nothing.
std::string compileFailure(GLuint stage) {
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (compiled) return {};
    GLint logLength = 0;
    glGetShaderiv(stage, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<std::size_t>(logLength > 0 ? logLength : 1), '\0');
    glGetShaderInfoLog(stage, logLength, nullptr, log.data());
    return std::string(log.data()) + "shader failed to compile\n";
}

std::string linkFailure(GLuint program) {
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<std::size_t>(logLength > 0 ? logLength : 1), '\0');
    glGetProgramInfoLog(program, logLength, nullptr, log.data());
    return std::string(log.data()) + "program linking failed\n";
}
}  // namespace

void Shader::build(const std::string& vertexSource, const std::string& geometrySource,
                   const std::string& fragmentSource) {
    if (!vertexSource.empty()) vertexShader = compileStage(vertexSource, GL_VERTEX_SHADER);
    if (!geometrySource.empty()) geometryShader = compileStage(geometrySource, GL_GEOMETRY_SHADER);
    fragmentShader = compileStage(fragmentSource, GL_FRAGMENT_SHADER);
    program = glCreateProgram();
    ++glObjectsMade;
    if (vertexShader) glAttachShader(program, vertexShader);
    if (geometryShader) glAttachShader(program, geometryShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    unchecked().push_back(this);
}

namespace {
// The message of a program that did not build, naming the first stage that
// did not compile, else the link; empty for a good program. Waits for the
// driver's verdict.
std::string programFailure(GLuint program, std::initializer_list<GLuint> stages) {
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return {};
    for (GLuint stage : stages) {
        if (stage == 0) continue;
        std::string failure = compileFailure(stage);
        if (!failure.empty()) return failure;
    }
    return linkFailure(program);
}
}  // namespace

std::string Shader::buildFailure() const {
    const std::string failure = programFailure(program, {vertexShader, geometryShader, fragmentShader});
    return failure.empty() ? failure : failurePrefix_ + failure;
}

void Shader::check() const {
    if (!checked_) {
        checked_ = true;
        forget(this);
        failure_ = buildFailure();
        if (failure_.empty() && !vertexPath_.empty()) {
            keepShaderTextsAsGood(vertexPath_, vertexText_, fragmentPath_, fragmentText_);
        }
        vertexText_.clear();
        fragmentText_.clear();
        // A linked program keeps what it needs of them.
        deleteStages();
    }
    if (!failure_.empty()) throw LoadFailure(failure_, LoadFailure::Stream::Output);
}

bool Shader::rebuild(const std::string& vertexSource, const std::string& fragmentSource, std::string& failure) {
    const GLuint vertex = vertexSource.empty() ? 0 : compileStage(vertexSource, GL_VERTEX_SHADER);
    const GLuint fragment = compileStage(fragmentSource, GL_FRAGMENT_SHADER);
    const GLuint fresh = glCreateProgram();
    ++glObjectsMade;
    if (vertex) glAttachShader(fresh, vertex);
    glAttachShader(fresh, fragment);
    glLinkProgram(fresh);
    failure = programFailure(fresh, {vertex, fragment});
    if (vertex) glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!failure.empty()) {
        failure = failurePrefix_ + failure;
        glDeleteProgram(fresh);
        return false;
    }
    if (!checked_) {
        // The old build's verdict no longer matters.
        checked_ = true;
        forget(this);
        deleteStages();
    }
    vertexShader = 0;
    geometryShader = 0;
    fragmentShader = 0;
    vertexText_.clear();
    fragmentText_.clear();
    failure_.clear();
    // Before the first use the held values go to whichever program is here then.
    if (used_) copyUniformValues(program, fresh);
    glDeleteProgram(program);
    program = fresh;
    if (!vertexPath_.empty()) keepShaderTextsAsGood(vertexPath_, vertexSource, fragmentPath_, fragmentSource);
    return true;
}

void Shader::discardBuild() {
    forget(this);
    deleteStages();
    glDeleteProgram(program);
    program = 0;
    vertexShader = 0;
    geometryShader = 0;
    fragmentShader = 0;
}

void Shader::deleteStages() const {
    for (GLuint stage : {vertexShader, geometryShader, fragmentShader}) {
        if (stage != 0) glDeleteShader(stage);
    }
}

Shader::~Shader() {
    forget(this);
    if (!vertexPath_.empty()) forgetFileBuiltShader(this);
    if (!checked_) deleteStages();
    if (program != 0) glDeleteProgram(program);
}

void checkShaders() {
    // Each check takes its program off the list, a failed one too.
    while (!unchecked().empty()) unchecked().front()->check();
}

void Shader::use() const {
    check();
    glUseProgram(program);
    if (used_) return;
    used_ = true;
    for (const HeldUniform& uniform : held_) uniform.send(glGetUniformLocation(program, uniform.name.c_str()));
    held_.clear();
    held_.shrink_to_fit();
}

template <typename Send>
void Shader::setUniform(const char* name, Send send) const {
    if (used_) {
        send(glGetUniformLocation(program, name));
    } else {
        held_.push_back({name, send});
    }
}

void Shader::setInt(const char* name, int value) const {
    setUniform(name, [value](GLint at) { glUniform1i(at, value); });
}

void Shader::setFloat(const char* name, float value) const {
    setUniform(name, [value](GLint at) { glUniform1f(at, value); });
}

void Shader::setVec2(const char* name, const Vec2& value) const {
    setUniform(name, [value](GLint at) { glUniform2fv(at, 1, glm::value_ptr(value)); });
}

void Shader::setVec3(const char* name, const Vec3& value) const {
    setUniform(name, [value](GLint at) { glUniform3fv(at, 1, glm::value_ptr(value)); });
}

void Shader::setMat4(const char* name, const Mat4& value) const {
    setUniform(name, [value](GLint at) { glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value)); });
}

void Shader::setFloatArray(const char* name, int count, const float* values) const {
    // Only a held array needs a copy of its own; a frame's goes out as it is.
    if (used_) {
        glUniform1fv(glGetUniformLocation(program, name), count, values);
        return;
    }
    setUniform(name, [copy = std::vector<float>(values, values + std::max(count, 0))](GLint at) {
        glUniform1fv(at, static_cast<GLsizei>(copy.size()), copy.data());
    });
}
