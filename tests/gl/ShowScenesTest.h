// Helpers for driving a built scene frame by frame on the manual clock, the
// way the frame loop does, and for looking at regions of the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Clock.h"
#include "scenes/Scene.h"

// Runs normal-phase frames of `step` seconds from `at` until `until` seconds
// into the scene, then draws the last one into the back buffer. The frames
// in between update and activate but skip the (slow) drawing, so texts
// that only start their particles while drawn keep them unstarted.
inline void playUntil(Scene& scene, double& at, double until, double step) {
    while (at + step <= until + 1e-9) {
        scene.update();
        scene.activate();
        advanceManualClock(step);
        at += step;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene.draw();
}

// Pixels of an RGB picture (bottom row first) inside [x0, x1) x [y0, y1)
// that satisfy pred(r, g, b).
template <typename Pred>
int countPixels(const std::vector<std::uint8_t>& rgb, int w, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            n += pred(p[0], p[1], p[2]) ? 1 : 0;
        }
    }
    return n;
}
