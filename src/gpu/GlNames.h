// Move-only owners for GL names: deleted once, only when non-zero, and zeroed
// afterwards, so nothing is deleted twice or leaked.
#pragma once

#include "gpu/Gl.h"

#include <utility>

template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint name) : name_(name) {}
    ~GlName() { reset(); }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void reset() {
        if (name_ != 0) Delete(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

namespace gl_names {
inline void deleteBuffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void deleteVertexArray(GLuint n) { glDeleteVertexArrays(1, &n); }
inline void deleteTexture(GLuint n) { glDeleteTextures(1, &n); }
inline void deleteFramebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
}  // namespace gl_names

using GlBuffer = GlName<gl_names::deleteBuffer>;
using GlVertexArray = GlName<gl_names::deleteVertexArray>;
using GlTexture = GlName<gl_names::deleteTexture>;
using GlFramebuffer = GlName<gl_names::deleteFramebuffer>;

// How many GL objects the process has made: the generators below and
// Shader's programs and stages count themselves, so a test can tell that
// nothing is made (or compiled) once the show plays.
inline long glObjectsMade = 0;

// Generators: one name each, labelled by the caller's variable; each counts
// in glObjectsMade.
template <typename Owner, typename Generate>
Owner makeName(Generate generate) {
    GLuint n = 0;
    generate(1, &n);
    ++glObjectsMade;
    return Owner(n);
}
inline GlBuffer makeBuffer() { return makeName<GlBuffer>(glGenBuffers); }
inline GlVertexArray makeVertexArray() { return makeName<GlVertexArray>(glGenVertexArrays); }
inline GlTexture makeTexture() { return makeName<GlTexture>(glGenTextures); }
inline GlFramebuffer makeFramebuffer() { return makeName<GlFramebuffer>(glGenFramebuffers); }
