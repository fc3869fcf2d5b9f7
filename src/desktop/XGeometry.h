// The X option -geometry [=][WxH][{+-}X{+-}Y]: the window's size, its place,
// or both.
#pragma once

#include <optional>
#include <string>

struct Geometry {
    bool size = false;  // both W and H given
    int width = 0;
    int height = 0;
    bool position = false;  // both offsets given
    int x = 0;              // offsets from the left and top edges, or
    int y = 0;              // with xFromRight / yFromBottom from the other two
    bool xFromRight = false;
    bool yFromBottom = false;
};

// At least one part; W and H from 1, all numbers at most kMaxWindowSide.
// Empty, with `error` set to a one-line reason, on bad input.
std::optional<Geometry> parseGeometry(const std::string& text, std::string& error);

// The top-left corner of a width x height window placed by `g` on a screen
// of screenWidth x screenHeight: "-" offsets count from the right and bottom
// edges to the window's own.
void geometryCorner(const Geometry& g, int width, int height, int screenWidth, int screenHeight, int& x, int& y);
