// Uniform values read back from one program and set in another.
#include "gpu/UniformCopy.h"

#include <string>
#include <vector>

namespace {
// Chooses the matching pair of glGetUniform and glUniform calls; uniforms of kind Other are
// skipped.
enum class Kind { Float, Int, Unsigned, Other };

struct Shape {
    Kind kind = Kind::Other;
    int components = 0;  // of a vector, or of a matrix in all
    // For a square matrix this is the plain count; otherwise it is a two-digit code, columns then
    // rows, so 23 stands for 2 columns of 3 rows. It serves only to pick the call in sendFloats,
    // not for arithmetic.
    int columns = 0;     // a matrix's, 0 for anything else
};

Shape shapeOf(GLenum type) {
    switch (type) {
    case GL_FLOAT: return {Kind::Float, 1, 0};
    case GL_FLOAT_VEC2: return {Kind::Float, 2, 0};
    case GL_FLOAT_VEC3: return {Kind::Float, 3, 0};
    case GL_FLOAT_VEC4: return {Kind::Float, 4, 0};
    case GL_FLOAT_MAT2: return {Kind::Float, 4, 2};
    case GL_FLOAT_MAT3: return {Kind::Float, 9, 3};
    case GL_FLOAT_MAT4: return {Kind::Float, 16, 4};
    case GL_FLOAT_MAT2x3: return {Kind::Float, 6, 23};
    case GL_FLOAT_MAT2x4: return {Kind::Float, 8, 24};
    case GL_FLOAT_MAT3x2: return {Kind::Float, 6, 32};
    case GL_FLOAT_MAT3x4: return {Kind::Float, 12, 34};
    case GL_FLOAT_MAT4x2: return {Kind::Float, 8, 42};
    case GL_FLOAT_MAT4x3: return {Kind::Float, 12, 43};
    case GL_INT:
    // GL lets booleans be read and set as integers, so they share the integer path.
    case GL_BOOL: return {Kind::Int, 1, 0};
    case GL_INT_VEC2:
    case GL_BOOL_VEC2: return {Kind::Int, 2, 0};
    case GL_INT_VEC3:
    case GL_BOOL_VEC3: return {Kind::Int, 3, 0};
    case GL_INT_VEC4:
    case GL_BOOL_VEC4: return {Kind::Int, 4, 0};
    case GL_UNSIGNED_INT: return {Kind::Unsigned, 1, 0};
    case GL_UNSIGNED_INT_VEC2: return {Kind::Unsigned, 2, 0};
    case GL_UNSIGNED_INT_VEC3: return {Kind::Unsigned, 3, 0};
    case GL_UNSIGNED_INT_VEC4: return {Kind::Unsigned, 4, 0};
    case GL_SAMPLER_2D:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_SHADOW:
    case GL_SAMPLER_2D_ARRAY:
    case GL_INT_SAMPLER_2D:
    // A sampler's value is the number of its texture unit, and GL accepts it only through the
    // integer calls.
    case GL_UNSIGNED_INT_SAMPLER_2D: return {Kind::Int, 1, 0};
    default: return {};
    }
}

// Matrices have to be sorted out first, by columns: a mat2 and a vec4 both have 4 components but
// need different calls. GL hands matrices back column by column, hence GL_FALSE for no
// transposing.
void sendFloats(GLint at, const Shape& shape, const GLfloat* v) {
    switch (shape.columns) {
    case 2: glUniformMatrix2fv(at, 1, GL_FALSE, v); return;
    case 3: glUniformMatrix3fv(at, 1, GL_FALSE, v); return;
    case 4: glUniformMatrix4fv(at, 1, GL_FALSE, v); return;
    case 23: glUniformMatrix2x3fv(at, 1, GL_FALSE, v); return;
    case 24: glUniformMatrix2x4fv(at, 1, GL_FALSE, v); return;
    case 32: glUniformMatrix3x2fv(at, 1, GL_FALSE, v); return;
    case 34: glUniformMatrix3x4fv(at, 1, GL_FALSE, v); return;
    case 42: glUniformMatrix4x2fv(at, 1, GL_FALSE, v); return;
    case 43: glUniformMatrix4x3fv(at, 1, GL_FALSE, v); return;
    default: break;
    }
    switch (shape.components) {
    case 1: glUniform1fv(at, 1, v); return;
    case 2: glUniform2fv(at, 1, v); return;
    case 3: glUniform3fv(at, 1, v); return;
    default: glUniform4fv(at, 1, v); return;
    }
}

// Like its two siblings, this writes to whichever program is current and takes no program of its
// own; shapeOf gives 1 to 4 components here, so the default means 4.
void sendInts(GLint at, int components, const GLint* v) {
    switch (components) {
    case 1: glUniform1iv(at, 1, v); return;
    case 2: glUniform2iv(at, 1, v); return;
    case 3: glUniform3iv(at, 1, v); return;
    default: glUniform4iv(at, 1, v); return;
    }
}

void sendUnsigned(GLint at, int components, const GLuint* v) {
    switch (components) {
    case 1: glUniform1uiv(at, 1, v); return;
    case 2: glUniform2uiv(at, 1, v); return;
    case 3: glUniform3uiv(at, 1, v); return;
    default: glUniform4uiv(at, 1, v); return;
    }
}

// Reads from the program named by `from` but writes to the current one, so the target must already
// be in use. The locations are separate because the same name can sit at different places in the
// two programs.
void copyOne(GLuint from, GLint fromAt, GLint toAt, const Shape& shape) {
    switch (shape.kind) {
    case Kind::Float: {
        // Room for a mat4, the largest shape in the table; GL writes as many values as the
        // uniform's type has. The integer kinds below have at most 4.
        GLfloat v[16] = {};
        glGetUniformfv(from, fromAt, v);
        sendFloats(toAt, shape, v);
        return;
    }
    case Kind::Int: {
        GLint v[4] = {};
        glGetUniformiv(from, fromAt, v);
        sendInts(toAt, shape.components, v);
        return;
    }
    case Kind::Unsigned: {
        GLuint v[4] = {};
        glGetUniformuiv(from, fromAt, v);
        sendUnsigned(toAt, shape.components, v);
        return;
    }
    case Kind::Other:
        return;
    }
}
}  // namespace

