// Backgrounds of the game data and made at run time: BGND records, image
// loading, every draw form probed on a display-less device, the draw and
// texture built-ins, and texture read-back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "../Graphics/BuiltinCalls.h"
#include "../Graphics/FrameDrawFixture.h"
#include "../Graphics/ImageFixtures.h"
#include "Background/Background_Main.h"
#include "Code/Code_Function.h"
#include "Function/Function_Draw_Sprite.h"
#include "ContainerRecords_Backgrounds.h"
#include "ContainerRecords_SkeletonSprites.h"
#include "ContainerRecords_Sprites.h"
#include "ContainerRecords_Textures.h"
#include "ContainerRecords_VectorSprites.h"
#include "Graphics/Graphics_Image_Bitmap32.h"
#include "Graphics/Graphics_ReadBack.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/TexturesM.h"
#include "IO/LoadSave.h"
#include "IO/LoadSave_Options.h"
#include "Object/Instance.h"
#include "Platform/MemoryManager.h"
#include "Sprite/Sprite_Main.h"
#include "host/gpu/GpuTestDevice.h"
#include "support/ErrorCapture.h"

namespace {

// Probed pixels, 0xRRGGBB.
constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, NONE = 0;

class Backgrounds : public FrameDrawTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        ASSERT_TRUE(Load(Game()));
        StartDrawing();
        GR_D3D_SetViewport(0, 0, W, H);
        GR_D3D_SetView(0.0f, 0.0f, float(W), float(H), 0.0f);
    }
    void TearDown() override {
        EndDrawing();
        Background_Free();
        Sprite_Free();
        Code_Function_Free();
        LoadTest::TearDown();
    }

    // One 16 x 8 page, red on the left half and green on the right; "bg_red"
    // and "bg_green" show the halves, "bg_none" has no picture, and the
    // sprite "spr_green" shows the green half; "spr_frames" has two red
    // frames and a green last one.
    std::vector<uint8_t> Game() {
        container::ContainerWriter writer;
        WriteGame(writer);
        std::vector<size_t> entries = WriteSolidFrames(writer, {RED, GREEN});
        container::BackgroundDesc red{"bg_red", true, false, true, entries[0], std::nullopt};
        container::BackgroundDesc green{"bg_green", false, true, false, entries[1], std::nullopt};
        container::BackgroundDesc none{"bg_none", false, false, false, std::nullopt, std::nullopt};
        container::WriteBackgrounds(writer, {red, green, std::nullopt, none}, false);
        container::SpriteDesc sprite;
        sprite.name = "spr_green";
        sprite.width = sprite.height = 8;
        sprite.frames = {entries[1]};
        container::SpriteDesc frames = sprite;
        frames.name = "spr_frames";
        frames.frames = {entries[0], entries[0], entries[1]};
        container::WriteSprites(writer, {sprite, frames}, false);
        return writer.Build();
    }

    static void Clear() { GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1); }
    static CBackground* Named(const char* name) { return Background_Get(Background_Find(name)); }
};

TEST_F(Backgrounds, RecordsGiveFlagsSizeAndPageEntry) {
    CBackground* red = Named("bg_red");
    CBackground* green = Named("bg_green");
    CBackground* none = Named("bg_none");
    ASSERT_TRUE(red && green && none);
    EXPECT_FALSE(Background_Exists(2)) << "a slot without a record stays empty";
    EXPECT_TRUE(red->GetTransparent());
    EXPECT_FALSE(red->GetSmooth());
    EXPECT_TRUE(red->GetPreload());
    EXPECT_TRUE(green->GetSmooth());
    EXPECT_FALSE(green->GetPreload());
    EXPECT_EQ(red->GetWidth(), 8);
    EXPECT_EQ(red->GetHeight(), 8);
    EXPECT_EQ(red->GetPageEntry(), TPage_Get(0));
    EXPECT_EQ(red->GetTexture(), TPAGE_HANDLE_BASE + 0);
    EXPECT_EQ(none->GetPageEntry(), nullptr);
    EXPECT_EQ(none->GetWidth(), 0);
    EXPECT_EQ(none->GetTexture(), -1);
}

