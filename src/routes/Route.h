// Timed paths: Route interpolates linearly, BlockRoute walks a six-leg
// staircase, CameraRig moves eye, target and up together.
#pragma once

#include <vector>

#include "base/Clock.h"
#include "base/Math.h"

class BaseRoute {
public:
    BaseRoute() = default;
    virtual ~BaseRoute() = default;
    BaseRoute(const BaseRoute&) = default;
    BaseRoute& operator=(const BaseRoute&) = default;

    virtual void update() = 0;
    // Copies every field but keeps this route's class.
    void assignFrom(const BaseRoute& other) { BaseRoute::operator=(other); }

    TimePoint startTime = 0;
    float duration = 0.0f;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Vec3 current{0.0f};
    Vec3 current2{0.0f};
    Vec3 from2{0.0f};
    Vec3 to2{0.0f};
    Vec3 delta{0.0f};
    Vec3 delta2{0.0f};
};

class Route : public BaseRoute {
public:
    Route() = default;
    Route(Vec3 from, Vec3 to, Vec3 from2, Vec3 to2, float duration);
    // Interpolates from the clock; snaps to the end within 0.03 s of it.
    void update() override;
};

class BlockRoute : public BaseRoute {
public:
    BlockRoute(Vec3 from, Vec3 to, Vec3 from2, Vec3 to2, float duration);
    // Starts its clocks on the first call; at most one leg change per call.
    void update() override;

    std::vector<Route> segments;
    Route secondRoute;
    Route segment;
    int updateCount = 0;
    unsigned int segmentIndex = 0;
};

struct CameraRig {
    CameraRig() = default;
    CameraRig(Vec3 eyeFrom, Vec3 eyeTo, Vec3 targetFrom, Vec3 targetTo, Vec3 upFrom, Vec3 upTo, float duration);
    // Restarts the three clocks (eye, target, up).
    void start();
    // lookAt of the routes' current values; callers update the routes first.
    Mat4 viewMatrix() const;

    Route eye;
    Route target;
    Route up;
};
