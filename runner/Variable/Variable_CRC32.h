// The hash of variable names, property names and string keys.
#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32 (reflected 0xEDB88320, start 0xFFFFFFFF) without the final
// inversion; 0xFFFFFFFF for a null text.
uint32_t CRC32_String(const char* text);
// The same over a block of bytes.
uint32_t CRC32_Bytes(const void* bytes, size_t length);

// The text followed by n in decimal, in a 512-byte buffer that the next call
// overwrites; a text too long for it is cut.
const char* String_WithInt(const char* text, int32_t n);