// Each form is drawn by a page-entry background (red) and a run-time one
// with its own texture (blue) and probed inside and just outside.
TEST_F(Backgrounds, EveryDrawFormPlacesThePicture) {
    CBackground own;
    own.CreateColour(8, 8, 0xFF0000, false);  // blue as a script writes it
    ASSERT_GE(own.GetTextureId(), 0);
    struct Probe {
        int x, y;
        bool inside;
    };
    const struct {
        const char* form;
        std::function<void(CBackground*)> draw;
        std::vector<Probe> probes;
    } forms[] = {
        {"Draw", [](CBackground* b) { b->Draw(4, 4); }, {{4, 4, true}, {11, 11, true}, {12, 11, false}, {3, 4, false}}},
        {"DrawExt scaled", [](CBackground* b) { b->DrawExt(20, 4, 2, 1, 0, 0xFFFFFF, 1); },
         {{20, 4, true}, {35, 11, true}, {36, 4, false}, {20, 12, false}}},
        {"DrawExt turned a quarter", [](CBackground* b) { b->DrawExt(20, 30, 1, 1, 90, 0xFFFFFF, 1); },
         {{21, 23, true}, {27, 29, true}, {21, 31, false}}},
        {"DrawStretched", [](CBackground* b) { b->DrawStretched(40, 4, 16, 4, 0xFFFFFF, 1); },
         {{40, 4, true}, {55, 7, true}, {56, 4, false}, {40, 8, false}}},
        {"DrawPart", [](CBackground* b) { b->DrawPart(2, 2, 4, 4, 4, 20, 1, 1, 0xFFFFFF, 1); },
         {{4, 20, true}, {7, 23, true}, {8, 20, false}, {4, 24, false}}},
        {"DrawGeneral", [](CBackground* b) {
             b->DrawGeneral(0, 0, 8, 8, 40, 30, 1, 1, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
         },
         {{40, 30, true}, {47, 37, true}, {48, 30, false}}},
        {"DrawTiled", [](CBackground* b) { b->DrawTiled(3, 3, 1, 1, true, true, 0, 0, W, H, 0xFFFFFF, 1); },
         {{0, 0, true}, {W - 1, H - 1, true}, {30, 20, true}}},
        {"DrawStretched to nothing", [](CBackground* b) { b->DrawStretched(4, 4, 0, 8, 0xFFFFFF, 1); },
         {{4, 4, false}}},
    };
    const struct {
        const char* what;
        CBackground* background;
        uint32_t colour;
    } backgrounds[] = {{"page entry", Named("bg_red"), RED}, {"own texture", &own, BLUE}};
    for (const auto& b : backgrounds)
        for (const auto& f : forms) {
            Clear();
            f.draw(b.background);
            for (const Probe& p : f.probes)
                EXPECT_EQ(Pixel(p.x, p.y), p.inside ? b.colour : NONE)
                    << b.what << " " << f.form << " at " << p.x << "," << p.y;
        }
    Clear();
    own.DrawExt(4, 4, 1, 1, 0, 0x00FF00, 1);
    EXPECT_EQ(Pixel(6, 6), NONE) << "blue tinted green leaves nothing";
    Named("bg_none")->Draw(4, 4);
    EXPECT_EQ(Pixel(6, 6), NONE) << "a background without a picture draws nothing";
}

TEST_F(Backgrounds, ImagesLoadByTheirContentAndBadDataFailsThatLoadOnly) {
    const std::vector<uint8_t> png = container::EncodePNG(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x00000000u});
    const std::vector<uint8_t> jpeg = imagefixtures::SolidJpeg(8, 4, 0, 0, 255);
    const std::vector<uint8_t> gif =
        imagefixtures::EncodeGif(2, 1, {0x00FF00, 0xFF0000}, {0, 0, 2, 1, false, {0, 1}}, 1);
    std::vector<uint8_t> brokenJpeg = jpeg;
    brokenJpeg[imagefixtures::JpegSizeOffset(jpeg) - 1] = 3;  // an unsupported sample precision
    const struct {
        const char* name;
        std::vector<uint8_t> data;
        bool keepAlpha;
        bool loads;
        int32_t width;
        uint32_t firstPixel, lastPixel;
    } cases[] = {
        {"picture.jpg", png, true, true, 2, 0xFFFF0000u, 0x00000000u},
        {"picture.png", png, false, true, 2, 0xFFFF0000u, 0xFF000000u},
        {"photo.jpg", jpeg, false, true, 8, 0xFF0000FFu, 0xFF0000FFu},
        {"anim.gif", gif, true, true, 2, 0xFF00FF00u, 0x00FF0000u},
        {"broken.jpg", brokenJpeg, false, false, 0, 0, 0},
        {"junk.png", std::vector<uint8_t>(40, 0x89), false, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CapturedConsole console(g_RunnerConsole);
        CBackground background;
        EXPECT_EQ(background.LoadFromImageData(c.name, c.data.data(), c.data.size(), false, false, false, c.keepAlpha),
                  c.loads)
            << c.name;
        if (!c.loads) {
            EXPECT_NE(console.text.find(std::string("Failed to decode background data in ") + c.name), std::string::npos)
                << console.text;
            continue;
        }
        const CBitmap32* bitmap = background.GetBitmap();
        ASSERT_NE(bitmap, nullptr) << c.name;
        EXPECT_EQ(background.GetWidth(), c.width) << c.name;
        const size_t last = size_t(bitmap->GetWidth()) * size_t(bitmap->GetHeight()) - 1;
        auto near = [](uint32_t a, uint32_t b) {
            for (int shift : {0, 8, 16})
                if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 6) return false;
            return (a >> 24) == (b >> 24);
        };
        EXPECT_TRUE(near(bitmap->GetPixels()[0], c.firstPixel)) << c.name << std::hex << " " << bitmap->GetPixels()[0];
        EXPECT_TRUE(near(bitmap->GetPixels()[last], c.lastPixel)) << c.name << std::hex << " " << bitmap->GetPixels()[last];
        EXPECT_GE(background.GetTextureId(), 0) << c.name;
    }
}

