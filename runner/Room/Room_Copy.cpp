// Room copies: the live room made from a table room at room start (its
// placed instances created), the copies behind room_duplicate and
// room_assign, and the upkeep of a persistent room's instances between
// visits.
#include <cstring>

#include "Code/Code_Object.h"
#include "Layer/Layer_Main.h"
#include "Code/Value.h"
#include "Graphics/Graphics_Camera.h"
#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Object/Object_Class.h"
#include "Physics/Physics_Room.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Room/Room_Internal.h"
#include "Run/Run_Event.h"

namespace {

void CopySettings(CRoom* target, const CRoom* source) {
    target->caption = source->caption ? String_Duplicate(source->caption) : nullptr;
    target->width = source->width;
    target->height = source->height;
    target->speed = source->speed;
    target->persistent = source->persistent;
    target->colour = source->colour;
    target->show_colour = source->show_colour;
    target->creation_code_text = source->creation_code_text ? String_Duplicate(source->creation_code_text) : nullptr;
    target->creation_code = source->creation_code;
    target->physics = source->physics;
    target->gravity_x = source->gravity_x;
    target->gravity_y = source->gravity_y;
    target->pixels_to_metres = source->pixels_to_metres;
    std::memcpy(target->backgrounds, source->backgrounds, sizeof target->backgrounds);
    // The live room draws through the table room's views: without these
    // three a room entered with views enabled would be drawn without them.
    target->views_enabled = source->views_enabled;
    target->clear_window_for_views = source->clear_window_for_views;
    target->clear_display = source->clear_display;
    std::memcpy(target->views, source->views, sizeof target->views);
    // A working room moves its cameras without moving the table room's.
    for (RoomView& view : target->views)
        if (view.camera_id >= 0) {
            const CCamera* camera = g_CameraManager.CopyCamera(view.camera_id);
            view.camera_id = camera ? camera->id : -1;
        }
    target->layer_list = source->layer_list;
}

void AppendCreatedId(CRoom* room, int32_t id) {
    if (room->created_count == room->created_capacity) {
        room->created_capacity = room->created_capacity ? room->created_capacity * 2 : 16;
        MemoryManager_ReallocPtr(room->created_ids, size_t(room->created_capacity) * sizeof(int32_t), TAG_ROOM_CLASS,
                                 __LINE__);
    }
    room->created_ids[room->created_count++] = id;
}

void Instantiate(CRoom* room, const RoomInstanceDef& def) {
    auto* instance = new CInstance(float(def.x), float(def.y), def.id, def.object_index, true);
    instance->creation_code = Code_GetByIndex(def.code);
    instance->SetImageXScale(def.xscale);
    instance->SetImageYScale(def.yscale);
    instance->image_blend = def.colour & 0xFFFFFF;
    instance->image_alpha = float(def.colour >> 24) / 255.0f;
    instance->SetImageAngle(def.angle);
    g_EventObject = def.object_index;
    instance->layer_id = -1;
    Room_Attach(room, instance);
    AppendCreatedId(room, instance->id);
}

void MakeLiveTiles(CRoom* room, const RoomTileDefs& defs) {
    if (defs.count <= 0) return;
    room->tiles =
        static_cast<RoomTile*>(MemoryManager_Alloc(size_t(defs.count) * sizeof(RoomTile), TAG_ROOM_CLASS, __LINE__, false));
    room->tile_capacity = defs.count;
    for (int32_t i = 0; i < defs.count; ++i) {
        const RoomTileDef& def = defs.items[i];
        RoomTile& tile = room->tiles[i];
        tile.x = float(def.x);
        tile.y = float(def.y);
        tile.background = def.background;
        tile.left = def.left;
        tile.top = def.top;
        tile.width = def.width;
        tile.height = def.height;
        tile.depth = float(def.depth);
        tile.id = def.id;
        tile.xscale = def.xscale;
        tile.yscale = def.yscale;
        tile.blend = def.colour & 0xFFFFFF;
        tile.alpha = float(def.colour >> 24) / 255.0f;
        tile.visible = 1;
    }
    room->tile_count = defs.count;
}

void CopyLiveTiles(CRoom* target, const CRoom* source) {
    if (source->tile_count <= 0) return;
    target->tiles = static_cast<RoomTile*>(
        MemoryManager_Alloc(size_t(source->tile_count) * sizeof(RoomTile), TAG_ROOM_CLASS, __LINE__, false));
    std::memcpy(target->tiles, source->tiles, size_t(source->tile_count) * sizeof(RoomTile));
    target->tile_count = source->tile_count;
    target->tile_capacity = source->tile_count;
}

CInstance* BlankCopy(const CInstance* source, bool addToObject) {
    auto* copy = new CInstance(source->x, source->y, source->id, source->object_index, false);
    copy->CopyFrom(source, addToObject);
    return copy;
}

}  // namespace

