// Sprites, fonts and asset look-ups made and changed by scripts at run time:
// image files and strips, copies, merges, saved strips, surface grabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Graphics/BuiltinCalls.h"
#include "../Graphics/FrameDrawFixture.h"
#include "../Graphics/ImageFixtures.h"
#include "Background/Background_Main.h"
#include "ContainerRecords_Backgrounds.h"
#include "ContainerRecords_Sprites.h"
#include "ContainerRecords_Textures.h"
#include "Font/Font_Main.h"
#include "Graphics/Graphics_Image_Bitmap32.h"
#include "Code/ValueArray.h"
#include "Graphics_API/PNG_Main.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "support/CapturedConsole.h"

namespace {

using namespace imagefixtures;

constexpr uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu;

class ResourceBuiltins : public FrameDrawTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        ASSERT_TRUE(Load(Game()));
        StartDrawing();
    }
    void TearDown() override {
        EndDrawing();
        Font_Free();
        Background_Free();
        Sprite_Free();
        Code_Function_Free();
        LoadTest::TearDown();
    }

    // One page: "spr_page" (8 × 8, red) lives only on it; "bg_page" too.
    std::vector<uint8_t> Game() {
        container::ContainerWriter writer;
        WriteGame(writer);
        std::vector<size_t> entries = WriteSolidFrames(writer, {0xFF0000, 0x00FF00});
        container::BackgroundDesc bg{"bg_page", false, false, true, entries[0], std::nullopt};
        container::WriteBackgrounds(writer, {bg}, false);
        container::SpriteDesc sprite;
        sprite.name = "spr_page";
        sprite.width = sprite.height = 8;
        sprite.frames = {entries[0], entries[1]};
        container::WriteSprites(writer, {sprite}, false);
        return writer.Build();
    }

    // A w × h image in three equal columns of red, green and blue.
    static std::vector<uint8_t> Columns(int w, int h) {
        std::vector<uint32_t> pixels(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[size_t(y) * w + x] = x < w / 3 ? RED : x < 2 * w / 3 ? GREEN : BLUE;
        return container::EncodePNG(w, h, pixels);
    }

    static void SaveFile(const char* name, const std::vector<uint8_t>& data) {
        ASSERT_TRUE(LoadSave_WriteSaveFile(name, data.data(), data.size()));
    }

    double Add(const char* file, int frames, int removeBackground = 0) {
        return calls.Real("sprite_add", {Text(file), R(frames), R(removeBackground), R(0), R(0), R(0)});
    }

    static DynValue Text(const char* text) {
        DynValue v = Value_Undefined();
        Value_SetString(&v, text);
        return v;
    }

    static uint32_t Pixel(int32_t sprite, int32_t frame, int32_t x, int32_t y) {
        const CSprite* s = Sprite_Get(sprite);
        const CBitmap32* b = s ? s->GetFrameBitmapData(frame) : nullptr;
        return b ? b->GetPixels()[size_t(y) * b->GetWidth() + x] : 0xDEADBEEFu;
    }

    // The PNG file of the save area decoded, or empty with width −1.
    static std::vector<uint32_t> ReadSavedPNG(const char* name, int32_t* width, int32_t* height) {
        *width = *height = -1;
        size_t size = 0;
        uint8_t* data = LoadSave_ReadSaveFile(name, &size);
        if (!data) return {};
        uint32_t* pixels = ReadPNG(data, size, width, height);
        std::vector<uint32_t> out;
        if (pixels) out.assign(pixels, pixels + size_t(*width) * size_t(*height));
        PNG_Release();
        MemoryManager_Free(data);
        return out;
    }

    BuiltinCalls calls;
};

