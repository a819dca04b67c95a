// SPRT: sprite records in their plain and extended forms. Frames name
// texture-page entries written with WriteTexturePageEntries, by their
// position in the TPAG chunk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContainerWriter.h"

namespace container {

enum class SpriteForm {
    Plain,            // the frame count, then the frames
    PlainCountAfter,  // new format: a count of 0, then the real count and the frames
    Extended,         // count -1, version, kind (new format: playback speed), then the body
};

struct SpriteDesc {
    std::string name;
    int32_t width = 1, height = 1;
    int32_t bboxLeft = 0, bboxRight = 0, bboxBottom = 0, bboxTop = 0;
    bool transparent = true, smooth = false, preload = true;
    int32_t bboxMode = 0;
    bool precise = true;
    int32_t originX = 0, originY = 0;
    // Per frame, the position of its entry in the TPAG chunk (as returned by
    // WriteTexturePageEntries); none writes the offset 0.
    std::vector<std::optional<size_t>> frames;
    // Collision masks, each height rows of width bytes, non-zero = solid;
    // written packed, one bit per pixel.
    std::vector<std::vector<uint8_t>> masks;
    SpriteForm form = SpriteForm::Plain;
    int32_t version = 1;  // extended form
    int32_t kind = 0;     // extended form: 0 bitmap, 1 vector, 2 skeleton
    float playbackSpeed = 30.0f;
    // The body of a vector or skeleton record, after its unread word.
    std::vector<uint8_t> body;
};

// `newFormat` is the game header's major version 2 or more. Returns the
// position of each record in the SPRT chunk (missing ones: 0).
std::vector<size_t> WriteSprites(ContainerWriter& writer, const std::vector<std::optional<SpriteDesc>>& sprites,
                                 bool newFormat);

// One packed mask: height rows of (width + 7) / 8 bytes, most significant
// bit first.
std::vector<uint8_t> PackSpriteMask(const std::vector<uint8_t>& mask, int32_t width, int32_t height);

}  // namespace container
