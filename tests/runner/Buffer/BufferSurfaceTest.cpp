// Surface pixels into and out of binary buffers on a display-less device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Buffer/Buffer_Manager.h"
#include "Function/Function_Registration.h"
#include "runner/Graphics/BuiltinCalls.h"
#include "runner/Graphics/DrawPassFixture.h"

namespace {

using namespace drawpass;

constexpr uint8_t UNTOUCHED = 0xAB;

class BufferSurfaces : public testing::Test, public BuiltinCalls {
protected:
    static void SetUpTestSuite() { OpenDevice(); }
    static void TearDownTestSuite() { CloseDevice(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        Code_Function_Free();
        InitGraphicFunctions();
        InitBufferFunctions();
        StartFrame();
        // A 3 × 2 surface: red, with (1, 0) green and (2, 1) blue.
        surface = int32_t(Real("surface_create", {R(3), R(2)}));
        ASSERT_GE(surface, 0);
        ASSERT_TRUE(GR_Surface_Set_Target_Ext(0, surface));
        GR_D3D_Clear(0xFF0000FFu, 1.0f, 0, 1);  // red, as 0xAABBGGRR
        ColourRect(1, 0, 2, 1, GREEN);
        ColourRect(2, 1, 3, 2, BLUE);
        ASSERT_TRUE(GR_Surface_Reset_Target());
    }
    void TearDown() override {
        Buffer_FreeAll();
        EndFrame();
        Code_Function_Free();
    }

    // A fixed buffer of `size` bytes, all UNTOUCHED.
    double Buffer(int32_t size) {
        double id = Real("buffer_create", {R(size), R(buffer_fixed), R(1)});
        IBuffer* b = Buffer_Get(int32_t(id));
        std::fill(b->data, b->data + b->size, UNTOUCHED);
        return id;
    }
    static std::vector<uint8_t> Bytes(double id) {
        IBuffer* b = Buffer_Get(int32_t(id));
        return std::vector<uint8_t>(b->data, b->data + b->size);
    }
    uint32_t PixelOf(int x, int y) { return uint32_t(Real("surface_getpixel_ext", {R(surface), R(x), R(y)})); }

    int32_t surface = -1;
};

// B, G, R, A bytes of a 0xAARRGGBB pixel.
std::vector<uint8_t> Bgra(uint32_t argb) {
    return {uint8_t(argb), uint8_t(argb >> 8), uint8_t(argb >> 16), uint8_t(argb >> 24)};
}

TEST_F(BufferSurfaces, RowsGoOutAndComeBackWithTheirGaps) {
    // Offset 2, rows of 12 bytes 5 apart: 2 + 12 + 5 + 12 = 31 bytes, one spare.
    const double id = Buffer(32);
    Call("buffer_get_surface", {R(id), R(surface), R(0), R(2), R(5)});
    EXPECT_EQ(Errors(), "");
    std::vector<uint8_t> expected(2, UNTOUCHED);
    for (uint32_t p : {RED, GREEN, RED}) for (uint8_t b : Bgra(p)) expected.push_back(b);
    expected.insert(expected.end(), 5, UNTOUCHED);
    for (uint32_t p : {RED, RED, BLUE}) for (uint8_t b : Bgra(p)) expected.push_back(b);
    expected.push_back(UNTOUCHED);
    EXPECT_EQ(Bytes(id), expected);

    // Swap the first pixel of each row to white and send the rows back the same way.
    IBuffer* b = Buffer_Get(int32_t(id));
    for (int offset : {2, 19}) std::fill(b->data + offset, b->data + offset + 4, 0xFF);
    Call("buffer_set_surface", {R(id), R(surface), R(0), R(2), R(5)});
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(PixelOf(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelOf(0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(PixelOf(1, 0), 0xFF00FF00u) << "colour values are 0xAABBGGRR";
    EXPECT_EQ(PixelOf(2, 1), 0xFFFF0000u);

    // Without a gap the rows follow each other.
    const double packed = Buffer(24);
    Call("buffer_get_surface", {R(packed), R(surface), R(0), R(0), R(0)});
    std::vector<uint8_t> rows;
    for (uint32_t p : {WHITE, GREEN, RED, WHITE, RED, BLUE}) for (uint8_t v : Bgra(p)) rows.push_back(v);
    EXPECT_EQ(Bytes(packed), rows);
}

TEST_F(BufferSurfaces, MisuseIsReportedOrChangesNothing) {
    const double id = Buffer(24);
    const double missingSurface = surface + 100;
    struct Case {
        const char* name;
        double buffer, target, offset, gap;
        const char* error;  // a part of the report, or none
    } cases[] = {
        {"buffer_get_surface", 999, double(surface), 0, 0, "Error in buffer_get_surface(): Illegal Buffer Index"},
        {"buffer_get_surface", id, missingSurface, 0, 0, "Error in buffer_get_surface(): surface does not exist"},
        {"buffer_set_surface", 999, double(surface), 0, 0, "Error in buffer_set_surface(): Illegal Buffer Index"},
        {"buffer_set_surface", id, missingSurface, 0, 0, "Error in buffer_set_surface(): surface does not exist"},
        // Quietly nothing: the copy would not fit, or the layout is no layout.
        {"buffer_get_surface", id, double(surface), 1, 0, ""},
        {"buffer_get_surface", id, double(surface), 0, 1, ""},
        {"buffer_get_surface", id, double(surface), -4, 0, ""},
        {"buffer_get_surface", id, double(surface), 12, -12, ""},
        {"buffer_set_surface", id, double(surface), 1, 0, ""},
        {"buffer_set_surface", id, double(surface), -4, 0, ""},
        {"buffer_set_surface", id, double(surface), 12, -12, ""},
    };
    std::fill(Buffer_Get(int32_t(id))->data, Buffer_Get(int32_t(id))->data + 24, 0x11);
    const std::vector<uint8_t> before = Bytes(id);
    for (const Case& c : cases) {
        Call(c.name, {R(c.buffer), R(c.target), R(0), R(c.offset), R(c.gap)});
        const std::string errors = Errors();
        if (*c.error) EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        else EXPECT_EQ(errors, "") << c.name << " offset " << c.offset << " gap " << c.gap;
        EXPECT_EQ(Bytes(id), before) << c.name << " offset " << c.offset << " gap " << c.gap;
        EXPECT_EQ(PixelOf(1, 0), 0xFF00FF00u) << c.name << " offset " << c.offset << " gap " << c.gap;
    }
}

}  // namespace
