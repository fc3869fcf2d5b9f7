// Objects several GL cases set up alike: a dissolving greeting and the
// particle bursts' lit program.
#pragma once

#include <memory>

#include "base/Math.h"
#include "gpu/Shader.h"
#include "objects/Text.h"

// The greetings' cream, as the scene gives its names.
inline const Vec3 kGreetingCream(214.0f / 255.0f, 213.0f / 255.0f, 168.0f / 255.0f);

// A 6-second name in cream at `at` that dissolves over its last 40 %.
inline std::unique_ptr<Text> dissolvingGreeting(const char* s, Vec2 at) {
    auto text = std::make_unique<Text>(s);
    text->position = Vec3(at, 0.0f);
    text->lifetime = 6.0f;
    text->colour = kGreetingCream;
    text->dissolve = true;
    text->dissolveShare = 0.4f;
    return text;
}

// Makes the bursts' lighting program current with an eye at the origin, a
// quarter-pi lens of `aspect` and the title scene's light and material.
inline void useBurstLighting(const Shader& shader, float aspect) {
    shader.use();
    shader.setMat4("projection", perspective(kQuarterPi, aspect, 0.1f, 100.0f));
    shader.setMat4("view", Mat4(1.0f));
    shader.setVec3("light.position", Vec3(0, 0, -0.007f));
    shader.setVec3("light.ambient", Vec3(0.6f));
    shader.setVec3("light.diffuse", Vec3(0.7f));
    shader.setVec3("light.specular", Vec3(1.0f));
    shader.setFloat("material.shininess", 0.6f);
}
