// The instance and room-change built-ins: argument conversion around the
// commands of Run_Command.
#include "Function/Function_Instance.h"
#include "Function/Function_Room.h"
#include "Object/Instance.h"
#include "Room/Room_Main.h"
#include "Run/Run_Command.h"
#include "Run/Run_State.h"
#include "Runner/Runner_LoadState.h"

namespace {

// The made instance as the creation built-ins give it.
void SetCreated(DynValue* result, CInstance* instance) { Function_SetInstanceResult(result, instance, -1.0); }

}  // namespace

void F_InstanceCreate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetCreated(result, Command_Create(Arg_GetInt32(args, 2), Arg_GetFloat(args, 0), Arg_GetFloat(args, 1)));
}

void F_InstanceCreateDepth(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetCreated(result, Command_CreateDepth(Arg_GetInt32(args, 3), Arg_GetFloat(args, 0), Arg_GetFloat(args, 1),
                                           Arg_GetInt32(args, 2)));
}

void F_InstanceCreateLayer(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t object = Arg_GetInt32(args, 3);
    const float x = Arg_GetFloat(args, 0);
    const float y = Arg_GetFloat(args, 1);
    if (Value_Kind(&args[2]) == VALUE_STRING)
        SetCreated(result, Command_CreateLayerByName(object, x, y, Arg_GetString(args, 2)));
    else
        SetCreated(result, Command_CreateLayer(object, x, y, Arg_GetInt32(args, 2)));
}

void F_InstanceChange(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    Command_ChangeInstance(self, Arg_GetInt32(args, 0), Arg_GetBool(args, 1));
}

void F_InstanceDestroy(DynValue*, CInstance* self, CInstance*, int, DynValue*) { Command_Destroy(self); }

void F_InstanceSprite(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    Command_SetSprite(self, Arg_GetInt32(args, 0));
}

void F_RoomGoto(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Command_GotoRoom(Arg_GetInt32(args, 0)); }

void F_RoomGotoPrevious(DynValue*, CInstance*, CInstance*, int, DynValue*) { Command_PreviousRoom(); }

void F_RoomGotoNext(DynValue*, CInstance*, CInstance*, int, DynValue*) { Command_NextRoom(); }

void F_RoomPrevious(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t room = Arg_GetInt32(args, 0);
    Value_SetReal(result, Room_Exists(room) && room != Room_First() ? Room_Previous(room) : -1);
}

void F_RoomNext(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t room = Arg_GetInt32(args, 0);
    Value_SetReal(result, Room_Exists(room) && room != Room_Last() ? Room_Next(room) : -1);
}

void F_RoomRestart(DynValue*, CInstance*, CInstance*, int, DynValue*) { Command_RestartRoom(); }

void F_GameEnd(DynValue*, CInstance*, CInstance*, int, DynValue*) { Game_End_Direct(); }

void F_GameRestart(DynValue*, CInstance*, CInstance*, int, DynValue*) { Run_NewRoom = ROOM_CHANGE_RESTART; }
