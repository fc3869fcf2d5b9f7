// Per-frame CPU work of the cellular scene: the bending curve's regeneration
// and the 25 feature points' orbits.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/Random.h"
#include "objects/MovingBezier.h"
#include "routes/Orbits.h"

namespace {
// The end points are fixed by the constructor and only p1 and p2 change per iteration; the values
// they get here are replaced before the first generate().
void BM_BendingCurveFrame(benchmark::State& state) {
    const Vec2 from(-0.45f, -0.45f);
    const Vec2 to(0.45f, 0.45f);
    LineGeneratorCubicBezier curve(MovingBezier::kSegments, from, from, to, to);
    // Two line ends per segment, sized before the loop so that this allocation is not timed.
    std::vector<float> vertices(2 * MovingBezier::kSegments * MovingBezier::kFloatsPerVertex, 0.0f);
    float t = 0.0f;
    for (auto _ : state) {
        const auto p = bending::controlPoints(t, from, to);
        curve.p1 = p[1];
        curve.p2 = p[2];
        curve.generate();
        bending::writeLinePositions(curve.lines, vertices);
        benchmark::DoNotOptimize(vertices.data());
        // Moving t on by 0.001 gives each iteration a new parameter instead of repeating one
        // curve.
        t += 1.0f / 1000.0f;
    }
}
BENCHMARK(BM_BendingCurveFrame);

void BM_OrbitsFrame(benchmark::State& state) {
    // Seeded before initOrbits(), so that whatever it draws from the show's generator repeats from
    // run to run.
    srandShow(1);
    OrbitTable orbits;
    orbits.initOrbits();
    for (auto _ : state) {
        orbits.updateOrbits();
        benchmark::DoNotOptimize(orbits.orbitX.data());
    }
}
BENCHMARK(BM_OrbitsFrame);
}  // namespace
