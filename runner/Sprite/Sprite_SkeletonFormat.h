// The skeleton block of a SPRT record (after the word that is not read):
// five 32-bit little-endian words (JSON length, atlas length, page image
// length, page width, page height), then the JSON text, the atlas text and
// the PNG page image back to back. Both texts are stored scrambled; the
// writer and the loader share the transform.
#pragma once

#include <cstddef>
#include <cstdint>

namespace SkeletonBlock {
constexpr size_t JSON_LENGTH = 0;
constexpr size_t ATLAS_LENGTH = 4;
constexpr size_t IMAGE_LENGTH = 8;
constexpr size_t IMAGE_WIDTH = 12;
constexpr size_t IMAGE_HEIGHT = 16;
constexpr size_t HEADER_SIZE = 20;
constexpr uint8_t TEXT_SEED = 0x5B;

// Each byte carries a key byte added modulo 256; the key then becomes
// key × (key + 1) modulo 256.
inline void Scramble(uint8_t* bytes, size_t length) {
    uint8_t key = TEXT_SEED;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = uint8_t(bytes[i] + key);
        key = uint8_t(key * (key + 1));
    }
}

inline void Unscramble(uint8_t* bytes, size_t length) {
    uint8_t key = TEXT_SEED;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = uint8_t(bytes[i] - key);
        key = uint8_t(key * (key + 1));
    }
}
}  // namespace SkeletonBlock
