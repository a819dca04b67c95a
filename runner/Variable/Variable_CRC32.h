// The hash of variable names, property names and string keys.
#pragma once

#include <cstdint>

// CRC-32 (reflected 0xEDB88320, start 0xFFFFFFFF) without the final
// inversion; 0xFFFFFFFF for a null text.
uint32_t CRC32_String(const char* text);
