// 3D models: the command list and its text file (written to the save
// folder, read from the save folder or the game's), files that lie about
// their counts or hold no model, and drawing through one recording per
// texture on a display-less device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "BuiltinCalls.h"
#include "Function/Function_Registration.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_3D_Primitive.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Model.h"
#include "Graphics/Graphics_Model_Recorder.h"
#include "Graphics/Graphics_State.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "host/gpu/GpuTestDevice.h"
#include "runner/Graphics_API/RunnerDevice.h"
#include "support/CapturedConsole.h"

namespace {

constexpr int W = 32, H = 32;

class Models : public testing::Test, public BuiltinCalls {
protected:
    static void SetUpTestSuite() { runnerdevice::Open(W, H); }
    static void TearDownTestSuite() { runnerdevice::Close(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "kt4v-model-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = fs::canonical(pattern).string();
        m_previousDirectory = fs::current_path().string();
        ASSERT_EQ(chdir(m_root.c_str()), 0);
        SaveArea_SetGameName("ModelTest");
        SaveArea_SetGameFolder(m_root.c_str());
        SaveArea_SetProgramDirectory(m_root.c_str());
        m_save = SaveArea_GetSaveRoot();
        Code_Function_Free();
        InitGraphicFunctions();
        Init3DFunctions(RegistrationFlags{});
        GR_Draw_ResetColour();
        GR_Draw_Set_Colour(0xFFFFFF);
        GR_D3D_StartFrame();
        GR_D3D_Clear(0xFF000000u, 1.0f, 0, 7);
    }
    void TearDown() override {
        Model3D_FreeAll();
        for (int32_t id : m_textures) GR_Texture_Free(id);
        runnerdevice::Reset3D();
        GR_Batch_Flush();
        GR_D3D_FinishFrame(false);
        GR_Draw_ResetColour();
        Code_Function_Free();
        SaveArea_Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_save, ec);
        std::filesystem::current_path(m_previousDirectory, ec);
        std::filesystem::remove_all(m_root, ec);
    }

    int32_t Create() { return int32_t(Real("d3d_model_create", {})); }

    int32_t Texture(uint32_t argb) {
        std::vector<uint8_t> pixels(4 * 4 * 4);
        for (size_t i = 0; i < pixels.size(); i += 4)
            for (int k = 0; k < 4; ++k) pixels[i + size_t(k)] = uint8_t(argb >> (8 * k));
        const int32_t id = GR_Texture_CreateFromPixels(4, 4, pixels.data(), pixels.size());
        m_textures.push_back(id);
        return id;
    }

    std::string SavedText(const char* name) {
        size_t size = 0;
        uint8_t* data = LoadSave_ReadSaveFile(name, &size);
        if (!data) return "";
        std::string text(reinterpret_cast<const char*>(data), size);
        MemoryManager_Free(data);
        return text;
    }

    void WriteGameFile(const char* name, const std::string& text) {
        std::ofstream(m_root + "/" + name, std::ios::binary) << text;
    }

