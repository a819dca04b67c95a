// The fixed-function 3D built-ins on a display-less device: vertex colours,
// primitives split at the buffer's limit, the six shapes, lights and fog,
// probed through the batch's counts, a recording and the back buffer.
#include <gtest/gtest.h>

#include <cmath>

#include "BuiltinCalls.h"
#include "Function/Function_Registration.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_3D_Light.h"
#include "Graphics/Graphics_3D_Primitive.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Model.h"
#include "Graphics/Graphics_Model_Recorder.h"
#include "Graphics/Graphics_State.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "host/gpu/GpuTestDevice.h"
#include "runner/Graphics_API/RunnerDevice.h"

namespace {

constexpr int W = 32, H = 32;

class D3DDraw : public testing::Test, public BuiltinCalls {
protected:
    static void SetUpTestSuite() { runnerdevice::Open(W, H); }
    static void TearDownTestSuite() { runnerdevice::Close(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        Code_Function_Free();
        InitGraphicFunctions();
        Init3DFunctions(RegistrationFlags{});
        GR_Draw_ResetColour();
        GR_Draw_Set_Colour(0xFFFFFF);
        GR_D3D_StartFrame();
        GR_D3D_Clear(0xFF000000u, 1.0f, 0, 7);
    }
    void TearDown() override {
        ActiveRecorder = nullptr;
        Light_SetLighting(false);
        GR_D3D_SetFog(false, 0, 0, 1);
        for (int i = 0; i < LIGHT_COUNT; ++i) Light_Enable(i, false);
        LightTable_Reset();
        // The suite's device outlives each test: its ambient light too.
        gpu::SetMaterial(gpu::Material{});
        gpu::SetRenderState(gpu::RS_AMBIENT, 0);
        runnerdevice::Reset3D();
        GR_Batch_Flush();
        GR_D3D_FinishFrame(false);
        GR_Draw_ResetColour();
        Code_Function_Free();
    }

    // A 3D view of the W x H rectangle from the front: room x and y land
    // on the same pixels, smaller z is nearer.
    void Start3D() {
        Call("d3d_start", {});
        Call("d3d_set_projection_ortho", {R(0), R(0), R(W), R(H), R(0)});
    }

    static uint32_t Pixel(int x, int y) {
        GR_Batch_Flush();
        return gputest::BackPixel(x, y) & 0xFFFFFFu;
    }

    template <typename Draw>
    static int32_t TrianglesOf(Draw draw) {
        GR_Batch_Flush();
        const int32_t before = GR_Batch_Statistics().triangles;
        draw();
        GR_Batch_Flush();
        return GR_Batch_Statistics().triangles - before;
    }

    static bool Near(uint32_t a, uint32_t b, int tolerance = 2) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = int((a >> shift) & 255u) - int((b >> shift) & 255u);
            if (d > tolerance || d < -tolerance) return false;
        }
        return true;
    }
};

TEST_F(D3DDraw, VertexColoursMarkWhetherTheyCameFromTheDrawColour) {
    CGraphicsRecorder rec;
    ActiveRecorder = &rec;
    Call("draw_set_alpha", {R(0.5)});
    Call("draw_set_colour", {R(0x00FF00)});
    Call("d3d_primitive_begin", {R(1)});
    Call("d3d_vertex", {R(0), R(0), R(0)});
    Call("d3d_vertex_colour", {R(1), R(0), R(0), R(0xFF0000), R(1)});
    Call("d3d_vertex_color", {R(2), R(0), R(0), R(0x0000FF), R(0.5)});
    Call("d3d_vertex_texture_colour", {R(3), R(0), R(0), R(0.25), R(0.75), R(0x000001), R(2)});
    Call("d3d_vertex_normal", {R(4), R(0), R(0), R(1), R(2), R(3)});
    Call("d3d_vertex_normal_texture_color", {R(5), R(6), R(7), R(1), R(2), R(3), R(4), R(5), R(0x123456), R(-1)});
    Call("d3d_primitive_end", {});
    ActiveRecorder = nullptr;
    ASSERT_EQ(rec.points.vertices.size(), 6u);
    const auto& v = rec.points.vertices;
    EXPECT_EQ(v[0].colour, 0x7F00FF00u) << "the draw colour, lowest bit cleared";
    EXPECT_EQ(v[1].colour, 0xFF0100FFu) << "pure blue: red's lowest bit set";
    EXPECT_EQ(v[2].colour, 0x7FFF0000u) << "pure red at half alpha";
    EXPECT_EQ(v[3].colour, 0xFF010000u) << "alpha above 1 is clamped";
    EXPECT_EQ(v[4].colour, 0x7F00FF00u);
    EXPECT_EQ(v[5].colour, 0x00573412u);
    EXPECT_EQ(v[3].u, 0.25f);
    EXPECT_EQ(v[3].v, 0.75f);
    EXPECT_EQ(v[4].nx, 1.0f);
    EXPECT_EQ(v[4].nz, 3.0f);
    EXPECT_EQ(v[5].z, 7.0f);
    EXPECT_EQ(v[5].u, 4.0f);
    EXPECT_EQ(v[0].nx, 0.0f);
    EXPECT_EQ(Errors(), "");
}

