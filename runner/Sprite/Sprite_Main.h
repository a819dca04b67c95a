// The sprite table: one CSprite per slot of the SPRT chunk, with an owned
// copy of each name, found by name through the sprite name map.
#pragma once

#include <cstdint>

class CSprite;
struct IFF_ChunkContext;

// Reads the SPRT chunk: a count and that many record offsets from the start
// of the container (0 leaves the slot empty). Replaces the whole table.
// False, with a "Bad SPRT chunk" line naming the sprite and an empty table,
// when the count or a record lies.
bool Sprite_Load(const IFF_ChunkContext& chunk);

int32_t Sprite_Count();
bool Sprite_Exists(int32_t index);
// The sprite of a slot; null out of range or for an empty slot.
CSprite* Sprite_Get(int32_t index);
// The name of a slot; "<undefined>" when the sprite does not exist.
const char* Sprite_GetName(int32_t index);
// The index of the sprite with exactly that name, or -1.
int32_t Sprite_Find(const char* name);

// Appends a slot holding an empty sprite named "__newsprite<index>".
int32_t Sprite_AddEmpty();
// Deletes the sprite of a filled slot and its name; the slot stays empty
// and its index is never given out again. False for no sprite.
bool Sprite_Delete(int32_t index);

// Deletes every sprite and name and empties the name map (before loading).
void Sprite_Clear();
// The same at shutdown, releasing the name map's entries as well.
void Sprite_Free();

// Loads an image file (from the save area, else the game's area) into a new
// slot; -1, with no slot used, for a null or missing name or data that does
// not decode. keep-alpha is always the opposite of remove background.
int32_t Sprite_Add(const char* fileName, int32_t imageCount, bool precise, bool removeBackground, bool smooth,
                   int32_t originX, int32_t originY);
// Loads an image file into an existing or empty slot, keeping its name;
// false for an index out of range, a null name or a failed load.
bool Sprite_Replace(int32_t index, const char* fileName, int32_t imageCount, bool precise, bool removeBackground,
                    bool smooth, int32_t originX, int32_t originY);
// A copy of the sprite in a new slot, with own pictures read back from the
// texture pages when the source has none; -1 when the source does not exist.
int32_t Sprite_Duplicate(int32_t index);
// Copies the source into the destination (a new sprite in an empty slot);
// false unless both indices are in range and the source exists.
bool Sprite_Assign(int32_t destination, int32_t source);