    // One command of every kind.
    void FillWithEveryKind(int32_t id) {
        Call("d3d_model_primitive_begin", {R(id), R(4)});
        Call("d3d_model_vertex", {R(id), R(1), R(2), R(3)});
        Call("d3d_model_vertex_colour", {R(id), R(1), R(2), R(3), R(0x123456), R(0.5)});
        Call("d3d_model_vertex_texture", {R(id), R(1), R(2), R(3), R(0.25), R(0.5)});
        Call("d3d_model_vertex_texture_color", {R(id), R(1), R(2), R(3), R(0.25), R(0.5), R(0xFF), R(1)});
        Call("d3d_model_vertex_normal", {R(id), R(1), R(2), R(3), R(0), R(0), R(-1)});
        Call("d3d_model_vertex_normal_colour", {R(id), R(1), R(2), R(3), R(0), R(1), R(0), R(0xFF00), R(0.75)});
        Call("d3d_model_vertex_normal_texture", {R(id), R(1), R(2), R(3), R(1), R(0), R(0), R(0.5), R(1)});
        Call("d3d_model_vertex_normal_texture_colour",
             {R(id), R(-1), R(-2), R(-3), R(0), R(0), R(1), R(1), R(1), R(0xFFFFFF), R(0.125)});
        Call("d3d_model_primitive_end", {R(id)});
        Call("d3d_model_block", {R(id), R(0), R(0), R(0), R(1), R(2), R(3), R(1), R(1)});
        Call("d3d_model_cylinder", {R(id), R(0), R(0), R(0), R(4), R(4), R(4), R(2), R(1), R(1), R(24)});
        Call("d3d_model_cone", {R(id), R(0), R(0), R(0), R(4), R(4), R(4), R(1), R(2), R(0), R(7)});
        Call("d3d_model_ellipsoid", {R(id), R(0), R(0), R(0), R(4), R(4), R(4), R(1), R(1), R(9)});
        Call("d3d_model_wall", {R(id), R(0), R(0), R(0), R(4), R(0), R(4), R(1), R(1)});
        Call("d3d_model_floor", {R(id), R(0), R(0), R(0), R(4), R(4), R(4), R(1), R(1)});
    }

    static int32_t TrianglesOf(const std::function<void()>& draw) {
        GR_Batch_Flush();
        const int32_t before = GR_Batch_Statistics().triangles;
        draw();
        GR_Batch_Flush();
        return GR_Batch_Statistics().triangles - before;
    }

    static uint32_t Pixel(int x, int y) {
        GR_Batch_Flush();
        return gputest::BackPixel(x, y) & 0xFFFFFFu;
    }

