// The opening scene's whole build (shader, cubes with their textures, quads)
// in a real GL context: a GLUT window, so run it under a display.
#include <GL/glew.h>
#include <benchmark/benchmark.h>
// glew before any other GL header
#include <GL/freeglut.h>

#include <cstdlib>

#include "scenes/OpeningScene.h"

namespace {
bool openWindow() {
    static bool ready = false;
    if (ready) return true;
    // freeglut ends the process when it finds no display: ask first.
    if (std::getenv("DISPLAY") == nullptr) return false;
    int argc = 1;
    char name[] = "velmorante_bench";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(1024, 720);
    glutCreateWindow("velmorante_bench");
    glewExperimental = GL_TRUE;
    ready = glewInit() == GLEW_OK;
    return ready;
}

void BM_OpeningSceneBuild(benchmark::State& state) {
    if (!openWindow()) {
        state.SkipWithError("no GL context (run under a display)");
        return;
    }
    for (auto _ : state) {
        auto scene = buildOpeningScene();
        glFinish();
        benchmark::DoNotOptimize(scene.get());
    }
}
}  // namespace

BENCHMARK(BM_OpeningSceneBuild)->Unit(benchmark::kMillisecond);
