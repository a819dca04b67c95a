// The definitions of a room (placed instances and tiles) as the room
// built-ins edit them, and the live tiles' id counter.
#include <cstring>

#include "Object/Instance.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Room/Room_Internal.h"

namespace {

// The record of rooms that keep their definitions themselves: nothing in
// it is read again, it only says that the room has a record.
constexpr uint8_t EMPTY_ROOM_RECORD[4] = {};

template <typename Item>
Item* Grown(Item* items, int32_t count) {
    auto* grown =
        static_cast<Item*>(MemoryManager_Alloc(size_t(count + 1) * sizeof(Item), TAG_ROOM_CLASS, __LINE__, false));
    if (count > 0) std::memcpy(grown, items, size_t(count) * sizeof(Item));
    MemoryManager_Free(items);
    return grown;
}

template <typename Item>
Item* Copied(const Item* items, int32_t count) {
    if (count <= 0) return nullptr;
    auto* copy =
        static_cast<Item*>(MemoryManager_Alloc(size_t(count) * sizeof(Item), TAG_ROOM_CLASS, __LINE__, false));
    std::memcpy(copy, items, size_t(count) * sizeof(Item));
    return copy;
}

}  // namespace

int32_t LastTileID = 0;

void SetLastTileID(int32_t id) { LastTileID = id; }

int32_t Tile_TakeNextId() { return ++LastTileID; }

void CRoom::MakeEmptyRecord() {
    record = EMPTY_ROOM_RECORD;
    record_base = EMPTY_ROOM_RECORD;
    MemoryManager_Free(instance_defs.items);
    MemoryManager_Free(tile_defs.items);
    instance_defs = RoomInstanceDefs{0, nullptr};
    tile_defs = RoomTileDefs{0, nullptr};
}

int32_t CRoom::AddInstanceDef(float x, float y, int32_t objectIndex) {
    instance_defs.items = Grown(instance_defs.items, instance_defs.count);
    RoomInstanceDef& def = instance_defs.items[instance_defs.count++];
    def.x = int32_t(x);
    def.y = int32_t(y);
    def.object_index = objectIndex;
    def.id = Instance_TakeNextId();
    def.code = -1;
    def.xscale = 1.0f;
    def.yscale = 1.0f;
    def.colour = 0xFFFFFFFF;
    def.angle = 0.0f;
    return def.id;
}

int32_t CRoom::AddTileDef(int32_t background, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
                          int32_t y, int32_t depth, float xscale, float yscale, uint32_t tileColour) {
    tile_defs.items = Grown(tile_defs.items, tile_defs.count);
    RoomTileDef& def = tile_defs.items[tile_defs.count++];
    def.x = x;
    def.y = y;
    def.background = background;
    def.left = left;
    def.top = top;
    def.width = width;
    def.height = height;
    def.depth = depth;
    def.id = Tile_TakeNextId();
    def.xscale = xscale;
    def.yscale = yscale;
    def.colour = tileColour;
    return def.id;
}

void CRoom::ClearTileDefs() {
    MemoryManager_Free(tile_defs.items);
    tile_defs = RoomTileDefs{0, nullptr};
}

int32_t CRoom::AddTile(const RoomTile& tile) {
    if (tile_count >= tile_capacity) {
        tile_capacity = tile_count + 10;
        MemoryManager_ReallocPtr(tiles, size_t(tile_capacity) * sizeof(RoomTile), TAG_ROOM_CLASS, __LINE__);
    }
    tiles[tile_count] = tile;
    tiles[tile_count].id = Tile_TakeNextId();
    cached_tile = tile_count;
    return tile_count++;
}

void Room_CopyDefs(CRoom* target, const CRoom* source) {
    MemoryManager_Free(target->instance_defs.items);
    MemoryManager_Free(target->tile_defs.items);
    target->instance_defs = RoomInstanceDefs{source->instance_defs.count,
                                             Copied(source->instance_defs.items, source->instance_defs.count)};
    target->tile_defs = RoomTileDefs{source->tile_defs.count, Copied(source->tile_defs.items, source->tile_defs.count)};
}
