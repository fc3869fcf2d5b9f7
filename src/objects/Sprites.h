// A burst of coloured points flying out from a small ring, each on its own
// spiral or staircase route, fading from white to dark grey.
#pragma once

#include <memory>
#include <vector>

#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"
#include "routes/Route.h"

struct SpriteEntry {
    std::unique_ptr<BaseRoute> route;
    int kind;  // 0 spiral (route carries radius, angle), 1 staircase (x, y)
};

// The points without GL: the ring, the routes and the per-frame move.
struct SpriteCloud {
    // Five random draws per point, in point order.
    SpriteCloud(int count, float innerRadius, float outerRadius, float spread, int kind, float duration);

    void startRoutes();
    // Updates every route and writes positions and colours into `vertices`.
    void move();

    std::vector<float> vertices;  // per point: position, normal, colour
    int count;
    std::vector<SpriteEntry> entries;
    int kind;
};

class Sprites : public BaseObject3D {
public:
    Sprites(int count, float innerRadius, float outerRadius, float spread, int kind, float duration);

    void start() override;
    void update() override;
    void draw() override;

    GlBuffer vbo;
    GlVertexArray vao;
    SpriteCloud cloud;
    int byteSize;
};
