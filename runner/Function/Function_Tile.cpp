// Tile built-ins: every one acts on the live tiles of the current room. An
// id that names no tile is reported once per call and the call does
// nothing more (getters answer 0).
#include "Background/Background_Main.h"
#include "Function/Function_Draw.h"
#include "Function/Function_Graphics_Matrix.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* TAG_TILE = "Files/Function/Function_Tile";

// The tile an id names, or null after reporting it missing.
RoomTile* Find(DynValue* args) {
    CRoom* room = Run_CurrentRoom;
    int32_t index = room ? room->FindTile(Arg_GetInt32(args, 0)) : -1;
    if (index < 0) {
        ReportRuntimeError("Tile does not exist.", false);
        return nullptr;
    }
    return &room->tiles[index];
}

template <typename Get>
void Getter(DynValue* result, DynValue* args, Get get) {
    RoomTile* tile = Find(args);
    Value_SetReal(result, tile ? double(get(*tile)) : 0.0);
}

// The ids of the tiles the filter accepts, in array order, as an array;
// `emptyAsZero` gives a one-element array of 0 when none is accepted.
template <typename Accept>
void Ids(DynValue* result, Accept accept, bool emptyAsZero) {
    CRoom* room = Run_CurrentRoom;
    if (!room || room->tile_count == 0) return;
    double* ids = static_cast<double*>(
        MemoryManager_Alloc(size_t(room->tile_count) * sizeof(double), TAG_TILE, __LINE__, false));
    int n = 0;
    for (int32_t i = 0; i < room->tile_count; ++i)
        if (accept(room->tiles[i])) ids[n++] = double(room->tiles[i].id);
    if (n == 0 && emptyAsZero) ids[n++] = 0.0;
    Array_CreateFromReals(result, n, ids);
    MemoryManager_Free(ids);
}

}  // namespace

#define BUILTIN(name) void name(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args)
#define SETTER(name) void name(DynValue*, CInstance*, CInstance*, int, DynValue* args)

BUILTIN(F_TileGetX) { Getter(result, args, [](const RoomTile& t) { return t.x; }); }
BUILTIN(F_TileGetY) { Getter(result, args, [](const RoomTile& t) { return t.y; }); }
BUILTIN(F_TileGetLeft) { Getter(result, args, [](const RoomTile& t) { return t.left; }); }
BUILTIN(F_TileGetTop) { Getter(result, args, [](const RoomTile& t) { return t.top; }); }
BUILTIN(F_TileGetWidth) { Getter(result, args, [](const RoomTile& t) { return t.width; }); }
BUILTIN(F_TileGetHeight) { Getter(result, args, [](const RoomTile& t) { return t.height; }); }
BUILTIN(F_TileGetDepth) { Getter(result, args, [](const RoomTile& t) { return t.depth; }); }
BUILTIN(F_TileGetVisible) { Getter(result, args, [](const RoomTile& t) { return t.visible ? 1 : 0; }); }
BUILTIN(F_TileGetXScale) { Getter(result, args, [](const RoomTile& t) { return t.xscale; }); }
BUILTIN(F_TileGetYScale) { Getter(result, args, [](const RoomTile& t) { return t.yscale; }); }
BUILTIN(F_TileGetBlend) { Getter(result, args, [](const RoomTile& t) { return t.blend; }); }
BUILTIN(F_TileGetAlpha) { Getter(result, args, [](const RoomTile& t) { return t.alpha; }); }
BUILTIN(F_TileGetBackground) { Getter(result, args, [](const RoomTile& t) { return t.background; }); }

SETTER(F_TileSetVisible) {
    if (RoomTile* t = Find(args)) t->visible = Arg_GetBool(args, 1) ? 1 : 0;
}
SETTER(F_TileSetBackground) {
    if (RoomTile* t = Find(args)) t->background = Arg_GetInt32(args, 1);
}
SETTER(F_TileSetRegion) {
    if (RoomTile* t = Find(args)) {
        t->left = Arg_GetInt32(args, 1);
        t->top = Arg_GetInt32(args, 2);
        t->width = Arg_GetInt32(args, 3);
        t->height = Arg_GetInt32(args, 4);
    }
}
SETTER(F_TileSetPosition) {
    if (RoomTile* t = Find(args)) {
        t->x = Arg_GetFloat(args, 1);
        t->y = Arg_GetFloat(args, 2);
    }
}
SETTER(F_TileSetDepth) {
    if (RoomTile* t = Find(args)) t->depth = Arg_GetFloat(args, 1);
}
SETTER(F_TileSetScale) {
    if (RoomTile* t = Find(args)) {
        t->xscale = Arg_GetFloat(args, 1);
        t->yscale = Arg_GetFloat(args, 2);
    }
}
SETTER(F_TileSetBlend) {
    if (RoomTile* t = Find(args)) t->blend = uint32_t(Arg_GetInt32(args, 1));
}
SETTER(F_TileSetAlpha) {
    if (RoomTile* t = Find(args)) t->alpha = Arg_GetFloat(args, 1);
}

