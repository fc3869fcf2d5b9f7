// A program's uniform values handed to another built from changed texts.
#pragma once

#include "gpu/Gl.h"

// Sets every active uniform of `to` that `from` also has (by name, each
// array element on its own) to the value it holds in `from`: floats,
// vectors and matrices, integers, booleans and samplers, unsigned ones.
// Uniforms of blocks and of other types are left alone. Uses `to` to set
// them, then gives back the program that was current (`to` if that was
// `from`).
void copyUniformValues(GLuint from, GLuint to);
