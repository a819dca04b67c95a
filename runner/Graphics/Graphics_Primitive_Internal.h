// What the shape files share: the vertex layouts and batch reservations with
// the white texture.
#pragma once

#include <cstdint>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"

namespace shape {

struct ColourVertex {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(ColourVertex) == 16);

inline ColourVertex* Colours(int32_t type, int32_t count) {
    return static_cast<ColourVertex*>(GR_Batch_AllocVerts(type, GR_D3D_WhiteTexture(), 16, count));
}
inline TexturedVertex* Textured(int32_t type, int32_t count) {
    return static_cast<TexturedVertex*>(GR_Batch_AllocVerts(type, GR_D3D_WhiteTexture(), 24, count));
}
inline void Put(ColourVertex& v, float x, float y, uint32_t colour) { v = {x, y, GR_Depth, colour}; }
inline void Put(TexturedVertex& v, float x, float y, uint32_t colour) { v = {x, y, GR_Depth, colour, 0.0f, 0.0f}; }

}  // namespace shape
