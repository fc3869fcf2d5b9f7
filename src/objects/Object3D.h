// One face of a BinaryCube: a quad whose location follows a list of routes
// played one after another. Its cube draws it.
#pragma once

#include <array>
#include <vector>

#include "objects/BaseObject3D.h"
#include "routes/Route.h"

class Object3D : public BaseObject3D {
public:
    Object3D(const std::array<Vec3, 4>& corners, Vec3 location);

    // Starts the clock of the first route (the face's own clock is unused).
    void start() override;
    // Moves to the next route once the current one has strictly run out (no
    // move in that call); otherwise follows the current route.
    void update() override;
    // Faces are drawn by their cube.
    void draw() override {}

    std::array<Vec3, 4> corners;  // relative to location
    Vec3 location;
    std::vector<Route> routes;
    int routeIndex = 0;
};
