// Idle memory: freed blocks inside the heap give their pages back, and large
// blocks keep pages of their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "base/IdleMemory.h"

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/mman.h>
#include <unistd.h>

namespace {
bool pageResident(const char* address) {
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto page = reinterpret_cast<std::uintptr_t>(address) & ~(pageSize - 1);
    unsigned char state = 0;
    if (mincore(reinterpret_cast<void*>(page), pageSize, &state) != 0) return false;
    return (state & 1) != 0;
}

// `count` blocks of `size` bytes, written to, then one more kept after them
// (it stops the others from being cut off the heap's top when freed). Frees
// the `count` blocks and returns a page in the middle of each, far from the
// allocator's own headers; the kept block is the caller's to free.
std::vector<const char*> freedBlockMiddles(std::size_t size, int count, char*& kept) {
    std::vector<char*> blocks;
    for (int i = 0; i <= count; ++i) {
        char* block = static_cast<char*>(std::malloc(size));
        if (block == nullptr) throw std::bad_alloc();
        std::memset(block, 1, size);
        blocks.push_back(block);
    }
    kept = blocks.back();
    blocks.pop_back();
    std::vector<const char*> middles;
    for (char* block : blocks) middles.push_back(block + size / 2);
    for (char* block : blocks) std::free(block);
    return middles;
}

int residentCount(const std::vector<const char*>& addresses) {
    int resident = 0;
    for (const char* address : addresses) resident += pageResident(address) ? 1 : 0;
    return resident;
}
}  // namespace

TEST(IdleMemoryTest, FreedHeapPagesGoBackToTheSystem) {
    // Blocks this size stay in the heap (below any mapping threshold), so
    // only the release can return their pages.
    char* kept = nullptr;
    const std::vector<const char*> middles = freedBlockMiddles(64 * 1024, 32, kept);
    ASSERT_EQ(residentCount(middles), 32) << "freeing alone already returned pages; nothing left to check";

    releaseIdleMemory();

    EXPECT_EQ(residentCount(middles), 0);
    std::free(kept);
}

// While a scene plays, a little free memory stays (the driver takes it
// again in the next frame); a lot goes back.
TEST(IdleMemoryTest, WhilePlayingOnlyMuchFreeMemoryGoesBack) {
    char* kept = nullptr;
    const std::vector<const char*> few = freedBlockMiddles(64 * 1024, 32, kept);
    ASSERT_EQ(residentCount(few), 32);
    releaseIdleMemoryWhilePlaying();
    EXPECT_EQ(residentCount(few), 32) << "2 MiB free went back";
    std::free(kept);

    const std::vector<const char*> many = freedBlockMiddles(64 * 1024, 1600, kept);  // 100 MiB
    releaseIdleMemoryWhilePlaying();
    EXPECT_EQ(residentCount(many), 0) << "100 MiB free stayed";
    std::free(kept);
}

TEST(IdleMemoryTest, LargeBlocksGiveTheirPagesBackWhenFreed) {
    keepLargeBlocksApart();
    // Freeing a block this large would otherwise raise the allocator's
    // limit for pages of their own above the blocks below.
    // (A free block already in the heap that fits is used first, so the
    // blocks are larger than any this test program leaves behind.)
    char* huge = static_cast<char*>(std::malloc(16 * 1024 * 1024));
    ASSERT_NE(huge, nullptr);
    std::memset(huge, 1, 16 * 1024 * 1024);
    std::free(huge);

    char* kept = nullptr;
    const std::vector<const char*> middles = freedBlockMiddles(4 * 1024 * 1024, 4, kept);
    EXPECT_EQ(residentCount(middles), 0);  // no trim needed
    std::free(kept);
}
#endif
