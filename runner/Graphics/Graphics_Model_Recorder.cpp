#include "Graphics/Graphics_Model_Recorder.h"

#include <cstddef>

#include "Graphics/Graphics_Matrix.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics/Graphics_State.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "host/gpu/Gpu.h"

CGraphicsRecorder* ActiveRecorder = nullptr;

namespace {

bool g_usedCurrentColour = false;

void Append(CGraphicsRecorder::List* list, const Vertex3D& v) {
    CGraphicsRecorder::Reserve(list, 1);
    list->vertices.push_back(v);
}

void ReleaseList(CGraphicsRecorder::List* list) {
    if (list->built) VertexBufferRecord_Release(&list->buffer);
    list->buffer = {};
    list->built = false;
}

// Builds the list's static buffer when missing; false when there is no
// device to hold it.
bool Build(CGraphicsRecorder::List* list) {
    if (list->built) return true;
    if (!gpu::DeviceExists()) return false;
    CGraphicsRecorder::Reserve(list, -1);
    const int32_t count = int32_t(list->vertices.size());
    if (!VertexBufferRecord_Create(&list->buffer, FVF_XYZ_NORMAL_COLOUR_UV, count, 0)) {
        list->buffer = {};
        return false;
    }
    VertexBufferRecord_Update(&list->buffer, list->vertices.data(), count * int32_t(sizeof(Vertex3D)));
    list->built = true;
    return true;
}

void DrawList(CGraphicsRecorder::List* list, int32_t kind, DeviceTexture* texture) {
    if (list->vertices.empty() || !Build(list)) return;
    GR_Batch_DrawVertexBuffer(kind, int32_t(list->vertices.size()), texture, &list->buffer);
}

}  // namespace

void Recorder_NoteCurrentColour() { g_usedCurrentColour = true; }

bool Recorder_TakeCurrentColourNote() {
    const bool used = g_usedCurrentColour;
    g_usedCurrentColour = false;
    return used;
}

void CGraphicsRecorder::AddPrimitive(int32_t kind, int32_t count, const Vertex3D* v) {
    switch (kind) {
        case PRIMITIVE_POINTLIST:
            for (int32_t i = 0; i < count; ++i) Append(&points, v[i]);
            break;
        // A stray vertex at the end of a list would shift every line or
        // triangle recorded after it.
        case PRIMITIVE_LINELIST:
            for (int32_t i = 0; i < count - count % 2; ++i) Append(&lines, v[i]);
            break;
        case PRIMITIVE_LINESTRIP:
            for (int32_t i = 0; i + 1 < count; ++i) {
                Append(&lines, v[i]);
                Append(&lines, v[i + 1]);
            }
            break;
        case PRIMITIVE_TRIANGLELIST:
            for (int32_t i = 0; i < count - count % 3; ++i) Append(&triangles, v[i]);
            break;
        case PRIMITIVE_TRIANGLESTRIP:
            // Every other triangle of a strip is wound the other way round.
            for (int32_t i = 0; i + 2 < count; ++i) {
                const bool even = i % 2 == 0;
                Append(&triangles, v[even ? i : i + 2]);
                Append(&triangles, v[i + 1]);
                Append(&triangles, v[even ? i + 2 : i]);
            }
            break;
        case PRIMITIVE_TRIANGLEFAN:
            for (int32_t i = 1; i + 1 < count; ++i) {
                Append(&triangles, v[0]);
                Append(&triangles, v[i]);
                Append(&triangles, v[i + 1]);
            }
            break;
        default:
            break;
    }
}

void CGraphicsRecorder::Reserve(List* list, int32_t n) {
    std::vector<Vertex3D>& vertices = list->vertices;
    if (n < 0) {
        vertices.shrink_to_fit();
        return;
    }
    const size_t needed = vertices.size() + size_t(n);
    if (needed <= vertices.capacity()) return;
    size_t capacity = vertices.capacity() ? vertices.capacity() : size_t(n);
    while (capacity < needed) capacity *= 2;
    vertices.reserve(capacity);
}

void CGraphicsRecorder::Recolour(uint32_t colour) {
    if (colourKey & 1) return;
    const uint32_t from = uint32_t(colourKey), to = colour & ~1u;
    for (List* list : {&triangles, &lines, &points})
        for (Vertex3D& v : list->vertices)
            if (v.colour == from) v.colour = to;
    ReleaseBuffers();
    colourKey = int32_t(to);
}

void CGraphicsRecorder::Draw(float x, float y, float z) {
    GR_Batch_Flush();
    Matrix world, translation = Matrix_Identity(), moved;
    GR_D3D_GetMatrix(MATRIX_WORLD, &world);
    translation.At(3, 0) = x;
    translation.At(3, 1) = y;
    translation.At(3, 2) = z;
    Matrix_Multiply(&moved, &translation, &world);
    GR_D3D_SetMatrix(MATRIX_WORLD, &moved);
    GR_D3D_InvalidateWorldBounds();
    const bool repeat = GR_D3D_GetTextureRepeat();
    GR_D3D_SetTextureRepeat(true);
    DrawList(&triangles, PRIMITIVE_TRIANGLELIST, texture);
    DrawList(&lines, PRIMITIVE_LINELIST, texture);
    DrawList(&points, PRIMITIVE_POINTLIST, texture);
    GR_D3D_SetTextureRepeat(repeat);
    GR_D3D_SetMatrix(MATRIX_WORLD, &world);
    GR_D3D_InvalidateWorldBounds();
}

void CGraphicsRecorder::ReleaseBuffers() {
    ReleaseList(&triangles);
    ReleaseList(&lines);
    ReleaseList(&points);
}

void CGraphicsRecorder::Free() {
    ReleaseBuffers();
    for (List* list : {&triangles, &lines, &points}) {
        list->vertices.clear();
        list->vertices.shrink_to_fit();
    }
    if (ActiveRecorder == this) ActiveRecorder = nullptr;
}
