#include "ContainerRecords_SkeletonSprites.h"

#include "Sprite/Sprite_SkeletonFormat.h"

namespace container {

namespace {

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out->push_back(uint8_t(value >> (8 * i)));
}

void PutScrambled(std::vector<uint8_t>* out, const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    SkeletonBlock::Scramble(bytes.data(), bytes.size());
    out->insert(out->end(), bytes.begin(), bytes.end());
}

}  // namespace

std::vector<uint8_t> SkeletonSpriteBody(const SkeletonSpriteDesc& desc) {
    std::vector<uint8_t> body;
    PutU32(&body, uint32_t(desc.json.size()));
    PutU32(&body, uint32_t(desc.atlas.size()));
    PutU32(&body, uint32_t(desc.pageImage.size()));
    PutU32(&body, uint32_t(desc.pageWidth));
    PutU32(&body, uint32_t(desc.pageHeight));
    PutScrambled(&body, desc.json);
    PutScrambled(&body, desc.atlas);
    body.insert(body.end(), desc.pageImage.begin(), desc.pageImage.end());
    return body;
}

}  // namespace container
