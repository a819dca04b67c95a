// The room built-ins: they edit rooms of the room table, which the next
// visit of the room is made from, not the room being played.
#include "Function/Function_Room.h"

#include "Background/Background_Main.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* ASSIGN_FAILED = "Error assigning a room.";
constexpr const char* NO_BACKGROUND = "Background does not exist.";
constexpr uint32_t TILE_WHITE = 0xFFFFFF;
constexpr uint32_t TILE_OPAQUE_WHITE = 0xFFFFFFFF;

CRoom* RoomArg(DynValue* args) { return Room_Get(Arg_GetInt32(args, 0)); }

void ReplaceText(char** text, const char* value) {
    MemoryManager_Free(*text);
    *text = String_Duplicate(value ? value : "");
}

// The background slot or view numbered by argument 1; null outside 0..7.
template <typename Item, int32_t Count>
Item* Numbered(Item (&items)[Count], DynValue* args) {
    const int32_t n = Arg_GetInt32(args, 1);
    return n >= 0 && n < Count ? &items[n] : nullptr;
}

// room_tile_add and room_tile_add_ext: the tile definition's id, -1 when
// the room or the background does not exist.
void AddTile(DynValue* result, DynValue* args, float xscale, float yscale, uint32_t colour) {
    const int32_t background = Arg_GetInt32(args, 1);
    if (!Background_Exists(background)) {
        ReportRuntimeError(NO_BACKGROUND, false);
        Value_SetReal(result, -1);
        return;
    }
    CRoom* room = RoomArg(args);
    if (!room) {
        Value_SetReal(result, -1);
        return;
    }
    Value_SetReal(result, room->AddTileDef(background, Arg_GetInt32(args, 2), Arg_GetInt32(args, 3),
                                           Arg_GetInt32(args, 4), Arg_GetInt32(args, 5), Arg_GetInt32(args, 6),
                                           Arg_GetInt32(args, 7), Arg_GetInt32(args, 8), xscale, yscale, colour));
}

}  // namespace

void F_RoomExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Room_Exists(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

void F_RoomGetName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetString(result, Room_GetName(Arg_GetInt32(args, 0)));
}

void F_RoomSetWidth(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CRoom* room = RoomArg(args)) room->width = Arg_GetInt32(args, 1);
}

void F_RoomSetHeight(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CRoom* room = RoomArg(args)) room->height = Arg_GetInt32(args, 1);
}

void F_RoomSetCaption(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CRoom* room = RoomArg(args)) ReplaceText(&room->caption, Arg_GetString(args, 1));
}

void F_RoomSetPersistent(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CRoom* room = RoomArg(args)) room->persistent = Arg_GetBool(args, 1) ? 1 : 0;
}

// The text only: what room start runs is the code object, which stays.
void F_RoomSetCode(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CRoom* room = RoomArg(args)) ReplaceText(&room->creation_code_text, Arg_GetString(args, 1));
}

void F_RoomSetBackgroundColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CRoom* room = RoomArg(args);
    if (!room) return;
    room->colour = Arg_GetUInt32(args, 1);
    room->show_colour = Arg_GetBool(args, 2) ? 1 : 0;
}

void F_RoomSetBackground(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CRoom* room = RoomArg(args);
    if (!room) return;
    RoomBackground* slot = Numbered(room->backgrounds, args);
    if (!slot) return;
    slot->visible = Arg_GetBool(args, 2) ? 1 : 0;
    slot->foreground = Arg_GetBool(args, 3) ? 1 : 0;
    slot->index = Arg_GetInt32(args, 4);
    slot->x = Arg_GetFloat(args, 5);
    slot->y = Arg_GetFloat(args, 6);
    slot->htiled = Arg_GetBool(args, 7) ? 1 : 0;
    slot->vtiled = Arg_GetBool(args, 8) ? 1 : 0;
    slot->hspeed = Arg_GetFloat(args, 9);
    slot->vspeed = Arg_GetFloat(args, 10);
    slot->alpha = Arg_GetFloat(args, 11);
    slot->xscale = 1.0f;
    slot->yscale = 1.0f;
}

void F_RoomSetView(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CRoom* room = RoomArg(args);
    if (!room) return;
    RoomView* view = Numbered(room->views, args);
    if (!view) return;
    view->visible = Arg_GetBool(args, 2) ? 1 : 0;
    view->xview = Arg_GetFloat(args, 3);
    view->yview = Arg_GetFloat(args, 4);
    view->wview = Arg_GetFloat(args, 5);
    view->hview = Arg_GetFloat(args, 6);
    view->xport = Arg_GetInt32(args, 7);
    view->yport = Arg_GetInt32(args, 8);
    view->wport = Arg_GetInt32(args, 9);
    view->hport = Arg_GetInt32(args, 10);
    view->hborder = Arg_GetInt32(args, 11);
    view->vborder = Arg_GetInt32(args, 12);
    view->hspeed = Arg_GetInt32(args, 13);
    view->vspeed = Arg_GetInt32(args, 14);
    view->object = Arg_GetInt32(args, 15);
}

void F_RoomSetViewEnabled(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CRoom* room = RoomArg(args)) room->views_enabled = Arg_GetBool(args, 1) ? 1 : 0;
}

void F_RoomGetCamera(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CRoom* room = RoomArg(args);
    const RoomView* view = room ? Numbered(room->views, args) : nullptr;
    Value_SetReal(result, view ? view->camera_id : -1);
}

void F_RoomAdd(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, Room_Add()); }

void F_RoomDuplicate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t room = Arg_GetInt32(args, 0);
    Value_SetReal(result, Room_Exists(room) ? Room_Duplicate(room) : -1);
}

void F_RoomAssign(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (!Room_Assign(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1))) ReportRuntimeError(ASSIGN_FAILED, false);
}

void F_RoomInstanceAdd(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CRoom* room = RoomArg(args);
    Value_SetReal(result,
                  room ? room->AddInstanceDef(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetInt32(args, 3)) : -1);
}

void F_RoomInstanceClear(DynValue*, CInstance*, CInstance*, int, DynValue*) {}

void F_RoomTileAdd(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    AddTile(result, args, 1.0f, 1.0f, TILE_OPAQUE_WHITE);
}

void F_RoomTileAddExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float alpha = Arg_GetFloat(args, 11);
    alpha = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
    const uint32_t colour = (uint32_t(alpha * 255.0f) << 24) | TILE_WHITE;
    AddTile(result, args, Arg_GetFloat(args, 9), Arg_GetFloat(args, 10), colour);
}

void F_RoomTileClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CRoom* room = RoomArg(args)) room->ClearTileDefs();
}
