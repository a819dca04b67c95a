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

// Deletes every font and name and frees the table (shutdown).
void Font_Free();