BUILTIN(F_TileGetCount) { Value_SetReal(result, Run_CurrentRoom ? double(Run_CurrentRoom->tile_count) : 0.0); }

BUILTIN(F_TileGetId) {
    CRoom* room = Run_CurrentRoom;
    int32_t index = Arg_GetInt32(args, 0);
    bool inside = room && index >= 0 && index < room->tile_count;
    Value_SetReal(result, inside ? double(room->tiles[index].id) : -1.0);
}

BUILTIN(F_TileGetIds) {
    if (argc != 0) {
        ReportRuntimeError("Incorrect argument count", false);
        return;
    }
    Ids(result, [](const RoomTile&) { return true; }, false);
}

BUILTIN(F_TileGetIdsAtDepth) {
    float depth = Arg_GetFloat(args, 0);
    Ids(result, [depth](const RoomTile& t) { return t.depth == depth; }, true);
}

BUILTIN(F_TileAdd) {
    int32_t background = Arg_GetInt32(args, 0);
    if (!Background_Exists(background)) {
        ReportRuntimeError("Background does not exist.", false);
        Value_SetReal(result, -1.0);
        return;
    }
    CRoom* room = Run_CurrentRoom;
    if (!room) {
        Value_SetReal(result, -1.0);
        return;
    }
    RoomTile tile{};
    tile.background = background;
    tile.left = Arg_GetInt32(args, 1);
    tile.top = Arg_GetInt32(args, 2);
    tile.width = Arg_GetInt32(args, 3);
    tile.height = Arg_GetInt32(args, 4);
    tile.x = Arg_GetFloat(args, 5);
    tile.y = Arg_GetFloat(args, 6);
    tile.depth = Arg_GetFloat(args, 7);
    tile.xscale = 1.0f;
    tile.yscale = 1.0f;
    tile.blend = 0xFFFFFF;
    tile.alpha = 1.0f;
    tile.visible = 1;
    int32_t index = room->AddTile(tile);
    Value_SetReal(result, double(room->tiles[index].id));
}

BUILTIN(F_TileExists) {
    CRoom* room = Run_CurrentRoom;
    Value_SetReal(result, room && room->FindTile(Arg_GetInt32(args, 0)) >= 0 ? 1.0 : 0.0);
}

SETTER(F_TileDelete) {
    if (RoomTile* t = Find(args)) Run_CurrentRoom->DeleteTile(int32_t(t - Run_CurrentRoom->tiles));
}

SETTER(F_TileLayerHide) {
    if (Run_CurrentRoom) Run_CurrentRoom->HideTileLayer(Arg_GetFloat(args, 0));
}
SETTER(F_TileLayerShow) {
    if (Run_CurrentRoom) Run_CurrentRoom->ShowTileLayer(Arg_GetFloat(args, 0));
}
SETTER(F_TileLayerDelete) {
    if (Run_CurrentRoom) Run_CurrentRoom->DeleteTileLayer(Arg_GetFloat(args, 0));
}
SETTER(F_TileLayerShift) {
    if (Run_CurrentRoom)
        Run_CurrentRoom->ShiftTileLayer(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
}
SETTER(F_TileLayerDeleteAt) {
    if (Run_CurrentRoom)
        Run_CurrentRoom->DeleteTilesAt(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
}
SETTER(F_TileLayerDepth) {
    if (Run_CurrentRoom) Run_CurrentRoom->SetTileLayerDepth(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1));
}

BUILTIN(F_TileLayerFind) {
    CRoom* room = Run_CurrentRoom;
    int32_t index =
        room ? room->FindTileAt(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2)) : -1;
    Value_SetReal(result, index >= 0 ? double(room->tiles[index].id) : -1.0);
}

#undef BUILTIN
#undef SETTER