TEST_F(ResourceBuiltins, StripsAreCutIntoEqualFrames) {
    SaveFile("strip.png", Columns(96, 32));
    const struct {
        int frames;
        int count, width;
        uint32_t frame1Colour;
    } cases[] = {
        {3, 3, 32, GREEN},
        {0, 1, 96, 0},
        {5, 5, 19, RED},  // columns 19..37: starts in red, the last column unused
    };
    for (const auto& c : cases) {
        const double index = Add("strip.png", c.frames);
        ASSERT_GE(index, 0) << c.frames;
        EXPECT_EQ(calls.Real("sprite_get_number", {R(index)}), c.count) << c.frames;
        EXPECT_EQ(calls.Real("sprite_get_width", {R(index)}), c.width) << c.frames;
        EXPECT_EQ(calls.Real("sprite_get_height", {R(index)}), 32) << c.frames;
        EXPECT_EQ(Pixel(int32_t(index), 0, 0, 0), RED) << c.frames;
        if (c.count > 1) EXPECT_EQ(Pixel(int32_t(index), 1, 0, 0), c.frame1Colour) << c.frames;
        EXPECT_NE(Sprite_Get(int32_t(index))->GetPageEntry(0), nullptr) << "an own page entry to draw with";
    }
}

TEST_F(ResourceBuiltins, FilesAreDecodedByContentAndFailuresKeepTheIndex) {
    SaveFile("pic.jpg", container::EncodePNG(2, 2, {RED, RED, RED, RED}));  // a PNG under another name
    SaveFile("solid.jpg", SolidJpeg(4, 2, 0, 0, 255));
    GifImage image;
    image.width = 3;
    image.height = 1;
    image.indices = {0, 1, 0};
    SaveFile("anim.gif", EncodeGif(3, 1, {0x00FF00, 0xFF0000}, image));
    std::vector<uint8_t> fakeJpeg = container::EncodePNG(1, 1, {GREEN});
    fakeJpeg[0] = 0xFF, fakeJpeg[1] = 0xD8, fakeJpeg[2] = 0xFF;  // signature lies, nothing decodes
    SaveFile("fake.jpg", fakeJpeg);
    SaveFile("noise.png", {1, 2, 3, 4, 5});

    const struct {
        const char* file;
        int width;  // −1: the add fails
        uint32_t firstPixel;
    } cases[] = {
        {"pic.jpg", 2, RED},   {"solid.jpg", 4, 0},   {"anim.gif", 3, GREEN},
        {"fake.jpg", -1, 0},   {"noise.png", -1, 0},  {"missing.png", -1, 0},
        {"../outside.png", -1, 0},
    };
    const double before = Sprite_Count();
    int added = 0;
    for (const auto& c : cases) {
        const double index = Add(c.file, 1);
        if (c.width < 0) {
            EXPECT_EQ(index, -1) << c.file;
            continue;
        }
        EXPECT_EQ(index, before + added) << c.file << ": a failed add leaves no slot behind";
        EXPECT_EQ(std::string(Sprite_GetName(int32_t(index))), "__newsprite" + std::to_string(int(index)));
        ++added;
        EXPECT_EQ(calls.Real("sprite_get_width", {R(index)}), c.width) << c.file;
        if (c.firstPixel) EXPECT_EQ(Pixel(int32_t(index), 0, 0, 0), c.firstPixel) << c.file;
        if (std::string(c.file) == "solid.jpg") EXPECT_GT(Pixel(int32_t(index), 0, 0, 0) & 0xFF, 0xF0u);
    }
    EXPECT_EQ(Sprite_Count(), before + added);
}

TEST_F(ResourceBuiltins, SavedStripsNeedOwnPicturesAndRoundTrip) {
    const double page = Sprite_Find("spr_page");
    CapturedConsole console(g_RunnerConsole);
    calls.Call("sprite_save_strip", {R(page), Text("out/page.png")});
    EXPECT_NE(console.text.find("sprite_save_strip() failed - Missing bitmap data\n"), std::string::npos);
    int32_t w = 0, h = 0;
    ReadSavedPNG("out/page.png", &w, &h);
    EXPECT_EQ(w, -1) << "no file for a sprite without pictures";

    const double copy = calls.Real("sprite_duplicate", {R(page)});
    ASSERT_GE(copy, 0);
    EXPECT_EQ(calls.Real("sprite_get_number", {R(copy)}), 2);
    calls.Call("sprite_save_strip", {R(copy), Text("out/page.png")});
    std::vector<uint32_t> pixels = ReadSavedPNG("out/page.png", &w, &h);
    ASSERT_EQ(w, 16);
    ASSERT_EQ(h, 8);
    EXPECT_EQ(pixels[0], RED);
    EXPECT_EQ(pixels[8], GREEN) << "frame 1 sits at column 8";
    EXPECT_EQ(pixels[size_t(7) * 16 + 15], GREEN);

    // Names outside the save area are refused and write nothing there.
    calls.Call("sprite_save_strip", {R(copy), Text("../escape.png")});
    ReadSavedPNG("../escape.png", &w, &h);
    EXPECT_EQ(w, -1);
}