TEST_F(D3DDraw, LongPrimitivesSplitAtTheLimitWithoutLosingOrTurningATriangle) {
    CGraphicsRecorder rec;
    ActiveRecorder = &rec;
    GR_Prim3D_Begin(PRIMITIVE_TRIANGLESTRIP, -1);
    for (int i = 0; i < 1001; ++i) GR_Prim3D_Vertex(float(i), 0, 0);
    GR_Prim3D_End();
    ActiveRecorder = nullptr;
    const auto& t = rec.triangles.vertices;
    ASSERT_EQ(t.size(), 999u * 3u);
    // Triangle i of one long strip: (i, i+1, i+2), odd ones the other way round.
    bool allInOrder = true;
    for (size_t i = 0; i < 999; ++i) {
        const float a = float(i % 2 ? i + 2 : i), c = float(i % 2 ? i : i + 2);
        allInOrder = allInOrder && t[3 * i].x == a && t[3 * i + 1].x == float(i + 1) && t[3 * i + 2].x == c;
    }
    EXPECT_TRUE(allInOrder);

    struct Case {
        int kind, vertices, triangles;
    } cases[] = {
        {PRIMITIVE_TRIANGLESTRIP, 1001, 999},
        {PRIMITIVE_TRIANGLELIST, 1000, 333},  // the 1000th vertex starts a list of one
        {PRIMITIVE_TRIANGLELIST, 1002, 334},
        {PRIMITIVE_TRIANGLEFAN, 2500, 2498},
        {PRIMITIVE_TRIANGLESTRIP, 2, 0},
        {7, 30, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrianglesOf([&] {
                      GR_Prim3D_Begin(c.kind, -1);
                      for (int i = 0; i < c.vertices; ++i) GR_Prim3D_Vertex(float(i % W), float(i % 3), 0);
                      GR_Prim3D_End();
                  }),
                  c.triangles)
            << c.kind << " x " << c.vertices;
}

TEST_F(D3DDraw, ShapesClampTheirStepsAndRestoreTextureRepeat) {
    struct Case {
        const char* name;
        std::vector<double> args;
        int triangles;
    } cases[] = {
        {"d3d_draw_block", {0, 0, 0, 4, 4, 4, -1, 1, 1}, 12},
        {"d3d_draw_cylinder", {0, 0, 0, 4, 4, 4, -1, 1, 1, 1, 2}, 3 + 6 + 3},
        {"d3d_draw_cylinder", {0, 0, 0, 4, 4, 4, -1, 1, 1, 1, 500}, 128 + 256 + 128},
        {"d3d_draw_cylinder", {0, 0, 0, 4, 4, 4, -1, 1, 1, 0, 24}, 48},
        {"d3d_draw_cone", {0, 0, 0, 4, 4, 4, -1, 1, 1, 1, 10}, 20 + 10},
        {"d3d_draw_cone", {0, 0, 0, 4, 4, 4, -1, 1, 1, 0, 10}, 20},
        {"d3d_draw_ellipsoid", {0, 0, 0, 4, 4, 4, -1, 1, 1, 24}, 12 * 48},
        {"d3d_draw_ellipsoid", {0, 0, 0, 4, 4, 4, -1, 1, 1, 5}, 3 * 10},
        {"d3d_draw_wall", {0, 0, 0, 4, 4, 4, -1, 1, 1}, 2},
        {"d3d_draw_wall", {3, 3, 0, 3, 3, 4, -1, 1, 1}, 0},
        {"d3d_draw_floor", {0, 0, 0, 4, 4, 4, -1, 1, 1}, 2},
        {"d3d_draw_floor", {1, 0, 2, 1, 4, 2, -1, 1, 1}, 0},
    };
    for (bool repeat : {false, true}) {
        GR_D3D_SetTextureRepeat(repeat);
        for (const Case& c : cases) {
            std::vector<DynValue> args;
            for (double a : c.args) args.push_back(R(a));
            EXPECT_EQ(TrianglesOf([&] { Call(c.name, args); }), c.triangles) << c.name << " " << c.args.back();
            EXPECT_EQ(GR_D3D_GetTextureRepeat(), repeat) << c.name;
        }
    }
}

TEST_F(D3DDraw, ShapeVerticesCarryTheirNormalsAndRepeatedUv) {
    CGraphicsRecorder rec;
    ActiveRecorder = &rec;
    Call("d3d_draw_block", {R(0), R(0), R(0), R(1), R(2), R(3), R(-1), R(2), R(3)});
    Call("d3d_draw_wall", {R(0), R(0), R(0), R(3), R(4), R(5), R(-1), R(1), R(1)});
    ActiveRecorder = nullptr;
    const auto& t = rec.triangles.vertices;
    ASSERT_EQ(t.size(), 36u + 6u);
    // The first face lies at z1 facing -z: corners (x1,y1) (x1,y2) (x2,y2).
    EXPECT_EQ(t[1].y, 2.0f);
    EXPECT_EQ(t[1].v, 3.0f);
    EXPECT_EQ(t[2].x, 1.0f);
    EXPECT_EQ(t[2].u, 2.0f);
    EXPECT_EQ(t[0].nz, -1.0f);
    EXPECT_EQ(t[6].z, 3.0f);
    EXPECT_EQ(t[7].u, 2.0f) << "the far face runs its uv the other way";
    EXPECT_EQ(t[7].v, 0.0f);
    EXPECT_EQ(t[35].nx, -1.0f);
    // The wall from (0, 0) to (3, 4) faces (4, -3) / 5.
    EXPECT_FLOAT_EQ(t[36].nx, 0.8f);
    EXPECT_FLOAT_EQ(t[36].ny, -0.6f);
    EXPECT_EQ(t[38].z, 5.0f);
    EXPECT_EQ(t[36].colour, 0xFFFFFFFEu);
}

TEST_F(D3DDraw, PageEntriesMapUvIntoTheirPartOfThePage) {
    std::vector<uint8_t> pixels(16 * 8 * 4, 0xFF);
    const int32_t page = GR_Texture_CreateFromPixels(16, 8, pixels.data(), pixels.size());
    ASSERT_GE(page, 0);
    // One entry: the 8 x 4 part at (4, 2) of the page.
    uint8_t form[32] = {};
    form[4] = 8;
    const int16_t fields[11] = {4, 2, 8, 4, 0, 0, 8, 4, 8, 4, int16_t(page)};
    for (int i = 0; i < 11; ++i) {
        form[8 + 2 * i] = uint8_t(fields[i]);
        form[9 + 2 * i] = uint8_t(fields[i] >> 8);
    }
    ASSERT_TRUE(TPage_LoadEntries(form, sizeof form, 4, 1));
    const int64_t handle = TPage_GetHandle(TPage_Get(0));

    CGraphicsRecorder rec;
    ActiveRecorder = &rec;
    for (int64_t texture : {handle, int64_t(page), int64_t(9999), handle + 50}) {
        GR_Prim3D_Begin(PRIMITIVE_POINTLIST, texture);
        GR_Prim3D_VertexTexture(0, 0, 0, 1, 0.5f);
        GR_Prim3D_VertexNormal(0, 0, 0, 0, 0, 1);
        GR_Prim3D_End();
    }
    ActiveRecorder = nullptr;
    const auto& v = rec.points.vertices;
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].u, 12.0f / 16.0f);
    EXPECT_EQ(v[0].v, 4.0f / 8.0f);
    EXPECT_EQ(v[1].u, 4.0f / 16.0f) << "a vertex without uv takes the entry's corner";
    EXPECT_EQ(v[1].v, 2.0f / 8.0f);
    for (size_t i = 2; i < 8; ++i) EXPECT_EQ(v[i].u, i % 2 ? 0.0f : 1.0f) << "ids and stray numbers map nothing";

    const int32_t model = Model3D_Create();
    Call("d3d_model_block", {R(model), R(0), R(0), R(0), R(1), R(1), R(1), R(1), R(1)});
    for (int64_t texture : {handle, int64_t(page), int64_t(-1), int64_t(9999)})
        Call("d3d_model_draw", {R(model), R(0), R(0), R(0), R(double(texture))});
    const CGraphicsRecorder* node = Model3D_Get(model)->FirstRecording();
    const DeviceTexture* expected[] = {GR_Texture_Get(page), GR_Texture_Get(page), nullptr, nullptr};
    for (const DeviceTexture* t : expected) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->texture, t);
        node = node->next;
    }
    EXPECT_EQ(node, nullptr);
    Model3D_FreeAll();
    TPage_FreeEntries();
    GR_Texture_Free(page);
    EXPECT_EQ(Errors(), "");
}

