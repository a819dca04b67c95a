// The SHDR record, shared by the runner's reader and the container writer:
// 32-bit words, offsets counted from the start of the container (0: none).
//
//   name, type, eight source-text offsets, attribute count a, a attribute-
//   name offsets; when bit 31 of the type is set: a version v, for v > 0
//   four (data offset, length) pairs, for v >= 2 two more data offsets at
//   words 20 + a and 22 + a.
#pragma once

#include <cstddef>
#include <cstdint>

namespace IFF_Shader {
constexpr size_t NAME = 0;
constexpr size_t TYPE = 4;
constexpr size_t SOURCES = 8;            // eight words
constexpr size_t SOURCE_COUNT = 8;
constexpr size_t ATTRIBUTE_COUNT = 40;
constexpr size_t ATTRIBUTES = 44;        // attribute count words
// The extended part, from the word after the attribute names.
constexpr size_t EXT_VERSION = 0;
constexpr size_t EXT_BLOCKS = 4;         // four {offset, length} pairs
constexpr size_t EXT_BLOCK_SIZE = 8;
constexpr size_t EXT_BLOCK_COUNT = 4;
constexpr size_t EXT_EXTRA_FIRST = 36;   // word 20 + a
constexpr size_t EXT_EXTRA_SECOND = 44;  // word 22 + a
constexpr size_t EXT_SIZE_V1 = 36;
constexpr size_t EXT_SIZE_V2 = 48;
constexpr int32_t FIRST_VERSION_BLOCKS = 1;
constexpr int32_t FIRST_VERSION_EXTRA = 2;

constexpr uint32_t TYPE_EXTENDED = 0x80000000u;

// Which source text holds what (0-based slots of the eight). This runner
// compiles the desktop GLSL pair when both texts are there, else the
// GLSL ES pair.
constexpr int GLSL_ES_VERTEX = 0;
constexpr int GLSL_ES_FRAGMENT = 1;
constexpr int GLSL_VERTEX = 2;
constexpr int GLSL_FRAGMENT = 3;
constexpr int HLSL9_VERTEX = 4;
constexpr int HLSL9_PIXEL = 5;
}  // namespace IFF_Shader
