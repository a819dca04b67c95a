// The UTF-8 form of the runner's text: 16-bit code points in one to three
// bytes, the lead byte alone deciding the length.
#pragma once

#include <cstdint>

// Decodes the character at *cursor and moves the cursor past it.
uint32_t UTF8_DecodeChar(const char** cursor);
