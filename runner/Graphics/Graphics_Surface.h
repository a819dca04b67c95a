// Surfaces: off-screen render targets that scripts create, draw into, draw
// onto the screen and read back, kept in a table keyed by integer id. Each
// owns one render-target texture of the texture table. Drawing into a surface
// goes through a stack: setting slot 0 pushes the previous target with the
// viewport, the view rectangle and the culling flag; resetting pops them.
#pragma once

#include <cstdint>
#include <vector>

class TBitmap;

struct SurfaceRecord {
    int32_t id;
    int32_t texture;  // texture id; -1 while the texture is being re-created
    int32_t width;
    int32_t height;
};

// "No surface": the application surface's id before it exists.
constexpr int32_t SURFACE_NONE = int32_t(0xFEEEDEAD);
constexpr int32_t SURFACE_TARGET_SLOTS = 4;
// Words per saved target and the word count beyond which a push is refused
// (so at most 36 entries).
constexpr int32_t SURFACE_STACK_ENTRY_WORDS = 14;
constexpr int32_t SURFACE_STACK_LIMIT_WORDS = 496;

// A new surface (id < 0) or a new texture for an existing one; the id, or
// -1 when the texture cannot be made (the record is then deleted).
int32_t GR_Surface_Create(int32_t width, int32_t height, int32_t id);
// Format 1 and 2 pick the further surface formats, others 32-bit colour.
int32_t GR_Surface_CreateFormat(int32_t width, int32_t height, int32_t id, int32_t format);
SurfaceRecord* GR_Surface_Get(int32_t id);
bool GR_Surface_Exists(int32_t id);
// Frees the surface's texture, popping the target stack once first when it
// is one of the current targets.
SurfaceRecord* GR_Surface_ReleaseTexture(int32_t id);
// The application surface is freed only when forced.
void GR_Surface_Free(int32_t id, bool force);
bool GR_Surface_Resize(int32_t id, int32_t width, int32_t height);
// The render size for the application surface; -1 for no surface.
int32_t GR_Surface_Get_Width(int32_t id);
int32_t GR_Surface_Get_Height(int32_t id);
int32_t GR_Surface_Get_Texture(int32_t id);

bool GR_Surface_Set_Target_Ext(int32_t slot, int32_t id);
bool Surface_Set_Target_Direct(int32_t id);
bool GR_Surface_Reset_Target();
// Saved targets on the stack (0: drawing goes to the screen or the
// application surface the pass set).
int32_t GR_Surface_StackDepth();
// The surface bound to a slot, -1 for none.
int32_t GR_Surface_CurrentTarget(int32_t slot);

// Angles in degrees; colours 0xBBGGRR. False when the surface is missing.
bool GR_Draw_Surface(int32_t id, float x, float y);
bool GR_Draw_Surface_Ext(int32_t id, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                         float alpha);
// A missing surface is reported as a runtime error.
bool GR_Draw_Surface_Part_Ext(int32_t id, float left, float top, float width, float height, float x, float y,
                              float xscale, float yscale, uint32_t colour, float alpha);
bool GR_Draw_Surface_General(int32_t id, float left, float top, float width, float height, float x, float y,
                             float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                             uint32_t c4, float alpha);
void GR_Draw_Surface_Stretched(int32_t id, float x, float y, float width, float height, uint32_t colour,
                               float alpha);
bool GR_Draw_Surface_Tiled(int32_t id, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                           float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                           float alpha);

// The pixels of a rectangle as B, G, R, A bytes, rows of width × 4 bytes,
// into `out`; false when the surface or the rectangle is not there.
bool GR_Surface_ReadRect(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* out);
// The rectangle as a new 32-bit bitmap, or null.
TBitmap* GR_Surface_Grab_Bitmap(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
// Copies (sx, sy, w, h) of one surface into another at (x, y).
bool GR_Surface_Copy(int32_t destination, int32_t x, int32_t y, int32_t source, int32_t sx, int32_t sy,
                     int32_t width, int32_t height);

// Forgets every saved target and draws to the back buffer again (a frame
// that left targets set).
void GR_Surface_DropStack();

// Releases every surface and empties the target stack (device reset,
// shutdown).
void GR_Surface_FreeAll();
// The ids of every surface in the table, ascending.
std::vector<int32_t> GR_Surface_Ids();
