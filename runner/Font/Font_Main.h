// The font table: one CFontLF per slot of the FONT chunk, with an owned copy
// of each name (the first of two fonts with one name wins), and the
// chunk's code-page table: 256 16-bit character codes, one per byte value,
// in the last 512 bytes of the chunk.
#pragma once

#include <cstdint>

#include "Font/Font_Class.h"

struct IFF_ChunkContext;

// Empties the font table and forgets the code-page table (before loading).
void Font_Init();
// Reads the FONT chunk: the list of records and their names, then the
// code-page table that ends the chunk (even a chunk without fonts has it).
// Replaces the table. False, with a "Bad FONT chunk" line and an empty
// table, when the chunk has no room for the table or the count or a record
// lies.
bool Font_Load(const IFF_ChunkContext& chunk);

int32_t Font_Count();
bool Font_Exists(int32_t index);
CFontLF* Font_Get(int32_t index);
const char* Font_GetName(int32_t index);
int32_t Font_Find(const char* name);

// Deletes the font of a filled slot and its name; the slot stays empty.
// False for no font.
bool Font_Delete(int32_t index);
// The character code of byte value 0 … 255 in the code-page table; -1 for
// other values or when no FONT chunk was read.
int32_t Font_CodePage(int32_t byte);

// Fonts made at run time, appended as "__newfont<index>"; the adds always
// give a new index (a font that fails to build stays without glyphs).
int32_t Font_Add(const char* fileName, int32_t size, bool bold, bool italic, int32_t first, int32_t last);
// Character i of the font is frame i of the sprite: the code-page entry of
// first + i (the value itself past the table or without one).
int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation);
// Characters from a UTF-8 text, one per frame.
int32_t Font_AddSpriteExt(int32_t sprite, const char* characters, bool proportional, int32_t separation);
// The replaces build the new font, then delete the old; the slot keeps its
// name. False for an index out of range.
bool Font_Replace(int32_t index, const char* fileName, int32_t size, bool bold, bool italic, int32_t first,
                  int32_t last);
// Here the characters are first + i themselves, not through the code page.
bool Font_ReplaceSprite(int32_t index, int32_t sprite, int32_t first, bool proportional, int32_t separation);
bool Font_ReplaceSpriteExt(int32_t index, int32_t sprite, const char* characters, bool proportional,
                           int32_t separation);

// Deletes every font and name and frees the table (shutdown).
void Font_Free();