TEST_F(Backgrounds, FilesAreReadFromTheSaveAreaAndDecodedByContent) {
    const std::vector<uint8_t> png = container::EncodePNG(2, 1, {0xFFFF0000u, 0xFF00FF00u});
    ASSERT_TRUE(LoadSave_WriteSaveFile("art/sky.jpg", png.data(), png.size()));
    const struct {
        const char* name;
        int32_t width;
    } cases[] = {
        {"art/sky.jpg", 2},
        {"art/missing.png", 0},
    };
    for (const auto& c : cases) {
        CBackground background;
        EXPECT_TRUE(background.LoadFromFile(c.name, false, false, false, false)) << c.name;
        EXPECT_EQ(background.GetWidth(), c.width) << c.name;
        EXPECT_EQ(background.GetTextureId() >= 0, c.width > 0) << c.name;
    }
}

TEST_F(Backgrounds, OversizedImagesAndUnduplicatedAlphaSourcesAreReported) {
    const int32_t maximum = GR_D3D_GetMaxTextureSize();
    std::vector<uint32_t> wide(size_t(maximum) + 10, 0xFF00FF00u);
    CapturedConsole console(g_RunnerConsole);
    CBackground big;
    big.LoadFromPixels(wide.data(), maximum + 10, 1, false, false, false, false);
    EXPECT_EQ(big.GetWidth(), maximum);
    EXPECT_EQ(big.GetHeight(), 1);
    ASSERT_NE(big.GetBitmap(), nullptr);
    EXPECT_EQ(big.GetBitmap()->GetPixels()[0], 0xFF0000FFu) << "filled with the colour 0xFFFF0000";
    EXPECT_NE(console.text.find("exceeds maximum texture size of " + std::to_string(maximum)), std::string::npos);

    CBackground own;
    own.CreateGradient(4, 1, 0x000000, 0xFFFFFF, 0, false);
    own.SetAlphaFromBackground(Named("bg_red"));
    EXPECT_NE(console.text.find("Both bitmaps need to be duplicated first\n"), std::string::npos);
    EXPECT_EQ(own.GetBitmap()->GetPixels()[3], 0xFFBFBFBFu) << "nothing changed";
}

