#include "Platform/SmallBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(KT4V_SANITIZE)
#include <sanitizer/asan_interface.h>
#endif

namespace {

struct PoolClass {
    uint32_t classSize;
    uint32_t rangeBytes;
    uint32_t blocksPerChunk;
};

constexpr PoolClass POOL_CLASSES[] = {
    {8, 131072, 16383}, {16, 262144, 16383}, {32, 262144, 8191}, {64, 524288, 8191}, {128, 524288, 4095},
};

bool AllBytesAre(const void* p, size_t n, unsigned char value) {
    const unsigned char* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (bytes[i] != value) return false;
    return true;
}

TEST(SmallBlockPool, FreshChunkHandsOutEveryBlockHighestFirstFilledWith0x78) {
    for (const PoolClass& c : POOL_CLASSES) {
        SCOPED_TRACE(c.classSize);
        SmallBlockPool pool(c.classSize, c.rangeBytes);
        ASSERT_EQ(pool.BlocksPerChunk(), c.blocksPerChunk);

        std::vector<unsigned char*> blocks;
        for (uint32_t i = 0; i < c.blocksPerChunk; ++i)
            blocks.push_back(static_cast<unsigned char*>(pool.Allocate()));
        EXPECT_EQ(pool.UsedCount(), c.blocksPerChunk);
        EXPECT_EQ(pool.FreeCount(), 0u);

        for (size_t i = 0; i < blocks.size(); ++i) {
            ASSERT_NE(blocks[i], nullptr);
            ASSERT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % c.classSize, 0u);
            if (i > 0) {
                ASSERT_EQ(blocks[i], blocks[i - 1] - c.classSize);
            }
            // The first word held the free-list link while the block was free.
            ASSERT_TRUE(AllBytesAre(blocks[i] + sizeof(void*), c.classSize - sizeof(void*), 0x78));
            ASSERT_TRUE(pool.Contains(blocks[i]));
            ASSERT_TRUE(pool.Contains(blocks[i] + c.classSize - 1));
        }

        // The chunk is used up: the next block comes from a second chunk.
        void* next = pool.Allocate();
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(pool.Contains(next));
        EXPECT_EQ(pool.UsedCount(), c.blocksPerChunk + 1);
        EXPECT_EQ(pool.FreeCount(), c.blocksPerChunk - 1);
        EXPECT_TRUE(pool.Contains(blocks.front()));
    }
}

TEST(SmallBlockPool, ReleasedBlocksComeBackLastInFirstOut) {
    SmallBlockPool pool(32, 262144);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    EXPECT_EQ(pool.UsedCount(), 3u);
    EXPECT_EQ(pool.FreeCount(), 8188u);

    pool.Release(a);
    pool.Release(c);
    EXPECT_EQ(pool.UsedCount(), 1u);
    EXPECT_EQ(pool.FreeCount(), 8190u);
    EXPECT_TRUE(pool.Contains(a));

    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_NE(pool.Allocate(), b);
    EXPECT_EQ(pool.UsedCount(), 4u);
}

TEST(SmallBlockPool, ForeignPointersAreNotMembers) {
    SmallBlockPool empty(64, 524288);
    SmallBlockPool pool(64, 524288);
    SmallBlockPool other(64, 524288);
    void* mine = pool.Allocate();
    void* theirs = other.Allocate();
    void* heap = std::malloc(64);
    int local = 0;

    EXPECT_FALSE(empty.Contains(mine));
    EXPECT_FALSE(pool.Contains(theirs));
    EXPECT_FALSE(pool.Contains(heap));
    EXPECT_FALSE(pool.Contains(&local));
    EXPECT_FALSE(pool.Contains(nullptr));
    EXPECT_TRUE(pool.Contains(mine));
    std::free(heap);
}

#if defined(KT4V_SANITIZE)
TEST(SmallBlockPool, FreeBlocksArePoisoned) {
    SmallBlockPool pool(16, 262144);
    unsigned char* block = static_cast<unsigned char*>(pool.Allocate());
    EXPECT_EQ(__asan_region_is_poisoned(block, 16), nullptr);
    // The block below the handed-out one is still free.
    EXPECT_TRUE(__asan_address_is_poisoned(block - 16));
    EXPECT_TRUE(__asan_address_is_poisoned(block - 1));

    pool.Release(block);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    EXPECT_TRUE(__asan_address_is_poisoned(block + 15));
    EXPECT_EQ(pool.Allocate(), block);
    EXPECT_EQ(__asan_region_is_poisoned(block, 16), nullptr);
}
#endif

}  // namespace