TEST_F(ResourceBuiltins, MergeAndAssignCopyFramesAndRefuseMissingPictures) {
    const double page = Sprite_Find("spr_page");
    SaveFile("small.png", Columns(96, 32));
    SaveFile("big.png", container::EncodePNG(2, 2, {BLUE, BLUE, BLUE, BLUE}));
    const double small = Add("small.png", 3);
    const double big = Add("big.png", 1);

    calls.Call("sprite_merge", {R(page), R(small)});
    EXPECT_NE(calls.Errors().find("sprite_merge() requires the destination sprite to have been duplicated"),
              std::string::npos);
    EXPECT_EQ(calls.Real("sprite_get_number", {R(page)}), 2) << "nothing merged";
    calls.Call("sprite_merge", {R(small), R(page)});
    EXPECT_NE(calls.Errors().find("sprite_merge() requires the source sprite to have been duplicated"),
              std::string::npos);
    EXPECT_EQ(calls.Real("sprite_get_number", {R(small)}), 3);

    calls.Call("sprite_merge", {R(small), R(big)});
    EXPECT_EQ(calls.Errors(), "");
    EXPECT_EQ(calls.Real("sprite_get_number", {R(small)}), 4);
    const CBitmap32* merged = Sprite_Get(int32_t(small))->GetFrameBitmapData(3);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetWidth(), 32) << "stretched to the sprite's size";
    EXPECT_EQ(merged->GetHeight(), 32);
    EXPECT_EQ(Pixel(int32_t(small), 3, 31, 31), BLUE);

    calls.Call("sprite_merge", {R(small), R(small)});
    EXPECT_EQ(calls.Real("sprite_get_number", {R(small)}), 8) << "a sprite merged with itself doubles";

    calls.Call("sprite_assign", {R(big), R(small)});
    EXPECT_EQ(calls.Real("sprite_get_number", {R(big)}), 8);
    EXPECT_EQ(calls.Real("sprite_get_width", {R(big)}), 32);
    EXPECT_EQ(std::string(Sprite_GetName(int32_t(big))), "__newsprite" + std::to_string(int(big)));
    EXPECT_EQ(Pixel(int32_t(big), 1, 0, 0), GREEN);
    calls.Call("sprite_assign", {R(big), R(999)});
    EXPECT_NE(calls.Errors().find("Cannot assign to or from non-existing sprite"), std::string::npos);

    EXPECT_EQ(calls.Real("sprite_delete", {R(big)}), 1);
    EXPECT_EQ(calls.Real("sprite_delete", {R(big)}), -1);
    EXPECT_EQ(calls.Real("sprite_replace", {R(big), Text("small.png"), R(1), R(0), R(0), R(0), R(0)}), -1);
    EXPECT_EQ(calls.Real("sprite_replace", {R(small), Text("big.png"), R(1), R(0), R(0), R(3), R(4)}), 1);
    EXPECT_EQ(calls.Real("sprite_get_width", {R(small)}), 2);
    EXPECT_EQ(calls.Real("sprite_get_yoffset", {R(small)}), 4);
    EXPECT_EQ(Sprite_Find(Sprite_GetName(int32_t(small))), small) << "the slot keeps its name";
}

