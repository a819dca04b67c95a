#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Buffer/IBuffer.h"
#include "Code/Code_Function.h"
#include "support/Values.h"

namespace {

std::vector<uint8_t> Bytes(const IBuffer& b) { return std::vector<uint8_t>(b.data, b.data + b.size); }

struct Read {
    int code;
    DynValue value;
};

Read ReadOne(IBuffer& b, int32_t type) {
    Read r{0, Value_Undefined()};
    r.code = b.Read(type, &r.value);
    return r;
}

int WriteReal(IBuffer& b, int32_t type, double d) {
    DynValue v = Value_Real(d);
    return b.Write(type, &v);
}

int WriteText(IBuffer& b, int32_t type, const char* text) {
    DynValue v = MakeString(text);
    int code = b.Write(type, &v);
    Value_Release(&v);
    return code;
}

TEST(BufferAlignment, RequestsRoundUpToAPowerOfTwoAndDataStartsAligned) {
    struct Case {
        int32_t requested, expected;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {3, 4}, {5, 8}, {64, 64}, {1000, 1024}, {1024, 1024}, {2048, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        Buffer_Standard b(10, buffer_fixed, c.requested);
        EXPECT_EQ(b.alignment, c.expected);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b.data) % uintptr_t(c.expected), 0u);
        EXPECT_EQ(b.usedSize, 10);
        EXPECT_EQ(Bytes(b), std::vector<uint8_t>(10, 0));
    }
}

TEST(BufferAlignment, AWriteAfterAByteSkipsToTheNextMultipleAndLeavesTheGap) {
    Buffer_Standard b(16, buffer_fixed, 4);
    for (int i = 0; i < 16; ++i) b.data[i] = 0xAA;
    EXPECT_EQ(WriteReal(b, buffer_u8, 7), BUFFER_OK);
    EXPECT_EQ(WriteReal(b, buffer_u32, 0x01020304), BUFFER_OK);
    EXPECT_EQ(b.position, 8);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{7, 0xAA, 0xAA, 0xAA, 4, 3, 2, 1, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA,
                                              0xAA, 0xAA}));
    // Reading follows the same alignment.
    b.Seek(0, 0);
    EXPECT_EQ(ReadOne(b, buffer_u8).value.real, 7);
    EXPECT_EQ(ReadOne(b, buffer_u32).value.real, 0x01020304);
}

