// The TXTR chunk without a device: with creation on demand every page gets
// its id at load, and the entries are patched to name it.
#include <string>

#include "../Runner/LoadTestFixture.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/TexturesM.h"
#include "IO/LoadSave_Options.h"
#include "TexturePageFixture.h"

namespace {

class TexturePageLoadTest : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        g_WindowsOptions.createTexturesOnDemand = true;
    }
    void TearDown() override {
        LoadTest::TearDown();
        g_WindowsOptions.createTexturesOnDemand = false;
        Textures_Shutdown();
    }

    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(TexturePageLoadTest, EntriesNameTheTexturesOfTheirPages) {
    // An earlier texture shifts the ids, so page indices and ids differ.
    int32_t earlier = GR_Texture_Register(nullptr, 1, 1);
    container::ContainerWriter writer;
    WriteGame(writer);
    container::WriteTexturePageEntries(writer, {{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 1},
                                                {0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 0},
                                                {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 2},
                                                {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, -1}});
    container::WriteTexturePages(writer, {texturetest::Page(4, 4, 1), texturetest::Page(8, 6, 2)});
    ASSERT_TRUE(Load(writer.Build()));

    int16_t page0 = TPage_Get(1)->texturePage, page1 = TPage_Get(0)->texturePage;
    EXPECT_EQ(page0, earlier + 1);
    EXPECT_EQ(page1, earlier + 2);
    EXPECT_EQ(GR_Texture_GetEntry(page1)->width, 8);
    EXPECT_EQ(GR_Texture_GetEntry(page1)->height, 6);
    EXPECT_FLOAT_EQ(GR_Texture_GetEntry(page1)->texelHeight, 1.0f / 6);
    // Made on demand: nothing is on a device yet.
    EXPECT_EQ(GR_Texture_Get(page1)->texture, nullptr);

    // Entries naming a page the chunk lacks keep their value, once logged each.
    EXPECT_EQ(TPage_Get(2)->texturePage, 2);
    EXPECT_EQ(TPage_Get(3)->texturePage, -1);
    EXPECT_EQ(Count(Log(), "what!!!!\n"), 2u);

    // The pages' textures go with the game data; the earlier one stays.
    Runner_FreeGameData();
    EXPECT_FALSE(GR_Texture_Exists(page0));
    EXPECT_FALSE(GR_Texture_Exists(page1));
    EXPECT_TRUE(GR_Texture_Exists(earlier));
}

TEST_F(TexturePageLoadTest, FreeingTheGameDataAfterTheTableWasEmptiedSparesNewTextures) {
    container::ContainerWriter writer;
    WriteGame(writer);
    container::WriteTexturePages(writer, {texturetest::Page(4, 4, 1)});
    ASSERT_TRUE(Load(writer.Build()));
    Textures_Shutdown();
    int32_t reused = GR_Texture_Register(nullptr, 2, 2);
    EXPECT_EQ(reused, 0);
    Runner_FreeGameData();
    EXPECT_TRUE(GR_Texture_Exists(reused));
}

TEST_F(TexturePageLoadTest, APageWhoseImageCannotBeReadNamesNoTexture) {
    container::TexturePageDesc broken{0, 0, 0, {}, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}};
    container::ContainerWriter writer;
    WriteGame(writer);
    container::WriteTexturePageEntries(writer, {{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 0}, {0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 1}});
    container::WriteTexturePages(writer, {broken, texturetest::Page(4, 4, 1)});
    ASSERT_TRUE(Load(writer.Build()));
    EXPECT_EQ(TPage_Get(0)->texturePage, -1);
    EXPECT_TRUE(Logged("Not a PNG"));
    EXPECT_TRUE(GR_Texture_Exists(TPage_Get(1)->texturePage));
    EXPECT_EQ(Count(Log(), "what!!!!"), 0u);
}

TEST_F(TexturePageLoadTest, EntriesAreHeldByHandlesAboveEveryTextureId) {
    container::ContainerWriter writer;
    WriteGame(writer);
    container::WriteTexturePageEntries(writer, {{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 0}, {1, 1, 2, 2, 0, 0, 2, 2, 4, 4, 0}});
    ASSERT_TRUE(Load(writer.Build()));
    int64_t handle = TPage_GetHandle(TPage_Get(1));
    EXPECT_GT(handle, TEXTURE_ID_LIMIT);
    EXPECT_EQ(TPage_FromHandle(handle), TPage_Get(1));
    TPageEntry outside{};
    EXPECT_EQ(TPage_GetHandle(&outside), -1);
    for (int64_t bad : {int64_t(-1), int64_t(0), int64_t(TEXTURE_ID_LIMIT), handle + 1, int64_t(INT64_MAX)})
        EXPECT_EQ(TPage_FromHandle(bad), nullptr) << bad;
}

}  // namespace
