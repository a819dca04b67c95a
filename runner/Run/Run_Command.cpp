#include "Run/Run_Command.h"

#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Object/Object_Find.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Run/Run_Event.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Sprite/Sprite_Main.h"
#include "Variable/Variable_CRC32.h"

namespace {

constexpr const char* NO_OBJECT_TO_CREATE = "Creating instance for non-existing object: ";
constexpr const char* NO_OBJECT_TO_CHANGE_INTO = "Asking to change into non-existing object: ";
constexpr const char* NO_SPRITE = "Setting instance to non-existing sprite: ";
constexpr const char* NO_ROOM = "Unexisting room number: ";
constexpr const char* BEFORE_FIRST_ROOM = "Moving to previous room before the first room.";
constexpr const char* AFTER_LAST_ROOM = "Moving to next room after the last room.";
constexpr const char* NO_LAYER = "Specified layer does not exist\n";

// Whether an instance of the object can be made; reports it when not.
bool CanCreate(int32_t objectIndex) {
    if (Object_Exists(objectIndex) && Run_CurrentRoom) return true;
    ReportRuntimeError(String_WithInt(NO_OBJECT_TO_CREATE, objectIndex), false);
    return false;
}

CInstance* RunCreate(CInstance* instance) {
    Instance_PerformEvent(instance, instance, EVENT_CREATE, 0);
    instance->create_done = 1;
    return instance;
}

CInstance* CreateOnLayer(int32_t objectIndex, float x, float y, CLayer* layer) {
    if (!layer) {
        g_GameConsole->Output("%s", NO_LAYER);
        return nullptr;
    }
    return RunCreate(Run_CurrentRoom->AddInstanceOnLayer(x, y, layer, objectIndex));
}

void EndWithFatal(const char* message) {
    ReportRuntimeError(message, true);
    Run_NewRoom = ROOM_CHANGE_QUIT;
}

}  // namespace

CInstance* Command_Create(int32_t objectIndex, float x, float y) {
    if (!CanCreate(objectIndex)) return nullptr;
    return RunCreate(Run_CurrentRoom->AddInstance(x, y, objectIndex));
}

CInstance* Command_CreateDepth(int32_t objectIndex, float x, float y, int32_t depth) {
    if (!CanCreate(objectIndex)) return nullptr;
    return RunCreate(Run_CurrentRoom->AddInstanceWithDepth(x, y, depth, objectIndex));
}

CInstance* Command_CreateLayer(int32_t objectIndex, float x, float y, int32_t layerId) {
    if (!CanCreate(objectIndex)) return nullptr;
    return CreateOnLayer(objectIndex, x, y, Layer_FindById(Run_CurrentRoom, layerId));
}

CInstance* Command_CreateLayerByName(int32_t objectIndex, float x, float y, const char* layerName) {
    if (!CanCreate(objectIndex)) return nullptr;
    return CreateOnLayer(objectIndex, x, y, Layer_FindByName(Run_CurrentRoom, layerName));
}

void Command_Destroy(CInstance* instance) {
    if (!instance || instance->destroy_done) return;
    instance->destroy_done = 1;
    Instance_PerformEvent(instance, instance, EVENT_DESTROY, 0);
    Room_MarkForDeletion(instance);
}

void Command_ChangeInstance(CInstance* instance, int32_t objectIndex, bool performEvents) {
    if (!Object_Exists(objectIndex)) {
        ReportRuntimeError(String_WithInt(NO_OBJECT_TO_CHANGE_INTO, objectIndex), false);
        return;
    }
    if (!instance || instance->object_index == objectIndex) return;
    if (performEvents && !instance->destroy_done) Instance_PerformEvent(instance, instance, EVENT_DESTROY, 0);
    instance->ChangeObject(objectIndex);
    if (performEvents) Instance_PerformEvent(instance, instance, EVENT_CREATE, 0);
}

void Command_SetSprite(CInstance* instance, int32_t spriteIndex) {
    if (!Sprite_Exists(spriteIndex)) {
        ReportRuntimeError(String_WithInt(NO_SPRITE, spriteIndex), false);
        return;
    }
    if (instance) instance->SetSpriteIndex(spriteIndex);
}

void Command_GotoRoom(int32_t room) {
    Run_NewRoom = room;
    g_RunGame.transitionKind = 0;
    if (!Room_Exists(room)) EndWithFatal(String_WithInt(NO_ROOM, room));
}

void Command_PreviousRoom() {
    if (Run_RoomIndex == Room_First()) {
        EndWithFatal(BEFORE_FIRST_ROOM);
        return;
    }
    Command_GotoRoom(Room_Previous(Run_RoomIndex));
}

void Command_NextRoom() {
    if (Run_RoomIndex == Room_Last()) {
        EndWithFatal(AFTER_LAST_ROOM);
        return;
    }
    Command_GotoRoom(Room_Next(Run_RoomIndex));
}

void Command_RestartRoom() { Command_GotoRoom(Run_RoomIndex); }

int32_t Instance_Create_Direct(float x, float y, int32_t objectIndex) {
    CInstance* instance = Command_Create(objectIndex, x, y);
    return instance ? instance->id : -1;
}

void Instance_Destroy_Direct(CInstance* instance) { Command_Destroy(instance); }

void Instance_Change_Direct(CInstance* instance, int32_t objectIndex, bool performEvents) {
    Command_ChangeInstance(instance, objectIndex, performEvents);
}

void Room_Goto_Next_Direct() { Command_NextRoom(); }
