// Build-time cost of a landscape patch's grid and the per-frame cost of the
// flight's 43 height samples.
#include <benchmark/benchmark.h>

#include "objects/LandscapeTerrain.h"
#include "scenes/GreetingsFlight.h"
#include "textures/GradientNoise.h"
#include "textures/TextureGeneratorPerlinNoise.h"

namespace {
std::vector<std::uint8_t> noiseImage() {
    TextureGeneratorPerlinNoise generator(256, 256, 6);
    generator.generate();
    return generator.pixels;
}

// The range argument, 50 or 150, sets the grid. Terrain and noise image are made before the loop,
// so the time is that of buildVertices alone.
void BM_LandscapeVertices(benchmark::State& state) {
    const LandscapeTerrain terrain(50.0f, 61.1f, static_cast<int>(state.range(0)), noiseImage());
    for (auto _ : state) {
        auto data = terrain.buildVertices(gradientNoise);
        benchmark::DoNotOptimize(data.data());
    }
    // Bytes per build times the iterations lets the report show a throughput, which stays
    // comparable between the two grid sizes.
    state.SetBytesProcessed(state.iterations() * terrain.byteSize());
}
BENCHMARK(BM_LandscapeVertices)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_FlightHeightSamples(benchmark::State& state) {
    const LandscapeTerrain terrain(50.0f, 61.1f, 150, noiseImage());
    float z = 75.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(flight::meanGround(terrain, 50.0f, -6.0f, z));
        // z falls from 75 to just under 26 in about 613 steps of 0.08, then jumps back, so the
        // samples keep moving over the terrain.
        z = z > 26.0f ? z - 0.08f : 75.0f;
    }
}
BENCHMARK(BM_FlightHeightSamples);
}  // namespace
