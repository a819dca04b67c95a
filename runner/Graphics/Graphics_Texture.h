// The texture table: every texture the runner draws has a small integer id,
// the id that texture-page entries, sprites, backgrounds, fonts and surfaces
// store. Ids are validated on every use. Ids stay below TEXTURE_ID_LIMIT, so
// that texture-page handles (above it) are never taken for texture ids.
#pragma once

#include <cstddef>
#include <cstdint>

struct DeviceTexture;

constexpr int32_t TEXTURE_ID_LIMIT = 16384;

struct TextureEntry {
    DeviceTexture* texture;  // or null when the device could not make it
    uint16_t width;          // size of the image in pixels
    uint16_t height;
    float texelWidth;        // 1 / the allocated width of the device texture
    float texelHeight;
    uint8_t inUse;
};

// The texture global scale (texture_global_scale): images made on demand are
// divided by it. 1 by default.
extern int32_t GR_TextureGlobalScale;

// The lowest free id, or a new one; −1 when the table is full.
int32_t GR_Texture_AllocSlot();
int32_t GR_Texture_Count();
bool GR_Texture_Exists(int32_t id);
// The entry of a valid id, else null.
TextureEntry* GR_Texture_GetEntry(int32_t id);
DeviceTexture* GR_Texture_Get(int32_t id);
// Frees the device texture and the id; invalid ids are ignored.
void GR_Texture_Free(int32_t id);

// A texture of w × h: render target (with a depth buffer when asked);
// format selector 1 and 2 pick the further surface formats, else 32-bit
// colour. A failed device texture leaves the id in use with texel size 1.
int32_t GR_Texture_CreateEmpty(int32_t width, int32_t height, bool renderTarget, bool withDepth, int32_t formatSelector);
// Enters an existing device texture (the built-in font's).
int32_t GR_Texture_Register(DeviceTexture* texture, int32_t width, int32_t height);
inline int32_t GR_Texture_CreateFromAlpha8(DeviceTexture* texture, int32_t width, int32_t height) {
    return GR_Texture_Register(texture, width, height);
}
// size = w × h × 4: raw 32-bit pixels (B, G, R, A); anything else an encoded
// image. −1 when no texture could be made.
int32_t GR_Texture_CreateFromPixels(int32_t width, int32_t height, const uint8_t* data, size_t size);
// A texture page of the game data; −1 when its image does not decode.
int32_t GR_Texture_CreateFromPage(const uint8_t* data, size_t size, uint32_t flags);
// White with the 8-bit coverage as alpha; −1 when the upload fails.
int32_t GR_Texture_CreateFromCoverage(int32_t width, int32_t height, const uint8_t* coverage);

// Texel size × image size: the part of the coordinate range the image
// covers; 1.0 for an invalid id.
float GR_Texture_GetUVWidth(int32_t id);
float GR_Texture_GetUVHeight(int32_t id);
void GR_Texture_Preload(int32_t id);
// The device manages residency itself; valid ids are accepted and nothing changes.
void GR_Texture_SetPriority(int32_t id, float priority);

// Frees the table without touching device textures (start-up).
void GR_Texture_Clear();
// Frees the device texture of every entry in use, then the table.
void GR_Texture_FreeAll();
void Textures_Shutdown();
// Releases every texture made on demand (draw_texture_flush).
void GR_Texture_FlushAll();
