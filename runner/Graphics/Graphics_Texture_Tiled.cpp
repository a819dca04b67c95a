// Tiling: a page entry over the current view bounds in one triangle list,
// and a whole texture over an area with one triangle fan per tile.
#include <cmath>

#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics/Graphics_Texture_QuadWriter.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"

using namespace quad;

namespace {

// The start and count of the tiles that cover [low, high) in one direction,
// stepping by `size` from a tile placed at `start`.
void TileSpan(float& start, float low, float high, float size, int64_t& count) {
    start = low + std::fmod(start - low, size) - size;
    float covered = (((high - low) + size - 1) / size + 2) * size;
    count = int64_t(covered / size);
}

// The first whole-texture tile position at or before the area's low edge,
// given a start rounded to whole pixels.
int64_t FirstTile(int64_t start, int64_t step, double low) {
    int64_t c = start % step;
    if (c > 0) c -= step;
    double steps = std::ceil((low - double(c)) / double(step)) - 1;
    if (steps > 0) c += int64_t(steps) * step;
    return c;
}

}  // namespace

bool GR_TPage_DrawTiled(TPageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                        bool htiled, bool vtiled, uint32_t colour, float alpha) {
    TextureEntry* texture = PageTexture(entry);
    if (!texture || xscale < 0.0001f || yscale < 0.0001f || !std::isfinite(x) || !std::isfinite(y)) return false;
    FixEmptyTarget(entry);
    float tileWidth = entry->boundingWidth * xscale;
    float tileHeight = entry->boundingHeight * yscale;
    if ((htiled && !(tileWidth > 0)) || (vtiled && !(tileHeight > 0))) return false;
    if (GR_Camera_ActiveIsNot2D()) htiled = vtiled = false;
    if (!htiled && !vtiled) GR_TPage_DrawExt(entry, xorigin, yorigin, x, y, xscale, yscale, 0, colour, alpha);

    const ViewBounds& view = GR_ViewBounds;
    int64_t columns = 1, rows = 1;
    if (htiled) TileSpan(x, float(view.left), float(view.right), tileWidth, columns);
    if (vtiled) TileSpan(y, float(view.top), float(view.bottom), tileHeight, rows);
    if (columns <= 0 || rows <= 0) return true;

    Quad q;
    SetUV(q, entry->sourceX * texture->texelWidth, entry->sourceY * texture->texelHeight,
          (entry->sourceX + entry->sourceWidth) * texture->texelWidth,
          (entry->sourceY + entry->sourceHeight) * texture->texelHeight);
    SetColour(q, MakeColourWithAlpha(colour, alpha));
    float offsetX = entry->targetX * xscale, offsetY = entry->targetY * yscale;
    float width = entry->targetWidth * xscale, height = entry->targetHeight * yscale;

    // Whole rows per reservation while a row fits one; a longer row is cut.
    int64_t maxQuads = GR_Batch_MaxVerts() / 6;
    int64_t rowsPerChunk = maxQuads / columns;
    int64_t chunkQuads = rowsPerChunk > 0 ? rowsPerChunk * columns : maxQuads;
    int64_t total = columns * rows;
    TexturedVertex* out = nullptr;
    int64_t room = 0;
    for (int64_t tile = 0; tile < total; ++tile) {
        if (room == 0) {
            room = total - tile < chunkQuads ? total - tile : chunkQuads;
            out = Reserve(texture->texture, int32_t(room));
        }
        float tileX = x + float(tile % columns) * tileWidth + offsetX;
        float tileY = y + float(tile / columns) * tileHeight + offsetY;
        SetRect(q, tileX, tileY, 0, 0, width, height, 0, ANGLE_THRESHOLD);
        Write(out, q, ORDER_C, true);
        out += 6;
        --room;
    }
    return true;
}

bool GR_Texture_DrawTiled(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                          bool htiled, bool vtiled, float areaX, float areaY, float areaWidth, float areaHeight,
                          uint32_t colour, float alpha) {
    TextureEntry* entry = GR_Texture_GetEntry(id);
    if (!entry || !std::isfinite(x) || !std::isfinite(y)) return false;
    int64_t stepX = int64_t(std::trunc(entry->width * xscale));
    int64_t stepY = int64_t(std::trunc(entry->height * yscale));
    if (stepX <= 0 || stepY <= 0) return true;
    float offsetX = -xorigin * xscale, offsetY = -yorigin * yscale;
    float width = entry->width * xscale, height = entry->height * yscale;
    float uR = entry->width * entry->texelWidth, vB = entry->height * entry->texelHeight;
    uint32_t c = ColourRounded(colour, alpha);

    double right = double(areaX) + double(areaWidth);
    double bottom = double(areaY) + double(areaHeight);
    int64_t startX = int64_t(std::lrint(x)), startY = int64_t(std::lrint(y));
    int64_t firstColumn = htiled ? FirstTile(startX, stepX, areaX) : startX;
    int64_t firstRow = vtiled ? FirstTile(startY, stepY, areaY) : startY;
    for (int64_t column = firstColumn; double(column) < right; column += stepX) {
        for (int64_t row = firstRow; double(row) < bottom; row += stepY) {
            auto* fan = static_cast<TexturedVertex*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLEFAN, entry->texture,
                                                                          LAYOUT_TEXTURED, 4));
            float left = float(column) + offsetX, top = float(row) + offsetY;
            fan[0] = {left, top, GR_Depth, c, 0, 0};
            fan[1] = {left + width, top, GR_Depth, c, uR, 0};
            fan[2] = {left + width, top + height, GR_Depth, c, uR, vB};
            fan[3] = {left, top + height, GR_Depth, c, 0, vB};
            if (!vtiled) break;
        }
        if (!htiled) break;
    }
    return true;
}
