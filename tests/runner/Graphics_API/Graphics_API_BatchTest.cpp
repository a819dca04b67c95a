#include <gtest/gtest.h>

#include <cstring>

#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/TexturesM.h"
#include "IO/LoadSave_Options.h"
#include "host/gpu/GpuTestDevice.h"
#include "support/ErrorCapture.h"

namespace {

constexpr int W = 32, H = 16;

struct Vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// A textured quad (two triangles) written in place, as the quad drawers do.
void Quad(DeviceTexture* texture, float x0, float y0, float x1, float y1, uint32_t colour = 0xFFFFFFFFu) {
    auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, texture, 24, 6));
    ASSERT_NE(v, nullptr);
    const Vertex q[6] = {{x0, y0, 0, colour, 0, 0}, {x1, y0, 0, colour, 1, 0}, {x0, y1, 0, colour, 0, 1},
                         {x1, y0, 0, colour, 1, 0}, {x1, y1, 0, colour, 1, 1}, {x0, y1, 0, colour, 0, 1}};
    std::memcpy(v, q, sizeof q);
}

DeviceTexture* SolidTexture(uint32_t colour) {
    const uint32_t pixels[4] = {colour, colour, colour, colour};
    TextureImageInfo info = {};
    return GR_D3D_Texture_CreateFromPixels(reinterpret_cast<const uint8_t*>(pixels), 2, 2, &info);
}

class Batch : public ::testing::TestWithParam<int32_t> {
protected:
    static void SetUpTestSuite() { gputest::Open(W, H); }
    static void TearDownTestSuite() {
        GR_Batch_FreeAll();
        gputest::Close();
    }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        GR_Batch_SetMethod(GetParam());
        GR_Batch_EndFrame();
        g_GPUState.Reset();
        g_GPUState.SetState(GPUSTATE_ALPHABLENDENABLE, 0);
        g_GPUState.ForceApply();
        gputest::Use2DTransforms(W, H);
        gpu::Clear(gpu::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        red = SolidTexture(0xFFFF0000u);
        green = SolidTexture(0xFF00FF00u);
        ASSERT_TRUE(red && green);
    }
    void TearDown() override {
        GR_Batch_Flush();
        GR_D3D_Texture_Free(red);
        GR_D3D_Texture_Free(green);
        GR_ManualClears = false;
    }
    static int32_t DrawCalls() { return GR_Batch_Statistics().drawCalls; }
    DeviceTexture* red = nullptr;
    DeviceTexture* green = nullptr;
};

TEST_P(Batch, QuadsOfOnePageShareOneDrawCall) {
    Quad(red, 0, 0, 4, 4);
    Quad(red, 8, 0, 12, 4);
    EXPECT_EQ(DrawCalls(), 0) << "nothing is drawn before the flush";
    GR_Batch_Flush();
    EXPECT_EQ(DrawCalls(), 1);
    EXPECT_EQ(GR_Batch_Statistics().triangles, 4);
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(gputest::BackPixel(9, 1), 0xFFFF0000u);
    EXPECT_EQ(gputest::BackPixel(5, 1), 0xFF000000u);
}

TEST_P(Batch, AnotherPageInBetweenSplitsTheBatch) {
    Quad(red, 0, 0, 4, 4);
    Quad(green, 4, 0, 8, 4);
    Quad(red, 8, 0, 12, 4);
    GR_Batch_Flush();
    EXPECT_EQ(DrawCalls(), 3);
    EXPECT_EQ(gputest::BackPixel(5, 1), 0xFF00FF00u);
    EXPECT_EQ(gputest::BackPixel(9, 1), 0xFFFF0000u);
}

TEST_P(Batch, StateChangeDrawsEarlierQuadsWithTheOldState) {
    Quad(nullptr, 0, 0, 4, 4);
    g_GPUState.SetState(GPUSTATE_COLORWRITEENABLE, 1);  // red only
    Quad(nullptr, 8, 0, 12, 4);
    GR_Batch_Flush();
    EXPECT_EQ(DrawCalls(), 2);
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(gputest::BackPixel(9, 1), 0xFFFF0000u);
}

TEST_P(Batch, StripsAreNeverMerged) {
    for (int i = 0; i < 2; ++i) {
        auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLESTRIP, red, 24, 4));
        float x = float(8 * i);
        const Vertex strip[4] = {{x, 0, 0, ~0u, 0, 0}, {x, 4, 0, ~0u, 0, 1}, {x + 4, 0, 0, ~0u, 1, 0}, {x + 4, 4, 0, ~0u, 1, 1}};
        std::memcpy(v, strip, sizeof strip);
    }
    GR_Batch_Flush();
    EXPECT_EQ(DrawCalls(), 2);
    EXPECT_EQ(gputest::BackPixel(9, 1), 0xFFFF0000u);
}

TEST_P(Batch, UnreservedVerticesAreNotDrawn) {
    Quad(red, 0, 0, 4, 4);
    GR_Batch_Unreserve(3);
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_Statistics().triangles, 1);
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(gputest::BackPixel(3, 3), 0xFF000000u) << "the second triangle was given back";
}

