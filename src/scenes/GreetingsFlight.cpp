// The greetings scene's flight over the landscape.
#include "scenes/GreetingsFlight.h"

namespace flight {

// Turns elapsed time into a camera position: step fixes the clock and start z on its first call,
// interpolates z, picks the patch beneath and averages its ground for the height. Patch and height
// read the z just written, so it must come first. cameraZ does not clamp: t beyond seconds carries
// z below 15.
float cameraZ(float t, float startZ, float seconds) { return t / seconds * (kEndZ - startZ) + startZ; }

PatchUnder patchUnder(float z) {
    if (z > 75.0f) return {3, 100.0f};
    if (z > 25.0f) return {2, 50.0f};
    return {1, 0.0f};
}

float meanGround(const LandscapeTerrain& patch, float base, float x, float z) {
    const float s = patch.size();
    const float cell = s / static_cast<float>(patch.cells());
    // With s = 50 and 150 cells, a cell is 1/3 wide, so x = -6 gives column (25 - 6) * 3 = 57.
    const float column = (s / 2.0f + x) / cell;
    auto heightAt = [&](float worldZ) { return patch.pointAt(column, (s / 2.0f - (worldZ - base)) / cell).y; };
    float sum = heightAt(z);
    for (int g = 1; g <= 21; ++g) {
        const float offset = 0.11f * static_cast<float>(g);
        sum += heightAt(z + offset);
        sum += heightAt(z - offset);
    }
    return sum / static_cast<float>(kSamples);
}

}  // namespace flight

Mat4 GreetingsFlight::step(CameraState& camera) {
    if (!started_) {
        started_ = true;
        hookStart_ = now();
        // Kept because z is overwritten below.
        startZ_ = camera.cameraPos.z;
    }
    const float t = elapsedSeconds(hookStart_);
    camera.cameraPos.z = flight::cameraZ(t, startZ_, seconds_);
    const flight::PatchUnder under = flight::patchUnder(camera.cameraPos.z);
    lastPatch_ = under.patch;
    const LandscapeTerrain& patch = *patches_[static_cast<std::size_t>(under.patch - 1)];
    camera.cameraPos.y = flight::meanGround(patch, under.base, camera.cameraPos.x, camera.cameraPos.z) + 5.0f;
    camera.cameraTarget = Vec3(camera.cameraPos.x, camera.cameraPos.y, camera.cameraPos.z - 1.0f);
    return lookAt(camera.cameraPos, camera.cameraTarget, camera.cameraUp);
}