TEST_F(ResourceBuiltins, SpritesFromSurfacesTakeTheRectangle) {
    const double surface = calls.Real("surface_create", {R(16), R(8)});
    ASSERT_GE(surface, 0);
    calls.Call("surface_set_target", {R(surface)});
    calls.Call("draw_clear", {R(0xFF0000)});  // blue as scripts write it
    calls.Call("surface_reset_target", {});
    const struct {
        double x, y, w, h;
        int frames, width;
    } cases[] = {
        {2, 2, 4, 3, 1, 4},
        {100, 100, 4, 4, 0, 1},  // nothing to grab: an empty sprite, index still given
    };
    for (const auto& c : cases) {
        const double index = calls.Real("sprite_create_from_surface",
                                        {R(surface), R(c.x), R(c.y), R(c.w), R(c.h), R(0), R(0), R(1), R(2)});
        ASSERT_TRUE(Sprite_Exists(int32_t(index))) << c.x;
        EXPECT_EQ(calls.Real("sprite_get_number", {R(index)}), c.frames) << c.x;
        EXPECT_EQ(calls.Real("sprite_get_width", {R(index)}), c.width) << c.x;
        if (c.frames) {
            EXPECT_EQ(Pixel(int32_t(index), 0, 3, 2) & 0xFFFFFFu, 0x0000FFu);
            EXPECT_EQ(calls.Real("sprite_get_xoffset", {R(index)}), 1);
        }
    }
    calls.Call("surface_free", {R(surface)});
}

TEST_F(ResourceBuiltins, FontsFromSpritesAndTheirMisuse) {
    const double page = Sprite_Find("spr_page");
    const double font = calls.Real("font_add_sprite", {R(page), R(65), R(1), R(1)});
    ASSERT_GE(font, 0);
    EXPECT_EQ(calls.Real("font_exists", {R(font)}), 1);
    DynValue name = calls.Call("font_get_name", {R(font)});
    EXPECT_EQ(std::string(Value_GetStringText(&name)), "__newfont" + std::to_string(int(font)));

    EXPECT_EQ(calls.Real("font_add_sprite", {R(999), R(65), R(1), R(1)}), -1);
    EXPECT_NE(calls.Errors().find("Trying to create font from non-existing sprite."), std::string::npos);
    EXPECT_EQ(calls.Real("font_replace_sprite", {R(500), R(page), R(65), R(1), R(1)}), 0);
    EXPECT_NE(calls.Errors().find("Trying to replace non-existing font."), std::string::npos);
    EXPECT_EQ(calls.Real("font_replace_sprite", {R(font), R(page), R(48), R(0), R(0)}), 1);
    EXPECT_EQ(calls.Real("font_exists", {R(font)}), 1);
    name = calls.Call("font_get_name", {R(font)});
    EXPECT_EQ(std::string(Value_GetStringText(&name)), "__newfont" + std::to_string(int(font)))
        << "the slot keeps its name";

    EXPECT_EQ(calls.Real("font_delete", {R(font)}), 1);
    EXPECT_EQ(calls.Real("font_delete", {R(font)}), 0);
    EXPECT_NE(calls.Errors().find("Trying to delete non-existing font."), std::string::npos);
    EXPECT_EQ(calls.Real("font_get_first", {R(font)}), -1);
    EXPECT_EQ(calls.Real("font_get_size", {R(font)}), 0);
}

