// The graphics device the renderer draws through. It stands where the
// renderer once spoke to a fixed-function device: render states and sampler
// states keep that device's numbering, matrices use the row-vector
// convention, pixels in memory are B, G, R, A bytes (0xAARRGGBB words), and
// the screen origin is the top-left corner with depth from 0 to 1.
//
// The back buffer is an off-screen target of the render size; Present shows
// it in the main window, so reading the screen back works with or without a
// display. Everything here runs on the main thread.
#pragma once

#include <cstdint>

namespace gpu {

// A device texture; a render target also owns its framebuffer and, when
// asked for, a depth-stencil buffer.
struct Texture;
// A vertex buffer the caller fills through Lock and draws with DrawBuffer.
struct VertexBuffer;

// ---------------------------------------------------------------------------
// Device

// Creates the device over the main window (window::Create must have run)
// with a back buffer of width x height. On failure returns false and, when
// reason is given, points it at a static text naming what is missing.
bool CreateDevice(int width, int height, const char** reason);
// Frees every device object, textures and vertex buffers included.
void DestroyDevice();
bool DeviceExists();

int BackBufferWidth();
int BackBufferHeight();
// Re-creates the back buffer at a new size (contents cleared to 0); binds it
// as the render target. False for sizes below 1 or without a device.
bool ResizeBackBuffer(int width, int height);

// Shows the back buffer in the window, scaled to the window's drawable size.
// True when it was shown (display-less windows count as shown).
bool Present();
// 0 presents at once, 1 waits for the vertical blank.
void SetSwapInterval(int interval);

// The device's limits as a fixed-function device would report them.
int MaxTextureSize();
int MaxRenderTargets();  // simultaneous render targets, at most 4
// Bit n (2, 4, 8, 16) set when n samples per pixel are available.
int MultisampleMask();
// The adapter's description text (for the manual-clears test).
const char* AdapterDescription();
// Its maker and the driver's version text ("" without a device).
const char* AdapterVendor();
const char* DriverVersion();

// ---------------------------------------------------------------------------
// Textures

// Format ids of the runner; others are treated as FORMAT_A8R8G8B8.
enum Format : int {
    FORMAT_A8R8G8B8 = 6,   // 4 bytes: B, G, R, A in memory
    FORMAT_A4R4G4B4 = 11,  // 2 bytes: 0xARGB nibbles in a little-endian word
    FORMAT_R16F = 9,       // one 16-bit float channel
    FORMAT_R32F = 10,      // one 32-bit float channel
};

// A texture of exactly width x height (1..MaxTextureSize), contents zero.
// renderTarget makes it drawable into; withDepth adds a depth-stencil
// buffer (render targets only). Null when the device cannot make it.
Texture* CreateTexture(int width, int height, int format, bool renderTarget, bool withDepth);
// Unbinds it from every stage and render-target slot, then frees it.
void FreeTexture(Texture* texture);
int TextureWidth(const Texture* texture);
int TextureHeight(const Texture* texture);
int TextureFormat(const Texture* texture);
bool TextureIsRenderTarget(const Texture* texture);

// Replaces a rectangle with pixels of the texture's format; rows are pitch
// bytes apart in memory. False when the rectangle leaves the texture.
bool UploadTexture(Texture* texture, int x, int y, int width, int height, const void* pixels, int pitch);
// Reads a rectangle back (A8R8G8B8 textures: B, G, R, A bytes, rows of
// width x 4 bytes, top row first). False when it leaves the texture.
bool ReadTexture(const Texture* texture, int x, int y, int width, int height, void* pixels);
// Copies a rectangle from one texture to another (both A8R8G8B8, the
// destination a render target or not); false when either leaves its texture.
bool CopyTextureRect(Texture* destination, int dx, int dy, const Texture* source, int sx, int sy, int width, int height);

// ---------------------------------------------------------------------------
// Render targets

// Binds a render target to slot 0..MaxRenderTargets()-1; null in slot 0
// means the back buffer, null in other slots unbinds them. Slot 0 also
// binds its depth-stencil buffer (the back buffer's for null). False for a
// slot out of range or a texture that is not a render target.
bool SetRenderTarget(int slot, Texture* target);
Texture* GetRenderTarget(int slot);  // null for the back buffer or none

// Width and height of the target bound in slot 0.
int TargetWidth();
int TargetHeight();

enum ClearFlags : uint32_t { CLEAR_TARGET = 1, CLEAR_ZBUFFER = 2, CLEAR_STENCIL = 4 };
// Clears every bound target (colour 0xAARRGGBB), its depth and stencil as
// flags ask, inside the viewport, ignoring the colour write mask and the
// depth write state as a fixed-function clear does.
void Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil);