TEST_F(Backgrounds, PagePicturesCopyIntoOwnPictures) {
    CBackground* green = Named("bg_green");
    ASSERT_TRUE(green->CreateBitmapFromTexture());
    EXPECT_EQ(green->GetPageEntry(), nullptr);
    ASSERT_NE(green->GetBitmap(), nullptr);
    EXPECT_EQ(green->GetBitmap()->GetWidth(), 8);
    EXPECT_EQ(green->GetBitmap()->GetPixels()[63], 0xFF00FF00u);
    EXPECT_FALSE(green->CreateBitmapFromTexture()) << "once it owns a picture";
    green->Draw(10, 10);
    EXPECT_EQ(Pixel(17, 17), GREEN);

    CBackground copy;
    copy.Assign(*green);
    green->SetAlphaFromBackground(&copy);  // grey 85 of pure green
    EXPECT_EQ(green->GetBitmap()->GetPixels()[0], 0x5500FF00u);
    EXPECT_EQ(copy.GetBitmap()->GetPixels()[0], 0xFF00FF00u) << "the copy keeps its own pixels";
}

TEST_F(Backgrounds, DrawBuiltinsCheckTheirAssets) {
    BuiltinCalls calls;
    const double red = Background_Find("bg_red"), sprite = Sprite_Find("spr_green");
    calls.Call("draw_background", {R(red), R(4), R(4)});
    EXPECT_EQ(Pixel(11, 11), RED);
    calls.Call("draw_background_stretched_ext", {R(red), R(20), R(4), R(16), R(2), R(0xFFFFFF), R(1)});
    EXPECT_EQ(Pixel(35, 5), RED);
    calls.Call("draw_background_part_ext", {R(red), R(0), R(0), R(2), R(2), R(40), R(4), R(2), R(2), R(0xFFFFFF), R(1)});
    EXPECT_EQ(Pixel(43, 7), RED);
    EXPECT_EQ(Pixel(44, 4), NONE);
    EXPECT_EQ(calls.Errors(), "");

    for (const char* name : {"draw_background", "draw_background_tiled"}) {
        Clear();
        calls.Call(name, {R(2), R(0), R(0)});
        EXPECT_NE(calls.Errors().find("Trying to draw non-existing background."), std::string::npos) << name;
        EXPECT_EQ(Pixel(1, 1), NONE) << name;
    }

    calls.Call("draw_sprite", {R(sprite), R(-1), R(30), R(30)});
    EXPECT_EQ(Pixel(31, 31), GREEN);
    calls.Call("draw_sprite_stretched", {R(sprite), R(0), R(0), R(40), R(4), R(4)});
    EXPECT_EQ(Pixel(3, 43), GREEN);
    calls.Call("draw_sprite_pos", {R(sprite), R(-1), R(50), R(30), R(60), R(30), R(60), R(40), R(50), R(40), R(1)});
    EXPECT_EQ(Pixel(55, 35), GREEN);
    EXPECT_EQ(calls.Errors(), "");
    for (const char* name : {"draw_sprite", "draw_sprite_tiled"}) {
        calls.Call(name, {R(7), R(0), R(0), R(0)});
        EXPECT_NE(calls.Errors().find("Trying to draw non-existing sprite."), std::string::npos) << name;
    }
    calls.Call("draw_background_tiled", {R(red), R(0), R(0)});
    EXPECT_EQ(Pixel(W - 1, H - 1), RED) << "tiled over the view";
}

