// A room in a saved game: its settings, background slots and views, its
// live tiles and its instances, as typed buffer values in a fixed order
// (flags as 32-bit integers 0 or 1).
#include "Buffer/Buffer_Record.h"
#include "Code/Value.h"
#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Room/Room_Internal.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* PHYSICS_SAVE_ERROR = "ERROR: game_save unavailable for rooms using physics";

// The smallest record sizes, which bound the counts a saved room may claim.
constexpr int32_t TILE_RECORD_BYTES = 14 * 4;
constexpr int32_t INSTANCE_RECORD_BYTES = 4;

// The views' rectangles are saved as whole numbers.
int32_t Whole(float value) { return Real_ToInt32(double(value)); }

void SaveBackground(BufferRecordWriter& out, const RoomBackground& b) {
    out.Flag(b.visible);
    out.Flag(b.foreground);
    out.Int(b.index);
    out.Real(b.x);
    out.Real(b.y);
    out.Flag(b.htiled);
    out.Flag(b.vtiled);
    out.Real(b.hspeed);
    out.Real(b.vspeed);
    out.Real(b.xscale);
    out.Real(b.yscale);
    out.Int(int32_t(b.blend));
    out.Real(b.alpha);
}

void LoadBackground(BufferRecordReader& in, RoomBackground* b) {
    int32_t blend = int32_t(b->blend);
    in.Flag(&b->visible);
    in.Flag(&b->foreground);
    in.Int(&b->index);
    in.Real(&b->x);
    in.Real(&b->y);
    in.Flag(&b->htiled);
    in.Flag(&b->vtiled);
    in.Real(&b->hspeed);
    in.Real(&b->vspeed);
    in.Real(&b->xscale);
    in.Real(&b->yscale);
    in.Int(&blend);
    in.Real(&b->alpha);
    b->blend = uint32_t(blend);
}

void SaveView(BufferRecordWriter& out, const RoomView& v) {
    out.Flag(v.visible);
    out.Int(Whole(v.xview));
    out.Int(Whole(v.yview));
    out.Int(Whole(v.wview));
    out.Int(Whole(v.hview));
    out.Int(v.xport);
    out.Int(v.yport);
    out.Int(v.wport);
    out.Int(v.hport);
    out.Real(v.angle);
    out.Int(v.hborder);
    out.Int(v.vborder);
    out.Int(v.hspeed);
    out.Int(v.vspeed);
    out.Int(v.object);
    out.Int(v.view_surface_id);
}

void LoadView(BufferRecordReader& in, RoomView* v) {
    int32_t rect[4] = {Whole(v->xview), Whole(v->yview), Whole(v->wview), Whole(v->hview)};
    in.Flag(&v->visible);
    for (int32_t& r : rect) in.Int(&r);
    in.Int(&v->xport);
    in.Int(&v->yport);
    in.Int(&v->wport);
    in.Int(&v->hport);
    in.Real(&v->angle);
    in.Int(&v->hborder);
    in.Int(&v->vborder);
    in.Int(&v->hspeed);
    in.Int(&v->vspeed);
    in.Int(&v->object);
    in.Int(&v->view_surface_id);
    v->xview = float(rect[0]);
    v->yview = float(rect[1]);
    v->wview = float(rect[2]);
    v->hview = float(rect[3]);
}

void SaveTile(BufferRecordWriter& out, const RoomTile& t) {
    out.Real(t.x);
    out.Real(t.y);
    out.Int(t.background);
    out.Int(t.left);
    out.Int(t.top);
    out.Int(t.width);
    out.Int(t.height);
    out.Real(t.depth);
    out.Int(t.id);
    out.Real(t.xscale);
    out.Real(t.yscale);
    out.Int(int32_t(t.blend));
    out.Real(t.alpha);
    out.Flag(t.visible);
}

