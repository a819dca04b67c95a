// Containers with texture pages: pages of distinct pixels written as PNG
// images and entries that cut rectangles out of them.
#pragma once

#include <cstdint>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Textures.h"

namespace texturetest {

// A page whose every pixel differs: red from x, green from y, blue from
// the page's seed.
inline std::vector<uint32_t> Pattern(int width, int height, uint8_t seed) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(0xFF000000u | uint32_t(x * 16 + 5) << 16 | uint32_t(y * 16 + 3) << 8 | seed);
    return pixels;
}

inline container::TexturePageDesc Page(int width, int height, uint8_t seed) {
    return {0, width, height, Pattern(width, height, seed), {}};
}

}  // namespace texturetest
