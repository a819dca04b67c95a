#include "Graphics/Graphics_3D_Primitive.h"

#include <cstring>

#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Model_Recorder.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"

namespace {

// Texture-page handles lie above every texture id.
constexpr int64_t LOWEST_PAGE_HANDLE = 16385;

struct Prim3DBufferData {
    Vertex3D vertices[PRIM3D_MAX_VERTS];
    int32_t count = 0;
    int32_t kind = 0;
    int32_t textureId = -1;
    const TPageEntry* entry = nullptr;
    float pageWidth = 0.0f, pageHeight = 0.0f;
    int32_t limit = PRIM3D_MAX_VERTS;
};

Prim3DBufferData Prim3DBuffer;

bool KnownKind(int32_t kind) { return kind >= PRIMITIVE_POINTLIST && kind <= PRIMITIVE_TRIANGLEFAN; }

void HandOn() {
    Prim3DBufferData& b = Prim3DBuffer;
    if (!KnownKind(b.kind) || b.count <= 0) return;
    if (ActiveRecorder) {
        ActiveRecorder->AddPrimitive(b.kind, b.count, b.vertices);
        return;
    }
    // Lists join the open batch, so a stray vertex at their end must not
    // shift the primitives queued after them; strips and fans too short
    // for one line or triangle draw nothing.
    int32_t n = b.count;
    if (b.kind == PRIMITIVE_LINELIST) n -= n % 2;
    else if (b.kind == PRIMITIVE_TRIANGLELIST) n -= n % 3;
    else if (b.kind == PRIMITIVE_LINESTRIP && n < 2) n = 0;
    else if (b.kind >= PRIMITIVE_TRIANGLESTRIP && n < 3) n = 0;
    if (n <= 0) return;
    void* out = GR_Batch_AllocVerts(b.kind, GR_Texture_Get(b.textureId), int32_t(sizeof(Vertex3D)), n);
    std::memcpy(out, b.vertices, size_t(n) * sizeof(Vertex3D));
}

// The buffer is full: what it holds is handed on, and it starts again with
// the vertices the primitive continues from, so no line or triangle is
// lost and strips keep their winding.
void Continue() {
    Prim3DBufferData& b = Prim3DBuffer;
    const int32_t n = b.count;
    Vertex3D keep[3];
    int32_t kept = 0;
    switch (b.kind) {
        case PRIMITIVE_LINESTRIP:
            keep[kept++] = b.vertices[n - 1];
            break;
        case PRIMITIVE_TRIANGLESTRIP:
            if (n % 2 != 0) keep[kept++] = b.vertices[n - 2];
            keep[kept++] = b.vertices[n - 2];
            keep[kept++] = b.vertices[n - 1];
            break;
        case PRIMITIVE_TRIANGLEFAN:
            keep[kept++] = b.vertices[0];
            keep[kept++] = b.vertices[n - 1];
            break;
        default:
            break;
    }
    HandOn();
    std::memcpy(b.vertices, keep, size_t(kept) * sizeof(Vertex3D));
    b.count = kept;
}

void Store(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, float u, float v) {
    Prim3DBufferData& b = Prim3DBuffer;
    if (b.count >= b.limit) Continue();
    b.vertices[b.count++] = {x, y, z, nx, ny, nz, colour, u, v};
}

void StoreMapped(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, float u, float v) {
    const Prim3DBufferData& b = Prim3DBuffer;
    if (b.entry && b.pageWidth > 0.0f && b.pageHeight > 0.0f) {
        u = (float(b.entry->sourceX) + u * float(b.entry->targetWidth)) / b.pageWidth;
        v = (float(b.entry->sourceY) + v * float(b.entry->targetHeight)) / b.pageHeight;
    }
    Store(x, y, z, nx, ny, nz, colour, u, v);
}

uint32_t CurrentColour() {
    Recorder_NoteCurrentColour();
    return GR_DrawColour & ~1u;
}

uint32_t GivenColour(uint32_t colour, float alpha) { return GR_ColourToARGB(colour | 1u, GR_AlphaToByte(alpha)); }

}  // namespace

void GR_Prim3D_Begin(int32_t kind, int64_t texture) {
    Prim3DBufferData& b = Prim3DBuffer;
    b.count = 0;
    b.kind = kind;
    b.textureId = -1;
    b.entry = nullptr;
    b.pageWidth = b.pageHeight = 0.0f;
    b.limit = kind == PRIMITIVE_TRIANGLELIST ? PRIM3D_MAX_VERTS - 1 : PRIM3D_MAX_VERTS;
    if (texture >= 0 && texture < LOWEST_PAGE_HANDLE && GR_Texture_Exists(int32_t(texture))) {
        b.textureId = int32_t(texture);
        return;
    }
    if (texture == -1) return;
    // A number that names neither a texture nor an entry draws untextured
    // instead of being read through.
    const TPageEntry* entry = TPage_FromHandle(texture);
    if (!entry) return;
    b.entry = entry;
    b.textureId = entry->texturePage;
    const TextureEntry* page = GR_Texture_GetEntry(entry->texturePage);
    b.pageWidth = page ? float(page->width) : 0.0f;
    b.pageHeight = page ? float(page->height) : 0.0f;
}

// A vertex without uv still takes the corner of a page entry.
void GR_Prim3D_Vertex(float x, float y, float z) { StoreMapped(x, y, z, 0, 0, 0, CurrentColour(), 0, 0); }

void GR_Prim3D_VertexColour(float x, float y, float z, uint32_t colour, float alpha) {
    StoreMapped(x, y, z, 0, 0, 0, GivenColour(colour, alpha), 0, 0);
}

void GR_Prim3D_VertexTexture(float x, float y, float z, float u, float v) {
    StoreMapped(x, y, z, 0, 0, 0, CurrentColour(), u, v);
}

void GR_Prim3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha) {
    StoreMapped(x, y, z, 0, 0, 0, GivenColour(colour, alpha), u, v);
}

void GR_Prim3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz) {
    StoreMapped(x, y, z, nx, ny, nz, CurrentColour(), 0, 0);
}

void GR_Prim3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                                  float alpha) {
    StoreMapped(x, y, z, nx, ny, nz, GivenColour(colour, alpha), 0, 0);
}

void GR_Prim3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    StoreMapped(x, y, z, nx, ny, nz, CurrentColour(), u, v);
}

void GR_Prim3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u, float v,
                                         uint32_t colour, float alpha) {
    StoreMapped(x, y, z, nx, ny, nz, GivenColour(colour, alpha), u, v);
}

void GR_Prim3D_End() { HandOn(); }

int32_t GR_Prim3D_Count() { return Prim3DBuffer.count; }
