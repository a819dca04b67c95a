// The live tile array of a room: lookups by id, point and depth, layer-wide
// edits, removal keeping the order, the depth sort of the draw pass, and
// drawing.
#include "Room/Room_Tile.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "Background/Background_Main.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Room/Room_Internal.h"

namespace {

bool Covers(const RoomTile& t, float x, float y) {
    return t.x <= x && x < t.x + float(t.width) * t.xscale && t.y <= y && y < t.y + float(t.height) * t.yscale;
}

// Keeps the tiles the predicate rejects, in order; an emptied array is freed.
template <typename Remove>
int32_t RemoveTiles(CRoom* room, Remove remove) {
    int32_t kept = 0;
    for (int32_t i = 0; i < room->tile_count; ++i)
        if (!remove(room->tiles[i])) room->tiles[kept++] = room->tiles[i];
    room->tile_count = kept;
    if (kept == 0) {
        MemoryManager_Free(room->tiles);
        room->tiles = nullptr;
        room->tile_capacity = 0;
    }
    return kept;
}

}  // namespace

void CRoom::DeleteTile(int32_t index) {
    if (index < 0 || index >= tile_count) return;
    int32_t at = 0;
    RemoveTiles(this, [&](const RoomTile&) { return at++ == index; });
}

// Rooms with thousands of tiles have scripts that set hundreds of them by id
// every step; a scan of the array for each would cost more than the step.
int32_t CRoom::FindTile(int32_t id) {
    if (cached_tile >= 0 && cached_tile < tile_count && tiles[cached_tile].id == id) return cached_tile;
    const auto at = std::lower_bound(tile_ids.begin(), tile_ids.end(), std::pair<int32_t, int32_t>{id, INT32_MIN});
    if (at != tile_ids.end() && at->first == id && at->second < tile_count && tiles[at->second].id == id)
        return cached_tile = at->second;
    for (int32_t i = 0; i < tile_count; ++i)
        if (tiles[i].id == id) {
            IndexTileIds();
            return cached_tile = i;
        }
    return -1;
}

void CRoom::IndexTileIds() {
    tile_ids.resize(size_t(tile_count));
    for (int32_t i = 0; i < tile_count; ++i) tile_ids[size_t(i)] = {tiles[i].id, i};
    std::sort(tile_ids.begin(), tile_ids.end());
}

void CRoom::HideTileLayer(float depth) {
    for (int32_t i = 0; i < tile_count; ++i)
        if (tiles[i].depth == depth) tiles[i].visible = 0;
}

void CRoom::ShowTileLayer(float depth) {
    for (int32_t i = 0; i < tile_count; ++i)
        if (tiles[i].depth == depth) tiles[i].visible = 1;
}

void CRoom::ShiftTileLayer(float depth, float dx, float dy) {
    for (int32_t i = 0; i < tile_count; ++i)
        if (tiles[i].depth == depth) {
            tiles[i].x += dx;
            tiles[i].y += dy;
        }
}

void CRoom::SetTileLayerDepth(float depth, float newDepth) {
    for (int32_t i = 0; i < tile_count; ++i)
        if (tiles[i].depth == depth) tiles[i].depth = newDepth;
}

int32_t CRoom::DeleteTileLayer(float depth) {
    return RemoveTiles(this, [&](const RoomTile& t) { return t.depth == depth; });
}

int32_t CRoom::DeleteTilesAt(float depth, float x, float y) {
    return RemoveTiles(this, [&](const RoomTile& t) { return t.depth == depth && Covers(t, x, y); });
}

int32_t CRoom::FindTileAt(float depth, float x, float y) {
    int32_t best = -1;
    float bestDistance = FLT_MAX;
    for (int32_t i = 0; i < tile_count; ++i) {
        const RoomTile& t = tiles[i];
        if (t.depth != depth || !Covers(t, x, y)) continue;
        float cx = t.x + float(t.width) * t.xscale * 0.5f - x;
        float cy = t.y + float(t.height) * t.yscale * 0.5f - y;
        float distance = cx * cx + cy * cy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void CRoom::SortTilesByDepth() {
    bool ordered = true;
    for (int32_t i = 1; i < tile_count && ordered; ++i) ordered = !(tiles[i].depth > tiles[i - 1].depth);
    if (ordered) return;
    for (int32_t i = 1; i < tile_count; ++i) {
        RoomTile moving = tiles[i];
        int32_t j = i;
        for (; j > 0 && moving.depth > tiles[j - 1].depth; --j) tiles[j] = tiles[j - 1];
        tiles[j] = moving;
    }
}

void Room_DrawTile(const RoomTile& tile) {
    if (!tile.visible) return;
    CBackground* background = Background_Get(tile.background);
    TPageEntry* entry = background ? background->GetPageEntry() : nullptr;
    if (!entry) return;
    GR_TPage_DrawPart(entry, float(tile.left), float(tile.top), float(tile.width), float(tile.height), tile.x, tile.y,
                      tile.xscale, tile.yscale, 0.0f, tile.blend, tile.alpha);
}

void Room_DrawTilesAtDepth(const CRoom* room, float depth) {
    if (!room) return;
    for (int32_t i = 0; i < room->tile_count; ++i)
        if (room->tiles[i].depth == depth) Room_DrawTile(room->tiles[i]);
}