TEST_F(ResourceBuiltins, AssetTypesAndMissingScripts) {
    calls.Real("font_add_sprite", {R(Sprite_Find("spr_page")), R(32), R(1), R(0)});
    const struct {
        const char* name;
        double type;
    } cases[] = {
        {"spr_page", 1}, {"bg_page", 4}, {"__newfont0", 7}, {"nothing_here", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(calls.Real("asset_get_type", {Text(c.name)}), c.type) << c.name;

    DynValue result = calls.Call("script_execute", {R(12345), R(1), R(2)});
    EXPECT_EQ(Value_Kind(&result), uint32_t(VALUE_UNDEFINED)) << "the result is left as it was";
    EXPECT_NE(calls.Errors().find("Trying to execute non-existing script."), std::string::npos);

    EXPECT_EQ(calls.Real("sprite_add_sprite", {R(0)}), -1);
    EXPECT_EQ(calls.Real("sprite_get_width", {R(999)}), -1);
    EXPECT_EQ(calls.Real("sprite_exists", {R(999)}), 0);
    DynValue missing = calls.Call("sprite_get_name", {R(999)});
    EXPECT_EQ(std::string(Value_GetStringText(&missing)), "<undefined>");
    const double next = Background_Count();
    EXPECT_EQ(calls.Real("background_create_gradient", {R(4), R(4), R(0), R(0xFFFFFF), R(0)}), next);
    EXPECT_EQ(Background_Count(), next + 1) << "exactly one background added";
}

TEST_F(ResourceBuiltins, BackgroundsAreAddedCopiedAndSaved) {
    SaveFile("sky.png", container::EncodePNG(2, 1, {RED, GREEN}));
    const int32_t before = Background_Count();
    EXPECT_EQ(calls.Real("background_add", {Text("missing.png"), R(0), R(0)}), -1);
    EXPECT_EQ(Background_Count(), before) << "a missing file takes no slot";
    const double sky = calls.Real("background_add", {Text("sky.png"), R(0), R(0)});
    EXPECT_EQ(sky, before);
    EXPECT_EQ(calls.Real("background_get_width", {R(sky)}), 2);

    CapturedConsole console(g_RunnerConsole);
    const double page = Background_Find("bg_page");
    calls.Call("background_save", {R(page), Text("bg/page.png")});
    EXPECT_NE(console.text.find("background_save() failed - no bitmap data available\n"), std::string::npos);
    const double copy = calls.Real("background_duplicate", {R(page)});
    ASSERT_GE(copy, 0);
    calls.Call("background_save", {R(copy), Text("bg/page.png")});
    int32_t w = 0, h = 0;
    std::vector<uint32_t> pixels = ReadSavedPNG("bg/page.png", &w, &h);
    ASSERT_EQ(w, 8);
    EXPECT_EQ(pixels[0], RED);

    EXPECT_EQ(calls.Real("background_delete", {R(sky)}), 1);
    EXPECT_EQ(calls.Real("background_delete", {R(sky)}), 0);
    EXPECT_NE(calls.Errors().find("Trying to delete non-existing background."), std::string::npos);
    EXPECT_EQ(calls.Real("background_duplicate", {R(sky)}), -1);
}

TEST_F(ResourceBuiltins, PrefetchListsAreCheckedEntryByEntry) {
    const double page = Sprite_Find("spr_page");
    DynValue grid = Value_Undefined();
    DynValue one = Value_Real(page);
    for (int32_t at : {0, 32000}) {
        Value_ArrayElementForWrite(&grid, at);
        Value_ArraySetElement(&grid, &one, at);
    }
    ASSERT_EQ(Value_Kind(&grid), uint32_t(VALUE_ARRAY));
    ASSERT_EQ(grid.arr->rowCount, 2) << "a two-row array";

    DynValue list = BuiltinCalls::MakeArray({page, 999});
    DynValue word = Text("x");
    Value_ArrayElementForWrite(&list, 2);
    Value_ArraySetElement(&list, &word, 2);
    Value_Release(&word);

    CapturedConsole console(g_RunnerConsole);
    const struct {
        DynValue arg;
        double result;
        const char* line;
    } cases[] = {
        {grid, -1, "sprite_prefetch_multi: array parameter invalid\n"},
        {R(page), -1, "sprite_prefetch_multi: parameter should be array of sprite indices\n"},
        {list, 0, "sprite_prefetch_multi: Sprite id 999 not found\n"},
        {list, 0, "sprite_prefetch_multi: array entry 2 has wrong type\n"},
    };
    // The calls release what they are given, so each gets its own share.
    auto share = [](const DynValue& v) {
        DynValue copy;
        Value_CopyConstruct(&copy, &v);
        return copy;
    };
    for (const auto& c : cases) {
        console.text.clear();
        EXPECT_EQ(calls.Real("sprite_prefetch_multi", {share(c.arg)}), c.result) << c.line;
        EXPECT_NE(console.text.find(c.line), std::string::npos) << c.line << " in " << console.text;
    }
    EXPECT_EQ(calls.Real("sprite_flush", {R(page)}), 0);
    EXPECT_EQ(calls.Real("sprite_prefetch", {R(999)}), 0);
    EXPECT_NE(console.text.find("sprite_prefetch: Sprite id 999 not found\n"), std::string::npos);
    Value_Release(&grid);
    Value_Release(&list);
}

TEST_F(ResourceBuiltins, CollisionMasksFollowKindBoxAndTolerance) {
    // Two 16 × 16 frames: frame 0 has one barely visible pixel at (0, 0),
    // frame 1 one opaque pixel at (5, 5); everything else is clear.
    std::vector<uint32_t> pixels(32 * 16, 0x00000000u);
    pixels[0] = 0x01000000u;
    pixels[5 * 32 + 16 + 5] = RED;
    SaveFile("mask.png", container::EncodePNG(32, 16, pixels));
    const double index = Add("mask.png", 2);
    ASSERT_GE(index, 0);
    const CSprite* sprite = Sprite_Get(int32_t(index));
    struct Probe {
        int frame, x, y;
        bool solid;
    };
    const struct {
        const char* name;
        int separate, mode, left, top, right, bottom, kind;
        double tolerance;
        std::vector<Probe> probes;
    } cases[] = {
        {"precise, alpha compared in place", 1, 0, 0, 0, 0, 0, 0, 128,
         {{0, 0, 0, true}, {0, 1, 0, false}, {1, 5, 5, true}, {1, 0, 0, false}}},
        {"precise, shared masks add mask 0", 0, 0, 0, 0, 0, 0, 0, 128, {{1, 0, 0, true}, {1, 5, 5, true}}},
        {"ellipse of the whole frame", 1, 0, 0, 0, 0, 0, 2, 0,
         {{0, 7, 7, true}, {0, 14, 7, true}, {0, 15, 7, false}, {0, 0, 0, false}}},
        {"rectangle of a clamped manual box", 1, 2, 4, 4, 20, 20, 1, 0,
         {{0, 3, 3, false}, {0, 4, 4, true}, {1, 15, 15, true}}},
        {"diamond", 1, 1, 0, 0, 0, 0, 3, 0, {{0, 7, 0, true}, {0, 0, 0, false}, {0, 7, 7, true}}},
        {"unknown kind leaves masks clear", 1, 1, 0, 0, 0, 0, 9, 0, {{0, 7, 7, false}}},
    };
    for (const auto& c : cases) {
        calls.Call("sprite_collision_mask", {R(index), R(c.separate), R(c.mode), R(c.left), R(c.top), R(c.right),
                                             R(c.bottom), R(c.kind), R(c.tolerance)});
        EXPECT_EQ(calls.Real("sprite_get_precise", {R(index)}), 1) << c.name;
        ASSERT_EQ(sprite->GetMaskCount(), 2) << c.name;
        for (const Probe& p : c.probes) {
            const SpriteMask* mask = sprite->GetMask(p.frame);
            ASSERT_NE(mask, nullptr) << c.name;
            EXPECT_EQ(mask->bytes[p.y * 16 + p.x] != 0, p.solid)
                << c.name << " frame " << p.frame << " at " << p.x << "," << p.y;
        }
    }
    EXPECT_EQ(calls.Real("sprite_get_bbox_right", {R(index)}), 15) << "the clamped manual box stays";

    // A game-data sprite keeps the shape its packed masks give.
    const double page = Sprite_Find("spr_page");
    calls.Call("sprite_collision_mask", {R(page), R(1), R(0), R(0), R(0), R(0), R(0), R(1), R(0)});
    EXPECT_EQ(Sprite_Get(int32_t(page))->GetMaskCount(), 0);
}

}  // namespace