void CRoom::CopyFrom(const CRoom* source, bool instantiate) {
    Clear();
    if (!source || source == this) return;
    CopySettings(this, source);
    Physics_CopyRoomWorld(this, source);

    if (owns_defs) {
        MakeEmptyRecord();
    } else {
        record = source->record;
        record_base = source->record_base;
    }
    Room_CopyDefs(this, source);

    if (instantiate && source->record) {
        if (source->instance_defs.count > 0) {
            created_capacity = source->instance_defs.count;
            created_ids = static_cast<int32_t*>(
                MemoryManager_Alloc(size_t(created_capacity) * sizeof(int32_t), TAG_ROOM_CLASS, __LINE__, false));
            created_count = 0;
            for (int32_t i = 0; i < source->instance_defs.count; ++i) {
                const RoomInstanceDef& def = source->instance_defs.items[i];
                if (def.object_index >= 0) Instantiate(this, def);
            }
        }
        MakeLiveTiles(this, source->tile_defs);
    } else if (!owns_defs) {
        CopyLiveTiles(this, source);
    }

    for (const CInstance* from = source->active.first; from; from = from->next) {
        CInstance* copy = BlankCopy(from, true);
        ActiveList_Insert(&active, copy);
        InstanceHash_Add(copy->id, copy);
    }
    for (const CInstance* from = source->deactivated.first; from; from = from->next) {
        CInstance* copy = BlankCopy(from, false);
        DeactivatedList_Append(&deactivated, copy);
        InstanceHash_Add(copy->id, copy);
    }
    Room_CopyLayers(this, source);
}

void CRoom::RestoreInstances() {
    for (CInstance* instance = active.first; instance; instance = instance->next) {
        if (instance->object) instance->object->AddInstance(instance);
        if (Instance_FindById(instance->id) != instance) InstanceHash_Add(instance->id, instance);
        if (!instance->in_spatial_tree) Instance_AddToSpatialIndex(instance);
        // A mark made while the room was away was counted in another room.
        Room_CountArrivingMark(instance);
    }
    for (CInstance* instance = deactivated.first; instance; instance = instance->next)
        if (Instance_FindById(instance->id) != instance) InstanceHash_Add(instance->id, instance);
}

void CRoom::ReleaseInstances() {
    for (CInstance* instance = active.first; instance; instance = instance->next) {
        if (instance->marked || instance->deactivated || instance->persistent) continue;
        if (instance->object) instance->object->RemoveInstance(instance);
        Room_ForgetId(instance);
        // The queries of the next room must not find it.
        Instance_RemoveFromSpatialIndex(instance);
    }
}

CInstance* CRoom::PutCarriedInstance(const CInstance* carried) {
    const bool active = !carried->deactivated;
    CInstance* instance = Instance_FindById(carried->id);
    if (instance) {
        // The copy may change the depth and the deactivated flag, so the
        // instance goes back into the list its new state asks for.
        ActiveList_Remove(instance->deactivated ? &deactivated : &this->active, instance);
        const InstanceBox entered{instance->bbox_left, instance->bbox_top, instance->bbox_right, instance->bbox_bottom};
        instance->CopyFrom(carried, active);
        // The copy brings the carried box; the tree entry is still the old one.
        Instance_UpdateSpatialIndex(instance, entered);
    } else {
        instance = new CInstance(carried->x, carried->y, carried->id, carried->object_index, false);
        instance->CopyFrom(carried, active);
        InstanceHash_Add(instance->id, instance);
        if (active) Instance_AddToSpatialIndex(instance);
    }
    if (active)
        ActiveList_Insert(&this->active, instance);
    else
        DeactivatedList_Append(&deactivated, instance);
    instance->carried_over = 1;
    return instance;
}