// Makes the back buffer a copy of a render target of exactly its size
// (false, and nothing changes, for any other texture). The copy is made
// only when the back buffer is next drawn into or the texture changes; until
// then Present shows the texture straight and reads of the back buffer read
// it, which spares a full-screen pass in a frame that draws nothing more.
bool CopyToBackBuffer(Texture* source);

// Reads a rectangle of the target in slot 0 (the back buffer when none):
// B, G, R, A bytes, rows of width x 4 bytes, top row first. False when the
// rectangle leaves the target.
bool ReadTarget(int x, int y, int width, int height, void* pixels);
// The same from the back buffer, whatever target is bound.
bool ReadBackBuffer(int x, int y, int width, int height, void* pixels);

// ---------------------------------------------------------------------------
// Transforms and viewport

// The viewport in target pixels (origin top-left) with depth range 0..1.
void SetViewport(int x, int y, int width, int height);
void GetViewport(int* x, int* y, int* width, int* height);

enum TransformKind : int { TRANSFORM_VIEW = 0, TRANSFORM_PROJECTION = 1, TRANSFORM_WORLD = 2 };
// 16 floats, row-vector convention (translation in elements 12..14). The
// projection may carry the renderer's half-pixel shift: the device places
// pixel centres as the renderer expects, so shifted projections land on
// whole pixels.
void SetTransform(int kind, const float matrix[16]);
void GetTransform(int kind, float matrix[16]);

// ---------------------------------------------------------------------------
// Render and sampler states, by the fixed-function device's numbers

enum RenderState : int {
    RS_ZENABLE = 7,
    RS_FILLMODE = 8,           // 1 point, 2 wireframe, 3 solid
    RS_SHADEMODE = 9,          // 1 flat, 2 smooth
    RS_ZWRITEENABLE = 14,
    RS_ALPHATESTENABLE = 15,
    RS_SRCBLEND = 19,          // blend factors below
    RS_DESTBLEND = 20,
    RS_CULLMODE = 22,          // 1 none, 2 clockwise, 3 counter-clockwise
    RS_ZFUNC = 23,             // comparisons below
    RS_ALPHAREF = 24,          // 0..255
    RS_ALPHAFUNC = 25,
    RS_ALPHABLENDENABLE = 27,
    RS_FOGENABLE = 28,
    RS_FOGCOLOR = 34,          // 0xAARRGGBB
    RS_FOGTABLEMODE = 35,      // 0 none, 1 exp, 2 exp2, 3 linear
    RS_FOGSTART = 36,          // float bits
    RS_FOGEND = 37,            // float bits
    RS_FOGDENSITY = 38,        // float bits
    RS_RANGEFOGENABLE = 48,
    RS_STENCILENABLE = 52,
    RS_STENCILFAIL = 53,       // stencil operations below
    RS_STENCILZFAIL = 54,
    RS_STENCILPASS = 55,
    RS_STENCILFUNC = 56,
    RS_STENCILREF = 57,
    RS_STENCILMASK = 58,
    RS_STENCILWRITEMASK = 59,
    RS_LIGHTING = 137,         // 0 (the default here) or 1: the lighting below
    RS_AMBIENT = 139,          // 0xAARRGGBB, the light every lit vertex gets
    RS_FOGVERTEXMODE = 140,    // as RS_FOGTABLEMODE
    RS_COLORWRITEENABLE = 168, // bit 0 red, 1 green, 2 blue, 3 alpha
    RS_BLENDFACTOR = 193,      // 0xAARRGGBB
    RS_SEPARATEALPHABLENDENABLE = 206,
    RS_SRCBLENDALPHA = 207,
    RS_DESTBLENDALPHA = 208,
};

enum BlendFactor : uint32_t {
    BLEND_ZERO = 1, BLEND_ONE = 2, BLEND_SRCCOLOR = 3, BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5, BLEND_INVSRCALPHA = 6, BLEND_DESTALPHA = 7, BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9, BLEND_INVDESTCOLOR = 10, BLEND_SRCALPHASAT = 11,
    BLEND_BOTHSRCALPHA = 12, BLEND_BOTHINVSRCALPHA = 13, BLEND_BLENDFACTOR = 14,
    BLEND_INVBLENDFACTOR = 15, BLEND_SRCCOLOR2 = 16, BLEND_INVSRCCOLOR2 = 17,
};

enum CompareFunc : uint32_t {
    CMP_NEVER = 1, CMP_LESS = 2, CMP_EQUAL = 3, CMP_LESSEQUAL = 4,
    CMP_GREATER = 5, CMP_NOTEQUAL = 6, CMP_GREATEREQUAL = 7, CMP_ALWAYS = 8,
};

