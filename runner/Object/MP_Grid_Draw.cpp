#include "Graphics/Graphics_Primitive.h"
#include "Object/MP_Grid.h"

namespace {

constexpr uint32_t BLOCKED_COLOUR = 0x0000FF;  // red, as 0xBBGGRR
constexpr uint32_t FREE_COLOUR = 0x008000;     // green

}  // namespace

void CGrid::Draw() const {
    for (int32_t h = 0; h < m_hcells; ++h)
        for (int32_t v = 0; v < m_vcells; ++v) {
            const uint32_t colour = At(h, v) == GRID_CELL_BLOCKED ? BLOCKED_COLOUR : FREE_COLOUR;
            const float x1 = float(m_left + h * m_cellWidth);
            const float y1 = float(m_top + v * m_cellHeight);
            GR_Draw_Rectangle_Colour(x1, y1, x1 + float(m_cellWidth), y1 + float(m_cellHeight), colour, colour, colour,
                                     colour, false);
        }
}

void MotionGrid_Draw(int32_t id) {
    if (const CGrid* grid = MotionGrid_Get(id)) grid->Draw();
}
