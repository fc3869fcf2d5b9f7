// A program's uniforms read back from GL, as the program will draw with them.
#pragma once

#include <GL/glew.h>

#include "gpu/Shader.h"

// Reads uniform `name` of `shader` into `out` (as many floats as it has);
// false if the program has no such uniform. The program is used first, so
// what was set before its first use has arrived.
inline bool readUniform(const Shader& shader, const char* name, float* out) {
    shader.use();
    const GLint location = glGetUniformLocation(shader.program, name);
    if (location < 0) return false;
    glGetUniformfv(shader.program, location, out);
    return true;
}
