// Vertex buffers drawn through the vertex batch on the display-less device:
// what a submit shows, frozen buffers, textures, and the limits of a batch.
#include "VertexBufferFixture.h"

#include <array>

#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/TexturesM.h"
#include "IO/LoadSave_Options.h"
#include "host/gpu/GpuTestDevice.h"
#include "support/ErrorCapture.h"

namespace {

constexpr int W = 32, H = 16;
constexpr uint32_t BLACK = 0xFF000000u;
constexpr double RED = 0x0000FF, GREEN = 0x00FF00, BLUE = 0xFF0000;  // script colours

class VertexBufferDraws : public testing::Test, public VertexBufferFixture {
protected:
    static void SetUpTestSuite() { gputest::Open(W, H); }
    static void TearDownTestSuite() {
        GR_Batch_FreeAll();
        gputest::Close();
    }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        RegisterBuiltins();
        GR_Batch_SetMethod(VERTEX_BUFFER_SINGLE);
        GR_Batch_EndFrame();
        g_GPUState.Reset();
        g_GPUState.SetState(GPUSTATE_ALPHABLENDENABLE, 0);
        g_GPUState.ForceApply();
        gputest::Use2DTransforms(W, H);
        gpu::Clear(gpu::CLEAR_TARGET, BLACK, 1.0f, 0);
    }
    void TearDown() override {
        GR_Batch_Flush();
        FreeEverything();
    }

    static int32_t DrawCalls() { return GR_Batch_Statistics().drawCalls; }

    // Two triangles covering x0..x1 × y0..y1 in one colour.
    void Rectangle(double buffer, double x0, double y0, double x1, double y1, double colour) {
        for (auto [x, y] : Points{{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x1, y1}, {x0, y1}})
            Vertex(buffer, x, y, colour);
    }

    double Rectangles(double format, std::initializer_list<std::array<double, 5>> rectangles) {
        double buffer = Real("vertex_create_buffer", {});
        Call("vertex_begin", {R(buffer), R(format)});
        for (const auto& r : rectangles) Rectangle(buffer, r[0], r[1], r[2], r[3], r[4]);
        Call("vertex_end", {R(buffer)});
        return buffer;
    }
};

TEST_F(VertexBufferDraws, SubmitDrawsTheVerticesInTheirFormat) {
    double buffer = Rectangles(PositionColour(), {{0, 0, 4, 4, RED}, {8, 0, 12, 4, GREEN}});
    EXPECT_EQ(Real("vertex_submit", {R(buffer), R(4), R(-1)}), -1.0);
    EXPECT_EQ(DrawCalls(), 0) << "the vertices wait in the batch";
    GR_Batch_Flush();
    EXPECT_EQ(DrawCalls(), 1);
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(gputest::BackPixel(9, 1), 0xFF00FF00u);
    EXPECT_EQ(gputest::BackPixel(5, 1), BLACK);
    EXPECT_EQ(Errors(), "");
}

TEST_F(VertexBufferDraws, FormatsOfEveryShapeReachTheDevice) {
    // 3D positions with normals, then a colour written as ARGB, then a
    // format whose colour comes after a custom element.
    double normals = Format({"vertex_format_add_position_3d", "vertex_format_add_normal", "vertex_format_add_colour"});
    double b = Real("vertex_create_buffer", {});
    Call("vertex_begin", {R(b), R(normals)});
    for (auto [x, y] : Points{{0, 0}, {4, 0}, {0, 4}}) {
        Call("vertex_position_3d", {R(b), R(x), R(y), R(0.5)});
        Call("vertex_normal", {R(b), R(0), R(0), R(-1)});
        Call("vertex_argb", {R(b), R(0xFF0000FFu)});
    }
    Call("vertex_end", {R(b)});

    Call("vertex_format_begin", {});
    Call("vertex_format_add_custom", {R(VERTEX_TYPE_FLOAT4), R(8)});
    Call("vertex_format_add_position", {});
    Call("vertex_format_add_colour", {});
    double custom = Real("vertex_format_end", {});
    double c = Real("vertex_create_buffer", {});
    Call("vertex_begin", {R(c), R(custom)});
    for (auto [x, y] : Points{{8, 0}, {12, 0}, {8, 4}}) {
        Call("vertex_float4", {R(c), R(9), R(9), R(9), R(9)});
        Vertex(c, x, y, GREEN);
    }
    Call("vertex_end", {R(c)});

    Call("vertex_submit", {R(b), R(4), R(-1)});
    Call("vertex_submit", {R(c), R(4), R(-1)});
    GR_Batch_Flush();
    EXPECT_EQ(DrawCalls(), 2) << "each format is a batch of its own";
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(gputest::BackPixel(9, 1), 0xFF00FF00u);
    EXPECT_EQ(Errors(), "");
}

TEST_F(VertexBufferDraws, TexturesComeFromTheirIds) {
    const uint32_t pixels[4] = {0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u};
    TextureImageInfo info = {};
    DeviceTexture* green = GR_D3D_Texture_CreateFromPixels(reinterpret_cast<const uint8_t*>(pixels), 2, 2, &info);
    ASSERT_NE(green, nullptr);
    int32_t texture = GR_Texture_Register(green, 2, 2);

    double format = Format({"vertex_format_add_position", "vertex_format_add_colour", "vertex_format_add_texcoord"});
    double buffer = Real("vertex_create_buffer", {});
    Call("vertex_begin", {R(buffer), R(format)});
    for (auto [x, y] : Points{{0, 0}, {4, 0}, {0, 4}}) {
        Vertex(buffer, x, y, 0xFFFFFF);
        Call("vertex_texcoord", {R(buffer), R(x / 4), R(y / 4)});
    }
    Call("vertex_end", {R(buffer)});
    Call("vertex_submit", {R(buffer), R(4), R(texture)});
    GR_Batch_Flush();
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFF00FF00u);
    // An id that names no texture draws untextured.
    gpu::Clear(gpu::CLEAR_TARGET, BLACK, 1.0f, 0);
    Call("vertex_submit", {R(buffer), R(4), R(texture + 1)});
    GR_Batch_Flush();
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Errors(), "");
    GR_Texture_Free(texture);
}

