// The browser's GLUT (Emscripten's) has the standard API only; the show uses
// nothing of freeglut's extensions there.
#pragma once

#include <GL/glut.h>
