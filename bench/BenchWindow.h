// The one GL window every benchmark draws in: 1024 x 720, made on first use.
#pragma once

// True once a window with a current GL context exists; false where there is
// no display to open one on (the benchmark then skips).
bool openBenchWindow();

constexpr int kBenchWidth = 1024;
constexpr int kBenchHeight = 720;
