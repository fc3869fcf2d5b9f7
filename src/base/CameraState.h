// The camera and light of one scene module: each scene keeps its own copy,
// set before main and changed only by that scene's builder and hooks.
#pragma once

#include "base/Math.h"

struct CameraState {
    Vec3 cameraPos;
    Vec3 cameraTarget{0.0f, 0.0f, 0.0f};
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    Mat4 viewMatrix;
    Mat4 projectionMatrix;
    Vec3 lightPos;

    // Start values of a module: eye, light, the view looking at the origin.
    static CameraState startingAt(Vec3 eye, Vec3 light) {
        CameraState c;
        c.cameraPos = eye;
        c.lightPos = light;
        c.viewMatrix = lookAt(c.cameraPos, c.cameraTarget, c.cameraUp);
        return c;
    }

    // Every builder's projection: 45 degrees, the window's aspect, 0.1 .. 100.
    void setProjectionForWindow(int width, int height) {
        projectionMatrix = perspective(kQuarterPi, static_cast<float>(width) / static_cast<float>(height),
                                       0.1f, 100.0f);
    }
};
