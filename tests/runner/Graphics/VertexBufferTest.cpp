// Writing vertex buffers through the checked and the unchecked writers, and
// making them from binary buffers; no device is needed for any of it.
#include "VertexBufferFixture.h"

namespace {

class VertexBuffers : public testing::Test, public VertexBufferFixture {
protected:
    void SetUp() override { RegisterBuiltins(); }
    void TearDown() override { FreeEverything(); }
};

// Each writer into a format of just its element, through either set.
class VertexWriters : public testing::TestWithParam<bool>, public VertexBufferFixture {
protected:
    void SetUp() override {
        RegisterBuiltins();
        Vertex_SelectWriters(GetParam());
    }
    void TearDown() override { FreeEverything(); }
};

TEST_P(VertexWriters, EachWriterStoresItsBytes) {
    struct Case {
        const char* writer;
        std::vector<double> values;
        int32_t type, usage;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"vertex_position", {1.5, -2}, VERTEX_TYPE_FLOAT2, VERTEX_USAGE_POSITION, AsBytes<float>({1.5f, -2.0f})},
        {"vertex_position_3d", {1, 2, 3}, VERTEX_TYPE_FLOAT3, VERTEX_USAGE_POSITION, AsBytes<float>({1, 2, 3})},
        {"vertex_colour", {0x0000FF, 0.5}, VERTEX_TYPE_COLOUR, VERTEX_USAGE_COLOUR, {0x00, 0x00, 0xFF, 0x7F}},
        {"vertex_colour", {0xFF8040, 2.0}, VERTEX_TYPE_COLOUR, VERTEX_USAGE_COLOUR, {0xFF, 0x80, 0x40, 0xFF}},
        {"vertex_argb", {0x11223344}, VERTEX_TYPE_COLOUR, VERTEX_USAGE_COLOUR, {0x44, 0x33, 0x22, 0x11}},
        {"vertex_texcoord", {0.25, 0.75}, VERTEX_TYPE_FLOAT2, VERTEX_USAGE_TEXCOORD, AsBytes<float>({0.25f, 0.75f})},
        {"vertex_normal", {0, 0, -1}, VERTEX_TYPE_FLOAT3, VERTEX_USAGE_NORMAL, AsBytes<float>({0, 0, -1})},
        {"vertex_float1", {7}, VERTEX_TYPE_FLOAT1, 9, AsBytes<float>({7})},
        {"vertex_float2", {7, 8}, VERTEX_TYPE_FLOAT2, 10, AsBytes<float>({7, 8})},
        {"vertex_float3", {7, 8, 9}, VERTEX_TYPE_FLOAT3, 12, AsBytes<float>({7, 8, 9})},
        {"vertex_float4", {7, 8, 9, 0.5}, VERTEX_TYPE_FLOAT4, 13, AsBytes<float>({7, 8, 9, 0.5f})},
        {"vertex_ubyte4", {1, 255, 263, 512}, VERTEX_TYPE_UBYTE4, 5, {1, 255, 7, 0}},
    };
    for (const Case& c : cases) {
        Call("vertex_format_begin", {});
        Call("vertex_format_add_custom", {R(c.type), R(c.usage)});
        double format = Real("vertex_format_end", {});
        double buffer = Real("vertex_create_buffer", {});
        Call("vertex_begin", {R(buffer), R(format)});
        for (int vertex = 0; vertex < 2; ++vertex) {
            std::vector<DynValue> args = {R(buffer)};
            for (double v : c.values) args.push_back(R(v));
            EXPECT_EQ(Real(c.writer, args), 0.0) << c.writer;
        }
        Call("vertex_end", {R(buffer)});
        EXPECT_EQ(Real("vertex_get_number", {R(buffer)}), 2.0) << c.writer;
        uint32_t size = uint32_t(c.bytes.size());
        EXPECT_EQ(Bytes(buffer, 0, size), c.bytes) << c.writer;
        EXPECT_EQ(Bytes(buffer, size, size), c.bytes) << c.writer << ", second vertex";
        EXPECT_EQ(GR_VertexBuffer_Get(int32_t(buffer))->writeOffset, 2 * size) << c.writer;
        EXPECT_EQ(Errors(), "") << c.writer;
    }
}

