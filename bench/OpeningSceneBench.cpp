// The opening scene's whole build (shader, cubes with their textures, quads)
// in a real GL context: a GLUT window, so run it under a display.
#include <GL/glew.h>
#include <benchmark/benchmark.h>
// glew before any other GL header
#include <GL/freeglut.h>

#include <cstdlib>

#include "BenchWindow.h"
#include "scenes/OpeningScene.h"
#include "scenes/SceneTable.h"

namespace {

void BM_OpeningSceneBuild(benchmark::State& state) {
    if (!openBenchWindow()) {
        state.SkipWithError("no GL context (run under a display)");
        return;
    }
    for (auto _ : state) {
        auto scene = buildOpeningScene(showScenes()[0]);
        glFinish();
        benchmark::DoNotOptimize(scene.get());
    }
}
}  // namespace

BENCHMARK(BM_OpeningSceneBuild)->Unit(benchmark::kMillisecond);
