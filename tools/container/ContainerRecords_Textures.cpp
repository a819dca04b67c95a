#include "ContainerRecords_Textures.h"

#include <png.h>

#include <stdexcept>
#include <string>

#include "ContainerRecords.h"

namespace container {

std::vector<uint8_t> EncodePNG(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        throw std::invalid_argument("texture page pixels do not match the page size");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    // 0xAARRGGBB words lie in memory as B, G, R, A.
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        throw std::invalid_argument(std::string("texture page cannot be encoded: ") + image.message);
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::invalid_argument(std::string("texture page cannot be encoded: ") + image.message);
    bytes.resize(size);
    return bytes;
}

void WriteTexturePages(ContainerWriter& writer, const std::vector<TexturePageDesc>& pages) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_TXTR);
    std::vector<size_t> slots = BeginList(chunk, pages.size());
    std::vector<size_t> imageRefs(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        size_t entry = chunk.U32(pages[i].flags);
        imageRefs[i] = chunk.U32(0);
        chunk.SetRef(slots[i], IFF_TAG_TXTR, entry);
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const TexturePageDesc& page = pages[i];
        std::vector<uint8_t> encoded = page.image.empty() ? EncodePNG(page.width, page.height, page.pixels) : page.image;
        chunk.Align(4);
        size_t at = chunk.Raw(encoded.data(), encoded.size());
        chunk.SetRef(imageRefs[i], IFF_TAG_TXTR, at);
    }
}

}  // namespace container