void LoadTile(BufferRecordReader& in, RoomTile* t) {
    int32_t blend = 0;
    in.Real(&t->x);
    in.Real(&t->y);
    in.Int(&t->background);
    in.Int(&t->left);
    in.Int(&t->top);
    in.Int(&t->width);
    in.Int(&t->height);
    in.Real(&t->depth);
    in.Int(&t->id);
    in.Real(&t->xscale);
    in.Real(&t->yscale);
    in.Int(&blend);
    in.Real(&t->alpha);
    in.Flag(&t->visible);
    t->blend = uint32_t(blend);
}

// Reads `count` instance records into the list (active or deactivated).
bool LoadInstances(IBuffer* buffer, CRoom* room, int32_t count, bool activeList, bool registerIds) {
    for (int32_t n = 0; n < count; ++n) {
        auto* instance = new CInstance(0.0f, 0.0f, 0, -1, false);
        if (!instance->LoadRecord(buffer, registerIds)) {
            delete instance;
            return false;
        }
        if (activeList)
            ActiveList_Insert(&room->active, instance);
        else
            DeactivatedList_Append(&room->deactivated, instance);
        if (registerIds) {
            InstanceHash_Add(instance->id, instance);
            if (activeList) Instance_AddToSpatialIndex(instance);
        }
    }
    return true;
}

}  // namespace

void CRoom::SaveRecord(IBuffer* buffer) const {
    if (physics_world) ShowErrorMessage(PHYSICS_SAVE_ERROR, true);
    BufferRecordWriter out(buffer);
    out.Text(caption);
    out.Int(width);
    out.Int(height);
    out.Int(speed);
    out.Flag(persistent);
    out.Unsigned(colour);
    out.Flag(show_colour);
    out.Text(creation_code_text);
    for (const RoomBackground& b : backgrounds) SaveBackground(out, b);
    out.Flag(views_enabled);
    for (const RoomView& v : views) SaveView(out, v);
    out.Int(tile_count);
    for (int32_t i = 0; i < tile_count; ++i) SaveTile(out, tiles[i]);
    out.Int(active.count);
    for (CInstance* i = active.first; i; i = i->next) i->SaveRecord(buffer);
    out.Int(deactivated.count);
    for (CInstance* i = deactivated.first; i; i = i->next) i->SaveRecord(buffer);
}

bool CRoom::LoadRecord(IBuffer* buffer, bool registerIds) {
    BufferRecordReader in(buffer, true);
    in.Text(&caption);
    in.Int(&width);
    in.Int(&height);
    in.Int(&speed);
    in.Flag(&persistent);
    in.Unsigned(&colour);
    in.Flag(&show_colour);
    in.Text(&creation_code_text);
    for (RoomBackground& b : backgrounds) LoadBackground(in, &b);
    in.Flag(&views_enabled);
    for (RoomView& v : views) LoadView(in, &v);

    int32_t tilesSaved = 0;
    in.Count(&tilesSaved, TILE_RECORD_BYTES);
    if (!in.Ok()) return false;
    MemoryManager_Free(tiles);
    tiles = nullptr;
    tile_count = 0;
    tile_capacity = 0;
    if (tilesSaved > 0) {
        tiles = static_cast<RoomTile*>(
            MemoryManager_Alloc(size_t(tilesSaved) * sizeof(RoomTile), TAG_ROOM_CLASS, __LINE__, false));
        tile_capacity = tilesSaved;
    }
    for (int32_t n = 0; n < tilesSaved; ++n) {
        RoomTile tile = {};
        LoadTile(in, &tile);
        if (!in.Ok()) return false;
        // Added as a new tile, then given back its own id: the counter only
        // moved for the addition.
        const int32_t index = AddTile(tile);
        tiles[index].id = tile.id;
        --LastTileID;
    }

    int32_t count = 0;
    in.Count(&count, INSTANCE_RECORD_BYTES);
    if (!in.Ok() || !LoadInstances(buffer, this, count, true, registerIds)) return false;
    in.Count(&count, INSTANCE_RECORD_BYTES);
    return in.Ok() && LoadInstances(buffer, this, count, false, registerIds);
}