INSTANTIATE_TEST_SUITE_P(CheckedAndUnchecked, VertexWriters, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Checked" : "Unchecked"; });

TEST_F(VertexBuffers, CheckedWritersFindTheirElementInAnyOrder) {
    double format = Format({"vertex_format_add_position", "vertex_format_add_colour", "vertex_format_add_texcoord"});
    double buffer = Real("vertex_create_buffer", {});
    Call("vertex_begin", {R(buffer), R(format)});
    Call("vertex_texcoord", {R(buffer), R(0.5), R(1)});
    Call("vertex_argb", {R(buffer), R(0xFF000000u)});
    Call("vertex_position", {R(buffer), R(3), R(4)});
    // The float writers match by type alone: the first free two-float
    // element of the second vertex is its position.
    Call("vertex_float2", {R(buffer), R(5), R(6)});
    Call("vertex_float2", {R(buffer), R(0), R(0.5)});
    Call("vertex_argb", {R(buffer), R(0x01020304)});
    Call("vertex_end", {R(buffer)});
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(Real("vertex_get_number", {R(buffer)}), 2.0);
    EXPECT_EQ(Bytes(buffer, 0, 8), AsBytes<float>({3, 4}));
    EXPECT_EQ(Bytes(buffer, 8, 4), (std::vector<uint8_t>{0, 0, 0, 0xFF}));
    EXPECT_EQ(Bytes(buffer, 12, 8), AsBytes<float>({0.5f, 1}));
    EXPECT_EQ(Bytes(buffer, 20, 8), AsBytes<float>({5, 6}));
    EXPECT_EQ(Bytes(buffer, 28, 4), (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(Bytes(buffer, 32, 8), AsBytes<float>({0, 0.5f}));

    Call("vertex_begin", {R(buffer), R(format)});
    Call("vertex_position", {R(buffer), R(1), R(1)});
    Call("vertex_position", {R(buffer), R(1), R(1)});
    EXPECT_TRUE(Reported("VERTEX BUILDER: element already written, must write the whole vertex first", true));
    Call("vertex_normal", {R(buffer), R(0), R(0), R(1)});
    EXPECT_TRUE(Reported("VERTEX BUILDER: Vertex format does not contain selected type.", true));
    Call("vertex_end", {R(buffer)});
    EXPECT_TRUE(Reported("vertex_end: Must finish writing vertex before end.", true));
    EXPECT_EQ(Real("vertex_get_number", {R(buffer)}), 0.0) << "begin starts the contents over";
}

TEST_F(VertexBuffers, TheBlockGrowsAndKeepsWhatWasWritten) {
    double format = PositionColour();
    double buffer = Real("vertex_create_buffer_ext", {R(100)});
    EXPECT_EQ(Real("vertex_get_buffer_size", {R(buffer)}), 256.0) << "blocks start at 256 bytes";
    EXPECT_EQ(Real("vertex_get_buffer_size", {R(Real("vertex_create_buffer_ext", {R(-5)}))}), 256.0);
    EXPECT_EQ(Real("vertex_get_buffer_size", {R(Real("vertex_create_buffer", {}))}), 32768.0);

    Call("vertex_begin", {R(buffer), R(format)});
    for (int i = 0; i < 100; ++i) Vertex(buffer, i, -i, 0xFFFFFF);
    Call("vertex_end", {R(buffer)});
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(Real("vertex_get_number", {R(buffer)}), 100.0);
    EXPECT_GE(Real("vertex_get_buffer_size", {R(buffer)}), 1200.0);
    for (int i : {0, 21, 99}) EXPECT_EQ(Bytes(buffer, 12 * i, 8), AsBytes<float>({float(i), float(-i)})) << i;
}

TEST_F(VertexBuffers, UncheckedWritersAppendInCallOrderAndIgnoreWhatTheyCannotTouch) {
    double format = PositionColour();
    double buffer = Real("vertex_create_buffer_ext", {R(256)});
    Vertex_SelectWriters(false);
    Call("vertex_begin", {R(buffer), R(format)});
    // Colour before position is trusted: the bytes go where they are written.
    Call("vertex_argb", {R(buffer), R(0x01020304)});
    Call("vertex_position", {R(buffer), R(1), R(2)});
    Call("vertex_position", {R(buffer), R(3), R(4)});
    EXPECT_EQ(Real("vertex_get_number", {R(buffer)}), 1.0);
    Call("vertex_position", {R(buffer + 1), R(3), R(4)});
    Call("vertex_position", {R(buffer)});
    Call("vertex_submit", {R(buffer + 1), R(4), R(-1)});
    Call("vertex_freeze", {R(buffer + 1)});
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(GR_VertexBuffer_Get(int32_t(buffer))->writeOffset, 20u);
    EXPECT_EQ(Bytes(buffer, 0, 12), (std::vector<uint8_t>{4, 3, 2, 1, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40}));

    // Unchecked writes without vertex_begin find room all the same.
    double fresh = Real("vertex_create_buffer_from_buffer_ext", {R(Real("buffer_create", {R(1), R(buffer_fixed), R(1)})),
                                                                 R(format), R(0), R(0)});
    EXPECT_EQ(Real("vertex_get_buffer_size", {R(fresh)}), 0.0);
    for (int i = 0; i < 10; ++i) Call("vertex_float4", {R(fresh), R(i), R(i), R(i), R(i)});
    EXPECT_EQ(Bytes(fresh, 144, 16), AsBytes<float>({9, 9, 9, 9}));

    Vertex_SelectWriters(true);
    Call("vertex_position", {R(buffer)});
    EXPECT_TRUE(Reported("VERTEX BUILDER: Illegal argument count", true));
}

TEST_F(VertexBuffers, MisuseIsFatal) {
    double format = PositionColour();
    double buffer = Real("vertex_create_buffer", {});
    double unbegun = Real("vertex_create_buffer", {});
    struct Case {
        const char* builtin;
        std::vector<double> args;
        const char* message;
        double result;
    } cases[] = {
        {"vertex_create_buffer", {1}, "vertex_create_buffer: Illegal argument count", -1},
        {"vertex_delete_buffer", {}, "vertex_delete_buffer: Illegal argument count", -1},
        {"vertex_delete_buffer", {9}, "vertex_delete_buffer: Invalid vertex buffer specified", -1},
        {"vertex_begin", {buffer}, "vertex_begin: Illegal argument count", -1},
        {"vertex_begin", {9, format}, "vertex_begin: Illegal vertex buffer specified.", -1},
        {"vertex_begin", {buffer, 5}, "vertex_begin: Illegal vertex format specified.", -1},
        {"vertex_end", {}, "vertex_end: Illegal argument count", -1},
        {"vertex_end", {-1}, "vertex_end: Illegal vertex buffer specified.", -1},
        {"vertex_position", {buffer, 1}, "VERTEX BUILDER: Illegal argument count", 0},
        {"vertex_colour", {9, 1, 1}, "VERTEX BUILDER: Illegal vertex buffer specified.", 0},
        {"vertex_texcoord", {unbegun, 1, 1}, "VERTEX BUILDER: Must use vertex_begin() before writing to buffer", 0},
        {"vertex_get_number", {}, "vertex_get_number: Illegal argument count", -1},
        {"vertex_get_number", {9}, "vertex_get_number: specified vertex buffer doesn't exists", -1},
        {"vertex_submit", {buffer, 4}, "vertex_submit: Illegal argument count", -1},
        {"vertex_submit", {9, 4, -1}, "vertex_submit: Illegal vertex buffer specified.", -1},
        {"vertex_submit", {unbegun, 4, -1}, "vertex_submit: Must finish with vertex_end() before submitting.", -1},
        {"vertex_freeze", {}, "vertex_freeze: Illegal argument count", -1},
        {"vertex_freeze", {9}, "vertex_freeze: Illegal vertex buffer specified.", -1},
        {"vertex_create_buffer_from_buffer", {0}, "vertex_create_buffer_from_buffer: Illegal argument count", -1},
        {"vertex_create_buffer_from_buffer", {9, format}, "vertex_create_buffer_from_buffer: specified buffer doesn't exists", -1},
        {"vertex_create_buffer_from_buffer_ext", {0, format, 0}, "vertex_create_buffer_from_buffer_ext: Illegal argument count", -1},
        {"vertex_create_buffer_from_buffer_ext", {9, format, 0, 1}, "vertex_create_buffer_from_buffer_ext: specified buffer doesn't exists", -1},
    };
    for (const Case& c : cases) {
        std::vector<DynValue> args;
        for (double a : c.args) args.push_back(R(a));
        EXPECT_EQ(Real(c.builtin, args), c.result) << c.builtin;
        EXPECT_TRUE(Reported(c.message, true)) << c.builtin;
    }

    Call("vertex_begin", {R(buffer), R(format)});
    Call("vertex_freeze", {R(buffer)});
    EXPECT_TRUE(Reported("vertex_freeze: must end the vertex builder first", true));
    Vertex(buffer, 0, 0, 0);
    Call("vertex_end", {R(buffer)});
    for (double type : {0.0, 7.0}) {
        Call("vertex_submit", {R(buffer), R(type), R(-1)});
        EXPECT_TRUE(Reported("vertex_submit: Primitive type error.", true)) << type;
    }
    double source = Real("buffer_create", {R(8), R(buffer_fixed), R(1)});
    Call("vertex_create_buffer_from_buffer", {R(source), R(0x1000009)});
    EXPECT_TRUE(Reported("vertex_create_buffer_from_buffer: specified vertex format doesn't exist", true));
    Call("vertex_create_buffer_from_buffer_ext", {R(source), R(-1), R(0), R(1)});
    EXPECT_TRUE(Reported("vertex_create_buffer_from_buffer_ext: specified vertex format doesn't exist", true));

    EXPECT_EQ(Real("vertex_get_buffer_size", {R(9)}), -1.0);
    EXPECT_TRUE(Reported("Vertex Buffer index is out of range", false));
}

TEST_F(VertexBuffers, DeletingAFormatLeavesNoBufferHoldingIt) {
    double format = PositionColour();
    double finished = Real("vertex_create_buffer", {});
    Call("vertex_begin", {R(finished), R(format)});
    Vertex(finished, 1, 1, 0);
    Call("vertex_end", {R(finished)});
    double building = Real("vertex_create_buffer", {});
    Call("vertex_begin", {R(building), R(format)});
    Call("vertex_position", {R(building), R(1), R(1)});

    Call("vertex_format_delete", {R(format)});
    Call("vertex_colour", {R(building), R(0), R(1)});
    EXPECT_TRUE(Reported("VERTEX BUILDER: Must use vertex_begin() before writing to buffer", true));
    Call("vertex_end", {R(building)});
    EXPECT_EQ(Errors(), "") << "the unfinished vertex went with its format";
    Call("vertex_submit", {R(finished), R(4), R(-1)});
    EXPECT_TRUE(Reported("vertex_submit: Must finish with vertex_end() before submitting.", true));

    double reused = PositionColour();
    EXPECT_EQ(reused, format);
    EXPECT_EQ(GR_VertexBuffer_Get(int32_t(finished))->contents, nullptr) << "a new format in the slot is not taken up";
}

TEST_F(VertexBuffers, MadeFromBinaryBuffers) {
    double format = PositionColour();
    double source = Real("buffer_create", {R(30), R(buffer_fixed), R(1)});
    for (int i = 0; i < 30; ++i) Call("buffer_poke", {R(source), R(i), R(buffer_u8), R(i)});

    double whole = Real("vertex_create_buffer_from_buffer", {R(source), R(format)});
    EXPECT_EQ(Real("vertex_get_number", {R(whole)}), 2.0) << "30 bytes hold two whole vertices";
    EXPECT_EQ(Real("vertex_get_buffer_size", {R(whole)}), 256.0);
    std::vector<uint8_t> expected(30);
    for (int i = 0; i < 30; ++i) expected[size_t(i)] = uint8_t(i);
    EXPECT_EQ(Bytes(whole, 0, 30), expected);
    EXPECT_EQ(GR_VertexBuffer_Get(int32_t(whole))->writeOffset, 30u);

    double empty = Format({});
    EXPECT_EQ(Real("vertex_get_number", {R(Real("vertex_create_buffer_from_buffer", {R(source), R(empty)}))}), 0.0);

    struct Case {
        int kind, offset, count;
        std::vector<uint8_t> first;  // the first 4 bytes
        uint32_t size;
    } cases[] = {
        {buffer_fixed, 4, 1, {4, 5, 6, 7}, 12},
        {buffer_wrap, 24, 1, {24, 25, 26, 27}, 12},
        {buffer_fixed, 0, -3, {}, 0},
    };
    for (const Case& c : cases) {
        double from = Real("buffer_create", {R(30), R(c.kind), R(1)});
        for (int i = 0; i < 30; ++i) Call("buffer_poke", {R(from), R(i), R(buffer_u8), R(i)});
        double made = Real("vertex_create_buffer_from_buffer_ext", {R(from), R(format), R(c.offset), R(c.count)});
        EXPECT_EQ(Real("vertex_get_buffer_size", {R(made)}), double(c.size)) << c.kind;
        EXPECT_EQ(Real("vertex_get_number", {R(made)}), double(c.size / 12)) << c.kind;
        EXPECT_EQ(Bytes(made, 0, uint32_t(c.first.size())), c.first) << c.kind;
        if (c.kind == buffer_wrap) {
            EXPECT_EQ(Bytes(made, 4, 8), (std::vector<uint8_t>{28, 29, 0, 1, 2, 3, 4, 5})) << "the source wraps";
        }
    }
    EXPECT_EQ(Errors(), "");
}

}  // namespace