TEST_F(D3DDraw, BlocksDrawInTheViewAndLightsShadeTheirFaces) {
    Start3D();
    Call("draw_set_colour", {R(0x4080FF)});
    Call("d3d_draw_block", {R(8), R(8), R(-4), R(16), R(16), R(4), R(-1), R(1), R(1)});
    EXPECT_EQ(Pixel(12, 12), 0xFF8040u) << "unlit: the draw colour";
    EXPECT_EQ(Pixel(4, 4), 0u);
    EXPECT_EQ(Pixel(20, 12), 0u);

    // The near face (z = -4) faces the viewer; light straight along +z.
    Call("d3d_set_lighting", {R(1)});
    Call("d3d_light_define_direction", {R(1), R(0), R(0), R(3), R(0x808080)});
    Call("d3d_light_enable", {R(1), R(1)});
    Call("d3d_draw_block", {R(8), R(8), R(-4), R(16), R(16), R(4), R(-1), R(1), R(1)});
    EXPECT_TRUE(Near(Pixel(12, 12), 0x804020u)) << std::hex << Pixel(12, 12);

    Call("d3d_light_define_ambient", {R(0x202020)});
    Call("d3d_draw_block", {R(8), R(8), R(-4), R(16), R(16), R(4), R(-1), R(1), R(1)});
    EXPECT_TRUE(Near(Pixel(12, 12), 0xA06040u)) << std::hex << Pixel(12, 12);

    Call("d3d_light_enable", {R(1), R(0)});
    Call("d3d_draw_block", {R(8), R(8), R(-4), R(16), R(16), R(4), R(-1), R(1), R(1)});
    EXPECT_TRUE(Near(Pixel(12, 12), 0x202020u)) << "ambient alone, whatever the vertex colour";

    // A point light in front of the face, out of range and then in range.
    Call("d3d_light_define_point", {R(2), R(12), R(12), R(-6), R(1), R(0xFFFFFF)});
    Call("d3d_light_enable", {R(2), R(1)});
    Call("d3d_draw_block", {R(8), R(8), R(-4), R(16), R(16), R(4), R(-1), R(1), R(1)});
    EXPECT_TRUE(Near(Pixel(12, 12), 0x202020u)) << std::hex << Pixel(12, 12);
    Call("d3d_light_define_point", {R(2), R(12), R(12), R(-6), R(100), R(0xFFFFFF)});
    Call("d3d_draw_block", {R(8), R(8), R(-4), R(16), R(16), R(4), R(-1), R(1), R(1)});
    EXPECT_GT(Pixel(12, 12) >> 16, 0x60u) << std::hex << Pixel(12, 12);
    EXPECT_EQ(Errors(), "");
}

