#include <gtest/gtest.h>

#include "runner/Buffer/BufferFixture.h"

namespace {

using BufferBuiltins = BufferFixture;

const char* const ILLEGAL = "Illegal Buffer Index\n";

TEST_F(BufferBuiltins, IdsAreReusedLowestFirstAndTheTableGrows) {
    for (int i = 0; i < 40; ++i) EXPECT_EQ(NewBuffer(4, buffer_fixed), i);
    Call("buffer_delete", {R(3)});
    Call("buffer_delete", {R(35)});
    EXPECT_FALSE(Real("buffer_exists", {R(3)}));
    EXPECT_EQ(NewBuffer(4, buffer_grow), 3);
    EXPECT_EQ(NewBuffer(4, buffer_grow), 35);
    EXPECT_EQ(NewBuffer(4, buffer_grow), 40);
    EXPECT_FALSE(Real("buffer_exists", {R(1000)}));
    EXPECT_FALSE(Real("buffer_exists", {R(-1)}));
    EXPECT_EQ(Errors(), "");
}

TEST_F(BufferBuiltins, CreateRefusesBadSizesAlignmentsAndKinds) {
    struct Case {
        double size, kind, alignment;
        const char* message;
    } cases[] = {
        {0, buffer_fixed, 1, "buffer_create: Illegal size\n"},
        {-4, buffer_fixed, 1, "buffer_create: Illegal size\n"},
        {4, buffer_fixed, 0, "buffer_create: Illegal alignment size\n"},
        {4, buffer_fixed, 2048, "buffer_create: Illegal alignment size\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Real("buffer_create", {R(c.size), R(c.kind), R(c.alignment)}), -1);
        EXPECT_EQ(Errors(), c.message);
    }
    ErrorCapture capture;
    double id = Real("buffer_create", {R(4), R(7), R(1)});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(id, 0);  // the id was taken; its slot stays empty
    EXPECT_FALSE(Real("buffer_exists", {R(id)}));
    EXPECT_EQ(NewBuffer(4, buffer_fast), 0);
}

TEST_F(BufferBuiltins, BadIdsReportAndGiveTheDefaultResult) {
    struct Case {
        const char* name;
        std::vector<DynValue> args;
        double expected;
    } cases[] = {
        {"buffer_write", {R(9), R(buffer_u8), R(1)}, -1}, {"buffer_read", {R(9), R(buffer_u8)}, 0},
        {"buffer_peek", {R(9), R(0), R(buffer_u8)}, 0},   {"buffer_seek", {R(9), R(0), R(0)}, -1},
        {"buffer_get_size", {R(9)}, -1},                  {"buffer_tell", {R(9)}, -1},
        {"buffer_save", {R(9), S("x.bin")}, 0},           {"buffer_save_async", {R(9), S("x"), R(0), R(1)}, -1},
        {"buffer_load_async", {R(9), S("x"), R(0), R(-1)}, -1},
    };
    for (Case& c : cases) {
        EXPECT_EQ(Real(c.name, c.args), c.expected) << c.name;
        EXPECT_EQ(Errors(), ILLEGAL) << c.name;
    }
    Call("buffer_poke", {R(9), R(0), R(buffer_u8), R(1)});
    Call("buffer_fill", {R(9), R(0), R(buffer_u8), R(1), R(1)});
    EXPECT_EQ(Errors(), std::string(ILLEGAL) + ILLEGAL);
    Call("buffer_get_address", {R(9)});
    EXPECT_EQ(Errors(), "buffer_get_address: Illegal Buffer Index\n");
    Call("buffer_delete", {R(9)});
    EXPECT_EQ(Errors(), "");
}

TEST_F(BufferBuiltins, ReadingPastTheEndReportsAndGivesZero) {
    int32_t id = NewBuffer(6, buffer_fixed);
    EXPECT_EQ(Real("buffer_seek", {R(id), R(0), R(4)}), 4);
    EXPECT_EQ(Real("buffer_read", {R(id), R(buffer_u32)}), 0);
    EXPECT_EQ(Errors(), "Attempting to read from outside the buffer, returning 0\n");
    EXPECT_EQ(Real("buffer_tell", {R(id)}), 4);
}

TEST_F(BufferBuiltins, WritesReadsPeeksAndPokesThroughTheTable) {
    int32_t id = NewBuffer(1, buffer_grow, 2);
    EXPECT_EQ(Real("buffer_write", {R(id), R(buffer_u8), R(65)}), 0);
    EXPECT_EQ(Real("buffer_write", {R(id), R(buffer_s16), R(-3)}), 0);
    EXPECT_EQ(Real("buffer_write", {R(id), R(buffer_string), S("hi")}), 0);
    EXPECT_EQ(Real("buffer_tell", {R(id)}), 7);
    EXPECT_EQ(Real("buffer_get_size", {R(id)}), 8);
    EXPECT_EQ(Real("buffer_write", {R(id), R(buffer_f16), R(1)}), -1);
    Call("buffer_poke", {R(id), R(1), R(buffer_u8), R(66)});
    EXPECT_EQ(Real("buffer_peek", {R(id), R(1), R(buffer_u8)}), 66);
    EXPECT_EQ(Real("buffer_seek", {R(id), R(0), R(0)}), 0);
    EXPECT_EQ(Real("buffer_read", {R(id), R(buffer_u8)}), 65);
    EXPECT_EQ(Real("buffer_read", {R(id), R(buffer_s16)}), -3);
    EXPECT_EQ(Text("buffer_read", {R(id), R(buffer_string)}), "hi");
    EXPECT_EQ(Real("buffer_sizeof", {R(buffer_f64)}), 8);
    EXPECT_EQ(Real("buffer_sizeof", {R(buffer_string)}), 0);

    DynValue address = Call("buffer_get_address", {R(id)});
    EXPECT_EQ(Value_Kind(&address), uint32_t(VALUE_PTR));
    EXPECT_EQ(address.ptr, Buffer_Get(id)->data);

    Call("buffer_resize", {R(id), R(3)});
    EXPECT_EQ(Real("buffer_get_size", {R(id)}), 3);
    Call("buffer_fill", {R(id), R(0), R(buffer_u8), R(9), R(-1)});
    EXPECT_EQ(Text("buffer_md5", {R(id), R(0), R(-1)}), "f7a2064dbe5085bfdd17dd8e5c03fa9e");
    EXPECT_EQ(Errors(), "");
}

TEST_F(BufferBuiltins, DeleteKeepsABufferThatASoundHolds) {
    int32_t id = NewBuffer(4, buffer_fixed);
    Buffer_Get(id)->IncInUse();
    Call("buffer_delete", {R(id)});
    EXPECT_EQ(Errors(), "Cannot delete buffer, it's in use\n");
    EXPECT_TRUE(Real("buffer_exists", {R(id)}));
    Buffer_Get(id)->DecInUse();
    Call("buffer_delete", {R(id)});
    EXPECT_FALSE(Real("buffer_exists", {R(id)}));
}

TEST_F(BufferBuiltins, CopyRefusesBadAndIdenticalBuffers) {
    int32_t a = NewBuffer(4, buffer_fixed);
    int32_t b = NewBuffer(2, buffer_grow);
    Call("buffer_poke", {R(a), R(0), R(buffer_u32), R(0x04030201)});
    EXPECT_EQ(Real("buffer_copy", {R(a), R(1), R(3), R(b), R(1)}), 0);
    EXPECT_EQ(Real("buffer_get_size", {R(b)}), 4);
    EXPECT_EQ(Real("buffer_peek", {R(b), R(1), R(buffer_u16)}), 0x0302);
    Call("buffer_copy", {R(a), R(0), R(4), R(a), R(0)});
    Call("buffer_copy", {R(a), R(0), R(4), R(7), R(0)});
    Call("buffer_copy", {R(7), R(0), R(4), R(a), R(0)});
    EXPECT_EQ(Errors(),
              "Source and Destination buffers can't be the same\nIllegal Source Buffer Index\nIllegal Source Buffer "
              "Index\n");
}

TEST_F(BufferBuiltins, SaveAndLoadThroughTheSaveFolder) {
    int32_t id = NewBuffer(4, buffer_fixed);
    Call("buffer_poke", {R(id), R(0), R(buffer_u32), R(0x64636261)});
    Call("buffer_save", {R(id), S("b/whole.bin")});
    Call("buffer_save_ext", {R(id), S("part.bin"), R(1), R(2)});
    EXPECT_EQ(ReadFile(m_save + "b/whole.bin"), "abcd");
    EXPECT_EQ(ReadFile(m_save + "part.bin"), "bc");

    double loaded = Real("buffer_load", {S("b/whole.bin")});
    ASSERT_GE(loaded, 0);
    IBuffer* b = Buffer_Get(int32_t(loaded));
    EXPECT_EQ(b->size, 4);
    EXPECT_EQ(b->kind, buffer_grow);
    Call("buffer_load_ext", {R(loaded), S("part.bin"), R(3)});
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b->data), size_t(b->size)), "abcbc");
    Call("buffer_load_partial", {R(loaded), S("b/whole.bin"), R(2), R(1), R(0)});
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b->data), size_t(b->size)), "cbcbc");

    EXPECT_EQ(Real("buffer_load", {S("missing.bin")}), -1);
    EXPECT_EQ(Errors(), "Cannot load buffer file\n");
    EXPECT_FALSE(Real("buffer_exists", {R(loaded + 1)}));
}

TEST_F(BufferBuiltins, Base64TextRoundTrips) {
    int32_t id = NewBuffer(3, buffer_fixed);
    Call("buffer_poke", {R(id), R(0), R(buffer_text), S("xyz")});
    std::string text = Text("buffer_base64_encode", {R(id), R(0), R(-1)});
    EXPECT_EQ(text, "eHl6");
    double copy = Real("buffer_base64_decode", {S(text.c_str())});
    ASSERT_GE(copy, 0);
    EXPECT_EQ(Text("buffer_sha1", {R(copy), R(0), R(-1)}), Text("buffer_sha1", {R(id), R(0), R(-1)}));
    Call("buffer_base64_decode_ext", {R(id), S("QQ=="), R(2)});
    EXPECT_EQ(Real("buffer_peek", {R(id), R(2), R(buffer_u8)}), 'A');
    EXPECT_EQ(Errors(), "");
}

}  // namespace