TEST(BufferTypes, EveryTypeStoresLittleEndianAndReadsBack) {
    struct Case {
        int32_t type;
        double in;
        std::vector<uint8_t> stored;
        double out;
    } cases[] = {
        {buffer_u8, 300, {44}, 44},
        {buffer_s8, -2, {0xFE}, -2},
        {buffer_u16, 65537, {1, 0}, 1},
        {buffer_s16, -2, {0xFE, 0xFF}, -2},
        {buffer_u32, 4294967295.0, {0xFF, 0xFF, 0xFF, 0xFF}, 4294967295.0},
        {buffer_s32, -5.9, {0xFB, 0xFF, 0xFF, 0xFF}, -5},
        {buffer_f32, 1.5, {0, 0, 0xC0, 0x3F}, 1.5},
        {buffer_f64, 2.0, {0, 0, 0, 0, 0, 0, 0, 0x40}, 2.0},
        {buffer_bool, 0.7, {1}, 1},
        {buffer_bool, 0.3, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Buffer_Standard b(int32_t(c.stored.size()), buffer_fixed, 1);
        ASSERT_EQ(WriteReal(b, c.type, c.in), BUFFER_OK);
        EXPECT_EQ(Bytes(b), c.stored);
        b.Seek(0, 0);
        Read r = ReadOne(b, c.type);
        EXPECT_EQ(r.code, BUFFER_OK);
        EXPECT_EQ(r.value.kind, uint32_t(VALUE_REAL));
        EXPECT_EQ(r.value.real, c.out);
        EXPECT_EQ(b.position, int32_t(c.stored.size()));
    }
}

TEST(BufferTypes, SixtyFourBitIntegersAndTextsKeepTheirKinds) {
    Buffer_Standard b(32, buffer_fixed, 1);
    DynValue big = MakeInt64(INT64_C(0x0102030405060708));
    ASSERT_EQ(b.Write(buffer_u64, &big), BUFFER_OK);
    ASSERT_EQ(WriteText(b, buffer_string, "h\xC3\xA9"), BUFFER_OK);
    ASSERT_EQ(WriteText(b, buffer_text, "xy"), BUFFER_OK);
    EXPECT_EQ(b.position, 8 + 4 + 2);
    EXPECT_EQ(b.data[0], 8);
    EXPECT_EQ(b.data[11], 0);

    b.Seek(0, 0);
    Read r = ReadOne(b, buffer_u64);
    EXPECT_EQ(r.value.kind, uint32_t(VALUE_INT64));
    EXPECT_EQ(r.value.i64, INT64_C(0x0102030405060708));
    r = ReadOne(b, buffer_string);
    EXPECT_STREQ(Value_GetStringText(&r.value), "h\xC3\xA9");
    Value_Release(&r.value);
    r = ReadOne(b, buffer_text);
    EXPECT_STREQ(Value_GetStringText(&r.value), "xy");
    Value_Release(&r.value);
}

TEST(BufferTypes, UnsupportedTypesAndMissingTextsAreRefused) {
    Buffer_Standard b(8, buffer_fixed, 1);
    EXPECT_EQ(WriteReal(b, buffer_f16, 1), BUFFER_BAD_TYPE);
    EXPECT_EQ(WriteReal(b, 99, 1), BUFFER_BAD_TYPE);
    EXPECT_EQ(b.position, 0);
    // The 16-bit float reads nothing but still steps over its two bytes.
    Read r = ReadOne(b, buffer_f16);
    EXPECT_EQ(r.code, BUFFER_BAD_TYPE);
    EXPECT_EQ(r.value.real, 0);
    EXPECT_EQ(b.position, 2);
}

TEST(BufferGrow, GrowsByDoublingAndFromSizeZero) {
    Buffer_Standard b(1, buffer_grow, 1);
    ASSERT_EQ(WriteText(b, buffer_string, "0123456789"), BUFFER_OK);
    EXPECT_EQ(b.size, 16);
    EXPECT_EQ(b.position, 11);
    EXPECT_EQ(b.usedSize, 11);

    // A grow buffer of size 0 has nothing to double; writes still fit.
    for (int32_t type : {int32_t(buffer_u8), int32_t(buffer_u32), int32_t(buffer_f64)}) {
        SCOPED_TRACE(type);
        Buffer_Standard empty(0, buffer_grow, 1);
        ASSERT_EQ(WriteReal(empty, type, 5), BUFFER_OK);
        EXPECT_EQ(empty.size, Buffer_TypeSize(type));
        empty.Seek(0, 0);
        EXPECT_EQ(ReadOne(empty, type).value.real, 5);
    }
    Buffer_Standard loaded;  // the default constructor: no block at all
    ASSERT_EQ(WriteText(loaded, buffer_text, "abc"), BUFFER_OK);
    EXPECT_EQ(loaded.size, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded.data), 3), "abc");
}

TEST(BufferWrap, AlignmentCarriesAcrossTheSeam) {
    Buffer_Standard b(10, buffer_wrap, 4);
    for (double v : {0x11111111, 0x22222222, 0x33333333}) ASSERT_EQ(WriteReal(b, buffer_u32, v), BUFFER_OK);
    EXPECT_EQ(b.wrapOffset, 2);
    EXPECT_EQ(b.position, 2);
    ASSERT_EQ(WriteReal(b, buffer_u32, 0x44444444), BUFFER_OK);
    EXPECT_EQ(b.position, 6);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0x33, 0x33, 0x44, 0x44, 0x44, 0x44, 0x22, 0x22, 0x33, 0x33}));

    // Reading gathers round the seam in the same way.
    b.Seek(0, 8);
    Read r = ReadOne(b, buffer_u32);
    EXPECT_EQ(r.code, BUFFER_OK);
    EXPECT_EQ(r.value.real, 0x33333333);
    EXPECT_EQ(b.position, 2);
}

TEST(BufferFixed, WritesAndReadsStopAtTheEnd) {
    Buffer_Standard b(6, buffer_fixed, 1);
    ASSERT_EQ(WriteReal(b, buffer_u32, 1), BUFFER_OK);
    EXPECT_EQ(WriteReal(b, buffer_u32, 2), BUFFER_NO_ROOM);
    EXPECT_EQ(b.position, 4);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0}));
    ASSERT_EQ(WriteReal(b, buffer_u16, 3), BUFFER_OK);
    EXPECT_EQ(WriteReal(b, buffer_u8, 4), BUFFER_NO_ROOM);

    b.Seek(0, 4);
    Read r = ReadOne(b, buffer_u32);  // two bytes short
    EXPECT_EQ(r.code, BUFFER_PAST_END);
    EXPECT_EQ(r.value.real, BUFFER_READ_FAILED_VALUE);
    EXPECT_EQ(b.position, 4);
    b.Seek(2, 0);
    EXPECT_EQ(ReadOne(b, buffer_u8).value.real, BUFFER_READ_FAILED_VALUE);
}

