// Idle memory: freed blocks inside the heap give their pages back, and large
// blocks keep pages of their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/IdleMemory.h"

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
}  // namespace

TEST(IdleMemoryTest, FreedHeapPagesGoBackToTheSystem) {
    // Blocks this size stay in the heap (below any mapping threshold); the
    // block kept after them stops them from being cut off the heap's top on
    // free, so only the release can return their pages.
    constexpr std::size_t kBlock = 64 * 1024;
    constexpr int kBlocks = 32;
    std::vector<char*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        char* block = static_cast<char*>(std::malloc(kBlock));
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, kBlock);
        blocks.push_back(block);
    }
    char* kept = static_cast<char*>(std::malloc(kBlock));
    ASSERT_NE(kept, nullptr);
    std::memset(kept, 1, kBlock);

    // A page in the middle of each block: far from the allocator's own headers.
    std::vector<const char*> middles;
    for (char* block : blocks) middles.push_back(block + kBlock / 2);
    for (char* block : blocks) std::free(block);
    int residentBefore = 0;
    for (const char* middle : middles) residentBefore += pageResident(middle) ? 1 : 0;
    ASSERT_EQ(residentBefore, kBlocks) << "freeing alone already returned pages; nothing left to check";

    releaseIdleMemory();

    int residentAfter = 0;
    for (const char* middle : middles) residentAfter += pageResident(middle) ? 1 : 0;
    EXPECT_EQ(residentAfter, 0);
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

    constexpr std::size_t kBlock = 4 * 1024 * 1024;
    constexpr int kBlocks = 4;
    std::vector<char*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        char* block = static_cast<char*>(std::malloc(kBlock));
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, kBlock);
        blocks.push_back(block);
    }
    char* kept = static_cast<char*>(std::malloc(kBlock));  // would pin the heap below it
    ASSERT_NE(kept, nullptr);
    std::memset(kept, 1, kBlock);
    std::vector<const char*> middles;
    for (char* block : blocks) middles.push_back(block + kBlock / 2);
    for (char* block : blocks) std::free(block);

    int resident = 0;
    for (const char* middle : middles) resident += pageResident(middle) ? 1 : 0;
    EXPECT_EQ(resident, 0);  // no trim needed
    std::free(kept);
}
#endif