// A negative sub-image is the instance's frame: rounded down by the
// built-ins, truncated by the direct entries, used as it stands (wrapping to
// the last frame) by draw_sprite_pos.
TEST_F(Backgrounds, NegativeSubimagesTakeTheInstanceFrame) {
    CInstance instance(0.0f, 0.0f, 100500, -1, false);
    const int32_t sprite = Sprite_Find("spr_frames");
    ASSERT_GE(sprite, 0);
    auto builtin = [&](void (*f)(DynValue*, CInstance*, CInstance*, int, DynValue*), std::vector<DynValue> args) {
        DynValue result = Value_Undefined();
        f(&result, &instance, &instance, int(args.size()), args.data());
        EXPECT_EQ(result.kind, uint32_t(VALUE_UNDEFINED)) << "the result is left alone";
    };
    const double s = sprite;
    const struct {
        const char* what;
        float imageIndex;
        std::function<void()> draw;
        uint32_t colour;
    } cases[] = {
        {"draw_sprite at 2.7", 2.7f, [&] { builtin(F_DrawSprite, {R(s), R(-1), R(8), R(8)}); }, GREEN},
        {"draw_sprite at 1.2", 1.2f, [&] { builtin(F_DrawSprite, {R(s), R(-1), R(8), R(8)}); }, RED},
        {"draw_sprite at -0.5: frame -1 is the last", -0.5f,
         [&] { builtin(F_DrawSprite, {R(s), R(-1), R(8), R(8)}); }, GREEN},
        {"draw_sprite_ext at 2.7", 2.7f,
         [&] { builtin(F_DrawSpriteExt, {R(s), R(-3), R(8), R(8), R(1), R(1), R(0), R(0xFFFFFF), R(1)}); }, GREEN},
        {"draw_sprite_stretched at 2.7", 2.7f,
         [&] { builtin(F_DrawSpriteStretched, {R(s), R(-1), R(8), R(8), R(8), R(8)}); }, GREEN},
        {"a frame given outright", 2.7f, [&] { builtin(F_DrawSprite, {R(s), R(4), R(8), R(8)}); }, RED},
        {"draw_sprite_pos ignores the instance", 0.0f,
         [&] {
             builtin(F_DrawSpritePos, {R(s), R(-1), R(8), R(8), R(16), R(8), R(16), R(16), R(8), R(16), R(1)});
         },
         GREEN},
        {"direct entry at 2.7", 2.7f, [&] { Draw_Sprite_Direct(&instance, sprite, -1, 8, 8); }, GREEN},
        {"direct entry at -0.5 truncates to 0", -0.5f, [&] { Draw_Sprite_Direct(&instance, sprite, -1, 8, 8); }, RED},
        {"draw_self at 2.7", 2.7f, [&] { builtin(F_DrawSelf, {}); }, GREEN},
    };
    instance.sprite_index = sprite;
    instance.x = 8;
    instance.y = 8;
    for (const auto& c : cases) {
        Clear();
        instance.image_index = c.imageIndex;
        c.draw();
        EXPECT_EQ(Pixel(10, 10), c.colour) << c.what;
    }
}

// In the newer format a background argument names a sprite, drawn by its
// frame 0; vector and skeleton sprites refuse the part, general and corner
// forms by name and draw nothing.
TEST_F(Backgrounds, NewFormatBackgroundsAreSpritesAndSomeFormsNeedBitmaps) {
    Sprite_Free();
    Background_Free();
    Runner_FreeGameData();
    container::ContainerWriter writer;
    container::HeaderDesc header;
    header.major = 2;
    WriteGame(writer, header);
    std::vector<size_t> entries = container::WriteTexturePageEntries(writer, {{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0}});
    container::SpriteDesc red;
    red.name = "spr_red";
    red.width = red.height = 8;
    red.frames = {entries[0]};
    red.masks = {std::vector<uint8_t>(64, 1)};
    container::SpriteDesc vector = red;
    vector.name = "spr_vector";
    vector.form = container::SpriteForm::Extended;
    vector.kind = 1;
    vector.frames = {};
    vector.masks = {};
    // An empty vector body is a vector sprite without shapes.
    vector.body = container::VectorSpriteBytes({});
    container::SpriteDesc skeleton = vector;
    skeleton.name = "spr_skeleton";
    skeleton.kind = 2;
    // A skeleton record is read: an empty block is a skeleton sprite without frames.
    skeleton.body = container::SkeletonSpriteBody({});
    container::WriteSprites(writer, {red, vector, skeleton}, true);
    container::WriteTexturePages(writer, {{0, 8, 8, std::vector<uint32_t>(64, 0xFFFF0000u), {}}});
    ASSERT_TRUE(Load(writer.Build())) << Log();

    BuiltinCalls calls;
    Clear();
    calls.Call("draw_background", {R(0), R(4), R(4)});
    calls.Call("draw_background_stretched", {R(0), R(20), R(4), R(16), R(4)});
    EXPECT_EQ(Pixel(6, 6), RED);
    EXPECT_EQ(Pixel(35, 7), RED);
    EXPECT_EQ(calls.Errors(), "");
    calls.Call("draw_background", {R(5), R(4), R(4)});
    EXPECT_NE(calls.Errors().find("Trying to draw non-existing background."), std::string::npos);

    const std::vector<DynValue> args16(16, R(1));
    const struct {
        const char* name;
        size_t argc;
    } forms[] = {{"draw_sprite_part", 8}, {"draw_sprite_part_ext", 12}, {"draw_sprite_general", 16},
                 {"draw_sprite_pos", 11}};
    const struct {
        double sprite;
        const char* kind;
    } kinds[] = {{1, "vector sprites"}, {2, "skeleton based sprites"}};
    for (const auto& form : forms)
        for (const auto& kind : kinds) {
            std::vector<DynValue> args(args16.begin(), args16.begin() + long(form.argc));
            args[0] = R(kind.sprite);
            calls.Call(form.name, args);
            EXPECT_NE(calls.Errors().find(std::string(form.name) + ": not supported for " + kind.kind),
                      std::string::npos)
                << form.name << " " << kind.kind;
        }
    calls.Call("draw_sprite_stretched", {R(1), R(0), R(0), R(0), R(8), R(8)});
    EXPECT_EQ(calls.Errors(), "") << "stretching takes any kind of sprite";
}

