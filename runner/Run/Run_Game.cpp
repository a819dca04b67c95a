#include "Run/Run_Game.h"

#include "Buffer/Buffer_Async.h"
#include "Buffer/Buffer_Manager.h"
#include "Buffer/Buffer_Vertex.h"
#include "Code/Code_GC.h"
#include "Code/Code_Object.h"
#include "Extension/Extension_Main.h"
#include "Function/Function_GameSave.h"
#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics/Graphics_State.h"
#include "Graphics/Graphics_Text.h"
#include "Graphics/VertexFormat.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "IO/File_Tables.h"
#include "IO/HighScore.h"
#include "IO/HTTP_Request.h"
#include "IO/IO_Main.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Main/Main_Exit.h"
#include "Networking/Network.h"
#include "Object/Instance.h"
#include "Layer/Layer_Main.h"
#include "Object/MP_Grid.h"
#include "Object/Object_Lists.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Run/Run_Collision.h"
#include "Run/Run_Event.h"
#include "Run/Run_State.h"
#include "Run/Run_Step.h"
#include "Runner/Runner_Console.h"
#include "Particle/Particle_Main.h"
#include "Runner/Runner_LoadState.h"
#include "Runner/Runner_Options.h"
#include "Sound/Audio_Voice.h"

namespace {

constexpr const char* TAG_GAME = "Files/Run/Run_Game";
constexpr int32_t OTHER_GAME_START = 2;
constexpr int32_t OTHER_GAME_END = 3;
constexpr int32_t OTHER_ROOM_START = 4;
constexpr int32_t OTHER_ROOM_END = 5;
constexpr int32_t CARRIED_START_CAPACITY = 10;
constexpr int32_t CARRIED_GROWTH = 5;
constexpr int32_t CURSOR_DEFAULT = 0;
constexpr int32_t CURSOR_NONE = -1;

// One slot per room index: the live room of a persistent room visited
// before, or of the current room; null otherwise.
struct RoomCopies {
    int32_t count;
    CRoom** rooms;
};
RoomCopies g_roomCopies = {0, nullptr};

// Copies of the persistent instances of the room left, waiting for the next
// room.
struct CarriedInstances {
    int32_t count;
    int32_t capacity;
    CInstance** items;
};
CarriedInstances g_carried = {0, 0, nullptr};

// Grows the array to `count` slots; new slots are empty.
void RoomCopies_Grow(int32_t count) {
    if (count <= g_roomCopies.count) return;
    g_roomCopies.rooms = static_cast<CRoom**>(
        MemoryManager_Realloc(g_roomCopies.rooms, size_t(count) * sizeof(CRoom*), TAG_GAME, __LINE__));
    for (int32_t i = g_roomCopies.count; i < count; ++i) g_roomCopies.rooms[i] = nullptr;
    g_roomCopies.count = count;
}

void RoomCopies_DeleteAll() {
    for (int32_t i = 0; i < g_roomCopies.count; ++i) {
        delete g_roomCopies.rooms[i];
        g_roomCopies.rooms[i] = nullptr;
    }
    MemoryManager_Free(g_roomCopies.rooms);
    g_roomCopies = RoomCopies{0, nullptr};
}

void Carried_Append(CInstance* copy) {
    if (g_carried.count == g_carried.capacity) {
        const int32_t grown = g_carried.count + CARRIED_GROWTH;
        g_carried.items = static_cast<CInstance**>(
            MemoryManager_Realloc(g_carried.items, size_t(grown) * sizeof(CInstance*), TAG_GAME, __LINE__));
        g_carried.capacity = grown;
    }
    g_carried.items[g_carried.count++] = copy;
}

// Deletes the copies still waiting and gives the list its start capacity.
void Carried_Reset() {
    for (int32_t i = 0; i < g_carried.count; ++i) delete g_carried.items[i];
    MemoryManager_Free(g_carried.items);
    g_carried.items = static_cast<CInstance**>(
        MemoryManager_Alloc(size_t(CARRIED_START_CAPACITY) * sizeof(CInstance*), TAG_GAME, __LINE__, true));
    g_carried.capacity = CARRIED_START_CAPACITY;
    g_carried.count = 0;
}

void Carried_Free() {
    for (int32_t i = 0; i < g_carried.count; ++i) delete g_carried.items[i];
    MemoryManager_Free(g_carried.items);
    g_carried = CarriedInstances{0, 0, nullptr};
}

// The persistent instances of the room left join this room, each as the
// instance of its id when the room already has one.
void PutCarriedInstances(CRoom* room) {
    for (int32_t i = 0; i < g_carried.count; ++i) {
        room->PutCarriedInstance(g_carried.items[i]);
        delete g_carried.items[i];
    }
    g_carried.count = 0;
}

// Create events and creation codes of the placed instances, in room order.
void CreatePlacedInstances(CRoom* room) {
    for (int32_t i = 0; i < room->created_count; ++i) {
        CInstance* instance = Instance_FindById(room->created_ids[i]);
        if (!instance) continue;
        if (instance->carried_over) {
            instance->carried_over = 0;
            continue;
        }
        if (instance->marked) continue;
        Instance_PerformEventAs(instance, instance, instance->object_index, EVENT_CREATE, 0);
        if (instance->creation_code) {
            DynValue result = Value_Undefined();
            Code_Execute_Report(instance, instance, instance->creation_code, &result, 0);
            Value_Release(&result);
        }
        instance->create_done = 1;
    }
    MemoryManager_Free(room->created_ids);
    room->created_ids = nullptr;
    room->created_count = 0;
    room->created_capacity = 0;
}

// The room's creation code runs on the global instance in object mode, else
// on a blank instance made for it.
void RunRoomCreationCode(CCode* code) {
    DynValue result = Value_Undefined();
    if (g_GameHeader.scriptObjects) {
        auto* global = reinterpret_cast<CInstance*>(GlobalInstance);
        Code_Execute_Report(global, global, code, &result, 0);
    } else {
        auto* blank = new CInstance(0.0f, 0.0f, 0, -1, false);
        Code_Execute_Report(blank, blank, code, &result, 0);
        delete blank;
    }
    Value_Release(&result);
}

void RemoveMarked() {
    if (Run_CurrentRoom) Run_CurrentRoom->RemoveMarkedInstances();
}

// Every persistent live instance leaves as a copy; the instance itself is
// removed with the room's marked instances.
void CarryPersistentInstances(CRoom* room) {
    Carried_Reset();
    for (CInstance* instance = room->active.first; instance; instance = instance->next) {
        if (instance->marked || instance->deactivated || !instance->persistent) continue;
        auto* copy = new CInstance(instance->x, instance->y, instance->id, instance->object_index, false);
        copy->CopyFrom(instance, false);
        Carried_Append(copy);
        Room_MarkForDeletion(instance);
    }
    room->RemoveMarkedInstances();
}

}  // namespace

