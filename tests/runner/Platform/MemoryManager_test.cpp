#include "Platform/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* TAG = "Files/Tests/MemoryManager";

void FillPattern(void* p, size_t n) {
    unsigned char* bytes = static_cast<unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
}

bool HasPattern(const void* p, size_t n) {
    const unsigned char* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (bytes[i] != static_cast<unsigned char>(i * 7 + 1)) return false;
    return true;
}

bool AllZero(const void* p, size_t from, size_t to) {
    const unsigned char* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = from; i < to; ++i)
        if (bytes[i]) return false;
    return true;
}

TEST(MemoryManager, ZeroBytesGiveNull) {
    EXPECT_EQ(MemoryManager_Alloc(0, TAG, __LINE__, false), nullptr);
    EXPECT_EQ(MemoryManager_Alloc(0, TAG, __LINE__, true), nullptr);
    EXPECT_EQ(MemoryManager_Realloc(nullptr, 0, TAG, __LINE__), nullptr);
    MemoryManager_Free(nullptr);
}

TEST(MemoryManager, ReallocOfNullGivesAZeroFilledBlock) {
    for (size_t size : {size_t(5), size_t(128), size_t(129), size_t(4000)}) {
        void* p = MemoryManager_Realloc(nullptr, size, TAG, __LINE__);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(AllZero(p, 0, size)) << size;
        EXPECT_GE(MemoryManager_BlockCapacity(p), size);
        MemoryManager_Free(p);
    }
}

TEST(MemoryManager, SmallBlockGrowsWithinItsClassThenMovesToALargeBlock) {
    void* p = MemoryManager_Alloc(100, TAG, __LINE__, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(MemoryManager_BlockCapacity(p), 128u);
    FillPattern(p, 128);

    EXPECT_EQ(MemoryManager_Realloc(p, 120, TAG, __LINE__), p);
    EXPECT_EQ(MemoryManager_Realloc(p, 128, TAG, __LINE__), p);

    void* q = MemoryManager_Realloc(p, 200, TAG, __LINE__);
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q, p);
    EXPECT_EQ(MemoryManager_BlockCapacity(q), 200u);
    EXPECT_TRUE(HasPattern(q, 128));
    EXPECT_TRUE(AllZero(q, 128, 200));
    MemoryManager_Free(q);
}

TEST(MemoryManager, SizeClassesServeTheirRanges) {
    struct Case {
        size_t request;
        size_t capacity;
    };
    const Case cases[] = {{1, 8},   {8, 8},    {9, 16},   {16, 16},  {17, 32},   {32, 32},
                          {33, 64}, {64, 64},  {65, 128}, {128, 128}, {129, 129}, {1000, 1000}};
    for (const Case& c : cases) {
        void* p = MemoryManager_Alloc(c.request, TAG, __LINE__, true);
        EXPECT_EQ(MemoryManager_BlockCapacity(p), c.capacity) << c.request;
        EXPECT_TRUE(AllZero(p, 0, c.capacity)) << c.request;
        EXPECT_TRUE(MemoryManager_IsOwnBlock(p));
        MemoryManager_Free(p);
    }
}

TEST(MemoryManager, LargeBlockNeverShrinks) {
    for (size_t size : {size_t(500), size_t(0), size_t(999), size_t(1000)}) {
        void* p = MemoryManager_Alloc(1000, TAG, __LINE__, false);
        FillPattern(p, 1000);
        EXPECT_EQ(MemoryManager_Realloc(p, size, TAG, __LINE__), p) << size;
        EXPECT_EQ(MemoryManager_BlockCapacity(p), 1000u);
        EXPECT_TRUE(HasPattern(p, 1000));
        MemoryManager_Free(p);
    }
}

TEST(MemoryManager, BytesInUseCountsOnlyLargeBlocks) {
    int32_t before = MemoryManager_BytesInUse();
    void* large = MemoryManager_Alloc(1000, TAG, __LINE__, false);
    void* small = MemoryManager_Alloc(100, TAG, __LINE__, false);
    EXPECT_EQ(MemoryManager_BytesInUse(), before + 1000);

    small = MemoryManager_Realloc(small, 300, TAG, __LINE__);
    EXPECT_EQ(MemoryManager_BytesInUse(), before + 1300);
    large = MemoryManager_Realloc(large, 2000, TAG, __LINE__);
    EXPECT_EQ(MemoryManager_BytesInUse(), before + 2300);

    MemoryManager_Free(large);
    EXPECT_EQ(MemoryManager_BytesInUse(), before + 300);
    MemoryManager_Free(small);
    EXPECT_EQ(MemoryManager_BytesInUse(), before);

    void* pool = MemoryManager_Alloc(40, TAG, __LINE__, false);
    MemoryManager_Free(pool);
    EXPECT_EQ(MemoryManager_BytesInUse(), before);
}

