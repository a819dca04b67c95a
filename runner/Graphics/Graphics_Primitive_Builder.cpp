// The one primitive under construction: begun by a script or by path
// drawing, filled vertex by vertex, handed to the batch at its end.
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Primitive.h"
#include "Graphics/Graphics_Primitive_Internal.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Runner/Runner_Error.h"

#include <cstring>

namespace {

// Texture-page handles lie above every texture id.
constexpr int64_t LOWEST_PAGE_HANDLE = 16385;

struct PrimitiveBuilder {
    int32_t type = 0;
    int32_t textureId = -1;
    const TPageEntry* entry = nullptr;
    float pageWidth = 0.0f, pageHeight = 0.0f;
    int32_t count = 0;
    TexturedVertex vertices[GR_PRIMITIVE_MAX_VERTS];
};

PrimitiveBuilder g_builder;

void Add(float x, float y, uint32_t colour, float u, float v) {
    PrimitiveBuilder& b = g_builder;
    if (b.count >= GR_PRIMITIVE_MAX_VERTS) return;
    b.vertices[b.count++] = {x, y, GR_Depth, colour, u, v};
}

void AddTextured(float x, float y, float u, float v, uint32_t colour) {
    const PrimitiveBuilder& b = g_builder;
    if (b.entry && b.pageWidth > 0.0f && b.pageHeight > 0.0f) {
        u = (float(b.entry->targetWidth) * u + float(b.entry->sourceX)) / b.pageWidth;
        v = (float(b.entry->targetHeight) * v + float(b.entry->sourceY)) / b.pageHeight;
    }
    Add(x, y, colour, u, v);
}

}  // namespace

void GR_Primitive_Begin(int32_t type, int64_t handle) {
    PrimitiveBuilder& b = g_builder;
    b.count = 0;
    b.type = type;
    b.textureId = int32_t(handle);
    b.entry = nullptr;
    if (handle == -1 || (handle >= 0 && handle < LOWEST_PAGE_HANDLE && GR_Texture_Exists(int32_t(handle)))) return;
    if (handle < LOWEST_PAGE_HANDLE) {
        ReportRuntimeError("Illegal texture supplied.", true);
        return;
    }
    // An entry handle that names no entry leaves the primitive untextured
    // instead of reading through a stray number.
    const TPageEntry* entry = TPage_FromHandle(handle);
    b.textureId = -1;
    if (!entry) return;
    b.entry = entry;
    b.textureId = entry->texturePage;
    const TextureEntry* texture = GR_Texture_GetEntry(entry->texturePage);
    b.pageWidth = texture ? float(texture->width) : 0.0f;
    b.pageHeight = texture ? float(texture->height) : 0.0f;
}

void GR_Primitive_Vertex(float x, float y) { Add(x, y, GR_DrawColour, 0.0f, 0.0f); }

void GR_Primitive_Vertex_Colour(float x, float y, uint32_t colour, float alpha) {
    Add(x, y, GR_ColourToARGB(colour, GR_AlphaToByte(alpha)), 0.0f, 0.0f);
}

void GR_Primitive_Vertex_Texture(float x, float y, float u, float v) { AddTextured(x, y, u, v, GR_DrawColour); }

void GR_Primitive_Vertex_Texture_Colour(float x, float y, float u, float v, uint32_t colour, float alpha) {
    AddTextured(x, y, u, v, GR_ColourToARGB(colour, GR_AlphaToByte(alpha)));
}

void GR_Primitive_End() {
    const PrimitiveBuilder& b = g_builder;
    int32_t n = b.count, primitives = 0;
    switch (b.type) {
        case PRIMITIVE_POINTLIST: primitives = n; break;
        case PRIMITIVE_LINELIST: primitives = n / 2; break;
        case PRIMITIVE_LINESTRIP: primitives = n - 1; break;
        case PRIMITIVE_TRIANGLELIST: primitives = n / 3; break;
        case PRIMITIVE_TRIANGLESTRIP:
        case PRIMITIVE_TRIANGLEFAN: primitives = n - 2; break;
        default: return;
    }
    if (primitives < 1) return;
    DeviceTexture* texture = GR_Texture_Exists(b.textureId) ? GR_Texture_Get(b.textureId) : GR_D3D_WhiteTexture();
    void* out = GR_Batch_AllocVerts(b.type, texture, 24, n);
    std::memcpy(out, b.vertices, size_t(n) * sizeof(TexturedVertex));
}

int32_t GR_Primitive_VertexCount() { return g_builder.count; }
