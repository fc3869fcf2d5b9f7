// Returning the C library allocator's free pages between frames.
#include "base/IdleMemory.h"

// Any C library header says which library this is; <cstdlib> comes first
// because the test below needs its answer.
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Free memory the allocator may keep: at the heap's top without a trim, and
// anywhere while a scene plays.
constexpr std::size_t kKeptFreeBytes = 64 * 1024 * 1024;
}  // namespace

void releaseIdleMemory() {
#if defined(__linux__) && defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void releaseIdleMemoryWhilePlaying() {
#if defined(__linux__) && defined(__GLIBC__)
    if (mallinfo2().fordblks > kKeptFreeBytes) malloc_trim(0);
#endif
}

void keepLargeBlocksApart() {
#if defined(__linux__) && defined(__GLIBC__)
    // The allocator's own starting limit (128 KiB); setting it fixes it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // At 128 KiB (the default once the limit above is fixed) the opening
    // scene's frames took three times as long, most of it in the kernel.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeBytes));
#endif
}
