// The drawable interface every scene object implements: position, shader,
// lifetime and start time, with start / update / draw.
#pragma once

#include "base/Clock.h"
#include "base/Math.h"

class Shader;

class BaseObject3D {
public:
    BaseObject3D() = default;
    virtual ~BaseObject3D() = default;
    // Objects own GL names: never copied.
    BaseObject3D(const BaseObject3D&) = delete;
    BaseObject3D& operator=(const BaseObject3D&) = delete;

    // Default: startTime = now. Overrides in scene lists must do the same.
    virtual void start();
    // Every frame once started, alive or not.
    virtual void update() {}
    // Every frame while started and alive.
    virtual void draw() = 0;

    // lifetime > seconds since start (strict).
    bool isAlive() const;
    // A pure translation by position.
    Mat4 modelMatrix() const;

    Vec3 position{0.0f, 0.0f, 0.0f};
    Shader* shader = nullptr;  // not owned; set by the builder
    float lifetime = 0.0f;     // set by the builder
    TimePoint startTime = 0;
};
