// The texture table without a device: ids, their reuse and validation.
#include <gtest/gtest.h>

#include <vector>

#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/TexturesM.h"
#include "IO/LoadSave_Options.h"
#include "Runner/Runner_Console.h"
#include "support/CapturedConsole.h"

namespace {

class TextureTableTest : public testing::Test {
protected:
    void TearDown() override { Textures_Shutdown(); }
};

TEST_F(TextureTableTest, AFreedIdIsTheNextOneGivenOut) {
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(GR_Texture_Register(nullptr, 4, 4), i);
    GR_Texture_Free(3);
    GR_Texture_Free(1);
    EXPECT_FALSE(GR_Texture_Exists(3));
    EXPECT_EQ(GR_Texture_Count(), 6);
    EXPECT_EQ(GR_Texture_Register(nullptr, 8, 8), 1);
    EXPECT_EQ(GR_Texture_Register(nullptr, 8, 8), 3);
    EXPECT_EQ(GR_Texture_Register(nullptr, 8, 8), 6);
    // A reused entry holds nothing of its former texture.
    EXPECT_EQ(GR_Texture_GetEntry(3)->width, 8);
}

TEST_F(TextureTableTest, OnlyIdsInUseAreValid) {
    int32_t id = GR_Texture_Register(nullptr, 300, 200);
    GR_Texture_Free(GR_Texture_Register(nullptr, 1, 1));
    struct Case {
        int32_t id;
        bool valid;
    } cases[] = {{id, true}, {id + 1, false}, {id + 2, false}, {-1, false}, {-16384, false}, {1 << 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GR_Texture_Exists(c.id), c.valid);
        EXPECT_EQ(GR_Texture_GetEntry(c.id) != nullptr, c.valid);
        EXPECT_FLOAT_EQ(GR_Texture_GetUVWidth(c.id), 1.0f);
        GR_Texture_Free(c.id);
        GR_Texture_Preload(c.id);
        EXPECT_EQ(GR_Texture_Exists(c.id), false);
    }
}

TEST_F(TextureTableTest, IdsStayBelowTheHandleRange) {
    CapturedConsole console(g_RunnerConsole);
    int32_t last = -1;
    for (int32_t i = 0; i < TEXTURE_ID_LIMIT; ++i) last = GR_Texture_Register(nullptr, 1, 1);
    EXPECT_EQ(last, TEXTURE_ID_LIMIT - 1);
    EXPECT_EQ(GR_Texture_Register(nullptr, 1, 1), -1);
    EXPECT_EQ(GR_Texture_CreateEmpty(4, 4, false, false, 0), -1);
    GR_Texture_Free(77);
    EXPECT_EQ(GR_Texture_Register(nullptr, 1, 1), 77);
}

TEST_F(TextureTableTest, TexelSizesComeFromTheAllocatedTexture) {
    int32_t id = GR_Texture_Register(nullptr, 300, 200);
    const TextureEntry* entry = GR_Texture_GetEntry(id);
    EXPECT_FLOAT_EQ(entry->texelWidth, 1.0f / 300);
    EXPECT_FLOAT_EQ(GR_Texture_GetUVHeight(id), 1.0f);

    // Without a device a texture made on demand keeps its requested size.
    g_WindowsOptions.createTexturesOnDemand = true;
    int32_t onDemand = GR_Texture_CreateEmpty(300, 200, false, false, 0);
    g_WindowsOptions.createTexturesOnDemand = false;
    ASSERT_TRUE(GR_Texture_Exists(onDemand));
    EXPECT_NE(GR_Texture_Get(onDemand), nullptr);
    EXPECT_FLOAT_EQ(GR_Texture_GetUVWidth(onDemand), 1.0f);

    // A texture the device cannot make leaves its id in use with texel size 1.
    CapturedConsole console(g_RunnerConsole);
    int32_t failed = GR_Texture_CreateEmpty(64, 32, true, true, 0);
    ASSERT_TRUE(GR_Texture_Exists(failed));
    EXPECT_EQ(GR_Texture_Get(failed), nullptr);
    EXPECT_EQ(GR_Texture_GetEntry(failed)->width, 64);
    EXPECT_FLOAT_EQ(GR_Texture_GetEntry(failed)->texelWidth, 1.0f);
    EXPECT_NE(console.text.find("CreateTexture failed - "), std::string::npos);
}

TEST_F(TextureTableTest, ImagesThatCannotBecomeTexturesGiveNoId) {
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    uint8_t raw[16 + 4] = {'R', 'A', 'W', ' ', 1, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0};
    uint8_t rawTooShort[16] = {'R', 'A', 'W', ' ', 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    CapturedConsole console(g_RunnerConsole);
    EXPECT_EQ(GR_Texture_CreateFromPage(garbage, sizeof garbage, 0), -1);
    EXPECT_EQ(GR_Texture_CreateFromPage(raw, sizeof raw, 0), -1);  // pixel kind 7
    EXPECT_EQ(GR_Texture_CreateFromPage(rawTooShort, sizeof rawTooShort, 0), -1);
    EXPECT_EQ(GR_Texture_CreateFromPage(nullptr, 0, 0), -1);
    EXPECT_EQ(GR_Texture_CreateFromPixels(2, 2, garbage, sizeof garbage), -1);
    EXPECT_EQ(GR_Texture_CreateFromPixels(0, 2, garbage, 0), -1);
    EXPECT_EQ(GR_Texture_CreateFromCoverage(-1, 2, garbage), -1);
    EXPECT_EQ(GR_Texture_Count(), 0);
}

}  // namespace