// Unaligned buffers, aligned ones and buffers that must grow take different
// roads to the store; every road converts a real as the argument getters do.
TEST(BufferTypes, EveryRoadConvertsAwkwardRealsAsTheGetters) {
    const double reals[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300, 9.3e18, -9223372036854775808.0, 300.7, -5.5};
    for (double real : reals) {
        SCOPED_TRACE(real);
        DynValue v = Value_Real(real);
        uint8_t byte = uint8_t(Arg_GetInt32(&v, 0));
        float f = Arg_GetFloat(&v, 0);
        std::vector<uint8_t> expected{byte, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(&expected[4], &f, 4);

        Buffer_Standard plain(8, buffer_fixed, 1), aligned(8, buffer_fixed, 4), growing(0, buffer_grow, 1);
        for (IBuffer* b : {static_cast<IBuffer*>(&plain), static_cast<IBuffer*>(&aligned),
                           static_cast<IBuffer*>(&growing)}) {
            ASSERT_EQ(b->Write(buffer_u8, &v), BUFFER_OK);
            b->Seek(0, 4);
            ASSERT_EQ(b->Write(buffer_f32, &v), BUFFER_OK);
            EXPECT_EQ(b->position, 8);
            EXPECT_EQ(std::vector<uint8_t>(b->data, b->data + 8), expected);
        }
    }
}

TEST(BufferStrings, AStringThatDoesNotFitAFixedBufferWritesNothing) {
    Buffer_Standard b(8, buffer_fixed, 1);
    ASSERT_EQ(WriteText(b, buffer_string, "abc"), BUFFER_OK);
    EXPECT_EQ(WriteText(b, buffer_string, "defg"), BUFFER_NO_ROOM);  // five bytes with the terminator, four left
    EXPECT_EQ(b.position, 4);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 0, 0, 0}));
    ASSERT_EQ(WriteText(b, buffer_string, "def"), BUFFER_OK);  // exactly the room left
    EXPECT_EQ(b.position, 8);
    EXPECT_EQ(b.data[7], 0);
}

TEST(BufferStrings, AStringWithoutTerminatorEndsAtTheUsedSize) {
    Buffer_Standard b(8, buffer_fixed, 1);
    for (int i = 0; i < 8; ++i) b.data[i] = uint8_t('a' + i);
    b.usedSize = 5;
    Read r = ReadOne(b, buffer_string);
    EXPECT_EQ(r.code, BUFFER_OK);
    EXPECT_STREQ(Value_GetStringText(&r.value), "abcde");
    EXPECT_EQ(b.position, 6);
    Value_Release(&r.value);
    // Nothing was written from the used size on.
    r = ReadOne(b, buffer_string);
    EXPECT_EQ(r.code, BUFFER_PAST_END);
    EXPECT_EQ(r.value.real, BUFFER_READ_FAILED_VALUE);
}

TEST(BufferSeek, ModesMoveThePosition) {
    struct Case {
        int32_t kind, start, mode, offset, expected;
    } cases[] = {
        {buffer_fixed, 4, 0, -3, 0}, {buffer_fixed, 4, 0, 30, 30}, {buffer_fixed, 4, 1, -9, 0},
        {buffer_fixed, 4, 1, 30, 34}, {buffer_fixed, 4, 2, 3, 7},  {buffer_fixed, 4, 2, 20, 0},
        {buffer_fixed, 4, 2, -1, 10}, {buffer_fixed, 4, 9, 1, 4},  {buffer_wrap, 4, 1, -7, 7},
        {buffer_wrap, 4, 1, -27, 7},  {buffer_wrap, 4, 1, 13, 7},  {buffer_wrap, 4, 1, 2000000000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.mode << " " << c.offset);
        Buffer_Standard b(10, c.kind, 1);
        b.Seek(0, c.start);
        EXPECT_EQ(b.Seek(c.mode, c.offset), c.expected);
    }
}

