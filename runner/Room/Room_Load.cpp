// The ROOM record read into a room of the table. Every list and entry is
// checked against the container before anything is taken from it, and the
// placed instances and tiles are copied out of the record, so a room never
// points into bytes it has not checked.
#include "Code/Code_Object.h"
#include "Code/Value.h"
#include "Graphics/Graphics_Camera.h"
#include "Layer/Layer_Main.h"
#include "Object/Object_Class.h"
#include "Physics/Physics_Room.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Room/Room_Internal.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_LoadReader.h"

namespace {

uint32_t Word(const IFF_Reader& form, size_t at) {
    uint32_t value = 0;
    form.U32(at, &value);
    return value;
}

int32_t Int(const IFF_Reader& form, size_t at) { return int32_t(Word(form, at)); }

float Real(const IFF_Reader& form, size_t at) {
    float value = 0.0f;
    form.F32(at, &value);
    return value;
}

// The entries of the list at container offset `list` (0: none), each an
// offset of an `entrySize`-byte record inside the container. False when
// the list, an entry offset or an entry lies outside, or an entry offset
// is 0.
bool ListEntries(const IFF_Reader& form, uint32_t list, size_t entrySize, uint32_t* count) {
    *count = 0;
    if (list == 0) return true;
    if (!form.Record(list, 4) || !form.Count(list + IFF_List::COUNT, 4, count)) return false;
    for (uint32_t i = 0; i < *count; ++i)
        if (!form.Record(Word(form, list + IFF_List::OFFSETS + 4 * size_t(i)), entrySize)) return false;
    return true;
}

uint32_t Entry(const IFF_Reader& form, uint32_t list, uint32_t i) {
    return Word(form, list + IFF_List::OFFSETS + 4 * size_t(i));
}

void ReadBackground(const IFF_Reader& form, uint32_t at, RoomBackground* slot) {
    slot->visible = Word(form, at + IFF_Room::BACKGROUND_VISIBLE) != 0;
    slot->foreground = Word(form, at + IFF_Room::BACKGROUND_FOREGROUND) != 0;
    slot->index = Int(form, at + IFF_Room::BACKGROUND_INDEX);
    slot->x = float(Int(form, at + IFF_Room::BACKGROUND_X));
    slot->y = float(Int(form, at + IFF_Room::BACKGROUND_Y));
    slot->htiled = Word(form, at + IFF_Room::BACKGROUND_HTILED) != 0;
    slot->vtiled = Word(form, at + IFF_Room::BACKGROUND_VTILED) != 0;
    slot->hspeed = float(Int(form, at + IFF_Room::BACKGROUND_HSPEED));
    slot->vspeed = float(Int(form, at + IFF_Room::BACKGROUND_VSPEED));
    slot->blend = 0xFFFFFF;
    slot->alpha = 1.0f;
}

void ReadView(const IFF_Reader& form, uint32_t at, RoomView* view) {
    view->visible = Word(form, at + IFF_Room::VIEW_VISIBLE) != 0;
    view->xview = float(Int(form, at + IFF_Room::VIEW_X));
    view->yview = float(Int(form, at + IFF_Room::VIEW_Y));
    view->wview = float(Int(form, at + IFF_Room::VIEW_WIDTH));
    view->hview = float(Int(form, at + IFF_Room::VIEW_HEIGHT));
    view->xport = Int(form, at + IFF_Room::VIEW_PORT_X);
    view->yport = Int(form, at + IFF_Room::VIEW_PORT_Y);
    view->wport = Int(form, at + IFF_Room::VIEW_PORT_WIDTH);
    view->hport = Int(form, at + IFF_Room::VIEW_PORT_HEIGHT);
    view->angle = 0.0f;
    view->hborder = Int(form, at + IFF_Room::VIEW_HBORDER);
    view->vborder = Int(form, at + IFF_Room::VIEW_VBORDER);
    view->hspeed = Int(form, at + IFF_Room::VIEW_HSPEED);
    view->vspeed = Int(form, at + IFF_Room::VIEW_VSPEED);
    view->object = Int(form, at + IFF_Room::VIEW_OBJECT);
}

void ReadInstance(const IFF_Reader& form, uint32_t at, RoomInstanceDef* def) {
    def->x = Int(form, at + IFF_Room::INSTANCE_X);
    def->y = Int(form, at + IFF_Room::INSTANCE_Y);
    def->object_index = Int(form, at + IFF_Room::INSTANCE_OBJECT);
    def->id = Int(form, at + IFF_Room::INSTANCE_ID);
    def->code = Int(form, at + IFF_Room::INSTANCE_CODE);
    def->xscale = Real(form, at + IFF_Room::INSTANCE_XSCALE);
    def->yscale = Real(form, at + IFF_Room::INSTANCE_YSCALE);
    def->colour = Word(form, at + IFF_Room::INSTANCE_COLOUR);
    def->angle = Real(form, at + IFF_Room::INSTANCE_ANGLE);
}

void ReadTile(const IFF_Reader& form, uint32_t at, RoomTileDef* def) {
    def->x = Int(form, at + IFF_Room::TILE_X);
    def->y = Int(form, at + IFF_Room::TILE_Y);
    def->background = Int(form, at + IFF_Room::TILE_BACKGROUND);
    def->left = Int(form, at + IFF_Room::TILE_LEFT);
    def->top = Int(form, at + IFF_Room::TILE_TOP);
    def->width = Int(form, at + IFF_Room::TILE_WIDTH);
    def->height = Int(form, at + IFF_Room::TILE_HEIGHT);
    def->depth = Int(form, at + IFF_Room::TILE_DEPTH);
    def->id = Int(form, at + IFF_Room::TILE_ID);
    def->xscale = Real(form, at + IFF_Room::TILE_XSCALE);
    def->yscale = Real(form, at + IFF_Room::TILE_YSCALE);
    def->colour = Word(form, at + IFF_Room::TILE_COLOUR);
}

// Whether an earlier placed instance has the id: the id map holds one
// instance per id, so the record may not give two the same.
bool IdTaken(const RoomInstanceDef* defs, int32_t count, int32_t id) {
    for (int32_t i = 0; i < count; ++i)
        if (defs[i].object_index >= 0 && defs[i].id == id) return true;
    return false;
}

}  // namespace