TEST_F(D3DDraw, HiddenSurfacesAndCullingDecideWhichFaceShows) {
    Start3D();
    Call("draw_set_colour", {R(0x0000FF)});
    Call("d3d_draw_wall", {R(0), R(20), R(-2), R(32), R(20), R(2), R(-1), R(1), R(1)});
    Call("d3d_draw_floor", {R(4), R(0), R(5), R(12), R(32), R(5), R(-1), R(1), R(1)});
    Call("draw_set_colour", {R(0x00FF00)});
    // Farther away, drawn later: hidden behind the red near block.
    Call("d3d_draw_block", {R(8), R(8), R(-2), R(24), R(24), R(2), R(-1), R(1), R(1)});
    Call("draw_set_colour", {R(0xFF0000)});
    Call("d3d_draw_block", {R(8), R(8), R(10), R(24), R(24), R(12), R(-1), R(1), R(1)});
    EXPECT_EQ(Pixel(16, 16), 0x00FF00u) << "the nearer block hides the farther one";
    Call("d3d_set_hidden", {R(0)});
    Call("d3d_draw_block", {R(8), R(8), R(10), R(24), R(24), R(12), R(-1), R(1), R(1)});
    // Vertices in the draw colour have its lowest bit cleared.
    EXPECT_EQ(Pixel(16, 16), 0x0000FEu) << "without hidden-surface removal the last one drawn shows";
    Call("d3d_set_hidden", {R(1)});

    // Culling keeps the outside of the shapes and drops one winding of
    // hand-made triangles.
    GR_D3D_Clear(0xFF000000u, 1.0f, 0, 7);
    Call("d3d_set_culling", {R(1)});
    Call("draw_set_colour", {R(0x00FFFF)});
    Call("d3d_draw_block", {R(2), R(2), R(-2), R(10), R(10), R(2), R(-1), R(1), R(1)});
    Call("d3d_draw_ellipsoid", {R(12), R(2), R(-4), R(20), R(10), R(4), R(-1), R(1), R(1), R(16)});
    EXPECT_EQ(Pixel(6, 6), 0xFFFF00u);
    EXPECT_EQ(Pixel(16, 6), 0xFFFF00u);
    auto triangle = [&](bool flipped) {
        Call("d3d_primitive_begin", {R(4)});
        Call("d3d_vertex", {R(2), R(20), R(0)});
        Call("d3d_vertex", {R(flipped ? 2 : 12), R(flipped ? 30 : 20), R(0)});
        Call("d3d_vertex", {R(flipped ? 12 : 2), R(flipped ? 20 : 30), R(0)});
        Call("d3d_primitive_end", {});
        const uint32_t shown = Pixel(4, 22);
        GR_D3D_Clear(0xFF000000u, 1.0f, 0, 7);
        return shown;
    };
    EXPECT_NE(triangle(false), triangle(true));
    Call("d3d_set_culling", {R(0)});
    EXPECT_EQ(triangle(false), triangle(true));
    EXPECT_EQ(triangle(true), 0xFFFF00u);
    EXPECT_EQ(Errors(), "");
}

