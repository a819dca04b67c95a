#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Buffer/IBuffer.h"
#include "support/Values.h"

namespace {

std::vector<uint8_t> Bytes(const IBuffer& b) { return std::vector<uint8_t>(b.data, b.data + b.size); }

// A buffer of the kind holding the bytes, its used size as given.
void Fill(IBuffer& b, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) b.data[i] = bytes[i];
}

const std::vector<uint8_t> SOURCE = {1, 2, 3, 4, 5, 6};

TEST(BufferCopyData, RangesAreCutGrownOrWrappedByTheFlags) {
    struct Case {
        const char* what;
        int32_t destinationSize;
        int32_t sourceOffset, count, destinationOffset;
        bool grow, destinationWraps, sourceWraps;
        int32_t result;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"whole source", 8, 0, -1, 1, false, false, false, 7, {0, 1, 2, 3, 4, 5, 6, 0}},
        {"cut at the destination's end", 4, 0, -1, 1, false, false, false, 4, {0, 1, 2, 3}},
        {"cut at the source's end", 8, 4, 10, 0, false, false, false, 2, {5, 6, 0, 0, 0, 0, 0, 0}},
        {"source offset clamped", 4, -3, 2, 0, false, false, false, 2, {1, 2, 0, 0}},
        {"destination offset past the end", 4, 0, 2, 4, false, false, false, -1, {0, 0, 0, 0}},
        {"negative destination offset", 4, 0, 2, -2, false, false, false, 2, {1, 2, 0, 0}},
        {"destination wraps", 4, 0, 3, 3, false, true, false, 2, {2, 3, 0, 1}},
        {"source wraps", 4, 4, 4, 0, false, false, true, 4, {5, 6, 1, 2}},
        {"source offset reduced", 4, 10, 2, 0, false, false, true, 2, {5, 6, 0, 0}},
        {"both wrap", 4, 5, 4, 2, false, true, true, 2, {2, 3, 6, 1}},
        {"grows to fit", 2, 0, 3, 4, true, false, false, 7, {0, 0, 0, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Buffer_Standard b(c.destinationSize, buffer_fixed, 1);
        b.usedSize = 0;
        EXPECT_EQ(Buffer_CopyData(&b, SOURCE.data(), int32_t(SOURCE.size()), c.sourceOffset, c.count,
                                  c.destinationOffset, c.grow, c.destinationWraps, c.sourceWraps),
                  c.result);
        EXPECT_EQ(Bytes(b), c.expected);
        if (c.result >= 0) {
            EXPECT_GT(b.usedSize, 0);
        }
    }
}

TEST(BufferCopyData, NothingIsCopiedFromOrIntoNothing) {
    Buffer_Standard b(4, buffer_fixed, 1);
    EXPECT_EQ(Buffer_CopyData(nullptr, SOURCE.data(), 6, 0, -1, 0, false, false, false), -1);
    EXPECT_EQ(Buffer_CopyData(&b, nullptr, 6, 0, -1, 0, false, false, false), -1);
    EXPECT_EQ(Buffer_CopyData(&b, SOURCE.data(), 0, 0, -1, 0, false, false, false), -1);
    Buffer_Standard empty(0, buffer_fixed, 1);
    EXPECT_EQ(Buffer_CopyData(&empty, SOURCE.data(), 6, 0, -1, 0, false, true, false), -1);
    // Growing stops at the largest size a buffer can have.
    Buffer_Standard grow(0, buffer_grow, 1);
    EXPECT_EQ(Buffer_CopyData(&grow, SOURCE.data(), 6, 0, -1, BUFFER_MAX_SIZE - 2, true, false, false), -1);
    EXPECT_EQ(grow.size, 0);
}

TEST(BufferCopyData, PlainMemoryCopiesFollowTheSameRules) {
    std::vector<uint8_t> out(4, 0);
    EXPECT_EQ(Buffer_CopyOut(out.data(), 4, SOURCE.data(), 6, 4, 4, 3, true, true), 3);
    EXPECT_EQ(out, (std::vector<uint8_t>{6, 1, 2, 5}));
    EXPECT_EQ(Buffer_CopyOut(out.data(), 0, SOURCE.data(), 6, 0, -1, 0, false, false), -1);
}

TEST(BufferCopyTo, TheKindsOfBothBuffersDecide) {
    Buffer_Standard source(6, buffer_wrap, 1);
    Fill(source, SOURCE);

    Buffer_Standard wrap(4, buffer_wrap, 1);
    source.CopyTo(4, 5, &wrap, 3);  // 5 6 1 2 3 round both seams: the 3 lands on the 5
    EXPECT_EQ(Bytes(wrap), (std::vector<uint8_t>{6, 1, 2, 3}));

    Buffer_Standard grow(2, buffer_grow, 1);
    source.CopyTo(0, 6, &grow, 1);
    EXPECT_EQ(Bytes(grow), (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6}));

    Buffer_Standard fixed(3, buffer_fixed, 1);
    source.CopyTo(0, 6, &fixed, 1);
    EXPECT_EQ(Bytes(fixed), (std::vector<uint8_t>{0, 1, 2}));

    source.CopyTo(0, 6, &source, 1);  // never onto itself
    EXPECT_EQ(Bytes(source), SOURCE);
}