TEST(BufferSeek, ARelativeWrapKeepsTheAlignmentPhase) {
    Buffer_Standard b(10, buffer_wrap, 4);
    b.Seek(0, 8);
    EXPECT_EQ(b.Seek(1, 4), 2);  // logical 12
    EXPECT_EQ(b.wrapOffset, 2);
    EXPECT_EQ(b.Seek(1, -4), 8);  // back to logical 8
    EXPECT_EQ(b.wrapOffset, 0);
}

TEST(BufferPeekPoke, StayInsideAndWrapRoundTheSeam) {
    Buffer_Standard fixed(6, buffer_fixed, 1);
    fixed.usedSize = 0;
    DynValue v = Value_Real(0xBEEF);
    fixed.Poke(5, buffer_u16, &v);  // one byte short
    EXPECT_EQ(Bytes(fixed), std::vector<uint8_t>(6, 0));
    fixed.Poke(-1, buffer_u8, &v);
    EXPECT_EQ(fixed.usedSize, 0);
    fixed.Poke(4, buffer_u16, &v);
    EXPECT_EQ(fixed.data[4], 0xEF);
    EXPECT_EQ(fixed.usedSize, 6);
    EXPECT_EQ(fixed.position, 0);

    DynValue out = Value_Undefined();
    fixed.Peek(4, buffer_u16, &out);
    EXPECT_EQ(out.real, 0xBEEF);
    for (int32_t offset : {-1, 5, 100}) {
        fixed.Peek(offset, buffer_u16, &out);
        EXPECT_EQ(out.real, 0) << offset;
    }

    Buffer_Standard wrap(6, buffer_wrap, 1);
    DynValue word = Value_Real(0x04030201);
    wrap.Poke(10, buffer_u32, &word);  // offset 4: bytes 4, 5, 0, 1
    EXPECT_EQ(Bytes(wrap), (std::vector<uint8_t>{3, 4, 0, 0, 1, 2}));
    wrap.Peek(4, buffer_u32, &out);
    EXPECT_EQ(out.real, 0x04030201);
}

TEST(BufferFast, TakesOnlyBytesWithoutAlignmentOrGrowth) {
    Buffer_Fast b(2, 8);
    EXPECT_EQ(WriteReal(b, buffer_s8, 1), BUFFER_TYPE_REFUSED);
    EXPECT_EQ(WriteReal(b, buffer_u16, 1), BUFFER_TYPE_REFUSED);
    EXPECT_EQ(b.position, 0);
    EXPECT_EQ(WriteReal(b, buffer_u8, 300), BUFFER_OK);
    EXPECT_EQ(WriteReal(b, buffer_u8, 9), BUFFER_OK);  // no alignment step
    EXPECT_EQ(WriteReal(b, buffer_u8, 1), BUFFER_NO_ROOM);
    EXPECT_EQ(b.size, 2);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{44, 9}));

    Read r = ReadOne(b, buffer_u8);  // at the end
    EXPECT_EQ(r.code, BUFFER_NO_ROOM);
    EXPECT_EQ(r.value.real, 0);
    b.Seek(0, 0);
    EXPECT_EQ(ReadOne(b, buffer_u8).value.real, 44);
    EXPECT_EQ(ReadOne(b, buffer_u16).code, BUFFER_TYPE_REFUSED);

    DynValue v = Value_Real(7), out = Value_Undefined();
    b.Poke(2, buffer_u8, &v);
    b.Poke(0, buffer_u16, &v);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{44, 9}));
    b.Poke(1, buffer_u8, &v);
    b.Peek(1, buffer_u8, &out);
    EXPECT_EQ(out.real, 7);
    b.Peek(1, buffer_u16, &out);
    EXPECT_EQ(out.real, 0);
}

TEST(BufferStrings, TheStringHelpersTravelThroughTheScratchValue) {
    Buffer_Standard b(0, buffer_grow, 1);
    ASSERT_EQ(b.WriteString("hello"), BUFFER_OK);
    ASSERT_EQ(b.WriteString(nullptr), BUFFER_OK);
    EXPECT_EQ(Value_Kind(&b.scratch), uint32_t(VALUE_UNDEFINED));
    b.Seek(0, 0);
    char* first = b.ReadString();
    char* second = b.ReadString();
    EXPECT_STREQ(first, "hello");
    EXPECT_STREQ(second, "\x04");
    EXPECT_EQ(b.ReadString(), nullptr);
    MemoryManager_Free(first);
    MemoryManager_Free(second);
}

}  // namespace
