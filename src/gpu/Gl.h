// GL's functions and names for the code above the backends. Each platform
// gives them through a header of its own, which the build names in
// VELMORANTE_GL_HEADER: GLEW on Linux, Emscripten's on the web, the loader
// generated at build time on Windows.
#pragma once

#include VELMORANTE_GL_HEADER
