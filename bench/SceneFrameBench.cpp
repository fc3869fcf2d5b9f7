// One frame of each scene (clear, draw, update, finished on the GPU) at
// 1024 x 720 in a real GL context, half-way through the scene's play: the
// per-scene frame times of a whole run, without the run. Needs a display
// (run it under xvfb-run, as `make bench` does).
#include <GL/glew.h>
#include <benchmark/benchmark.h>
// glew before any other GL header
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchWindow.h"
#include "base/Clock.h"
#include "scenes/Scene.h"
#include "scenes/SceneTable.h"

namespace {
constexpr int kWidth = kBenchWidth;
constexpr int kHeight = kBenchHeight;

// The six scenes, built once in the show's order (index 5 first) in a
// window of the show's size; empty without a display.
std::vector<std::unique_ptr<Scene>>* builtScenes() {
    static std::vector<std::unique_ptr<Scene>> scenes(showScenes().size());
    static bool tried = false;
    if (tried) return scenes[0] ? &scenes : nullptr;
    tried = true;
    if (!openBenchWindow()) return nullptr;
    useManualClock(kFixedStepEpoch);
    const SceneList& table = showScenes();
    for (std::size_t i = table.size(); i-- > 0;) scenes[i] = table[i].build(table[i]);
    return &scenes;
}

void BM_SceneFrame(benchmark::State& state) {
    auto* scenes = builtScenes();
    if (scenes == nullptr) {
        state.SkipWithError("no GL context (run under a display)");
        return;
    }
    Scene& scene = *(*scenes)[static_cast<std::size_t>(state.range(0))];
    // Half-way through the play, stepped at 60 frames a second as a run
    // would, without drawing the frames on the way.
    setManualTime(kFixedStepEpoch);
    scene.start();
    const int frames = static_cast<int>(scene.duration * 0.5f * 60.0f);
    for (int f = 0; f < frames; ++f) {
        scene.update();
        scene.activate();
        advanceManualClock(1.0 / 60.0);
    }
    // The clock stands still from here: every iteration draws the same frame.
    // One untimed frame first, so the driver's shader variants are built.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene.draw();
    scene.update();
    glFinish();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.draw();
        scene.update();
        glFinish();
    }
    char label[48];
    std::snprintf(label, sizeof label, "scene %d at %.2f s", static_cast<int>(state.range(0)), scene.duration * 0.5f);
    state.SetLabel(label);
}
BENCHMARK(BM_SceneFrame)->DenseRange(0, static_cast<int>(showScenes().size()) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