bool CRoom::Load(const IFF_Reader& form, uint32_t at, int32_t version, bool newFormat, const char** fault) {
    Clear();
    MemoryManager_Free(instance_defs.items);
    MemoryManager_Free(tile_defs.items);
    instance_defs = RoomInstanceDefs{0, nullptr};
    tile_defs = RoomTileDefs{0, nullptr};
    layer_list = 0;

    const bool hasPhysics = version >= IFF_Room::FIRST_VERSION_PHYSICS;
    if (!form.Record(at, hasPhysics ? IFF_Room::RECORD_SIZE : IFF_Room::OLD_RECORD_SIZE)) {
        *fault = "has a record outside the game data";
        return false;
    }
    record = form.Data() + at;
    record_base = form.Data();

    const char* nameText = nullptr;
    const char* captionText = nullptr;
    if (!form.String(Word(form, at + IFF_Room::NAME), &nameText) ||
        !form.String(Word(form, at + IFF_Room::CAPTION), &captionText)) {
        *fault = "has a name or caption that is no string of the game data";
        return false;
    }
    SetName(nameText);
    caption = String_Duplicate(captionText ? captionText : "");

    width = Int(form, at + IFF_Room::WIDTH);
    height = Int(form, at + IFF_Room::HEIGHT);
    speed = Int(form, at + IFF_Room::SPEED);
    persistent = Word(form, at + IFF_Room::PERSISTENT) != 0;
    colour = Word(form, at + IFF_Room::COLOUR);
    show_colour = Word(form, at + IFF_Room::SHOW_COLOUR) != 0;

    creation_code_text = String_Duplicate("");
    const int32_t codeId = Int(form, at + IFF_Room::CREATION_CODE);
    if (codeId != -1) creation_code = Code_GetByIndex(Code_Add(codeId, false));

    uint16_t flags = 0;
    int16_t format = 0;
    form.U16(at + IFF_Room::FLAGS, &flags);
    form.I16(at + IFF_Room::RECORD_FORMAT, &format);
    views_enabled = (flags & IFF_Room::FLAG_VIEWS_ENABLED) != 0;
    clear_window_for_views = (flags & IFF_Room::FLAG_CLEAR_WINDOW_FOR_VIEWS) != 0;
    clear_display = (flags & IFF_Room::FLAG_KEEP_DISPLAY) == 0;

    if (hasPhysics) {
        physics = Word(form, at + IFF_Room::PHYSICS) != 0;
        // Truncated toward zero, as the room keeps whole numbers.
        gravity_x = int32_t(Real(form, at + IFF_Room::GRAVITY_X));
        gravity_y = int32_t(Real(form, at + IFF_Room::GRAVITY_Y));
        pixels_to_metres = Real(form, at + IFF_Room::PIXELS_TO_METRES);
    }

    const uint32_t backgroundList = Word(form, at + IFF_Room::BACKGROUNDS);
    const uint32_t viewList = Word(form, at + IFF_Room::VIEWS);
    const uint32_t instanceList = Word(form, at + IFF_Room::INSTANCES);
    const uint32_t tileList = Word(form, at + IFF_Room::TILES);
    uint32_t backgroundCount = 0;
    uint32_t viewCount = 0;
    uint32_t instanceCount = 0;
    uint32_t tileCount = 0;
    if (!ListEntries(form, backgroundList, IFF_Room::BACKGROUND_SIZE, &backgroundCount) ||
        backgroundCount > IFF_Room::SLOT_LISTS) {
        *fault = "has a background list outside the game data or longer than 8";
        return false;
    }
    if (!ListEntries(form, viewList, IFF_Room::VIEW_SIZE, &viewCount) || viewCount > IFF_Room::SLOT_LISTS) {
        *fault = "has a view list outside the game data or longer than 8";
        return false;
    }
    if (!ListEntries(form, instanceList, IFF_Room::INSTANCE_SIZE, &instanceCount)) {
        *fault = "has a placed-instance list that points outside the game data";
        return false;
    }
    if (!ListEntries(form, tileList, IFF_Room::TILE_SIZE, &tileCount)) {
        *fault = "has a tile list that points outside the game data";
        return false;
    }

    for (uint32_t i = 0; i < backgroundCount; ++i) ReadBackground(form, Entry(form, backgroundList, i), &backgrounds[i]);
    for (uint32_t i = 0; i < viewCount; ++i) {
        ReadView(form, Entry(form, viewList, i), &views[i]);
        // Rooms of the newer format draw each view through a camera of its own.
        if (newFormat)
            if (const CCamera* camera = g_CameraManager.CreateCameraFromView(views[i])) views[i].camera_id = camera->id;
    }

    if (instanceCount > 0) {
        instance_defs.items = static_cast<RoomInstanceDef*>(
            MemoryManager_Alloc(size_t(instanceCount) * sizeof(RoomInstanceDef), TAG_ROOM_CLASS, __LINE__, false));
        const int32_t objects = Object_Count();
        for (uint32_t i = 0; i < instanceCount; ++i) {
            RoomInstanceDef def;
            ReadInstance(form, Entry(form, instanceList, i), &def);
            if (def.object_index >= objects) {
                *fault = "places an instance of an object beyond the object table";
                return false;
            }
            if (def.object_index >= 0 && IdTaken(instance_defs.items, instance_defs.count, def.id)) {
                *fault = "places two instances with one id";
                return false;
            }
            def.code = Code_Add(def.code, false);
            instance_defs.items[instance_defs.count++] = def;
        }
    }

    if (tileCount > 0) {
        tile_defs.items = static_cast<RoomTileDef*>(
            MemoryManager_Alloc(size_t(tileCount) * sizeof(RoomTileDef), TAG_ROOM_CLASS, __LINE__, false));
        for (uint32_t i = 0; i < tileCount; ++i) ReadTile(form, Entry(form, tileList, i), &tile_defs.items[i]);
        tile_defs.count = int32_t(tileCount);
    }

    if (newFormat && format >= IFF_Room::FIRST_LAYER_FORMAT) {
        if (!form.Record(at, IFF_Room::LAYER_RECORD_SIZE)) {
            *fault = "has a layer list offset outside the game data";
            return false;
        }
        layer_list = Word(form, at + IFF_Room::LAYERS);
        Room_LoadLayers(this, form, layer_list);
    }
    Physics_CreateRoomWorld(this);
    return true;
}