TEST(MemoryManager, PrintTotalShowsTheTotalInDecimalAndHex) {
    void* large = MemoryManager_Alloc(5000, TAG, __LINE__, false);
    int32_t total = MemoryManager_BytesInUse();
    char expected[80];
    std::snprintf(expected, sizeof expected, "Total memory used = %d(0x%08x) bytes\n", total, uint32_t(total));
    testing::internal::CaptureStdout();
    MemoryManager_PrintTotal();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    MemoryManager_Free(large);
}

TEST(MemoryManager, RequestsBeyondThirtyTwoBitsGiveNullAndLeaveTheBlock) {
    EXPECT_EQ(MemoryManager_Alloc(size_t(UINT32_MAX) - 15, TAG, __LINE__, false), nullptr);
    EXPECT_EQ(MemoryManager_Alloc(size_t(1) << 40, TAG, __LINE__, true), nullptr);

    void* p = MemoryManager_Alloc(300, TAG, __LINE__, false);
    FillPattern(p, 300);
    int32_t before = MemoryManager_BytesInUse();
    EXPECT_EQ(MemoryManager_Realloc(p, size_t(UINT32_MAX), TAG, __LINE__), nullptr);
    EXPECT_EQ(MemoryManager_BytesInUse(), before);
    EXPECT_TRUE(HasPattern(p, 300));
    MemoryManager_Free(p);
}

TEST(MemoryManager, ZeroFlagClearsAReusedBlock) {
    for (size_t size : {size_t(24), size_t(700)}) {
        void* p = MemoryManager_Alloc(size, TAG, __LINE__, false);
        std::memset(p, 0xAB, size);
        MemoryManager_Free(p);
        void* q = MemoryManager_Alloc(size, TAG, __LINE__, true);
        EXPECT_TRUE(AllZero(q, 0, size)) << size;
        MemoryManager_Free(q);
    }
}

TEST(MemoryManager, OwnBlocksAreToldFromForeignOnes) {
    alignas(16) unsigned char foreign[64] = {};
    void* heap = std::malloc(48);
    void* small = MemoryManager_Alloc(10, TAG, __LINE__, false);
    void* large = MemoryManager_Alloc(1000, TAG, __LINE__, false);

    EXPECT_FALSE(MemoryManager_IsOwnBlock(nullptr));
    EXPECT_FALSE(MemoryManager_IsOwnBlock(foreign + 32));
    EXPECT_FALSE(MemoryManager_IsOwnBlock(heap));
    EXPECT_EQ(MemoryManager_BlockCapacity(foreign + 32), 0u);
    EXPECT_TRUE(MemoryManager_IsOwnBlock(small));
    EXPECT_TRUE(MemoryManager_IsOwnBlock(large));

    // A pointer the manager did not make goes back to the system heap.
    MemoryManager_Free(heap);
    MemoryManager_Free(small);
    MemoryManager_Free(large);
}

TEST(MemoryManagerDeathTest, ReallocOfAForeignBlockStopsTheProgram) {
    alignas(16) unsigned char foreign[64] = {};
    EXPECT_DEATH(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            MemoryManager_Realloc(foreign + 32, 500, TAG, __LINE__);
        },
        "Why are we reallocing a block that we didn't alloc\\?!");
}

#if defined(KT4V_SANITIZE)
TEST(MemoryManagerDeathTest, SmallBlocksAreVisibleToTheSanitizer) {
    EXPECT_DEATH(
        {
            unsigned char* p = static_cast<unsigned char*>(MemoryManager_Alloc(100, TAG, __LINE__, false));
            volatile unsigned char* past = p + MemoryManager_BlockCapacity(p);
            *past = 1;
        },
        "heap-buffer-overflow");
}
#endif

TEST(MemoryManager, TagStackKeepsCountingPastItsThirtyOneSlots) {
    int base = MemoryManager_TagDepth();
    for (int i = 0; i < 32; ++i) MemoryManager_PushTag("nested");
    EXPECT_EQ(MemoryManager_TagDepth(), base + 32);
    MemoryManager_PopTag();
    EXPECT_EQ(MemoryManager_TagDepth(), base + 31);
    for (int i = 0; i < 31; ++i) MemoryManager_PopTag();
    EXPECT_EQ(MemoryManager_TagDepth(), base);

    // An unbalanced pop leaves the stack empty rather than below empty.
    for (int i = 0; i < base + 2; ++i) MemoryManager_PopTag();
    EXPECT_EQ(MemoryManager_TagDepth(), 0);
}

TEST(MemoryManager, ThreadsWithoutTaggingLeaveTheTagStackAlone) {
    int base = MemoryManager_TagDepth();
    std::thread worker([] {
        MemoryManager_PushTag("worker");
        MemoryManager_PushTag("worker");
        MemoryManager_PopTag();
    });
    worker.join();
    EXPECT_EQ(MemoryManager_TagDepth(), base);
}

}  // namespace
