// Returning the allocator's free pages between frames.
#include "runtime/IdleMemory.h"

// Any C library header says which library this is; <cstdlib> comes first
// because the test below needs its answer.
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

void releaseIdleMemory() {
#if defined(__linux__) && defined(__GLIBC__)
    malloc_trim(0);
#endif
}
