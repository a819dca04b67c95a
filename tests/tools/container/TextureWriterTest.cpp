#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "ContainerRecords_Textures.h"
#include "Runner/Container_Format.h"
#include "support/ContainerBytes.h"

namespace {

using namespace container;

using containerbytes::ChunkData;
using containerbytes::Word;
using containerbytes::DecodePNG;

TEST(TextureWriterTest, PagesAreListedWithTheirFlagsAndStoredAsImages) {
    std::vector<uint32_t> pixels = {0xFF102030, 0x80FFFFFF, 0x00000000, 0x12345678, 0xFFFF0000, 0xFF00FF00};
    const std::vector<uint8_t> prepared = {'R', 'A', 'W', ' ', 9, 9};
    ContainerWriter writer;
    WriteTexturePages(writer, {{1, 3, 2, pixels, {}}, {0, 0, 0, {}, prepared}});
    std::vector<uint8_t> bytes = writer.Build();

    size_t chunk = ChunkData(bytes, IFF_TAG_TXTR);
    ASSERT_EQ(Word(bytes, chunk), 2u);
    uint32_t first = Word(bytes, chunk + 4), second = Word(bytes, chunk + 8);
    EXPECT_EQ(Word(bytes, first + IFF_Texture::FLAGS), 1u);
    EXPECT_EQ(Word(bytes, second + IFF_Texture::FLAGS), 0u);

    uint32_t image = Word(bytes, first + IFF_Texture::IMAGE);
    uint32_t next = Word(bytes, second + IFF_Texture::IMAGE);
    int width = 0, height = 0;
    EXPECT_EQ(DecodePNG(bytes.data() + image, next - image, &width, &height), pixels);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + next, bytes.begin() + next + 6), prepared);
}

TEST(TextureWriterTest, PixelsThatDoNotFillThePageAreRefused) {
    ContainerWriter writer;
    EXPECT_THROW(WriteTexturePages(writer, {{0, 2, 2, {1, 2, 3}, {}}}), std::invalid_argument);
    EXPECT_THROW(EncodePNG(0, 0, {}), std::invalid_argument);
}

}  // namespace
