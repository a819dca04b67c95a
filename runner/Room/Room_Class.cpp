#include "Room/Room_Class.h"

#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Object/Object_Class.h"
#include "Physics/Physics_Room.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Internal.h"

namespace {

void LinkAfter(RoomInstanceList* list, CInstance* after, CInstance* instance) {
    instance->prev = after;
    instance->next = after ? after->next : list->first;
    if (instance->next)
        instance->next->prev = instance;
    else
        list->last = instance;
    if (after)
        after->next = instance;
    else
        list->first = instance;
    ++list->count;
}

void ClearList(RoomInstanceList* list) {
    CInstance* instance = list->first;
    while (instance) {
        CInstance* next = instance->next;
        Room_ForgetId(instance);
        delete instance;
        instance = next;
    }
    *list = RoomInstanceList{nullptr, nullptr, 0};
}

void ResetBackground(RoomBackground* slot) {
    *slot = RoomBackground{};
    slot->index = -1;
    slot->htiled = 1;
    slot->vtiled = 1;
    slot->xscale = 1.0f;
    slot->yscale = 1.0f;
    slot->blend = 0xFFFFFF;
    slot->alpha = 1.0f;
}

void ResetView(RoomView* view) {
    int32_t surface = view->view_surface_id;
    *view = RoomView{};
    view->wview = float(ROOM_DEFAULT_WIDTH);
    view->hview = float(ROOM_DEFAULT_HEIGHT);
    view->wport = ROOM_DEFAULT_WIDTH;
    view->hport = ROOM_DEFAULT_HEIGHT;
    view->hborder = 32;
    view->vborder = 32;
    view->hspeed = -1;
    view->vspeed = -1;
    view->object = -1;
    view->view_surface_id = surface;
    view->camera_id = -1;
}

}  // namespace

CRoom* Run_CurrentRoom = nullptr;
int32_t g_PendingDeletionCount = 0;

void Room_ForgetId(CInstance* instance) {
    const int32_t id = instance->id;
    CInstance* found = Instance_FindById(id);
    if (found == instance) {
        InstanceHash_Remove(id);
        return;
    }
    // Only the map's entry for this instance goes: a persistent room between
    // visits keeps instances outside the map, and damaged data can give two
    // instances one id. Entries of the id that come first are taken out and
    // put back until this instance's entry is reached (or none is left).
    if (!found) return;
    int32_t count = 0;
    int32_t capacity = 0;
    CInstance** others = nullptr;
    while (found && found != instance) {
        if (count == capacity) {
            capacity = capacity ? capacity * 2 : 4;
            MemoryManager_ReallocPtr(others, size_t(capacity) * sizeof(CInstance*), TAG_ROOM_CLASS, __LINE__);
        }
        others[count++] = found;
        InstanceHash_Remove(id);
        found = Instance_FindById(id);
    }
    if (found) InstanceHash_Remove(id);
    for (int32_t i = 0; i < count; ++i) InstanceHash_Add(id, others[i]);
    MemoryManager_Free(others);
}

// ---- lists ------------------------------------------------------------------------------

void ActiveList_Insert(RoomInstanceList* list, CInstance* instance) {
    CInstance* after = list->last;
    while (after && instance->depth < after->sort_depth) after = after->prev;
    instance->sort_depth = instance->depth;
    instance->in_deactivated_list = false;
    LinkAfter(list, after, instance);
}

void ActiveList_Remove(RoomInstanceList* list, CInstance* instance) {
    if (instance->prev)
        instance->prev->next = instance->next;
    else if (list->first == instance)
        list->first = instance->next;
    else
        return;
    if (instance->next)
        instance->next->prev = instance->prev;
    else
        list->last = instance->prev;
    instance->next = instance->prev = nullptr;
    --list->count;
}

void DeactivatedList_Append(RoomInstanceList* list, CInstance* instance) {
    instance->in_deactivated_list = true;
    LinkAfter(list, list->last, instance);
}

// ---- room ---------------------------------------------------------------------------------

CRoom::CRoom()
    : cached_tile(0),
      self(this),
      caption(nullptr),
      speed(ROOM_DEFAULT_SPEED),
      width(ROOM_DEFAULT_WIDTH),
      height(ROOM_DEFAULT_HEIGHT),
      persistent(0),
      colour(ROOM_DEFAULT_COLOUR),
      show_colour(1),
      backgrounds{},
      views_enabled(0),
      clear_window_for_views(1),
      clear_display(1),
      views{},
      creation_code_text(nullptr),
      creation_code(nullptr),
      physics(0),
      gravity_x(0),
      gravity_y(0),
      pixels_to_metres(0.0f),
      active{nullptr, nullptr, 0},
      deactivated{nullptr, nullptr, 0},
      delete_mode(1),
      created_ids(nullptr),
      created_count(0),
      created_capacity(0),
      record(nullptr),
      record_base(nullptr),
      physics_world(nullptr),
      tile_count(0),
      tile_capacity(0),
      tiles(nullptr),
      tile_defs{0, nullptr},
      instance_defs{0, nullptr},
      name(nullptr),
      owns_defs(0),
      layer_list(0) {
    for (RoomView& view : views) {
        view.view_surface_id = -1;
        view.camera_id = -1;
    }
    Clear();
}

CRoom::~CRoom() {
    if (Run_CurrentRoom == this) Run_CurrentRoom = nullptr;
    Physics_DestroyRoomWorld(this);
    Layer_ReleaseRoom(this);
    MemoryManager_Free(caption);
    MemoryManager_Free(creation_code_text);
    caption = nullptr;
    creation_code_text = nullptr;
    if (delete_mode != 1) deactivated = RoomInstanceList{nullptr, nullptr, 0};
    Clear();
    MemoryManager_Free(instance_defs.items);
    MemoryManager_Free(tile_defs.items);
    MemoryManager_Free(name);
}