    std::string m_root, m_save, m_previousDirectory;
    std::vector<int32_t> m_textures;
};

TEST_F(Models, TheFileHoldsTheVersionTheCountAndOneFixedWidthLinePerCommand) {
    const int32_t id = Create();
    Call("d3d_model_block", {R(id), R(0), R(0), R(0), R(1), R(2), R(3), R(1), R(1)});
    Call("d3d_model_vertex_colour", {R(id), R(-1.5), R(2), R(3), R(0xFF8000), R(0.5)});
    Call("d3d_model_save", {R(id), MakeString("models/box.txt")});
    EXPECT_EQ(SavedText("models/box.txt"),
              "100\r\n2\r\n"
              "10     0.0000     0.0000     0.0000     1.0000     2.0000     3.0000     1.0000     1.0000     0.0000"
              "     0.0000\r\n"
              "3    -1.5000     2.0000     3.0000 16744448.0000     0.5000     0.0000     0.0000     0.0000     0.0000"
              "     0.0000\r\n");
    EXPECT_TRUE(std::filesystem::exists(m_save + "models/box.txt")) << "written in the save folder";
    EXPECT_EQ(Errors(), "");
}

TEST_F(Models, ASavedModelLoadsBackAndDrawsTheSameAsTheOneItCameFrom) {
    const int32_t original = Create();
    FillWithEveryKind(original);
    Call("d3d_model_save", {R(original), MakeString("every.d3d")});
    const int32_t copy = Create();
    EXPECT_EQ(Real("d3d_model_load", {R(copy), MakeString("every.d3d")}), 1.0);
    const C3DModel* a = Model3D_Get(original);
    const C3DModel* b = Model3D_Get(copy);
    ASSERT_EQ(b->Count(), a->Count());
    for (int32_t i = 0; i < a->Count(); ++i) {
        EXPECT_EQ(b->Command(i).kind, a->Command(i).kind);
        for (int k = 0; k < 10; ++k)
            if (Model3DCommand_IsInteger(a->Command(i).kind, k)) {
                EXPECT_EQ(b->Command(i).values[k].i, a->Command(i).values[k].i) << i << "/" << k;
            } else {
                EXPECT_NEAR(b->Command(i).values[k].f, a->Command(i).values[k].f, 0.00005) << i << "/" << k;
            }
    }
    EXPECT_EQ(b->Command(11).values[8].i, 1) << "closed cylinder";
    EXPECT_EQ(b->Command(11).values[9].i, 24) << "24 steps";
    const int32_t drawn = TrianglesOf([&] { Call("d3d_model_draw", {R(original), R(0), R(0), R(0), R(-1)}); });
    EXPECT_EQ(TrianglesOf([&] { Call("d3d_model_draw", {R(copy), R(0), R(0), R(0), R(-1)}); }), drawn);
    // 2 of the list, 12, 24 + 48 + 24, the open cone's 14, 5 bands of 18, 2 and 2.
    EXPECT_EQ(drawn, 2 + 12 + 96 + 14 + 90 + 2 + 2);
    EXPECT_EQ(Errors(), "");
}

TEST_F(Models, FilesComeFromTheSaveFolderFirstThenTheGameFolderAndNoOtherPlace) {
    const int32_t id = Create();
    WriteGameFile("shipped.d3d", "100\n1\n2 1 2 3 0 0 0 0 0 0 0\n");
    EXPECT_EQ(Real("d3d_model_load", {R(id), MakeString("shipped.d3d")}), 1.0);
    EXPECT_EQ(Model3D_Get(id)->Command(0).values[2].f, 3.0f) << "from the game folder";
    ASSERT_TRUE(LoadSave_WriteSaveFile("shipped.d3d", "100\r\n1\r\n2 7 8 9\r\n", 18));
    EXPECT_EQ(Real("d3d_model_load", {R(id), MakeString("shipped.d3d")}), 1.0);
    EXPECT_EQ(Model3D_Get(id)->Command(0).values[2].f, 9.0f) << "the save folder wins";

    CapturedConsole console(g_RunnerConsole);
    for (const char* name : {"missing.d3d", "/etc/passwd", "../../../../../etc/passwd"}) {
        EXPECT_EQ(Real("d3d_model_load", {R(id), MakeString(name)}), 0.0) << name;
        EXPECT_NE(console.text.find(std::string("d3d_model_load - unable to find file ") + name), std::string::npos)
            << console.text;
    }
    EXPECT_EQ(Model3D_Get(id)->Count(), 1) << "a file not found leaves the model as it was";
    Call("d3d_model_save", {R(id), MakeString("../../outside.d3d")});
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_root).parent_path().parent_path() / "outside.d3d"));
    Errors();
}