TEST_F(Backgrounds, TextureBuiltinsDescribeEntriesAndTextures) {
    BuiltinCalls calls;
    const double sprite = Sprite_Find("spr_green"), red = Background_Find("bg_red");
    const double handle = calls.Real("sprite_get_texture", {R(sprite), R(0)});
    EXPECT_EQ(handle, double(TPAGE_HANDLE_BASE + 1));
    EXPECT_EQ(calls.Array("sprite_get_uvs", {R(sprite), R(-1)}), (std::vector<double>{0.5, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(calls.Array("texture_get_uvs", {R(handle)}), (std::vector<double>{0.5, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(calls.Array("texture_get_uvs", {R(-1)}), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(calls.Array("background_get_uvs", {R(red)}), (std::vector<double>{0, 0, 0.5, 1}));
    EXPECT_EQ(calls.Real("background_get_texture", {R(red)}), double(TPAGE_HANDLE_BASE));
    EXPECT_EQ(calls.Real("background_get_texture", {R(Background_Find("bg_none"))}), -1.0);
    EXPECT_EQ(calls.Real("texture_get_width", {R(handle)}), 1.0);
    EXPECT_EQ(calls.Real("texture_exists", {R(handle)}), 0.0);
    EXPECT_EQ(calls.Real("texture_exists", {R(TPage_Get(0)->texturePage)}), 1.0);
    EXPECT_EQ(calls.Errors(), "");

    calls.Call("sprite_get_texture", {R(9), R(0)});
    EXPECT_NE(calls.Errors().find("Trying to get texture from non-existing sprite."), std::string::npos);
    calls.Call("background_get_uvs", {R(9)});
    EXPECT_NE(calls.Errors().find("Trying to get texture from non-existing background."), std::string::npos);

    const int32_t scale = GR_TextureGlobalScale;
    for (double n : {3.0, 0.0, -2.0, 2.5}) {
        ErrorCapture capture;
        calls.Call("texture_global_scale", {R(n)});
        EXPECT_TRUE(capture.Raised()) << n;
        EXPECT_EQ(GR_TextureGlobalScale, scale) << n;
    }
    ErrorCapture capture;
    calls.Call("texture_global_scale", {R(4)});
    EXPECT_FALSE(capture.Raised());
    EXPECT_EQ(GR_TextureGlobalScale, 4);
    GR_TextureGlobalScale = scale;
}

// Data of the newer format: the tile-set fields follow the page entry when
// the record's version word is 2 or more, and must fit in the game data.
class NewFormatBackgrounds : public LoadTest {
protected:
    void TearDown() override {
        Background_Free();
        LoadTest::TearDown();
    }
    std::vector<uint8_t> Game(size_t* tileCountAt) {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.major = 2;
        WriteGame(writer, header);
        container::BackgroundTileSetDesc tiles;
        tiles.tileWidth = 16;
        tiles.tileHeight = 8;
        tiles.borderX = 1;
        tiles.borderY = 2;
        tiles.columns = 4;
        tiles.framesPerTile = 2;
        tiles.tileCount = 3;
        tiles.tileIds = {0, 1, 2, 3, 4, 5};
        container::BackgroundDesc tiled{"bg_tiles", false, false, false, std::nullopt, tiles};
        container::BackgroundDesc plain{"bg_plain", false, false, false, std::nullopt, std::nullopt};
        std::vector<size_t> records = container::WriteBackgrounds(writer, {tiled, plain}, true);
        std::vector<uint8_t> bytes = writer.Build();
        *tileCountAt = ChunkData(bytes, IFF_TAG_BGND) + records[0] + 48;
        return bytes;
    }
};

TEST_F(NewFormatBackgrounds, TileSetFieldsAreReadAndCheckedAgainstTheDataEnd) {
    size_t tileCountAt = 0;
    std::vector<uint8_t> bytes = Game(&tileCountAt);
    ASSERT_TRUE(Load(bytes)) << Log();
    const CBackground* tiled = Background_Get(0);
    const CBackground* plain = Background_Get(1);
    ASSERT_TRUE(tiled && plain);
    EXPECT_EQ((std::vector<int32_t>{tiled->GetTileWidth(), tiled->GetTileHeight(), tiled->GetFramesPerTile(),
                                    tiled->GetTileCount()}),
              (std::vector<int32_t>{16, 8, 2, 3}));
    EXPECT_EQ(plain->GetTileCount(), 0) << "version 0 has no tile set";
    Background_Free();
    Runner_FreeGameData();

    for (uint32_t lie : {0x10000000u, 0xFFFFFFFFu}) {
        std::vector<uint8_t> lying = bytes;
        SetWord(lying, tileCountAt, lie);
        EXPECT_FALSE(Load(lying)) << lie;
        EXPECT_TRUE(Logged("background 0 runs past the end of the game data")) << Log();
        EXPECT_EQ(Background_Count(), 0);
        Runner_FreeGameData();
    }
}

// A 4 x 4 texture, each pixel a different opaque colour (index + 1 in blue).
int32_t CountingTexture(bool renderTarget) {
    if (renderTarget) {
        int32_t id = GR_Texture_CreateEmpty(4, 4, true, false, 0);
        std::vector<uint8_t> pixels;
        for (uint8_t i = 0; i < 16; ++i) pixels.insert(pixels.end(), {uint8_t(i + 1), 0, 0, 0xFF});
        GR_D3D_WriteTextureRegion(pixels.data(), GR_Texture_Get(id), 0, 0, 4, 4);
        return id;
    }
    std::vector<uint8_t> pixels;
    for (uint8_t i = 0; i < 16; ++i) pixels.insert(pixels.end(), {uint8_t(i + 1), 0, 0, 0xFF});
    return GR_Texture_CreateFromPixels(4, 4, pixels.data(), pixels.size());
}

std::vector<uint32_t> Words(uint8_t* pixels, size_t count) {
    if (!pixels) return {};
    std::vector<uint32_t> words(count);
    std::memcpy(words.data(), pixels, count * 4);
    MemoryManager_Free(pixels);
    return words;
}

TEST_F(Backgrounds, TextureRegionsReadWriteAndCopyClipped) {
    for (bool target : {false, true}) {
        const int32_t id = CountingTexture(target);
        DeviceTexture* texture = GR_Texture_Get(id);
        ASSERT_NE(texture, nullptr);
        // Past the corner: the asked size comes back, only the top-left pixel
        // lies inside.
        uint8_t* region = GR_D3D_ReadTextureRegion(texture, 3, 3, 5, 5);
        ASSERT_NE(region, nullptr);
        std::vector<uint32_t> words = Words(region, 25);
        ASSERT_EQ(words.size(), 25u);
        EXPECT_EQ(words[0], 0xFF000010u) << target;
        for (size_t i = 1; i < 25; ++i) EXPECT_EQ(words[i], 0u) << target << " " << i;
        region = GR_D3D_ReadTextureRegion(texture, -2, 1, 2, 1);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(Words(region, 2), (std::vector<uint32_t>{0xFF000005u, 0xFF000006u})) << "negative corners become 0";
        EXPECT_EQ(GR_D3D_ReadTextureRegion(texture, 0, 0, 0, 4), nullptr);
        EXPECT_EQ(GR_D3D_ReadTextureRegion(texture, 0, 0, 1, GR_D3D_GetMaxTextureSize() + 1), nullptr)
            << "larger than any texture";

        const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        GR_D3D_WriteTextureRegion(reinterpret_cast<const uint8_t*>(white), texture, 3, 2, 2, 2);
        words = Words(GR_D3D_ReadTextureRegion(texture, 0, 2, 4, 2), 8);
        EXPECT_EQ(words, (std::vector<uint32_t>{0xFF000009u, 0xFF00000Au, 0xFF00000Bu, 0xFFFFFFFFu, 0xFF00000Du,
                                                0xFF00000Eu, 0xFF00000Fu, 0xFFFFFFFFu}))
            << "the write is cut at the edge";
        GR_Texture_Free(id);
    }

    const int32_t source = CountingTexture(false);
    const int32_t destination = GR_Texture_CreateEmpty(4, 4, true, false, 0);
    DeviceTexture* to = GR_Texture_Get(destination);
    // A source corner 2 to the left: 2 columns remain, landing 2 to the right.
    EXPECT_EQ(GR_D3D_CopyTextureRegion(to, 0, 0, GR_Texture_Get(source), -2, 0, 4, 1), 0);
    EXPECT_EQ(Words(GR_D3D_ReadTextureRegion(to, 0, 0, 4, 1), 4),
              (std::vector<uint32_t>{0, 0, 0xFF000001u, 0xFF000002u}));
    // A destination corner 1 above: the source moves down a row.
    EXPECT_EQ(GR_D3D_CopyTextureRegion(to, 0, -1, GR_Texture_Get(source), 0, 0, 1, 2), 0);
    EXPECT_EQ(Words(GR_D3D_ReadTextureRegion(to, 0, 0, 1, 1), 1), (std::vector<uint32_t>{0xFF000005u}));
    EXPECT_EQ(GR_D3D_CopyTextureRegion(to, 4, 0, GR_Texture_Get(source), 0, 0, 4, 4), 0) << "nothing left to copy";
    EXPECT_EQ(GR_D3D_CopyTextureRegion(nullptr, 0, 0, GR_Texture_Get(source), 0, 0, 4, 4), -1);
    GR_Texture_Free(destination);

    // A texture made on demand is re-made from its system-memory copy after
    // a flush: what was written or copied into it must be there too.
    const bool onDemand = g_WindowsOptions.createTexturesOnDemand;
    g_WindowsOptions.createTexturesOnDemand = true;
    const int32_t managed = GR_Texture_CreateFromPixels(4, 1, std::vector<uint8_t>(16, 0).data(), 16);
    DeviceTexture* record = GR_Texture_Get(managed);
    const uint32_t white = 0xFFFFFFFFu;
    GR_D3D_WriteTextureRegion(reinterpret_cast<const uint8_t*>(&white), record, 0, 0, 1, 1);
    EXPECT_EQ(GR_D3D_CopyTextureRegion(record, 2, 0, GR_Texture_Get(source), 0, 0, 2, 1), 0);
    GR_D3D_Texture_Flush(record);
    EXPECT_EQ(record->texture, nullptr);
    EXPECT_EQ(Words(GR_D3D_ReadTextureRegion(record, 0, 0, 4, 1), 4),
              (std::vector<uint32_t>{0xFFFFFFFFu, 0, 0xFF000001u, 0xFF000002u}));
    g_WindowsOptions.createTexturesOnDemand = onDemand;
    GR_Texture_Free(managed);
    GR_Texture_Free(source);
}

TEST_F(Backgrounds, TheScreenReadsBackClipped) {
    Named("bg_red")->Draw(0, 0);
    GR_Batch_Flush();
    int32_t width = 20, height = 4;
    uint8_t* pixels = GR_D3D_ReadScreenRegion(W, H, 0, 6, &width, &height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 4);
    std::vector<uint32_t> words = Words(pixels, size_t(width) * size_t(height));
    ASSERT_EQ(words.size(), 80u);
    EXPECT_EQ(words[0], 0xFFFF0000u);
    EXPECT_EQ(words[7], 0xFFFF0000u);
    EXPECT_EQ(words[8], 0xFF000000u);
    EXPECT_EQ(words[2 * 20], 0xFF000000u) << "row 8 lies below the picture";
}

}  // namespace
