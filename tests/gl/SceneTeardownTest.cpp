// Every GL object the show makes belongs to a scene and goes with it: once
// the scenes are destroyed (as the orderly exit does, before the window and
// its context), no program, shader, buffer, texture, vertex array or
// framebuffer they made is left for exit-time destructors to delete without
// a context.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "GlContext.h"
#include "base/Clock.h"
#include "scenes/Scene.h"
#include "scenes/SceneTable.h"

namespace {
// A window of its own, so its context holds the show's objects alone.
constexpr int kW = 322, kH = 242;
// Names are small integers; the scan covers far more than the show uses.
constexpr GLuint kHighestName = 1u << 16;

using NameKind = std::pair<const char*, GLboolean (*)(GLuint)>;
const std::array<NameKind, 6>& nameKinds() {
    static const std::array<NameKind, 6> kinds = {{
        {"program", [](GLuint n) { return glIsProgram(n); }},
        {"shader", [](GLuint n) { return glIsShader(n); }},
        {"buffer", [](GLuint n) { return glIsBuffer(n); }},
        {"texture", [](GLuint n) { return glIsTexture(n); }},
        {"vertex array", [](GLuint n) { return glIsVertexArray(n); }},
        {"framebuffer", [](GLuint n) { return glIsFramebuffer(n); }},
    }};
    return kinds;
}

// Every live name of the current context, as (kind, name).
std::set<std::pair<std::size_t, GLuint>> liveNames() {
    // A program still current is only flagged for deletion: it stays alive.
    glUseProgram(0);
    glFinish();
    std::set<std::pair<std::size_t, GLuint>> live;
    for (std::size_t k = 0; k < nameKinds().size(); ++k) {
        for (GLuint n = 1; n <= kHighestName; ++n) {
            if (nameKinds()[k].second(n)) live.emplace(k, n);
        }
    }
    return live;
}

std::vector<std::unique_ptr<Scene>> buildTheShow() {
    const SceneList& table = showScenes();
    std::vector<std::unique_ptr<Scene>> scenes(table.size());
    for (std::size_t i = table.size(); i-- > 0;) scenes[i] = table[i].build(table[i]);
    return scenes;
}
}  // namespace

TEST(SceneTeardown, DestroyingTheScenesLeavesNoGlObjectOfTheirs) {
    useGlWindow(kW, kH);
    useManualClock(kFixedStepEpoch);
    const auto before = liveNames();

    auto scenes = buildTheShow();
    const auto built = liveNames();
    std::vector<std::pair<std::size_t, GLuint>> made;
    std::set_difference(built.begin(), built.end(), before.begin(), before.end(), std::back_inserter(made));
    // The scan sees what the scenes made, with room to spare above it.
    ASSERT_GT(made.size(), 100u);
    for (const auto& [kind, name] : made) ASSERT_LT(name, kHighestName / 4) << nameKinds()[kind].first;

    // The orderly exit's order: index 0 first.
    for (auto& scene : scenes) scene.reset();
    const auto after = liveNames();
    useSystemClock();

    for (const auto& [kind, name] : after) {
        EXPECT_TRUE(before.count({kind, name}) == 1)
            << "SceneTeardownTest: " << nameKinds()[kind].first << ' ' << name << " outlives the scenes";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
