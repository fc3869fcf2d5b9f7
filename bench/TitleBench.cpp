// Build-time and per-frame costs of the title scene's pure pieces: the three
// tilings (generated and welded), a morph sequence frame and a burst frame.
#include <benchmark/benchmark.h>

#include "base/Random.h"
#include "objects/LineMorph.h"
#include "objects/SnubSquarePlane.h"
#include "objects/Sprites.h"

namespace {
void BM_TilingGenerate(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    // Kind 0 gets 40 columns, the other two 30.
    const int columns = kind == 0 ? 40 : 30;
    for (auto _ : state) {
        auto tiling = makeTiling(kind, columns, 0.25f);
        tiling->generate();
        // Welding works on the corners generate() has just made, and before planeVertices reads
        // them. The tolerance, 0.00025, is a thousandth of the 0.25 passed to makeTiling.
        weldCorners(tiling->vertices, 0.25e-3f);
        benchmark::DoNotOptimize(planeVertices(*tiling));
    }
}
BENCHMARK(BM_TilingGenerate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MorphFrame(benchmark::State& state) {
    useManualClock(kFixedStepEpoch);
    auto owned = makePolygonGenerators(0.2f);
    std::vector<LineGenerator*> raw;
    // The sequence is given plain pointers, so `owned` must stay alive as long as it is used.
    for (auto& g : owned) raw.push_back(g.get());
    MorphSequence sequence(raw, static_cast<int>(state.range(0)), 1.0f, 13.5f);
    sequence.startTime = now();
    for (auto _ : state) {
        // Each iteration is one frame later, 166,667 ticks, however long the real work takes.
        advanceManualClock(1.0 / 60.0);
        sequence.advance();
        benchmark::DoNotOptimize(sequence.currentLines.data());
    }
    // The clock is shared by the whole process, so it is handed back for the benchmarks that
    // follow.
    useSystemClock();
}
BENCHMARK(BM_MorphFrame)->Arg(0)->Arg(1);

void BM_BurstFrame(benchmark::State& state) {
    useManualClock(kFixedStepEpoch);
    // Clock and seed are both set before the cloud is made, so it starts from the same state in
    // each run.
    srandShow(1);
    SpriteCloud cloud(480, 0.1f, 0.85f, 6.2831855f, static_cast<int>(state.range(0)), 4.1f);
    cloud.startRoutes();
    for (auto _ : state) {
        advanceManualClock(1.0 / 60.0);
        cloud.move();
        benchmark::DoNotOptimize(cloud.vertices.data());
    }
    useSystemClock();
}
BENCHMARK(BM_BurstFrame)->Arg(0)->Arg(1);
}  // namespace
