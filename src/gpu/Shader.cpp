// A GL program built from source texts or from a pair of shader files.
#include "gpu/Shader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "gpu/Draw.h"
#include "gpu/GlNames.h"
#include "base/DataFiles.h"
#include "base/LoadFailure.h"

Shader::Shader(const std::string& vertexSource, const std::string& geometrySource,
               const std::string& fragmentSource) {
    build(vertexSource, geometrySource, fragmentSource);
}

Shader::Shader(const std::string& vertexFile, const std::string& fragmentFile) {
    const std::string vertexPath = dataFilePath(vertexFile);
    const std::string fragmentPath = dataFilePath(fragmentFile);
    std::string vertexText;
    std::string fragmentText;
    try {
        std::ifstream vertexStream;
        std::ifstream fragmentStream;
        vertexStream.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        fragmentStream.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        vertexStream.open(vertexPath);
        fragmentStream.open(fragmentPath);
        std::stringstream vertexBuffer;
        std::stringstream fragmentBuffer;
        vertexBuffer << vertexStream.rdbuf();
        fragmentBuffer << fragmentStream.rdbuf();
        vertexStream.close();
        fragmentStream.close();
        vertexText = vertexBuffer.str();
        fragmentText = fragmentBuffer.str();
    } catch (const std::ios_base::failure& e) {
        std::cout << "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ: " << vertexPath << ", " << fragmentPath << ": "
                  << e.what() << '\n';
    }
    // The GL log names no file: say which pair it was about.
    failurePrefix_ = vertexPath + ", " + fragmentPath + ":\n";
    build(vertexText, "", fragmentText);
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

void Shader::check() const {
    if (!checked_) {
        checked_ = true;
        forget(this);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) {
            // The first stage that did not compile says why; else the link.
            for (GLuint stage : {vertexShader, geometryShader, fragmentShader}) {
                if (stage != 0 && failure_.empty()) failure_ = compileFailure(stage);
            }
            if (failure_.empty()) failure_ = linkFailure(program);
            failure_ = failurePrefix_ + failure_;
        }
        // A linked program keeps what it needs of them.
        deleteStages();
    }
    if (!failure_.empty()) throw LoadFailure(failure_, LoadFailure::Stream::Output);
}

void Shader::deleteStages() const {
    for (GLuint stage : {vertexShader, geometryShader, fragmentShader}) {
        if (stage != 0) glDeleteShader(stage);
    }
}

Shader::~Shader() {
    forget(this);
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