TEST_F(D3DDraw, FogBlendsTowardsItsColourByDepth) {
    Start3D();
    // Under the orthographic view z = 0 lies half way through the depth range.
    Call("d3d_set_fog", {R(1), R(0x0000FF), R(0), R(32000)});
    Call("d3d_draw_floor", {R(0), R(0), R(0), R(32), R(32), R(0), R(-1), R(1), R(1)});
    Call("d3d_draw_wall", {R(0), R(0), R(0), R(32), R(0), R(32), R(-1), R(1), R(1)});
    Call("d3d_draw_block", {R(0), R(0), R(-1), R(32), R(32), R(1), R(-1), R(1), R(1)});
    EXPECT_TRUE(Near(Pixel(16, 16), 0xFF8080u, 3)) << std::hex << Pixel(16, 16);
    Call("d3d_set_fog", {R(0), R(0x0000FF), R(0), R(32000)});
    Call("d3d_draw_block", {R(0), R(0), R(-3), R(32), R(32), R(-2), R(-1), R(1), R(1)});
    EXPECT_EQ(Pixel(16, 16), 0xFFFFFEu);
}

TEST_F(D3DDraw, LightDefinitionsAreKeptAndCheckedInEitherVocabulary) {
    Code_Function_Free();
    InitGraphicFunctions();
    RegistrationFlags newer;
    newer.newFormat = true;
    Init3DFunctions(newer);
    Call("draw_light_define_direction", {R(3), R(0), R(0), R(2), R(0x00FF80)});
    EXPECT_EQ(Array("draw_light_get", {R(3)}),
              (std::vector<double>{0, 0, 0, 0, -1, 1, 255.0 * 16777216 + 255 * 256 + 128}));
    gpu::Light light;
    ASSERT_TRUE(gpu::GetLight(3, &light));
    EXPECT_EQ(light.type, gpu::LIGHT_DIRECTIONAL);
    EXPECT_EQ(light.direction[2], 1.0f) << "the device travels along the unit direction";
    Call("draw_light_define_point", {R(3), R(1), R(2), R(3), R(40), R(0x0000FF)});
    Call("draw_light_enable", {R(3), R(1)});
    EXPECT_EQ(Array("draw_light_get", {R(3)}), (std::vector<double>{1, 1, 1, 2, 3, 40, 255.0 * 16777216 + 255}));
    EXPECT_EQ(Real("draw_light_get_ambient", {}), 4294967295.0);
    Call("draw_light_define_ambient", {R(0x102030)});
    EXPECT_EQ(Real("draw_light_get_ambient", {}), double(0x102030));
    // What the device was given.
    ASSERT_TRUE(gpu::GetLight(3, &light));
    EXPECT_EQ(light.type, gpu::LIGHT_POINT);
    EXPECT_EQ(light.position[2], 3.0f);
    EXPECT_EQ(light.range, 40.0f);
    EXPECT_EQ(light.attenuation0, 1.0f);
    EXPECT_EQ(light.attenuation1, 1.0f / 40.0f);
    EXPECT_EQ(light.diffuse[0], 1.0f);
    EXPECT_EQ(light.diffuse[2], 0.0f);
    EXPECT_TRUE(gpu::LightEnabled(3));
    EXPECT_FALSE(gpu::LightEnabled(2));
    EXPECT_EQ(gpu::GetMaterial().ambient[3], 1.0f);
    EXPECT_EQ(gpu::GetRenderState(gpu::RS_AMBIENT), 0x302010u) << "red and blue exchanged";
    EXPECT_EQ(Real("draw_get_lighting", {}), 0.0);
    Call("draw_set_lighting", {R(1)});
    EXPECT_EQ(Real("draw_get_lighting", {}), 1.0);
    EXPECT_EQ(Errors(), "");

    // Bad indices change nothing; the getter leaves its result alone.
    for (double index : {8.0, -1.0}) {
        Call("draw_light_define_direction", {R(index), R(1), R(0), R(0), R(0)});
        EXPECT_NE(Errors().find("Light index out of range - must be between 0 and 7 (inclusive)"), std::string::npos);
        Call("draw_light_enable", {R(index), R(1)});
        EXPECT_NE(Errors().find("Light index out of range"), std::string::npos);
        DynValue r = Call("draw_light_get", {R(index)});
        EXPECT_EQ(r.kind, uint32_t(VALUE_UNDEFINED));
        EXPECT_NE(Errors().find("draw_light_get() - light index out of range"), std::string::npos);
    }
    DynValue r = Call("draw_light_get", {R(1), R(2)});
    EXPECT_EQ(r.kind, uint32_t(VALUE_UNDEFINED));
    EXPECT_NE(Errors().find("draw_light_get() - wrong number of arguments - should take light index"),
              std::string::npos);
    EXPECT_EQ(Array("draw_light_get", {R(3)})[1], 1.0) << "light 3 is untouched";

    // A direction of no length stays a zero direction.
    Call("draw_light_define_direction", {R(4), R(0), R(0), R(0), R(0)});
    std::vector<double> zero = Array("draw_light_get", {R(4)});
    ASSERT_EQ(zero.size(), 7u);
    EXPECT_EQ(zero[2], 0.0);
    EXPECT_FALSE(std::isnan(zero[4]));
    Call("draw_set_lighting", {R(0)});
    EXPECT_EQ(Errors(), "");
}

}  // namespace