CRoom* Run_GetRoomCopy(int32_t room) {
    return room >= 0 && room < g_roomCopies.count ? g_roomCopies.rooms[room] : nullptr;
}

int32_t Run_RoomCopyCount() { return g_roomCopies.count; }

void Run_SetRoomCopy(int32_t room, CRoom* copy) {
    if (room < 0) return;
    RoomCopies_Grow(room + 1);
    if (g_roomCopies.rooms[room] != copy) delete g_roomCopies.rooms[room];
    g_roomCopies.rooms[room] = copy;
}

void Room_Start(int32_t room, bool first) {
    Run_NewRoom = ROOM_CHANGE_NONE;
    if (first) IO_Clear();
    Effect_Clear();

    RoomCopies_Grow(room + 1);
    Run_RoomIndex = room;
    CRoom* live = g_roomCopies.rooms[room];
    const bool visited = live != nullptr;
    if (visited) {
        Run_CurrentRoom = live;
        live->RestoreInstances();
    } else {
        live = new CRoom();
        g_roomCopies.rooms[room] = live;
        Run_CurrentRoom = live;
        live->CopyFrom(Room_Get(room), true);
    }

    PutCarriedInstances(live);
    Room_ActivateLayers(live);
    g_CameraManager.EnsureScriptInstance();
    GR_Window_SizeToRoom();
    if (!visited) CreatePlacedInstances(live);
    RemoveMarked();

    if (first) {
        Instance_PerformEventAll(EVENT_OTHER, OTHER_GAME_START);
        RemoveMarked();
    }
    if (!visited && Run_CurrentRoom && Run_CurrentRoom->creation_code) {
        RunRoomCreationCode(Run_CurrentRoom->creation_code);
        if (g_Headless) Runner_Exit(0);
    }
    Instance_PerformEventAll(EVENT_OTHER, OTHER_ROOM_START);
    RemoveMarked();
}