enum StencilOp : uint32_t {
    STENCILOP_KEEP = 1, STENCILOP_ZERO = 2, STENCILOP_REPLACE = 3, STENCILOP_INCRSAT = 4,
    STENCILOP_DECRSAT = 5, STENCILOP_INVERT = 6, STENCILOP_INCR = 7, STENCILOP_DECR = 8,
};

// Sets one render state; unknown states are ignored. Takes effect at the
// next draw.
void SetRenderState(int state, uint32_t value);
uint32_t GetRenderState(int state);

enum SamplerState : int { SAMP_ADDRESSU = 1, SAMP_ADDRESSV = 2, SAMP_MAGFILTER = 5, SAMP_MINFILTER = 6 };
enum SamplerValue : uint32_t {
    TEXF_POINT = 1, TEXF_LINEAR = 2,
    TADDRESS_WRAP = 1, TADDRESS_CLAMP = 3,
};
// Stage 0..7; other stages are ignored.
void SetSamplerState(int stage, int state, uint32_t value);
uint32_t GetSamplerState(int stage, int state);

// Binds a texture to a stage 0..7 (null: none); other stages are ignored.
// A render target is bound with what has been drawn into it so far.
void SetTexture(int stage, Texture* texture);
Texture* GetTexture(int stage);

// Stage 0's colour and alpha: texture x vertex colour when on (the
// default), the texture alone when off. Untextured draws use the vertex
// colour either way.
void SetTextureStageModulate(bool on);

// ---------------------------------------------------------------------------
// Lighting, while RS_LIGHTING is on: per vertex, as a fixed-function device
// lights. Each channel of the lit colour is
//   emissive + ambient material x RS_AMBIENT
//   + the sum over enabled lights of light diffuse x vertex colour
//     x max(N . L, 0) x attenuation,
// clamped to 0..1; alpha stays the vertex alpha. Vertices without a normal
// have a zero one. Normals go through the inverse transpose of the world
// matrix and are not renormalised; lights are placed in world space.

enum LightType : int { LIGHT_POINT = 1, LIGHT_DIRECTIONAL = 3 };

struct Light {
    int type = LIGHT_DIRECTIONAL;
    float diffuse[4] = {};              // red, green, blue, alpha in 0..1
    float position[3] = {};             // point lights
    float direction[3] = {0, 0, 1};     // directional lights: where the light travels
    float range = 0.0f;                 // point lights light nothing farther away
    // A point light at distance d is weighted 1 / (a0 + a1 d + a2 d^2).
    float attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
};

struct Material {
    float ambient[4] = {};
    float emissive[4] = {};
};

constexpr int MAX_LIGHTS = 8;
// Index 0..MAX_LIGHTS-1; other indices are ignored (GetLight: false).
// Defining a light leaves it enabled or disabled as it was.
void SetLight(int index, const Light& light);
bool GetLight(int index, Light* light);
void EnableLight(int index, bool on);
bool LightEnabled(int index);
void SetMaterial(const Material& material);
Material GetMaterial();

// ---------------------------------------------------------------------------
// Drawing

enum PrimitiveType : int {
    PRIM_POINTLIST = 1, PRIM_LINELIST = 2, PRIM_LINESTRIP = 3,
    PRIM_TRIANGLELIST = 4, PRIM_TRIANGLESTRIP = 5, PRIM_TRIANGLEFAN = 6,
};

// Vertex layout codes: a flexible-format mask whose bits give the fields in
// order: 0x002 position (3 floats), 0x010 normal (3 floats), 0x040 colour
// (0xAARRGGBB), 0x080 specular colour, 0x100 x n (n in bits 8..11) texture
// coordinate pairs (2 floats each).
enum VertexLayout : uint32_t {
    LAYOUT_XYZ_COLOUR = 0x42,             // 16 bytes
    LAYOUT_XYZ_COLOUR_UV = 0x142,         // 24 bytes
    LAYOUT_XYZ_NORMAL_COLOUR_UV = 0x152,  // 36 bytes
};
// Bytes per vertex of a layout code; 0 for a code without a position.
int LayoutStride(uint32_t layout);

// Number of primitives a vertex count makes for a type (0 when too few).
int PrimitiveCount(int type, int vertexCount);

// Draws vertexCount vertices from caller memory (copied into a stream the
// device owns, so the memory may be reused at once). Nothing is drawn for
// a primitive count of 0 or an unknown type or layout.
void DrawUser(int type, uint32_t layout, const void* vertices, int vertexCount);