TEST_F(VertexBufferDraws, FrozenBuffersDrawFromTheirDeviceCopy) {
    double format = PositionColour();
    double buffer = Rectangles(format, {{0, 0, 4, 4, BLUE}});
    Call("vertex_freeze", {R(buffer)});
    const CVertexBuffer* frozen = GR_VertexBuffer_Get(int32_t(buffer));
    ASSERT_TRUE(frozen->frozen);
    EXPECT_EQ(frozen->data, nullptr) << "the vertex bytes live on the device only";
    EXPECT_EQ(Real("vertex_get_number", {R(buffer)}), 6.0);

    // The batch is drawn first, so what was submitted before stays behind.
    double before = Rectangles(format, {{0, 0, 8, 8, GREEN}});
    Call("vertex_submit", {R(before), R(4), R(-1)});
    Call("vertex_submit", {R(buffer), R(4), R(-1)});
    EXPECT_EQ(DrawCalls(), 2);
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(gputest::BackPixel(6, 6), 0xFF00FF00u);

    // Frozen buffers refuse writing, fans and a second freeze, and still
    // draw after their format is deleted.
    for (const char* refused : {"vertex_begin", "vertex_end", "vertex_freeze"}) {
        std::vector<DynValue> args = {R(buffer)};
        if (std::string(refused) == "vertex_begin") args.push_back(R(format));
        Call(refused, args);
        EXPECT_TRUE(Reported("Illegal vertex buffer specified.", true)) << refused;
    }
    Call("vertex_submit", {R(buffer), R(6), R(-1)});
    EXPECT_TRUE(Reported("vertex_submit: Primitive type error.", true));
    Call("vertex_format_delete", {R(format)});
    gpu::Clear(gpu::CLEAR_TARGET, BLACK, 1.0f, 0);
    Call("vertex_submit", {R(buffer), R(4), R(-1)});
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(Errors(), "");

    // Without its device copy (the device was released) it draws nothing.
    VertexBuffer_ReleaseAllDeviceBuffers();
    gpu::Clear(gpu::CLEAR_TARGET, BLACK, 1.0f, 0);
    Call("vertex_submit", {R(buffer), R(4), R(-1)});
    EXPECT_EQ(gputest::BackPixel(1, 1), BLACK);
    EXPECT_EQ(Errors(), "");
}

TEST_F(VertexBufferDraws, DeletingAFormatDrawsTheBatchHoldingItsVertices) {
    double format = PositionColour();
    double buffer = Rectangles(format, {{0, 0, 4, 4, RED}});
    Call("vertex_submit", {R(buffer), R(4), R(-1)});
    Call("vertex_format_delete", {R(format)});
    EXPECT_EQ(DrawCalls(), 1);
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFFFF0000u);
}

TEST_F(VertexBufferDraws, BuffersBeyondOneBatchDrawOnlyAsLists) {
    // More vertices than one batch takes: all but the last triangle are
    // degenerate, so the last one shows whether the end was drawn.
    double format = PositionColour();
    struct Case {
        double type;
        bool drawn;
    } cases[] = {{PRIMITIVE_TRIANGLELIST, true}, {PRIMITIVE_TRIANGLESTRIP, false}};
    for (const Case& c : cases) {
        double buffer = Real("vertex_create_buffer", {});
        Call("vertex_begin", {R(buffer), R(format)});
        int32_t count = GR_Batch_MaxVerts() + 2;
        for (int32_t i = 0; i < count - 3; ++i) Vertex(buffer, 20, 10, RED);
        for (auto [x, y] : Points{{0, 0}, {4, 0}, {0, 4}}) Vertex(buffer, x, y, GREEN);
        Call("vertex_end", {R(buffer)});
        gpu::Clear(gpu::CLEAR_TARGET, BLACK, 1.0f, 0);
        Call("vertex_submit", {R(buffer), R(c.type), R(-1)});
        GR_Batch_Flush();
        EXPECT_EQ(gputest::BackPixel(1, 1), c.drawn ? 0xFF00FF00u : BLACK) << c.type;
        Call("vertex_delete_buffer", {R(buffer)});
    }
    EXPECT_EQ(Errors(), "");
}

TEST(VertexBufferWithoutDevice, FreezingFailsAndTheBufferStaysWritable) {
    ASSERT_FALSE(gpu::DeviceExists());
    VertexBufferFixture::RegisterBuiltins();
    {
        BuiltinCalls calls;
        calls.Call("vertex_format_begin", {});
        calls.Call("vertex_format_add_position", {});
        double format = calls.Real("vertex_format_end", {});
        double buffer = calls.Real("vertex_create_buffer", {});
        calls.Call("vertex_begin", {R(buffer), R(format)});
        calls.Call("vertex_position", {R(buffer), R(1), R(2)});
        calls.Call("vertex_end", {R(buffer)});
        ErrorCapture capture;
        calls.Call("vertex_freeze", {R(buffer)});
        EXPECT_TRUE(capture.Raised()) << "the device could not make the copy";
        EXPECT_FALSE(GR_VertexBuffer_Get(int32_t(buffer))->frozen);
        calls.Call("vertex_begin", {R(buffer), R(format)});
        EXPECT_EQ(calls.Errors(), "");
    }
    VertexBufferFixture::FreeEverything();
}

}  // namespace
