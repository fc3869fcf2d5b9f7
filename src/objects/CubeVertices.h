// The unit cube every lit cube starts from: 36 vertices of position, normal
// and texture coordinates, faces z-, z+, x-, x+, y-, y+.
#pragma once

#include <array>

inline constexpr int kCubeVertexCount = 36;
inline constexpr int kFloatsPerVertex = 8;

extern const std::array<float, kCubeVertexCount * kFloatsPerVertex> kUnitCubeVertices;

// Declares attributes 0 (position), 1 (normal), 2 (texture coordinates) of
// the bound vertex array for 8-float vertices, and enables them.
void declarePositionNormalTexCoords();
