// The passes of the game step (GameStep itself is declared with the game
// transitions in Run_Game.h). Every event pass walks the per-event object
// lists with the pass pattern of EventPass_ForEach: instances made during a
// pass, marked for deletion or deactivated are skipped. After each pass the
// step applies the pending instance changes and stops as soon as a room
// change is pending.
#pragma once

#include <cstdint>

// Microseconds between the last two game steps.
extern int64_t GameStep_Delta;

// Step events: kind 0 Step, 1 Begin Step, 2 End Step.
void HandleStep(int32_t kind);

// Keyboard, Key Press and Key Release events of the keys 8 to 255, then of
// "any key" (1) or "no key" (0).
void HandleKeyboard();
void HandleKeyboardEvent(int32_t key);
void HandleKeyPressEvent(int32_t key);
void HandleKeyReleaseEvent(int32_t key);

// The mouse position in room coordinates and the one of the step before.
struct MouseRoomPosition {
    float x;
    float y;
    float xprevious;
    float yprevious;
};
extern MouseRoomPosition g_MouseRoom;

// Button, press and release events of the three buttons (instance events
// only where the mouse is over the instance's mask), enter and leave, and the
// wheel.
void HandleMouse();
void HandleGlobalMouseEvent(int32_t number);
void HandleInstanceMouseEvent(int32_t number);
void HandleMouseEnterLeave();

// Friction, gravity, path following (End of Path) and speed for every
// instance of the room; true when a physics world stepped instead.
bool HandleMotion(bool anyOnPath);
// Outside Room, Intersect Boundary, and Outside View and Boundary of View of
// the visible views.
void HandleOtherEvents();

// The queued callbacks of other threads and the finished requests, each
// delivered as its asynchronous Other event.
void HandleAsyncEvents();
// Asynchronous Other event `number` (60 to 64, 67, 69 to 75; others run
// nothing) for every instance that has it.
void PerformAsyncEvent(int32_t number);

// The draw-type events of a frame: Pre-Draw; Draw Begin, Draw and Draw End
// once per visible view (once when views are off); Post-Draw and the three
// GUI events. Each runs, from the deepest instance to the nearest, for every
// visible instance whose object has the event.
void HandleDrawEvents();

// After every pass: instances whose object changed join their new object's
// lists, instances whose depth changed move to their place in the room's
// list, and activation changes move instances between the room's lists.
void ProcessPendingInstanceChanges();
void ProcessPendingObjectChanges();
void ProcessPendingDepthChanges();
