// glGetError checks for debug builds; compiled out of release builds.
#pragma once

#ifdef VELMORANTE_GL_CHECKS
#include "gpu/Gl.h"

#include <cstdio>

// Reports every pending GL error with the place it was noticed.
inline void glCheck(const char* what, const char* file, int line) {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        std::fprintf(stderr, "GL error 0x%04x after %s (%s:%d)\n", e, what, file, line);
    }
}
#define GL_CHECK(what) glCheck(what, __FILE__, __LINE__)
#else
#define GL_CHECK(what) ((void)0)
#endif
