#include "Path/Path_Class.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"

namespace {

struct OutlineVertex {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(OutlineVertex) == 16);

constexpr float VERTICES_PER_PIXEL = 0.25f;
// A long path is drawn as several strips, each starting where the last one
// ended, so no single reservation outgrows the batch.
constexpr int32_t STRIP_VERTICES = 1000;

}  // namespace

void CPath::DrawOutline(float x, float y, bool absolute) const {
    const double vertices = std::nearbyint(double(m_length * VERTICES_PER_PIXEL));
    if (!(vertices >= 1.0)) return;
    const int32_t n = int32_t(std::min(vertices, double(INT32_MAX - STRIP_VERTICES)));
    if (!absolute) {
        x -= GetX(0.0f);
        y -= GetY(0.0f);
    }
    for (int32_t first = 0; first < n; first += STRIP_VERTICES - 1) {
        const int32_t count = std::min(STRIP_VERTICES, n - first + 1);
        auto* vertices = static_cast<OutlineVertex*>(
            GR_Batch_AllocVerts(PRIMITIVE_LINESTRIP, GR_D3D_WhiteTexture(), int32_t(sizeof(OutlineVertex)), count));
        for (int32_t i = 0; i < count; ++i) {
            float px, py, speed;
            GetPosition(float(first + i) / float(n), &px, &py, &speed);
            vertices[i] = {px + x, py + y, GR_Depth, GR_DrawColour};
        }
    }
}
