// Texture-page entries: the trimmed frames of sprites, backgrounds and fonts
// packed into texture pages. The TPAG chunk's entries are read once into one
// table; records of the game data name an entry by its container offset, and
// the loaders turn that offset into a pointer into this table.
#pragma once

#include <cstddef>
#include <cstdint>

struct TPageEntry {
    int16_t sourceX, sourceY;            // trimmed image in the page
    int16_t sourceWidth, sourceHeight;
    int16_t targetX, targetY;            // offset of the trimmed image in the frame
    int16_t targetWidth, targetHeight;   // drawn size of the trimmed image
    int16_t boundingWidth, boundingHeight;  // size of the full frame
    int16_t texturePage;                 // TXTR page index; the texture id once pages are made
};

// Reads `count` entries named by the offset words at `listOffset` of the
// container. Every offset must leave a whole entry inside the container (the
// list reader checks that); an offset of 0 leaves a zeroed entry. Replaces
// any table read before.
bool TPage_LoadEntries(const uint8_t* form, size_t formSize, uint32_t listOffset, uint32_t count);
// Frees the table and the textures of the pages (game end, restart, a new
// container).
void TPage_FreeEntries();

int32_t TPage_Count();
// Entry i of the TPAG list, or null outside the list.
TPageEntry* TPage_Get(int32_t index);
// The entry whose record starts at `offset` of the container, or null when no
// entry does (a lying reference in a record).
TPageEntry* TPage_FromOffset(uint32_t offset);

// Scripts hold an entry as a handle above every texture id, never as its
// address: TPAGE_HANDLE_BASE + its index in the table.
constexpr int64_t TPAGE_HANDLE_BASE = 0x10000;
// −1 for an entry outside the table.
int64_t TPage_GetHandle(const TPageEntry* entry);
// Null when the handle names no entry of the table.
TPageEntry* TPage_FromHandle(int64_t handle);

// The texture ids made for the TXTR pages (a memory-manager block of
// `count` ids, −1 for a page that failed), taken over by the table and
// freed with the entries.
void TPage_AdoptPageTextures(int32_t* ids, uint32_t count);
// Drops the page ids without freeing them: the texture table was emptied,
// so the ids may soon name other textures.
void TPage_ForgetPageTextures();
