#include "Run/Run_Game.h"

#include "Object/Instance_Alarms.h"
#include "Object/Object_Lists.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_State.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_LoadState.h"
#include "Sound/Audio_Voice.h"
#include "Timeline/Timeline_Pass.h"

namespace {

void StartRoom(int32_t room) {
    Run_NewRoom = ROOM_CHANGE_NONE;
    Run_RoomIndex = room;
}

}  // namespace

void Game_Start() {
    ObjectLists_Build();
    g_RunGame.score = 0.0;
    g_RunGame.lives = -1.0;
    g_RunGame.cursorSprite = -1;
    g_RunGame.transitionKind = 0;
    Run_FrameCount = 0;
    if (g_RunGame.debuggerWait) return;
    int32_t first = GameHeader_RoomAt(0);
    if (first < 0) {
        Game_End_Direct();
        return;
    }
    StartRoom(first);
}

void Game_End() {
    Audio_StopAll(true);
    Run_CurrentRoom = nullptr;
}

void SwitchRoom(int32_t room) {
    MemoryManager_LogEvent("SwitchRoom to %d", room);
    StartRoom(room);
}

void GameStep() {
    int64_t now = Timing_GetTime();
    g_FrameLoop.lastStepTime = now;
    if (!Run_CurrentRoom) return;
    if (TimeLine_AnyRunning(Run_CurrentRoom)) {
        HandleTimeLines();
        if (Run_NewRoom != ROOM_CHANGE_NONE) return;
    }
    HandleAlarms();
    if (Run_NewRoom != ROOM_CHANGE_NONE) return;
    ++Run_FrameCount;
}