void Room_End(bool gameEnding) {
    CRoom* room = Run_CurrentRoom;
    if (!room) return;

    room->RemoveMarkedInstances();
    const int savedNewRoom = Run_NewRoom;
    Run_NewRoom = ROOM_CHANGE_NONE;
    Instance_PerformEventAll(EVENT_OTHER, OTHER_ROOM_END);
    RemoveMarked();
    if (gameEnding) {
        Instance_PerformEventAll(EVENT_OTHER, OTHER_GAME_END);
        RemoveMarked();
    }
    Run_NewRoom = savedNewRoom;

    IO_ResetVirtualKeys();
    CarryPersistentInstances(room);
    Room_DeactivateLayers(room);
    g_CameraManager.DeleteScriptInstance();

    if (room->persistent) {
        room->ReleaseInstances();
    } else {
        // Only the rooms the game made are deleted here.
        for (int32_t i = 0; i < g_roomCopies.count; ++i) {
            if (g_roomCopies.rooms[i] != room) continue;
            g_roomCopies.rooms[i] = nullptr;
            delete room;
        }
        Run_CurrentRoom = nullptr;
    }
    ActivationChangedList.Clear();
}

void SwitchRoom(int32_t room) {
    MemoryManager_LogEvent("SwitchRoom to %s", Room_GetName(room));
    Room_End(false);
    Room_Start(room, false);
}

void Game_Start() {
    ObjectLists_Build();
    g_RunGame.score = 0.0;
    g_RunGame.lives = -1.0;
    g_RunGame.cursorSprite = -1;
    g_RunGame.transitionKind = 0;
    Run_FrameCount = 0;
    g_PerformAsyncEvent = PerformAsyncEvent;
    // A missing initialisation function is a fatal error: no room starts.
    if (!Extension_RunInitFunctions()) return;

    GR_Window_Set_Cursor(g_GameOptions.showCursor ? CURSOR_DEFAULT : CURSOR_NONE);
    GR_D3D_SetTextureInterpolation(GR_D3D_GetTextureInterpolation());

    RoomCopies_DeleteAll();
    RoomCopies_Grow(Room_Count());
    g_PendingDeletionCount = 0;

    if (!g_RunGame.debuggerWait) {
        const int32_t firstRoom = Room_First();
        if (firstRoom < 0) {
            Game_End_Direct();
            return;
        }
        Run_NewRoom = firstRoom;
        Room_Start(firstRoom, true);
        if (Run_NewRoom >= 0) {
            const int32_t next = Run_NewRoom;
            MemoryManager_LogEvent("SwitchRoom to %s", Room_GetName(next));
            Room_End(false);
            Room_Start(next, false);
        }
    }
    // The totals go straight to standard output, which a headless run keeps silent.
    if (!g_Headless) MemoryManager_PrintTotal();
}

void Game_End() {
    const bool restarting = Run_NewRoom == ROOM_CHANGE_RESTART;
    Room_End(true);
    RoomCopies_DeleteAll();
    Run_CurrentRoom = nullptr;
    GameLoad_Reset();
    if (!restarting) Carried_Free();
    // The clean-up below runs even when a finalisation function is missing
    // (a fatal error): files written by the game must still reach the disk.
    Extension_RunFinalFunctions();

    GR_Window_Set_Cursor(CURSOR_NONE);
    Audio_StopAll(true);
    Network_DestroyAll();
    File_CloseAll();
    LoadSave_HttpGameEnd();
    g_GPUState.Reset();
    GR_Text_Reset();
    HighScore_Save();
    BufferAsync_Reset();
    Buffer_FreeAll();
    VertexBuffer_FreeAll();
    VertexFormat_FreeAll();
    Collision_Free();
    MotionGrid_FreeAll();
    Particle_DeleteAll();
    VM_CollectGarbage(nullptr);
}
