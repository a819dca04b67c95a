// The built-in "debug" font, used whenever no valid font is current. Its
// image and glyph table are the runner's own.
#pragma once

#include <cstdint>

#include "Font/Font_Class.h"

constexpr int32_t FONT_BUILTIN_COUNT = 105;  // characters 32 to 136
constexpr int32_t FONT_BUILTIN_IMAGE_WIDTH = 256;
constexpr int32_t FONT_BUILTIN_IMAGE_HEIGHT = 128;

// {x, y, width, height} of each character in the image.
void Font_BuiltinTable(uint8_t table[4 * FONT_BUILTIN_COUNT]);
// The 8-bit coverage of the image, rows from the top.
void Font_BuiltinImage(uint8_t coverage[FONT_BUILTIN_IMAGE_WIDTH * FONT_BUILTIN_IMAGE_HEIGHT]);
// A new font with the image entered in the texture table (no texture when
// the device cannot make one: the font still measures).
CFontLF* Font_CreateBuiltin();
