// The runner's built-in image bundle: its table, its images and a table
// that lies about them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "Graphics_API/TexturesM.h"
#include "Particle/Particle_Main.h"

namespace {

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

TEST(BuiltinImages, TheBundleHoldsSeventeenImagesAndDistinctShapes) {
    const std::vector<uint8_t>& bundle = BuiltinImages_Bundle();
    ASSERT_EQ(Get32(bundle, 0), 17u);
    std::set<std::vector<uint8_t>> shapes;
    for (uint32_t k = 0; k < 17; ++k) {
        const uint32_t size = Get32(bundle, 4 + 8 * k), offset = Get32(bundle, 8 + 8 * k);
        ASSERT_LE(size_t(offset) + size, bundle.size()) << k;
        ASSERT_EQ(std::memcmp(&bundle[offset], "RAW ", 4), 0) << k;
        const uint32_t width = Get32(bundle, offset + RawImage::WIDTH), height = Get32(bundle, offset + RawImage::HEIGHT);
        if (k <= 14) {
            EXPECT_EQ(width, 64u) << k;
            EXPECT_EQ(height, 64u) << k;
        }
        EXPECT_EQ(size, RawImage::PIXELS + width * height * 4) << k;
        if (k >= 1 && k <= 14) {
            const auto* first = &bundle[offset + RawImage::PIXELS];
            std::vector<uint8_t> alpha;
            for (uint32_t i = 0; i < width * height; ++i) alpha.push_back(first[4 * i + 3]);
            EXPECT_NE(std::count(alpha.begin(), alpha.end(), 0), int(width * height)) << "shape " << k - 1 << " shows";
            shapes.insert(alpha);
        }
    }
    EXPECT_EQ(shapes.size(), 14u) << "every shape differs";
    EXPECT_EQ(BuiltinImages_Bundle().data(), bundle.data()) << "made once";
}

TEST(BuiltinImages, ATableThatDoesNotFitItsDataIsRefused) {
    const std::vector<uint8_t>& good = BuiltinImages_Bundle();
    struct Case {
        const char* what;
        void (*spoil)(std::vector<uint8_t>&);
    } cases[] = {
        {"a count beyond the data", [](std::vector<uint8_t>& b) { Put32(b, 0, 0x10000000u); }},
        {"an offset past the end", [](std::vector<uint8_t>& b) { Put32(b, 8 + 8 * 3, uint32_t(b.size() + 1)); }},
        {"a size past the end", [](std::vector<uint8_t>& b) { Put32(b, 4 + 8 * 16, 0xFFFFFFF0u); }},
        {"too short for a count", [](std::vector<uint8_t>& b) { b.resize(3); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        c.spoil(bad);
        EXPECT_FALSE(BuiltinImages_Init(bad.data(), bad.size())) << c.what;
        EXPECT_EQ(BuiltinImages_Count(), 0) << c.what;
        EXPECT_EQ(BuiltinImages_Get(1), nullptr) << c.what;
    }
    ASSERT_TRUE(BuiltinImages_Init(good.data(), good.size()));
    EXPECT_EQ(BuiltinImages_Count(), 17);
    EXPECT_EQ(BuiltinImages_Get(17), nullptr);
    EXPECT_EQ(BuiltinImages_Get(-1), nullptr);
}

}  // namespace