TEST_P(Batch, ForgettingTheBatchTextureDrawsWhatUsesIt) {
    Quad(red, 0, 0, 4, 4);
    GR_Batch_ForgetTexture(green);
    EXPECT_EQ(DrawCalls(), 0);
    GR_Batch_ForgetTexture(red);
    EXPECT_EQ(DrawCalls(), 1);
    EXPECT_EQ(gputest::BackPixel(1, 1), 0xFFFF0000u);
    Quad(red, 8, 0, 12, 4);
    GR_Batch_Flush();
    EXPECT_EQ(DrawCalls(), 2);
}

TEST_P(Batch, ManyQuadsSpanSeveralFramesWithoutLosingAny) {
    // Enough vertices to wrap or grow every kind of store.
    for (int frame = 0; frame < 3; ++frame) {
        gpu::Clear(gpu::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        for (int i = 0; i < 4000; ++i) Quad(red, float(i % W), float(frame), float(i % W + 1), float(frame + 1));
        GR_Batch_Flush();
        EXPECT_EQ(gputest::BackPixel(W - 1, frame), 0xFFFF0000u) << "frame " << frame;
        GR_Batch_EndFrame();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStore, Batch,
                         ::testing::Values(VERTEX_BUFFER_SINGLE, VERTEX_BUFFER_MULTIPLE, VERTEX_BUFFER_NONE),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return info.param == VERTEX_BUFFER_SINGLE ? std::string("Single")
                                    : info.param == VERTEX_BUFFER_MULTIPLE ? std::string("Multiple")
                                                                            : std::string("UserMemory");
                         });

using BatchBuffers = Batch;

TEST_P(BatchBuffers, SingleBufferGrowsByDoubling) {
    GR_Batch_FreeAll();
    int64_t bytes = GR_Batch_Statistics().bytesCreated;
    Quad(red, 0, 0, 4, 4);
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_Statistics().bytesCreated - bytes, 294912);
    // 20,000 vertices of 24 bytes need 480,000 bytes.
    void* room = GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, red, 24, 20000);
    ASSERT_NE(room, nullptr);
    std::memset(room, 0, 20000 * 24);
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_Statistics().bytesCreated - bytes, 294912 + 589824);
}

INSTANTIATE_TEST_SUITE_P(Single, BatchBuffers, ::testing::Values(VERTEX_BUFFER_SINGLE));

using MultipleBuffers = Batch;

TEST_P(MultipleBuffers, BufferIsReusedOnlyFiveFramesAfterItWasWritten) {
    GR_Batch_FreeAll();
    int32_t before = GR_Batch_Statistics().buffersCreated;
    int32_t created[6];
    for (int frame = 0; frame < 6; ++frame) {
        Quad(red, 0, 0, 4, 4);
        GR_Batch_Flush();
        GR_Batch_EndFrame();
        created[frame] = GR_Batch_Statistics().buffersCreated - before;
    }
    EXPECT_EQ(created[4], 5);
    EXPECT_EQ(created[5], 5) << "the first buffer serves again in the sixth frame";
}

TEST_P(MultipleBuffers, ManualClearsMoveOnToAnotherBufferEveryFlush) {
    GR_Batch_FreeAll();
    for (bool manual : {false, true}) {
        GR_ManualClears = manual;
        int32_t before = GR_Batch_Statistics().buffersCreated;
        Quad(red, 0, 0, 4, 4);
        GR_Batch_Flush();
        Quad(red, 4, 0, 8, 4);
        GR_Batch_Flush();
        EXPECT_EQ(GR_Batch_Statistics().buffersCreated - before, manual ? 2 : 1) << "manual " << manual;
        GR_Batch_FreeAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Multiple, MultipleBuffers, ::testing::Values(VERTEX_BUFFER_MULTIPLE));

using BatchStates = Batch;

TEST_P(BatchStates, FlushWithoutABatchStillSendsDirtyStates) {
    g_GPUState.SetState(GPUSTATE_ALPHABLENDENABLE, 1);
    ASSERT_TRUE(g_GPUState.IsDirty());
    GR_Batch_Flush();
    EXPECT_FALSE(g_GPUState.IsDirty());
    EXPECT_EQ(gpu::GetRenderState(gpu::RS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(DrawCalls(), 0);
}

TEST_P(BatchStates, LayoutsAndStrides) {
    const struct {
        int32_t layout;
        uint32_t code;
        int32_t stride;
    } cases[] = {{16, 0x42, 16}, {24, 0x142, 24}, {36, 0x152, 36}, {0x142, 0x142, 24}, {0x1000005, 0x1000005, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GR_Batch_GetFVF(c.layout), c.code);
        EXPECT_EQ(GR_FVF_GetStride(c.code), c.stride);
    }
    GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, nullptr, 36, 3);
    EXPECT_EQ(GR_Batch_Get3DFVF(), 0x152u);
}

INSTANTIATE_TEST_SUITE_P(Default, BatchStates, ::testing::Values(VERTEX_BUFFER_SINGLE));

TEST(BatchWithoutDevice, AllocationsStillGiveMemoryAndBuffersCannotBeMade) {
    ASSERT_FALSE(gpu::DeviceExists());
    auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, nullptr, 24, 6));
    ASSERT_NE(v, nullptr);
    std::memset(v, 0xAB, 6 * sizeof(Vertex));
    GR_Batch_Flush();
    VertexBufferRecord record = {};
    ErrorCapture capture;
    EXPECT_FALSE(VertexBufferRecord_Create(&record, 0x142, 10, VBOPTION_DYNAMIC));
    EXPECT_TRUE(capture.Raised());
    GR_Batch_FreeAll();
}

}  // namespace
