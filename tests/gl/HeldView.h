// The camera a scene's program holds, read back from GL, against the
// FrameView the scene keeps for the objects that need it on the CPU.
#pragma once

#include <gtest/gtest.h>

#include "GlContext.h"
#include "UniformValue.h"
#include "base/FrameView.h"

// Expects `frame` to hold exactly what `shader` holds now: "projection",
// "view", "viewPos" and "fadeDistance" (0 where the program has none).
inline void expectViewHeld(const FrameView* frame, const Shader& shader) {
    ASSERT_NE(frame, nullptr);
    auto read = [&](const char* name, float* out) { return readUniform(shader, name, out); };
    Mat4 projection(0.0f), view(0.0f);
    ASSERT_TRUE(read("projection", &projection[0][0]));
    ASSERT_TRUE(read("view", &view[0][0]));
    EXPECT_EQ(frame->projection, projection);
    EXPECT_EQ(frame->view, view);
    Vec3 eye(0.0f);
    if (read("viewPos", &eye.x)) {
        EXPECT_EQ(frame->eye, eye);
    }
    float fade = 0.0f;
    read("fadeDistance", &fade);
    EXPECT_EQ(frame->fadeDistance, fade);
}
