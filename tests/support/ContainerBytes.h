// Reading back the bytes a container writer built: words and the data of a
// chunk found by its tag.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runner/Container_Format.h"
#include "Runner/Runner_LoadReader.h"

namespace containerbytes {

inline uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) { return IFF_ReadU32(bytes.data() + at); }

// The data offset of the first chunk with the tag; 0 (and a test failure)
// when there is none.
inline size_t ChunkData(const std::vector<uint8_t>& bytes, uint32_t tag) {
    for (size_t at = IFF_Form::FIRST_CHUNK; at + 8 <= bytes.size(); at += 8 + Word(bytes, at + 4))
        if (Word(bytes, at) == tag) return at + 8;
    ADD_FAILURE() << "no chunk " << IFF_TagText(tag).text;
    return 0;
}

}  // namespace containerbytes
