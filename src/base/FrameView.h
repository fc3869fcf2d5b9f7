// The camera a scene's program holds while its objects draw: the scene
// writes it wherever it sends those uniforms, so objects that need the view
// on the CPU (the landscape's culling, the browser's wide lines) read the
// very values the vertex stage uses, without asking GL for them back.
#pragma once

#include "base/Math.h"

struct FrameView {
    Mat4 projection{1.0f};
    Mat4 view{1.0f};
    Vec3 eye{0.0f};             // "viewPos", in world space
    float fadeDistance = 0.0f;  // where the terrain has faded to black; 0: no fade
};

// Where a model's vertices land in clip space under `frame`; without a frame
// the model matrix alone (the program's view and projection taken as identity).
inline Mat4 clipTransform(const FrameView* frame, const Mat4& model) {
    return frame != nullptr ? frame->projection * frame->view * model : model;
}

// How far from the eye the near plane of `projection` reaches (to its
// farthest corner): nothing nearer than this is drawn.
inline float nearPlaneReach(const Mat4& projection) {
    const Mat4 toView = glm::inverse(projection);
    float reach = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vec4 corner = toView * Vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, -1.0f, 1.0f);
        reach = glm::max(reach, glm::length(Vec3(corner) / corner.w));
    }
    return reach;
}
