#include "Graphics/Graphics_TPage.h"

#include "../Runner/LoadTestFixture.h"

namespace {

TEST_F(LoadTest, TexturePageEntriesAreFoundByIndexAndByRecordOffset) {
    container::ContainerWriter writer;
    WriteGame(writer);
    std::vector<size_t> records = container::WriteTexturePageEntries(
        writer, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}, {-1, -2, 16, 16, 0, 0, 16, 16, 32, 32, 1}});
    std::vector<uint8_t> bytes = writer.Build();
    ASSERT_TRUE(Load(bytes));

    ASSERT_EQ(TPage_Count(), 2);
    const TPageEntry* first = TPage_Get(0);
    EXPECT_EQ(first->sourceX, 1);
    EXPECT_EQ(first->targetHeight, 8);
    EXPECT_EQ(first->boundingHeight, 10);
    EXPECT_EQ(TPage_Get(1)->sourceY, -2);
    EXPECT_EQ(TPage_Get(1)->texturePage, 1);
    EXPECT_EQ(TPage_Get(2), nullptr);
    EXPECT_EQ(TPage_Get(-1), nullptr);

    size_t chunk = ChunkData(bytes, IFF_TAG_TPAG);
    EXPECT_EQ(TPage_FromOffset(uint32_t(chunk + records[1])), TPage_Get(1));
    EXPECT_EQ(TPage_FromOffset(uint32_t(chunk + records[0])), TPage_Get(0));
    // A reference into the middle of an entry names no entry.
    EXPECT_EQ(TPage_FromOffset(uint32_t(chunk + records[0] + 2)), nullptr);
    EXPECT_EQ(TPage_FromOffset(0), nullptr);

    Runner_FreeGameData();
    EXPECT_EQ(TPage_Count(), 0);
}

}  // namespace
