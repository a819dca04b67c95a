#include "Run/Run_Step.h"

#include "Debug/Debug_Overlay.h"

#include "Code/Code_GC.h"
#include "Function/Function_GameSave.h"
#include "Function/Function_Service.h"
#include "Function/Function_Steam.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "IO/Gamepad_Joystick.h"
#include "IO/IO_Main.h"
#include "Networking/Network.h"
#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Object/Instance_Alarms.h"
#include "Object/Instance_Motion.h"
#include "Particle/Particle_Main.h"
#include "Room/Room_Class.h"
#include "Run/Run_Collision.h"
#include "Run/Run_Event.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_Game.h"
#include "Run/Run_State.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Options.h"
#include "Timeline/Timeline_Pass.h"

int64_t GameStep_Delta = 0;

namespace {

struct UpdateSummary {
    bool anyTimeLine;
    bool anyOnPath;
};

// Remembers where every instance was and moves its animation on; notes
// whether the time-line pass has work and whether anything follows a path.
UpdateSummary UpdateInstances() {
    UpdateSummary summary{false, false};
    CInstance* next = nullptr;
    for (CInstance* instance = Run_CurrentRoom ? Run_CurrentRoom->active.first : nullptr; instance; instance = next) {
        next = instance->next;
        if (next) Instance_PrefetchAhead(instance, next);
        instance->xprevious = instance->x;
        instance->yprevious = instance->y;
        instance->path_positionprevious = instance->path_position;
        Instance_AdvanceAnimation(instance);
        summary.anyTimeLine |= instance->timeline_running != 0;
        summary.anyOnPath |= instance->path_index >= 0;
    }
    return summary;
}

// The end of an event pass: its pending changes applied; false when a room
// change is pending, which ends the step.
bool PassDone() {
    ProcessPendingInstanceChanges();
    return Run_NewRoom == ROOM_CHANGE_NONE;
}

// The event passes from Begin Step to End Step; false when a room change
// ended the step.
bool RunEventPasses(const UpdateSummary& summary) {
    HandleStep(1);
    Network_Update();
    Steam_Process();
    if (!PassDone()) return false;
    if (summary.anyTimeLine) HandleTimeLines();
    if (!PassDone()) return false;
    HandleAlarms();
    if (!PassDone()) return false;
    HandleKeyboard();
    if (!PassDone()) return false;
    Joystick_Update();
    if (!PassDone()) return false;
    HandleMouse();
    if (!PassDone()) return false;
    HandleStep(0);
    if (!PassDone()) return false;
    const bool physicsStepped = HandleMotion(summary.anyOnPath);
    if (!PassDone()) return false;
    HandleOtherEvents();
    if (!PassDone()) return false;
    HandleAsyncEvents();
    if (!PassDone()) return false;
    if (!physicsStepped) {
        HandleCollisions();
        if (!PassDone()) return false;
    }
    HandleStep(2);
    return PassDone();
}

}  // namespace

void GameStep() {
    const int64_t now = Timing_GetTime();
    GameStep_Delta = now - g_FrameLoop.lastStepTime;
    g_FrameLoop.lastStepTime = now;
    // No event runs while a load replaces the rooms and instances.
    GameLoad_ProcessQueued();
    if (!Run_CurrentRoom) return;

    DebugTimeBar_Begin(TIMEBAR_GC, "Garbage Collector");
    VM_CollectGarbage(nullptr);
    DebugTimeBar_End();
    DebugTimeBar_Begin(TIMEBAR_IO, "IO&Pellux");
    IO_Update();
    Pellux_Update();
    DebugTimeBar_End();
    if (g_GameOptions.freezeWhenInactive && !GR_Window_IsActive()) return;

    DebugTimeBar_Begin(TIMEBAR_UPDATE, "Update");
    const UpdateSummary summary = UpdateInstances();
    if (RoomLayerMode) Layer_UpdateRoom(Run_CurrentRoom);
    const bool passesDone = RunEventPasses(summary);
    DebugTimeBar_End();
    if (!passesDone) return;
    Particle_UpdateAll();

    if (!Run_CurrentRoom) return;
    Run_CurrentRoom->RemoveMarkedInstances();
    if (g_RunGame.drawEventEnabled) {
        DebugTimeBar_Begin(TIMEBAR_DRAW, "Draw");
        HandleDrawEvents();
        DebugTimeBar_End();
        ProcessPendingInstanceChanges();
    }
    DebugTimeBar_Begin(TIMEBAR_SCROLL, "Scroll");
    if (Run_CurrentRoom) Run_CurrentRoom->ScrollBackgrounds();
    DebugTimeBar_End();
    ++Run_FrameCount;
    ProcessPendingInstanceChanges();
}

void HandleStep(int32_t kind) {
    const uint64_t stamp = Instance_TakePassStamp();
    EventPass_ForEach(EVENT_STEP, kind, stamp,
                      [kind](CInstance* instance) { Instance_PerformEvent(instance, instance, EVENT_STEP, kind); });
}

// ---- pending changes -----------------------------------------------------------------------

void ProcessPendingInstanceChanges() {
    if (ObjectChangedList.count > 0) ProcessPendingObjectChanges();
    if (DepthChangedList.count > 0) ProcessPendingDepthChanges();
    if (ActivationChangedList.count > 0) {
        if (Run_CurrentRoom) Run_CurrentRoom->ProcessActivation();
        ActivationChangedList.Clear();
    }
}

void ProcessPendingObjectChanges() {
    for (int32_t i = 0; i < ObjectChangedList.count; ++i) ObjectChangedList.items[i]->FinishObjectChange();
    ObjectChangedList.Clear();
}

void ProcessPendingDepthChanges() {
    CRoom* room = Run_CurrentRoom;
    if (room) {
        for (int32_t i = 0; i < DepthChangedList.count; ++i) {
            CInstance* instance = DepthChangedList.items[i];
            if (!instance->in_deactivated_list) ActiveList_Remove(&room->active, instance);
        }
        for (int32_t i = 0; i < DepthChangedList.count; ++i) {
            CInstance* instance = DepthChangedList.items[i];
            if (!instance->in_deactivated_list) ActiveList_Insert(&room->active, instance);
        }
    }
    DepthChangedList.Clear();
}