// Walks the active uniforms of `from`, looks each name up in both programs and copies what both
// have. A uniform found only in `to` is not touched and keeps its value.
void copyUniformValues(GLuint from, GLuint to) {
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // Has to come before the loop, since the glUniform calls in copyOne act on the current
    // program.
    glUseProgram(to);
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(from, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(from, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    // The longest name is 0 for a program without active uniforms; the buffer then still has 2
    // bytes, so data() points at real storage.
    std::vector<GLchar> nameBuffer(static_cast<std::size_t>(longest > 0 ? longest : 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(from, static_cast<GLuint>(i), static_cast<GLsizei>(nameBuffer.size()), &length, &size,
                           &type, nameBuffer.data());
        const Shape shape = shapeOf(type);
        if (shape.kind == Kind::Other) continue;
        std::string name(nameBuffer.data(), static_cast<std::size_t>(length));
        // An array is named by its first element ("weights[0]") or bare.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) name.resize(name.size() - 3);
        // GL reports an array as one uniform with its element count in size. A "weights[0]" of
        // size 3 is cut to "weights" above and then looked up as "weights[0]", "weights[1]" and
        // "weights[2]"; with size 1 the bare name is used, which GL also resolves to the first
        // element.
        for (GLint element = 0; element < size; ++element) {
            const std::string one = size > 1 ? name + "[" + std::to_string(element) + "]" : name;
            const GLint fromAt = glGetUniformLocation(from, one.c_str());
            const GLint toAt = glGetUniformLocation(to, one.c_str());
            // A block's members have no location.
            if (fromAt < 0 || toAt < 0) continue;
            // Reached only when both programs have the element, so an array shorter in `to`
            // receives just the elements it has.
            copyOne(from, fromAt, toAt, shape);
        }
    }
    // If `from` was current, `to` stays in use and so takes its place; otherwise the earlier
    // program returns, or none if the query gave 0.
    if (static_cast<GLuint>(current) != from) glUseProgram(static_cast<GLuint>(current));
}
