// A linked GL program built from source texts or from a pair of shader files.
#include "gpu/Shader.h"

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
    try {
        build(vertexText, "", fragmentText);
    } catch (const LoadFailure& failure) {
        throw LoadFailure(vertexPath + ", " + fragmentPath + ":\n" + failure.what(), failure.stream);
    }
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

GLuint Shader::compileStage(const std::string& source, GLenum type) {
    const GLuint shader = glCreateShader(type);
    ++glObjectsMade;
    const std::string platformSource = draw::shaderSource(source, type);
    const GLchar* text = platformSource.data();
    const GLint length = static_cast<GLint>(platformSource.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;

    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<std::size_t>(logLength > 0 ? logLength : 1), '\0');
    glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    glDeleteShader(shader);
    throw LoadFailure(std::string(log.data()) + "shader failed to compile\n", LoadFailure::Stream::Output);
}

void Shader::build(const std::string& vertexSource, const std::string& geometrySource,
                   const std::string& fragmentSource) {
    // A failure leaves no stage or program behind: the constructor throws,
    // so no destructor will.
    auto deleteStages = [this] {
        for (GLuint stage : {vertexShader, geometryShader, fragmentShader}) {
            if (stage != 0) glDeleteShader(stage);
        }
    };
    try {
        if (!vertexSource.empty()) vertexShader = compileStage(vertexSource, GL_VERTEX_SHADER);
        if (!geometrySource.empty()) geometryShader = compileStage(geometrySource, GL_GEOMETRY_SHADER);
        fragmentShader = compileStage(fragmentSource, GL_FRAGMENT_SHADER);
    } catch (const LoadFailure&) {
        deleteStages();
        throw;
    }

    program = glCreateProgram();
    ++glObjectsMade;
    if (vertexShader) glAttachShader(program, vertexShader);
    if (geometryShader) glAttachShader(program, geometryShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) {
        // The program keeps what it needs; the stages go with it.
        deleteStages();
        return;
    }

    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<std::size_t>(logLength > 0 ? logLength : 1), '\0');
    glGetProgramInfoLog(program, logLength, nullptr, log.data());
    deleteStages();
    glDeleteProgram(program);
    throw LoadFailure(std::string(log.data()) + "program linking failed\n", LoadFailure::Stream::Output);
}

Shader::~Shader() {
    if (program != 0) glDeleteProgram(program);
}

void Shader::use() const { glUseProgram(program); }

void Shader::setInt(const char* name, int value) const {
    glUniform1i(glGetUniformLocation(program, name), value);
}

void Shader::setFloat(const char* name, float value) const {
    glUniform1f(glGetUniformLocation(program, name), value);
}

void Shader::setVec2(const char* name, const Vec2& value) const {
    glUniform2fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}

void Shader::setVec3(const char* name, const Vec3& value) const {
    glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}

void Shader::setMat4(const char* name, const Mat4& value) const {
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::setFloatArray(const char* name, int count, const float* values) const {
    glUniform1fv(glGetUniformLocation(program, name), count, values);
}