// Vertex buffers owned by the caller: dynamic ones are written every frame.
VertexBuffer* CreateVertexBuffer(uint32_t bytes, bool dynamic);
void FreeVertexBuffer(VertexBuffer* buffer);
uint32_t VertexBufferSize(const VertexBuffer* buffer);
enum LockMode : int { LOCK_NONE = 0, LOCK_DISCARD = 1, LOCK_NOOVERWRITE = 2 };
// Memory for bytes at offset, valid until Unlock. Discard gives up the old
// contents of the whole buffer; no-overwrite promises not to touch data a
// pending draw uses. Null when the range leaves the buffer or it is locked.
void* LockVertexBuffer(VertexBuffer* buffer, uint32_t offset, uint32_t bytes, int mode);
bool UnlockVertexBuffer(VertexBuffer* buffer);
// Draws vertexCount vertices from an unlocked buffer starting at a byte offset.
void DrawBuffer(int type, uint32_t layout, VertexBuffer* buffer, uint32_t byteOffset, int vertexCount);

// Draw calls issued since the device was created (tests and statistics).
uint64_t DrawCallCount();

// ---------------------------------------------------------------------------
// User programs: the shaders of the game data, in GLSL

// A linked vertex and fragment program with its table of uniforms.
struct UserProgram;

enum ProgramStage : int { STAGE_VERTEX = 0, STAGE_FRAGMENT = 1 };

// Compiles and links a program from GLSL of the older dialect (attribute,
// varying, texture2D, gl_FragColor; desktop or ES), mapped to GLSL 3.30
// core. The vertex attributes in_Position, in_Normal, in_Colour (or
// in_Color) and in_TextureCoord read the vertex fields of those names;
// `attributes` are the names the shader declares (others than these read
// nothing). Pixel centres land where the renderer's matrices put them, as
// for the fixed-function path, and the alpha test of the render states
// applies to what the fragment stage writes to gl_FragColor or
// gl_FragData[0]; fog and lighting are the program's own business. A sampler named lf_BaseTexture reads stage
// 0; the others get stages 1, 2 ... in turn. A uniform `mat4
// lf_Matrices[5]` receives view, projection, world, world x view and
// world x view x projection before every draw that follows a change.
// Null without a device, or when a stage fails: then *failedStage and *log
// (valid until the next call) say why.
UserProgram* CreateUserProgram(const char* vertex, const char* fragment, const char* const* attributes,
                               int attributeCount, int* failedStage, const char** log);
// Unbinds it when current; null is ignored. Safe after the device is gone.
void FreeUserProgram(UserProgram* program);

// The program later draws use; null returns to the fixed-function path.
// Programs of an earlier device are refused (null is set).
void SetUserProgram(UserProgram* program);
UserProgram* GetUserProgram();

enum UniformBase : int { UNIFORM_FLOAT = 0, UNIFORM_INT = 1, UNIFORM_UINT = 2, UNIFORM_BOOL = 3, UNIFORM_SAMPLER = 4 };

struct UniformDesc {
    const char* name;  // arrays without their "[0]"; valid while the program lives
    int base;
    int columns;       // vectors: components; matrices: columns
    int rows;          // 1, or the rows of a matrix
    int elements;      // array length, 1 for a single value
    int stage;         // samplers: the first stage they read; -1 otherwise
};

// The active uniforms the program's code reads, in the linker's order; the
// ones the device fills itself for the fixed-function emulation are left out.
int UserUniformCount(const UserProgram* program);
bool GetUserUniform(const UserProgram* program, int index, UniformDesc* out);
// The index of the uniform named exactly so, or -1.
int FindUserUniform(const UserProgram* program, const char* name);

// The setters take effect for the program's later draws, current or not,
// and return false when nothing was sent (no such uniform, a sampler, or a
// program of an earlier device). Integer and boolean uniforms take the
// values truncated toward zero.
//
// The first column of element 0 (a vector: all of it) gets values[0 ..
// count-1] and zeros for the rest of it; the other columns and elements
// keep their values. count 1..4.
bool SetUserUniformFirst(UserProgram* program, int index, const double* values, int count);
// Element after element, each filled in GLSL's storage order (matrices
// column by column), the last one completed with zeros; no more elements
// than the uniform has, and nothing read beyond count values.
bool SetUserUniformArray(UserProgram* program, int index, const double* values, int count);
// n matrices of 16 floats (row-vector convention, row after row), as GLSL
// needs them to multiply column vectors: into a mat4 (array) as that many
// matrices, into anything else as 16 n values of the array setter.
bool SetUserUniformMatrices(UserProgram* program, int index, const float* matrices, int n);

}  // namespace gpu
