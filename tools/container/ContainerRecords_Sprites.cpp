#include "ContainerRecords_Sprites.h"

#include <stdexcept>

#include "ContainerRecords.h"

namespace container {

namespace {

void Frames(ChunkWriter& chunk, const SpriteDesc& sprite) {
    for (const std::optional<size_t>& frame : sprite.frames) {
        if (frame)
            chunk.Ref(IFF_TAG_TPAG, *frame);
        else
            chunk.U32(0);
    }
}

void Masks(ChunkWriter& chunk, const SpriteDesc& sprite) {
    chunk.U32(uint32_t(sprite.masks.size()));
    for (const std::vector<uint8_t>& mask : sprite.masks) {
        std::vector<uint8_t> packed = PackSpriteMask(mask, sprite.width, sprite.height);
        chunk.Raw(packed.data(), packed.size());
    }
}

void Body(ChunkWriter& chunk, const SpriteDesc& sprite, bool newFormat) {
    int32_t frames = int32_t(sprite.frames.size());
    switch (sprite.form) {
    case SpriteForm::Plain:
        chunk.I32(frames);
        if (newFormat && frames == 0) chunk.I32(0);
        break;
    case SpriteForm::PlainCountAfter:
        if (!newFormat) throw std::invalid_argument("sprite " + sprite.name + ": a late frame count needs the new format");
        chunk.I32(0);
        chunk.I32(frames);
        break;
    case SpriteForm::Extended:
        chunk.I32(IFF_Sprite::EXTENDED_MARK);
        chunk.I32(sprite.version);
        chunk.I32(sprite.kind);
        if (newFormat) chunk.F32(sprite.playbackSpeed);
        if (sprite.kind != IFF_Sprite::KIND_BITMAP) {
            chunk.U32(0);
            chunk.Raw(sprite.body.data(), sprite.body.size());
            return;
        }
        if (newFormat)
            chunk.I32(frames);
        else if (frames != 0)
            throw std::invalid_argument("sprite " + sprite.name + ": the old extended form holds no frames");
        break;
    }
    Frames(chunk, sprite);
    Masks(chunk, sprite);
}

}  // namespace

std::vector<uint8_t> PackSpriteMask(const std::vector<uint8_t>& mask, int32_t width, int32_t height) {
    if (width < 0 || height < 0 || mask.size() != size_t(width) * size_t(height))
        throw std::invalid_argument("a sprite mask needs width x height bytes");
    size_t rowBytes = (size_t(width) + 7) / 8;
    std::vector<uint8_t> packed(rowBytes * size_t(height), 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (mask[size_t(y) * size_t(width) + size_t(x)])
                packed[size_t(y) * rowBytes + size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
    return packed;
}

std::vector<size_t> WriteSprites(ContainerWriter& writer, const std::vector<std::optional<SpriteDesc>>& sprites,
                                 bool newFormat) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_SPRT);
    std::vector<size_t> slots = BeginList(chunk, sprites.size());
    std::vector<size_t> records(sprites.size(), 0);
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (!sprites[i]) continue;
        const SpriteDesc& s = *sprites[i];
        records[i] = chunk.String(s.name);
        for (int32_t word : {s.width, s.height, s.bboxLeft, s.bboxRight, s.bboxBottom, s.bboxTop,
                             int32_t(s.transparent), int32_t(s.smooth), int32_t(s.preload), s.bboxMode,
                             int32_t(s.precise), s.originX, s.originY})
            chunk.I32(word);
        if (chunk.Size() - records[i] != IFF_Sprite::FRAME_COUNT)
            throw std::logic_error("SPRT layout out of step with the format");
        Body(chunk, s, newFormat);
        chunk.SetRef(slots[i], IFF_TAG_SPRT, records[i]);
    }
    return records;
}

}  // namespace container
