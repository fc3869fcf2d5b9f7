// The camera and light uniforms a lit scene sends to its shaders at build
// time (held by each program until its first use); its hooks resend the
// moving ones.
#pragma once

#include "base/CameraState.h"
#include "gpu/Shader.h"

// Light colours per Phong term.
struct LightColours {
    Vec3 ambient;
    Vec3 diffuse;
    Vec3 specular;
};

// The colours of every lit scene: only the specular term differs.
inline const LightColours kSoftLight{Vec3(0.6f), Vec3(0.7f), Vec3(0.5f)};
inline const LightColours kBrightLight{Vec3(0.6f), Vec3(0.7f), Vec3(1.0f)};

// Sets "projection", "view", "light.position", "viewPos" and the three light
// colours of a program not used yet.
void sendCameraAndLight(const Shader& shader, const CameraState& camera, const LightColours& light);

// Makes the program current and sends what moves each frame: "viewPos",
// "light.position" and "view".
void sendEyeLightView(const Shader& shader, Vec3 eye, Vec3 light, const Mat4& view);
