// A real GL context for tests: a GLUT window of the asked size (run the
// tests under xvfb-run). Windows are made once per size and reused.
#pragma once

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdint>
#include <string>
#include <vector>

// Makes a window of width x height current (creating it on first use),
// raises it above the others and sets the viewport to it.
void useGlWindow(int width, int height);

// Reads the back buffer (or GL_FRONT) as tight RGB rows, bottom row first.
std::vector<std::uint8_t> readPixelsRgb(int width, int height, GLenum buffer = GL_BACK);

// Writes tight RGB rows (bottom row first) as a PNG, top row first in the file.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);
