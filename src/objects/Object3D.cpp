// One face of a BinaryCube.
#include "objects/Object3D.h"

Object3D::Object3D(const std::array<Vec3, 4>& corners_, Vec3 location_) : corners(corners_), location(location_) {}

void Object3D::start() {
    if (!routes.empty()) routes[0].startTime = now();
}

void Object3D::update() {
    if (routes.empty()) return;
    Route& r = routes[static_cast<std::size_t>(routeIndex)];
    // The clock of the next route starts at this call, so time overrun is not carried over. After
    // the last route, location keeps its last computed value, which may lie just short of the end.
    if (elapsedSeconds(r.startTime) > r.duration) {
        if (routeIndex < static_cast<int>(routes.size()) - 1) {
            ++routeIndex;
            routes[static_cast<std::size_t>(routeIndex)].startTime = now();
        }
        return;
    }
    r.update();
    location = r.current;
}