TEST_F(Models, BrokenFilesLeaveAnEmptyModelAndSayWhy) {
    struct Case {
        const char* text;
        const char* message;  // null: none expected
        int commands;
    } cases[] = {
        {"101\n0\n", nullptr, 0},
        {"", nullptr, 0},
        {"100", "has no command count", 0},
        {"100\n1000000000\n2 1 2 3\n2 1 2 3\n", "claims 1000000000 commands but holds 2", 0},
        {"100\n3\n2 1 2 3\n\n\r\n2 1 2 3", "claims 3 commands but holds 2", 0},
        {"100\n-5\n", "command count of -5", 0},
        {"100\n2\n2 1 2 3\nbox 1 2 3\n", "command 2 is not a command line", 0},
        // Blank lines and any mix of line ends separate lines; a last line
        // needs no end; lines past the count are not read.
        {"100\r\r\n2\n\n\r2 1 2 3\r\n0 4\n1", nullptr, 2},
        {"100\n1\n2 1 2 3\n2 4 5 6\n", nullptr, 1},
        // Kinds nobody knows are kept but draw nothing.
        {"100\n3\n0 9\n42 1 1 1\n1\n", nullptr, 3},
    };
    const int32_t id = Create();
    for (const Case& c : cases) {
        Call("d3d_model_vertex", {R(id), R(1), R(1), R(1)});
        ASSERT_TRUE(LoadSave_WriteSaveFile("bad.d3d", c.text, std::strlen(c.text)));
        CapturedConsole console(g_RunnerConsole);
        EXPECT_EQ(Real("d3d_model_load", {R(id), MakeString("bad.d3d")}), 1.0) << c.text;
        EXPECT_EQ(Model3D_Get(id)->Count(), c.commands) << c.text;
        if (c.message) EXPECT_NE(console.text.find(c.message), std::string::npos) << console.text;
        else EXPECT_EQ(console.text, "") << c.text;
        EXPECT_EQ(TrianglesOf([&] { Call("d3d_model_draw", {R(id), R(0), R(0), R(0), R(-1)}); }), 0) << c.text;
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(Models, IdsNamingNoModelAreIgnoredAndFreedSlotsAreReused) {
    const int32_t a = Create(), b = Create();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Call("d3d_model_destroy", {R(a)});
    EXPECT_EQ(Model3D_Get(a), nullptr);
    for (double bad : {double(a), 7.0, -1.0}) {
        Call("d3d_model_vertex", {R(bad), R(1), R(2), R(3)});
        Call("d3d_model_draw", {R(bad), R(0), R(0), R(0), R(-1)});
        Call("d3d_model_clear", {R(bad)});
        EXPECT_EQ(Call("d3d_model_load", {R(bad), MakeString("x.d3d")}).kind, uint32_t(VALUE_UNDEFINED));
        Call("d3d_model_save", {R(bad), MakeString("x.d3d")});
    }
    EXPECT_FALSE(LoadSave_SaveFileExists("x.d3d"));
    EXPECT_EQ(Create(), a) << "the freed slot";
    EXPECT_EQ(Create(), 2);
    EXPECT_EQ(Errors(), "");
}

TEST_F(Models, AStripBecomesTrianglesWithEveryOtherOneTurned) {
    const int32_t id = Create();
    Call("d3d_model_primitive_begin", {R(id), R(5)});
    for (int i = 0; i < 5; ++i) Call("d3d_model_vertex", {R(id), R(i), R(0), R(0)});
    Call("d3d_model_primitive_end", {R(id)});
    Call("d3d_model_primitive_begin", {R(id), R(3)});
    for (int i = 0; i < 3; ++i) Call("d3d_model_vertex", {R(id), R(i), R(1), R(0)});
    Call("d3d_model_primitive_end", {R(id)});
    Call("d3d_model_primitive_begin", {R(id), R(6)});
    for (int i = 0; i < 2; ++i) Call("d3d_model_vertex", {R(id), R(i), R(2), R(0)});
    Call("d3d_model_primitive_end", {R(id)});
    Call("d3d_model_draw", {R(id), R(0), R(0), R(0), R(-1)});
    const CGraphicsRecorder* rec = Model3D_Get(id)->FirstRecording();
    ASSERT_NE(rec, nullptr);
    const auto& t = rec->triangles.vertices;
    ASSERT_EQ(t.size(), 9u);
    const float order[9] = {0, 1, 2, 3, 2, 1, 2, 3, 4};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(t[size_t(i)].x, order[i]) << i;
    ASSERT_EQ(rec->lines.vertices.size(), 4u) << "a strip of three points is two lines";
    EXPECT_EQ(rec->lines.vertices[2].x, 1.0f);
    EXPECT_TRUE(rec->points.vertices.empty()) << "a fan of two makes nothing";
}

TEST_F(Models, EachTextureGetsOneRecordingMadeAtItsFirstDraw) {
    const int32_t id = Create();
    const int32_t red = Texture(0xFFFF0000u), blue = Texture(0xFF0000FFu);
    Call("d3d_model_block", {R(id), R(0), R(0), R(0), R(1), R(1), R(1), R(1), R(1)});
    auto draw = [&](double texture) {
        return TrianglesOf([&] { Call("d3d_model_draw", {R(id), R(0), R(0), R(0), R(texture)}); });
    };
    EXPECT_EQ(draw(red), 12);
    Call("d3d_model_wall", {R(id), R(0), R(0), R(0), R(1), R(0), R(1), R(1), R(1)});
    EXPECT_EQ(draw(red), 12) << "commands added later do not reach the first recording";
    EXPECT_EQ(draw(blue), 14) << "a new texture makes a new recording";
    EXPECT_EQ(Model3D_Get(id)->RecordingCount(), 2);
    EXPECT_EQ(draw(red), 12) << "the first texture's recording again";
    EXPECT_EQ(Model3D_Get(id)->RecordingCount(), 2);
    Call("d3d_model_clear", {R(id)});
    EXPECT_EQ(Model3D_Get(id)->RecordingCount(), 0);
    EXPECT_EQ(draw(red), 0);
    Call("d3d_model_floor", {R(id), R(0), R(0), R(0), R(1), R(1), R(1), R(1), R(1)});
    EXPECT_EQ(draw(-1), 2);
    EXPECT_EQ(Errors(), "");
}

TEST_F(Models, DrawsUseAtMostThreeCallsAndFollowTheDrawColourOnlyWhereVerticesTookIt) {
    Call("d3d_start", {});
    Call("d3d_set_projection_ortho", {R(0), R(0), R(W), R(H), R(0)});
    const int32_t plain = Create(), painted = Create();
    for (int32_t id : {plain, painted}) {
        auto vertex = [&](double x, double y) {
            if (id == plain) Call("d3d_model_vertex", {R(id), R(x), R(y), R(0)});
            else Call("d3d_model_vertex_colour", {R(id), R(x), R(y), R(0), R(0x00FF00), R(1)});
        };
        Call("d3d_model_primitive_begin", {R(id), R(4)});
        for (int k = 0; k < 6; ++k) vertex((k == 1 || k == 2 || k == 3) ? 4 : 0, (k == 2 || k == 3 || k == 4) ? 4 : 0);
        Call("d3d_model_primitive_end", {R(id)});
        Call("d3d_model_primitive_begin", {R(id), R(2)});
        vertex(0, 10.5);
        vertex(4, 10.5);
        Call("d3d_model_primitive_end", {R(id)});
        Call("d3d_model_primitive_begin", {R(id), R(1)});
        vertex(2, 12);
        Call("d3d_model_primitive_end", {R(id)});
    }
    GR_Batch_Flush();
    uint64_t calls = gpu::DrawCallCount();
    Call("draw_set_colour", {R(0x0000FF)});
    Call("d3d_model_draw", {R(plain), R(10), R(2), R(0), R(-1)});
    GR_Batch_Flush();
    EXPECT_EQ(gpu::DrawCallCount() - calls, 3u) << "triangles, lines and points";
    Call("d3d_model_draw", {R(painted), R(20), R(2), R(0), R(-1)});
    // Vertices in the draw colour have its lowest bit cleared, given colours
    // the lowest bit of their red set.
    EXPECT_EQ(Pixel(12, 4), 0xFF0000u) << "translated by (10, 2)";
    EXPECT_EQ(Pixel(22, 4), 0x01FF00u);
    EXPECT_EQ(Pixel(8, 4), 0u);

    Call("draw_set_colour", {R(0xFFFF00)});
    Call("d3d_model_draw", {R(plain), R(10), R(2), R(0), R(-1)});
    Call("d3d_model_draw", {R(painted), R(20), R(2), R(0), R(-1)});
    EXPECT_EQ(Pixel(12, 4), 0x00FFFEu) << "recoloured to the new draw colour";
    EXPECT_EQ(Pixel(12, 12), 0x00FFFEu) << "lines too";
    EXPECT_EQ(Pixel(22, 4), 0x01FF00u) << "its own colours stay";
    EXPECT_EQ(Model3D_Get(plain)->RecordingCount(), 1);
    EXPECT_EQ(Model3D_Get(painted)->FirstRecording()->colourKey, RECORDER_FIXED_COLOURS);
    Call("d3d_end", {});
    EXPECT_EQ(Errors(), "");
}

}  // namespace