void* CRoom::operator new(size_t size) {
    void* block = MemoryManager_Alloc(size, TAG_ROOM_CLASS, __LINE__, false);
    if (!block) OutOfMemoryHandler(size);
    return block;
}

void CRoom::operator delete(void* block) { MemoryManager_Free(block); }

void CRoom::Clear() {
    MemoryManager_Free(caption);
    caption = nullptr;
    width = ROOM_DEFAULT_WIDTH;
    height = ROOM_DEFAULT_HEIGHT;
    speed = ROOM_DEFAULT_SPEED;
    persistent = 0;
    colour = ROOM_DEFAULT_COLOUR;
    show_colour = 1;
    MemoryManager_Free(creation_code_text);
    creation_code_text = nullptr;
    creation_code = nullptr;
    physics = 0;
    gravity_x = 0;
    gravity_y = 0;
    pixels_to_metres = 0.0f;
    for (RoomBackground& slot : backgrounds) ResetBackground(&slot);
    views_enabled = 0;
    clear_window_for_views = 0;
    clear_display = 0;
    for (RoomView& view : views) ResetView(&view);
    ClearActive();
    ClearDeactivated();
    MemoryManager_Free(created_ids);
    created_ids = nullptr;
    created_count = 0;
    created_capacity = 0;
    MemoryManager_Free(tiles);
    tiles = nullptr;
    tile_count = 0;
    tile_capacity = 0;
    cached_tile = -1;
}

void CRoom::SetName(const char* text) {
    MemoryManager_Free(name);
    name = text ? String_Duplicate(text) : nullptr;
}

CInstance* CRoom::AddInstance(float x, float y, int32_t objectIndex) {
    auto* instance = new CInstance(x, y, Instance_TakeNextId(), objectIndex, true);
    Room_Attach(this, instance);
    return instance;
}

CInstance* CRoom::AddInstanceWithDepth(float x, float y, int32_t depth, int32_t objectIndex) {
    auto* instance = new CInstance(x, y, Instance_TakeNextId(), objectIndex, true);
    instance->depth = float(depth);
    Room_Attach(this, instance);
    return instance;
}

CInstance* CRoom::AddInstanceOnLayer(float x, float y, CLayer* layer, int32_t objectIndex) {
    if (!layer) return nullptr;
    auto* instance = new CInstance(x, y, Instance_TakeNextId(), objectIndex, true);
    instance->depth = float(layer->depth);
    // On its layer first, so the attach does not place it by its depth.
    Layer_AddInstanceElement(this, layer, instance);
    Room_Attach(this, instance);
    return instance;
}

void Room_Attach(CRoom* room, CInstance* instance) {
    ActiveList_Insert(&room->active, instance);
    InstanceHash_Add(instance->id, instance);
    Instance_AddToSpatialIndex(instance);
    Physics_CreateFromObject(instance, room);
    Layer_AddInstance(room, instance);
}

void CRoom::RemoveInstance(CInstance* instance) {
    Layer_RemoveInstance(this, instance);
    Room_ForgetId(instance);
    ActiveList_Remove(instance->deactivated ? &deactivated : &active, instance);
    delete instance;
}

void Room_MarkForDeletion(CInstance* instance) {
    instance->marked = 1;
    ++g_PendingDeletionCount;
}

void Room_CountArrivingMark(const CInstance* instance) {
    if (instance->marked) ++g_PendingDeletionCount;
}

void CRoom::RemoveMarkedInstances() {
    if (g_PendingDeletionCount == 0) return;
    // One rebuild is cheaper than taking many entries out of the tree.
    const bool rebuild = g_PendingDeletionCount > SPATIAL_REBUILD_THRESHOLD;
    if (rebuild) SpatialIndex_Destroy();
    CInstance* instance = active.first;
    while (instance) {
        CInstance* next = instance->next;
        if (instance->marked) {
            DepthChangedList.Remove(instance);
            RemoveInstance(instance);
        }
        instance = next;
    }
    if (rebuild) SpatialIndex_Rebuild();
    g_PendingDeletionCount = 0;
}

void CRoom::ProcessActivation() {
    CInstance* instance = deactivated.first;
    while (instance) {
        CInstance* next = instance->next;
        if (!instance->deactivated) {
            ActiveList_Remove(&deactivated, instance);
            ActiveList_Insert(&active, instance);
            if (instance->object) instance->object->AddInstance(instance);
            Instance_AddToSpatialIndex(instance);
            Layer_AddInstance(this, instance);
            Room_CountArrivingMark(instance);  // destroyed while deactivated
        }
        instance = next;
    }
    instance = active.first;
    while (instance) {
        CInstance* next = instance->next;
        if (instance->deactivated) {
            ActiveList_Remove(&active, instance);
            DeactivatedList_Append(&deactivated, instance);
            if (instance->object) instance->object->RemoveInstance(instance);
            Instance_RemoveFromSpatialIndex(instance);
            Layer_RemoveDeactivatedInstance(this, instance);
        }
        instance = next;
    }
}

void CRoom::ClearActive() { ClearList(&active); }

void CRoom::ClearDeactivated() { ClearList(&deactivated); }

void CRoom::ScrollBackgrounds() {
    for (RoomBackground& slot : backgrounds) {
        slot.x += slot.hspeed;
        slot.y += slot.vspeed;
    }
}
