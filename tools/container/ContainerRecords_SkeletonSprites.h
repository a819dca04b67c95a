// The body of a skeleton sprite record (SpriteDesc::body of an extended
// record of kind 2): the block header, the scrambled JSON and atlas texts
// and the PNG page image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace container {

struct SkeletonSpriteDesc {
    std::string json;
    std::string atlas;
    std::vector<uint8_t> pageImage;  // PNG
    int32_t pageWidth = 0, pageHeight = 0;
};

std::vector<uint8_t> SkeletonSpriteBody(const SkeletonSpriteDesc& desc);

}  // namespace container
