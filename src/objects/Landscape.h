// A square patch of noise terrain drawn as textured, lit quads; it answers
// height queries for the flight over it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/FrameView.h"
#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"
#include "objects/LandscapeBlocks.h"
#include "objects/LandscapeTerrain.h"

// Everything a patch needs but GL: a worker can make it while the main
// thread opens the window.
struct LandscapeParts {
    LandscapeTerrain terrain;
    std::vector<float> vertices;  // regrouped into `blocks`' tiles
    LandscapeBlocks blocks;
};

// The height image every patch uses: 256 x 256 grey Perlin noise of 6 octaves.
std::vector<std::uint8_t> landscapeHeightImage();
// The terrain of a patch on `image` and its vertices, normals from gradient
// noise, cut into tiles.
LandscapeParts makeLandscapeParts(float size, float heightScale, int cells, std::vector<std::uint8_t> image);

class Landscape : public BaseObject3D {
public:
    // A patch of size x size units, cells x cells quads, heights up to
    // heightScale from a 256 x 256 Perlin-noise image (6 octaves), normals
    // from gradient noise.
    Landscape(float size, float heightScale, int cells);
    // The same from a given terrain and normal noise (tests use flat ones).
    Landscape(LandscapeTerrain terrain, LandscapeTerrain::Noise noise);
    // Uploads parts made beforehand.
    explicit Landscape(LandscapeParts parts);

    // Draws the tiles of the patch that are not wholly outside the view
    // volume of frameView, nor wholly beyond its fade distance from its eye
    // (every tile without a frameView); the vertex data stays in its buffer.
    // With the frame's eye above the patch, the quads' undersides are
    // culled: from there they can never show.
    void draw() override;

    // The terrain point of a grid position, in the patch's model space.
    Vec3 pointAt(float column, float row) const { return terrain.pointAt(column, row); }

    // The vertices the last draw submitted (for tests and benchmarks).
    int lastDrawnVertices() const { return lastDrawnVertices_; }
    // Whether the last draw left the quads' undersides out, its frame's eye
    // being above the patch (for tests).
    bool lastDrawnUpperFacesOnly() const { return lastDrawnUpperFacesOnly_; }

    // The view the shader holds while the patch draws, kept by the scene.
    const FrameView* frameView = nullptr;

    GlBuffer vbo;
    GlVertexArray vao;
    GlBuffer ibo;  // each quad as two triangles, where the platform draws those
    GlTexture texture;
    int vertexCount = 0;
    int byteSize = 0;
    LandscapeTerrain terrain;

private:
    LandscapeBlocks blocks_;
    std::vector<int> firsts_;  // GLint and GLsizei are int
    std::vector<int> counts_;
    int lastDrawnVertices_ = 0;
    bool lastDrawnUpperFacesOnly_ = false;
};
