// Build-time cost of each texture generator at the sizes the show uses.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/Random.h"
#include "textures/GradientNoise.h"
#include "textures/JpegImage.h"
#include "textures/TextureGeneratorBurningShip.h"
#include "textures/TextureGeneratorFlat.h"
#include "textures/TextureGeneratorFractPlasma.h"
#include "textures/TextureGeneratorImage.h"
#include "textures/TextureGeneratorPerlinNoise.h"
#include "textures/TextureGeneratorPlanarNoise.h"

namespace {
// Only Generator is named by the callers; Args are deduced and copied, and must match its
// constructor. The generator is built anew in each iteration, so construction and reseeding count
// in the time along with generate().
template <typename Generator, typename... Args>
void runGenerator(benchmark::State& state, Args... args) {
    for (auto _ : state) {
        // Restarting the random sequence here gives each iteration the same draws, so iterations
        // do equal work.
        srandShow(53);
        Generator generator(args...);
        generator.generate();
        benchmark::DoNotOptimize(generator.pixels.data());
    }
}

void BM_Flat64(benchmark::State& state) {
    runGenerator<TextureGeneratorFlat>(state, 64, 64, Vec3(0.47843137f, 0.5254902f, 0.7137255f));
}
void BM_PerlinNoise256x5(benchmark::State& state) {
    runGenerator<TextureGeneratorPerlinNoise>(state, 256, 256, 5);
}
void BM_PerlinNoise256x6(benchmark::State& state) {
    runGenerator<TextureGeneratorPerlinNoise>(state, 256, 256, 6);
}
void BM_PlanarNoise128x96x1250(benchmark::State& state) {
    runGenerator<TextureGeneratorPlanarNoise>(state, 128, 96, 1250);
}
// The 100 in the name is the third argument, not a height: the texture is 256 x 256.
void BM_PlanarNoise256x100(benchmark::State& state) {
    runGenerator<TextureGeneratorPlanarNoise>(state, 256, 256, 100);
}
// No size is passed; the generator is default-constructed.
void BM_FractPlasma256(benchmark::State& state) {
    runGenerator<TextureGeneratorFractPlasma>(state);
}
void BM_BurningShip256(benchmark::State& state) {
    runGenerator<TextureGeneratorBurningShip>(state, 256, 256, 0.04f, Vec2(1.755f, 0.03f), 81);
}
// Same arguments as BM_BurningShip256 except for the size: 518,400 pixels against 65,536, so about
// 7.9 times the time means an equal cost per pixel.
void BM_BurningShip720(benchmark::State& state) {
    runGenerator<TextureGeneratorBurningShip>(state, 720, 720, 0.04f, Vec2(1.755f, 0.03f), 81);
}

void BM_Image256(benchmark::State& state) {
    JpegImage image;
    image.allocate(256, 256, false);
    // The cast keeps the low eight bits, so the bytes run from 0 to 255 and start again at index
    // 256.
    for (int p = 0; p < 256 * 256 * 3; ++p) image.data[p] = static_cast<std::uint8_t>(p);
    for (auto _ : state) {
        TextureGeneratorImage generator(&image);
        generator.generate();
        benchmark::DoNotOptimize(generator.pixels.data());
    }
}

// Both coordinates change with each call, along a line of slope 0.37. Wrapping at 100, after about
// 7,700 calls, keeps x small enough for the 0.013 step to stay accurate in a float.
void BM_GradientNoise(benchmark::State& state) {
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gradientNoise(x, 0.37f * x));
        x += 0.013f;
        if (x > 100.0f) x = 0.0f;
    }
}

// Decoding a 256 x 256 colour JPEG, the size of the cube's picture.
void BM_LoadJpeg256(benchmark::State& state) {
    // The picture is written once before the timing starts. Each iteration then loads it by path,
    // so file access is part of the measured time.
    const std::string path = "/tmp/velmorante_bench_256.jpg";
    {
        std::vector<std::uint8_t> rgb(256 * 256 * 3);
        // The pattern varies from byte to byte, so the decoder gets detail rather than a flat
        // colour. For p = 513, 3591 ^ 1 is 3590, whose low byte is 6.
        for (std::size_t p = 0; p < rgb.size(); ++p) rgb[p] = static_cast<std::uint8_t>((p * 7) ^ (p >> 9));
        std::FILE* file = std::fopen(path.c_str(), "wb");
        jpeg_compress_struct cinfo;
        jpeg_error_mgr jerr;
        // The error handler has to be in place before jpeg_create_compress, which may already
        // report through it.
        cinfo.err = jpeg_std_error(&jerr);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, file);
        cinfo.image_width = 256;
        cinfo.image_height = 256;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // The defaults depend on in_color_space, so it must be set before this call.
        jpeg_set_defaults(&cinfo);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            // Rows are 768 bytes apart, so row 2 starts at byte 1536. jpeg_write_scanlines
            // advances next_scanline, which is what ends the loop.
            JSAMPROW row = rgb.data() + cinfo.next_scanline * 256 * 3;
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        // This writes out what is still buffered, so it must come before fclose; libjpeg leaves
        // closing the file to the caller.
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(file);
    }
    for (auto _ : state) {
        JpegImage image = loadJpegImage(path);
        benchmark::DoNotOptimize(image.data);
    }
    std::remove(path.c_str());
}
}  // namespace

BENCHMARK(BM_Flat64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Image256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadJpeg256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GradientNoise);
BENCHMARK(BM_PerlinNoise256x5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerlinNoise256x6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanarNoise128x96x1250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanarNoise256x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FractPlasma256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BurningShip256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BurningShip720)->Unit(benchmark::kMillisecond);
