// Vertex formats built element by element through their built-ins, their
// device declarations, and the byte-order reversal of vertex data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BuiltinCalls.h"
#include "Buffer/Buffer_Vertex.h"
#include "Function/Function_Registration.h"
#include "Graphics/VertexFormat.h"
#include "Graphics/VertexFormat_Declaration.h"
#include "Graphics_API/Graphics_API_Batch.h"

namespace {

constexpr double FIRST_ID = 0x1000000;

class VertexFormats : public testing::Test, public BuiltinCalls {
protected:
    void SetUp() override {
        Code_Function_Free();
        InitVertexFormatFunctions();
    }
    void TearDown() override {
        VertexFormat_FreeAll();
        Code_Function_Free();
    }

    // Begins a format, runs the adders by name and ends it; the new id.
    double Build(const std::vector<std::string>& adders) {
        Call("vertex_format_begin", {});
        for (const std::string& adder : adders) Call(adder.c_str(), {});
        return Real("vertex_format_end", {});
    }

    std::vector<int32_t> Offsets(double id) {
        std::vector<int32_t> offsets;
        const VertexFormat* f = VertexFormat_Get(int32_t(id));
        for (int32_t i = 0; f && i < f->count; ++i) offsets.push_back(f->elements[i].offset);
        return offsets;
    }
};

TEST_F(VertexFormats, FixedAddersLayElementsEndToEnd) {
    struct Case {
        std::vector<std::string> adders;
        std::vector<int32_t> offsets;
        int32_t size;
    } cases[] = {
        {{"vertex_format_add_position", "vertex_format_add_colour", "vertex_format_add_textcoord"}, {0, 8, 12}, 20},
        {{"vertex_format_add_position_3d", "vertex_format_add_normal", "vertex_format_add_colour",
          "vertex_format_add_texcoord"},
         {0, 12, 24, 28},
         36},
        {{}, {}, 0},
    };
    for (const Case& c : cases) {
        double id = Build(c.adders);
        const VertexFormat* f = VertexFormat_Get(int32_t(id));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Offsets(id), c.offsets);
        EXPECT_EQ(f->size, c.size);
        EXPECT_EQ(f->mask, (1u << c.adders.size()) - 1);
        for (int32_t i = 0; i < f->count; ++i) EXPECT_EQ(f->elements[i].bit, 1u << i);
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(VertexFormats, IdsTakeTheFirstFreeSlot) {
    double a = Build({"vertex_format_add_position"});
    double b = Build({"vertex_format_add_colour"});
    EXPECT_EQ(a, FIRST_ID);
    EXPECT_EQ(b, FIRST_ID + 1);
    Call("vertex_format_delete", {R(a)});
    EXPECT_EQ(VertexFormat_Get(int32_t(a)), nullptr);
    EXPECT_EQ(Build({"vertex_format_add_normal"}), FIRST_ID) << "the emptied slot is taken again";
    EXPECT_EQ(VertexFormat_Get(int32_t(a))->elements[0].usage, VERTEX_USAGE_NORMAL);
    EXPECT_EQ(Build({"vertex_format_add_normal"}), FIRST_ID + 2);

    Call("vertex_format_delete", {R(1)});
    Call("vertex_format_delete", {R(FIRST_ID + 7)});
    EXPECT_NE(VertexFormat_Get(int32_t(b)), nullptr) << "ids that name no format change nothing";
    for (double id : {0.0, 1.0, FIRST_ID + 3, -1.0}) EXPECT_EQ(VertexFormat_Get(int32_t(id)), nullptr) << id;
    EXPECT_EQ(Errors(), "");
}

TEST_F(VertexFormats, DeclarationCountsUsageIndicesPerUsage) {
    Call("vertex_format_begin", {});
    Call("vertex_format_add_position", {});
    Call("vertex_format_add_custom", {R(VERTEX_TYPE_FLOAT2), R(VERTEX_USAGE_TEXCOORD)});
    Call("vertex_format_add_colour", {});
    Call("vertex_format_add_custom", {R(VERTEX_TYPE_FLOAT4), R(VERTEX_USAGE_TEXCOORD)});
    Call("vertex_format_add_custom", {R(VERTEX_TYPE_UBYTE4), R(5)});
    Call("vertex_format_add_custom", {R(VERTEX_TYPE_FLOAT1), R(6)});
    const VertexFormat* f = VertexFormat_Get(int32_t(Real("vertex_format_end", {})));
    ASSERT_TRUE(f && f->declaration);
    const VertexDeclaration* d = f->declaration;
    struct Expected {
        uint16_t offset;
        uint8_t type, usage, usageIndex;
    } expected[] = {{0, DECLTYPE_FLOAT2, DECLUSAGE_POSITION, 0},  {8, DECLTYPE_FLOAT2, DECLUSAGE_TEXCOORD, 0},
                    {16, DECLTYPE_COLOUR, DECLUSAGE_COLOR, 0},    {20, DECLTYPE_FLOAT4, DECLUSAGE_TEXCOORD, 1},
                    {36, DECLTYPE_UBYTE4, DECLUSAGE_BLENDWEIGHT, 0}, {40, DECLTYPE_FLOAT1, DECLUSAGE_BLENDWEIGHT, 0}};
    ASSERT_EQ(d->count, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d->elements[i].stream, 0) << i;
        EXPECT_EQ(d->elements[i].offset, expected[i].offset) << i;
        EXPECT_EQ(d->elements[i].type, expected[i].type) << i;
        EXPECT_EQ(d->elements[i].usage, expected[i].usage) << i;
        EXPECT_EQ(d->elements[i].usageIndex, expected[i].usageIndex) << i;
    }
    EXPECT_EQ(d->elements[6].stream, DECL_END_STREAM);
    EXPECT_EQ(d->elements[6].type, DECLTYPE_UNUSED);
    EXPECT_EQ(f->size, 44);
}

TEST_F(VertexFormats, DeviceVerticesTakeTheFirstOfEachField) {
    // Position (2D), a second texture coordinate before the first colour,
    // the first texture coordinate, and a normal: the device reads position,
    // normal, colour and the first texture coordinate.
    Call("vertex_format_begin", {});
    Call("vertex_format_add_position", {});
    Call("vertex_format_add_colour", {});
    Call("vertex_format_add_texcoord", {});
    Call("vertex_format_add_custom", {R(VERTEX_TYPE_FLOAT2), R(VERTEX_USAGE_TEXCOORD)});
    Call("vertex_format_add_normal", {});
    uint32_t id = uint32_t(Real("vertex_format_end", {}));
    struct In {
        float x, y;
        uint32_t colour;
        float u, v, u2, v2, nx, ny, nz;
    } in = {3, 4, 0x80112233u, 0.25f, 0.5f, 9, 9, 0, 0, 1};
    uint32_t layout = 0;
    const auto* out = static_cast<const uint8_t*>(VertexFormat_DeviceVertices(id, &in, 1, &layout));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(layout, FVF_XYZ_NORMAL_COLOUR_UV);
    float f[9];
    uint32_t colour;
    std::memcpy(f, out, 24);
    std::memcpy(&colour, out + 24, 4);
    std::memcpy(f + 6, out + 28, 8);
    EXPECT_EQ(std::vector<float>(f, f + 6), (std::vector<float>{3, 4, 0, 0, 0, 1}));
    EXPECT_EQ(colour, 0x80112233u);
    EXPECT_EQ(std::vector<float>(f + 6, f + 8), (std::vector<float>{0.25f, 0.5f}));

    // Without a colour the vertex is white; without a normal the layout has none.
    id = uint32_t(Build({"vertex_format_add_position_3d"}));
    const float xyz[3] = {1, 2, 3};
    out = static_cast<const uint8_t*>(VertexFormat_DeviceVertices(id, xyz, 1, &layout));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(layout, FVF_XYZ_COLOUR_UV);
    std::memcpy(f, out, 12);
    std::memcpy(&colour, out + 12, 4);
    EXPECT_EQ(std::vector<float>(f, f + 3), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(colour, 0xFFFFFFFFu);
    EXPECT_EQ(VertexFormat_DeviceVertices(FIRST_ID + 9, xyz, 1, &layout), nullptr);
}

TEST_F(VertexFormats, MisuseIsReportedAndLeavesTheBuilderAlone) {
    EXPECT_EQ(Real("vertex_format_end", {}), -1.0);
    EXPECT_NE(Errors().find("vertex_format_end(): Can't end format, you haven't started one yet."), std::string::npos);
    Call("vertex_format_add_normal", {});
    EXPECT_NE(Errors().find("vertex_format_add_normal(): haven't started a new format."), std::string::npos);

    Call("vertex_format_begin", {});
    Call("vertex_format_begin", {});
    EXPECT_NE(Errors().find("vertex_format_begin(): Can't start a new format, still creating another one."),
              std::string::npos);
    struct Case {
        const char* builtin;
        std::vector<double> args;
        const char* message;
    } cases[] = {
        {"vertex_format_add_position", {1}, "vertex_format_add_position(): Illegal argument count"},
        {"vertex_format_add_texcoord", {1}, "vertex_format_add_textcoord(): Illegal argument count"},
        {"vertex_format_add_custom", {0, 1}, "vertex_format_add_custom(): illegal types"},
        {"vertex_format_add_custom", {7, 1}, "vertex_format_add_custom(): illegal types"},
        {"vertex_format_add_custom", {1, 0}, "vertex_format_add_custom(): illegal usage"},
        {"vertex_format_add_custom", {1, 15}, "vertex_format_add_custom(): illegal usage"},
        {"vertex_format_add_custom", {}, "vertex_format_add_custom(): illegal types"},
        {"vertex_format_end", {2}, "vertex_format_end(): Illegal argument count"},
    };
    for (const Case& c : cases) {
        std::vector<DynValue> args;
        for (double a : c.args) args.push_back(R(a));
        Call(c.builtin, args);
        std::string errors = Errors();
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.builtin << ": " << errors;
        EXPECT_EQ(errors.find("FATAL"), std::string::npos) << c.builtin;
    }
    ASSERT_NE(g_VertexFormatBuilder.format, nullptr);
    EXPECT_EQ(g_VertexFormatBuilder.format->count, 0);
    EXPECT_EQ(g_VertexFormatBuilder.nextBit, 1u);

    Call("vertex_format_delete", {});
    EXPECT_NE(Errors().find("FATAL"), std::string::npos);
    Call("vertex_format_delete", {MakeString("0")});
    EXPECT_NE(Errors().find("FATAL"), std::string::npos);
}

TEST_F(VertexFormats, TheThirtyThirdElementIsTooMany) {
    Call("vertex_format_begin", {});
    for (int i = 0; i < VERTEX_FORMAT_MAX_ELEMENTS; ++i) Call("vertex_format_add_custom", {R(VERTEX_TYPE_FLOAT1), R(8)});
    EXPECT_EQ(Errors(), "");
    Call("vertex_format_add_custom", {R(VERTEX_TYPE_FLOAT1), R(8)});
    EXPECT_NE(Errors().find("vertex_format_add_custom(): Too many elements"), std::string::npos);
    Call("vertex_format_add_colour", {});
    EXPECT_NE(Errors().find("vertex_format_add_colour(): Too many elements"), std::string::npos);
    const VertexFormat* f = VertexFormat_Get(int32_t(Real("vertex_format_end", {})));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->count, 32);
    EXPECT_EQ(f->mask, 0xFFFFFFFFu);
    EXPECT_EQ(f->size, 128);
    EXPECT_EQ(f->elements[31].offset, 124);
}

// Byte-order reversal: one element of each layout below, in data whose
// bytes count up from 0.
TEST(VertexFormatByteSwap, ReversesEveryComponentInsideTheData) {
    struct Case {
        const char* what;
        std::vector<int32_t> types;
        int32_t vertices, start, size;
        bool wraps;
        std::vector<uint8_t> expected;  // the first 16 bytes afterwards
    } cases[] = {
        {"three floats", {VERTEX_TYPE_FLOAT3}, 1, 0, 16, false,
         {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 12, 13, 14, 15}},
        {"wrapping at the end", {VERTEX_TYPE_FLOAT2}, 1, 12, 16, true,
         {3, 2, 1, 0, 4, 5, 6, 7, 8, 9, 10, 11, 15, 14, 13, 12}},
        {"colour and bytes", {VERTEX_TYPE_COLOUR, VERTEX_TYPE_UBYTE4}, 2, 0, 16, false,
         {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12}},
        {"count cut at the end", {VERTEX_TYPE_FLOAT2}, 5, 4, 16, false,
         {0, 1, 2, 3, 7, 6, 5, 4, 11, 10, 9, 8, 12, 13, 14, 15}},
        {"start past the end", {VERTEX_TYPE_FLOAT1}, 1, 20, 16, false,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"wrapping count cut to the size", {VERTEX_TYPE_FLOAT2}, 3, 8, 16, true,
         {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12}},
        {"negative size wrapping", {VERTEX_TYPE_FLOAT1}, 1, 0, -1, true,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case& c : cases) {
        VertexFormat* f = VertexFormat_Create();
        for (size_t i = 0; i < c.types.size(); ++i) f->AddElement(c.types[i], 1, 1u << i);
        std::vector<uint8_t> data(32);
        for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i);
        f->ByteSwapVertices(data.data(), c.vertices, c.start, c.size, c.wraps);
        EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 16), c.expected) << c.what;
        for (size_t i = 16; i < data.size(); ++i) EXPECT_EQ(data[i], uint8_t(i)) << c.what << " touched byte " << i;
        VertexFormat_Free(f);
    }
}

}  // namespace