TEST(BufferBlocks, RawWritesGrowWrapOrStopByKind) {
    const char text[] = "abcdef";
    Buffer_Standard grow(2, buffer_grow, 4);
    grow.Seek(0, 1);
    EXPECT_EQ(grow.WriteBlock(text, 2, 3), 6);  // no alignment step
    EXPECT_EQ(grow.size, 7);                    // exactly what the block needs
    EXPECT_EQ(grow.position, 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(grow.data) + 1, 6), "abcdef");

    Buffer_Standard wrap(4, buffer_wrap, 1);
    wrap.Seek(0, 2);
    EXPECT_EQ(wrap.WriteBlock(text, 1, 6), 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(wrap.data), 4), "cdef");
    EXPECT_EQ(wrap.position, 0);
    char back[6] = {};
    wrap.Seek(0, 2);
    EXPECT_EQ(wrap.ReadBlock(back, 1, 6), 6);
    EXPECT_EQ(std::string(back, 6), "efcdef");

    Buffer_Standard fixed(4, buffer_fixed, 1);
    fixed.Seek(0, 1);
    EXPECT_EQ(fixed.WriteBlock(text, 1, 6), 3);
    EXPECT_EQ(fixed.WriteBlock(text, 1, 6), 0);
    EXPECT_EQ(fixed.WriteBlock(text, -1, 6), 0);
    fixed.Seek(0, 2);
    EXPECT_EQ(fixed.ReadBlock(back, 1, 6), 2);
    EXPECT_EQ(std::string(back, 2), "bc");
    EXPECT_EQ(fixed.ReadBlock(back, 1, 1), 0);
}

TEST(BufferResize, KeepsTheContentsUpToTheSmallerSize) {
    Buffer_Standard b(4, buffer_fixed, 16);
    Fill(b, {1, 2, 3, 4});
    b.Seek(0, 3);
    EXPECT_EQ(b.Resize(8), 4);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0, 0, 0}));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.data) % 16, 0u);
    EXPECT_EQ(b.position, 3);

    EXPECT_EQ(b.Resize(2), 2);
    EXPECT_EQ(b.position, 0);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(b.Resize(-1), 2);
    EXPECT_EQ(b.size, 2);
}

TEST(BufferRanges, CopyRangeKeepsItsOffsetInside) {
    Buffer_Standard b(6, buffer_fixed, 1);
    Fill(b, SOURCE);
    struct Case {
        int32_t offset, size;
        std::vector<uint8_t> expected;
    } cases[] = {{0, -1, SOURCE}, {-4, 2, {1, 2}}, {4, 10, {5, 6}}, {9, -1, {6}}, {2, 0, {}}};
    for (const Case& c : cases) {
        uint8_t* copy;
        int32_t length;
        b.CopyRange(&copy, &length, c.offset, c.size);
        EXPECT_EQ(std::vector<uint8_t>(copy, copy + length), c.expected) << c.offset << " " << c.size;
        MemoryManager_Free(copy);
    }
}

TEST(BufferFill, ElementsGapsAndStrides) {
    struct Case {
        const char* what;
        int32_t kind, size, alignment, offset, rangeSize, type;
        double value;
        int32_t stride;
        bool zeroGaps;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"bytes back to back", buffer_fixed, 6, 1, 1, 3, buffer_u8, 7, -1, true, {9, 7, 7, 7, 9, 9}},
        {"whole buffer", buffer_fixed, 4, 1, 0, -1, buffer_u16, 0x0102, -1, true, {2, 1, 2, 1}},
        {"aligned elements, zeroed gaps", buffer_fixed, 8, 4, 0, -1, buffer_u8, 7, -1, true, {7, 0, 0, 0, 7, 0, 0, 0}},
        {"gaps kept", buffer_fixed, 8, 4, 0, -1, buffer_u8, 7, -1, false, {7, 9, 9, 9, 7, 9, 9, 9}},
        {"unaligned start is a gap", buffer_fixed, 8, 4, 2, -1, buffer_u8, 7, -1, true, {9, 9, 0, 0, 7, 0, 0, 0}},
        {"short tail is a gap", buffer_fixed, 6, 1, 0, 5, buffer_u16, 0x0101, -1, true, {1, 1, 1, 1, 0, 9}},
        {"stride", buffer_fixed, 8, 1, 0, -1, buffer_u8, 7, 3, true, {7, 0, 0, 7, 0, 0, 7, 0}},
        {"stride cuts the value", buffer_fixed, 4, 1, 0, -1, buffer_u32, 0x04030201, 2, true, {1, 2, 1, 2}},
        {"outside does nothing", buffer_fixed, 4, 1, 4, -1, buffer_u8, 7, -1, true, {9, 9, 9, 9}},
        {"wraps round the seam", buffer_wrap, 4, 1, 6, 3, buffer_u8, 7, -1, true, {7, 9, 7, 7}},
        {"string elements", buffer_fixed, 7, 1, 0, -1, buffer_string, 0, -1, true, {'a', 'b', 0, 'a', 'b', 0, 0}},
        {"unknown type", buffer_fixed, 2, 1, 0, -1, buffer_f16, 7, -1, true, {9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Buffer_Standard b(c.size, c.kind, c.alignment);
        Fill(b, std::vector<uint8_t>(size_t(c.size), 9));
        DynValue value = c.type == buffer_string ? MakeString("ab") : Value_Real(c.value);
        b.Fill(c.offset, c.rangeSize, c.type, &value, c.stride, c.zeroGaps);
        EXPECT_EQ(Bytes(b), c.expected);
        Value_Release(&value);
    }
}

}  // namespace
