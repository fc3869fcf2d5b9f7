// Timed paths: linear routes, staircase routes and the camera rig.
#include "routes/Route.h"

#include <cmath>

// Moves pairs of vectors along timed paths, with progress taken from the clock and not from the
// number of calls. A Route blends both pairs linearly; a BlockRoute plays short Routes one after
// another for its first pair and one long Route for the second; CameraRig turns the current values
// of three Routes into a view matrix. A Route's owner sets startTime, while BlockRoute sets its
// own.
Route::Route(Vec3 from_, Vec3 to_, Vec3 from2_, Vec3 to2_, float duration_) {
    from = from_;
    to = to_;
    from2 = from2_;
    to2 = to2_;
    duration = duration_;
    delta = to - from;
    delta2 = to2 - from2;
    current2 = from2;
}

void Route::update() {
    const float t = elapsedSeconds(startTime);
    const float h = t / duration;
    current = from + delta * h;
    current2 = from2 + delta2 * h;
    // Past the end the blend would overshoot, so the end point is held; with a duration of 2 s
    // this applies from just after 1.97 s. It also replaces the meaningless ratio of a zero
    // duration.
    if (std::fabs(static_cast<double>(t) - static_cast<double>(duration)) < 0.03 || t > duration) {
        current = to;
        current2 = to2;
    }
}

BlockRoute::BlockRoute(Vec3 from_, Vec3 to_, Vec3 from2_, Vec3 to2_, float duration_)
    : secondRoute(from_, to_, from2_, to2_, duration_) {
    from = from_;
    to = to_;
    from2 = from2_;
    to2 = to2_;
    duration = duration_;
    delta = to - from;
    delta2 = to2 - from2;
    current = from;
    current2 = from2;

    const Vec3 s = delta * 0.16666667f;
    const float legTime = duration / 6.0f;
    const Vec3 zero(0.0f);
    // Each step goes along x, then along y: with s = (1, 1) from the origin the corners begin
    // (0,0), (1,0), (1,1), (2,1).
    for (int k = 0; k < 3; ++k) {
        const float fk = static_cast<float>(k);
        const float fk1 = static_cast<float>(k + 1);
        const Vec3 a0(from.x + fk * s.x, from.y + fk * s.y, from.z + fk * s.z);
        const Vec3 a1(from.x + fk1 * s.x, from.y + fk * s.y, 0.0f);
        const Vec3 b1(from.x + fk1 * s.x, from.y + fk1 * s.y, 0.0f);
        segments.emplace_back(a0, a1, zero, zero, legTime);
        segments.emplace_back(a1, b1, zero, zero, legTime);
    }
    segment = segments[0];
}

void BlockRoute::update() {
    if (updateCount == 0) {
        segment.startTime = now();
        secondRoute.startTime = now();
    }
    // Past the last leg nothing new is loaded, so segment stays at its end. A freshly loaded leg
    // has no computed position yet, so segment.update must run before current is copied.
    if (elapsedSeconds(segment.startTime) > segment.duration) {
        ++segmentIndex;
        if (segmentIndex < segments.size()) {
            segment.assignFrom(segments[segmentIndex]);
            segment.startTime = now();
        }
    }
    segment.update();
    secondRoute.update();
    ++updateCount;
    current = segment.current;
    current2 = secondRoute.current2;
}

CameraRig::CameraRig(Vec3 eyeFrom, Vec3 eyeTo, Vec3 targetFrom, Vec3 targetTo, Vec3 upFrom, Vec3 upTo,
                     float duration)
    : eye(eyeFrom, eyeTo, Vec3(0.0f), Vec3(0.0f), duration),
      target(targetFrom, targetTo, Vec3(0.0f), Vec3(0.0f), duration),
      up(upFrom, upTo, Vec3(0.0f), Vec3(0.0f), duration) {}

void CameraRig::start() {
    eye.startTime = now();
    target.startTime = now();
    up.startTime = now();
}

Mat4 CameraRig::viewMatrix() const { return lookAt(eye.current, target.current, up.current); }
