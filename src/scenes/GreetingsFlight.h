// The greetings scene's flight: the camera glides from z = 130.3 to z = 15
// over the scene's play time along x = -6, five units above the mean ground under
// a stretch of its path, and looks level towards -z.
#pragma once

#include <array>

#include "base/CameraState.h"
#include "base/Clock.h"
#include "objects/LandscapeTerrain.h"

namespace flight {

inline constexpr float kEndZ = 15.0f;
inline constexpr int kSamples = 43;  // z, then z +- 0.11 g for g = 1 .. 21

// The camera's z t seconds into a flight of `seconds`.
float cameraZ(float t, float startZ, float seconds);

// The patch under the flight line at z (1, 2 or 3) and its z position.
struct PatchUnder {
    int patch;
    float base;
};
PatchUnder patchUnder(float z);

// Mean ground height over the 43 samples around (x, z), all read from the one
// patch given (positioned at z = base), clamped at its edges.
float meanGround(const LandscapeTerrain& patch, float base, float x, float z);

}  // namespace flight

// The frame hook's camera work. The first step fixes the start time and z.
class GreetingsFlight {
public:
    // patches[0..2]: patches 1, 2 and 3, the ones along the flight line; the
    // flight reaches its end after `seconds`.
    GreetingsFlight(std::array<const LandscapeTerrain*, 3> patches, float seconds)
        : patches_(patches), seconds_(seconds) {}

    // Moves the camera (y, z, target) and returns the view for this frame;
    // x and the module's own viewMatrix are never touched.
    Mat4 step(CameraState& camera);

    int lastPatch() const { return lastPatch_; }

private:
    std::array<const LandscapeTerrain*, 3> patches_;
    float seconds_;
    bool started_ = false;
    TimePoint hookStart_ = 0;
    float startZ_ = 0.0f;
    int lastPatch_ = 0;
};
