// The whole start-up after the window: all six scene builds, from the last
// scene down to the first as the program runs them, in a real GL context
// (run it under a display). Once with the pure computing started on the
// second core first, as the program does, and once with every build doing
// all of its own work, to compare the two as a ratio.
#include <GL/glew.h>
#include <benchmark/benchmark.h>
// glew before any other GL header
#include <GL/freeglut.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchWindow.h"
#include "scenes/Scene.h"
#include "scenes/SceneTable.h"

namespace {

void buildAll(benchmark::State& state, bool prepareFirst) {
    if (!openBenchWindow()) {
        state.SkipWithError("no GL context (run under a display)");
        return;
    }
    for (auto _ : state) {
        const SceneList& table = showScenes();
        if (prepareFirst) {
            for (auto entry = table.rbegin(); entry != table.rend(); ++entry) {
                if (entry->prepare != nullptr) entry->prepare();
            }
        }
        std::vector<std::unique_ptr<Scene>> scenes(table.size());
        for (std::size_t i = table.size(); i-- > 0;) scenes[i] = table[i].build(table[i]);
        glFinish();
        benchmark::DoNotOptimize(scenes[0].get());
        state.PauseTiming();
        for (auto& scene : scenes) scene.reset();
        glFinish();
        state.ResumeTiming();
    }
}

void BM_StartupBuildsPrepared(benchmark::State& state) { buildAll(state, true); }
void BM_StartupBuildsInline(benchmark::State& state) { buildAll(state, false); }
}  // namespace

BENCHMARK(BM_StartupBuildsPrepared)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupBuildsInline)->Unit(benchmark::kMillisecond)->UseRealTime();
