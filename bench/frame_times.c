/* Loaded into the show by bench/show-compare (LD_PRELOAD): one line per
 * presented frame, "WALL_MS CPU_MS", the wall-clock and the process's CPU
 * time since the previous present, written to the file named by
 * VELMORANTE_FRAME_TIMES. It works on any build of the show, old or new,
 * because it only wraps the window system's swap. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double milliseconds(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

void glXSwapBuffers(void *display, unsigned long drawable) {
    static void (*swap)(void *, unsigned long);
    static FILE *out;
    static int started;
    static double lastWall, lastCpu;
    if (!swap) swap = (void (*)(void *, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
    swap(display, drawable);
    const double wall = milliseconds(CLOCK_MONOTONIC), cpu = milliseconds(CLOCK_PROCESS_CPUTIME_ID);
    if (!out) {
        const char *name = getenv("VELMORANTE_FRAME_TIMES");
        out = name ? fopen(name, "w") : NULL;
    }
    if (out && started) {
        fprintf(out, "%.3f %.3f\n", wall - lastWall, cpu - lastCpu);
        fflush(out);
    }
    started = 1;
    lastWall = wall;
    lastCpu = cpu;
}
