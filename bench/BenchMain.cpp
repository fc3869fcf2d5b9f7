// The benchmark program's entry: every bench/*.cpp registers its cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
