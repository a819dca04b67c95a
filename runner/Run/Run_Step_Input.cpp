// The keyboard and mouse passes of the game step.
#include "Function/Function_Window.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "IO/IO_Main.h"
#include "Object/Instance.h"
#include "Run/Run_Event.h"
#include "Run/Run_Step.h"

MouseRoomPosition g_MouseRoom = {0.0f, 0.0f, 0.0f, 0.0f};

namespace {

constexpr int32_t FIRST_KEY = 8;
constexpr int32_t KEY_NONE = 0;
constexpr int32_t KEY_ANY = 1;

constexpr int32_t MOUSE_DEVICE = 0;
constexpr int32_t MOUSE_NO_BUTTON = 3;
constexpr int32_t MOUSE_PRESSED_FIRST = 4;   // + button - 1
constexpr int32_t MOUSE_RELEASED_FIRST = 7;  // + button - 1
constexpr int32_t MOUSE_ENTER = 10;
constexpr int32_t MOUSE_LEAVE = 11;
constexpr int32_t MOUSE_GLOBAL_ANY_PRESSED = 12;
constexpr int32_t MOUSE_GLOBAL_ANY_RELEASED = 13;
constexpr int32_t MOUSE_GLOBAL_HELD_FIRST = 50;      // + button - 1
constexpr int32_t MOUSE_GLOBAL_PRESSED_FIRST = 53;   // + button - 1
constexpr int32_t MOUSE_GLOBAL_RELEASED_FIRST = 56;  // + button - 1
constexpr int32_t MOUSE_WHEEL_UP = 60;
constexpr int32_t MOUSE_WHEEL_DOWN = 61;

// Mouse-over flags: bit 0 over, bit 1 not over, bits 2 and 3 the bits of
// those two that changed in the last update.
constexpr int32_t MOUSE_STATE_OVER = 1;
constexpr int32_t MOUSE_STATE_AWAY = 2;
constexpr int32_t MOUSE_STATE_MASK = 3;
constexpr int32_t MOUSE_ENTERED = 4 | MOUSE_STATE_OVER;
constexpr int32_t MOUSE_LEFT = 8 | MOUSE_STATE_AWAY;

void KeyboardPass(int32_t type, int32_t key) {
    const uint64_t stamp = Instance_TakePassStamp();
    EventPass_ForEach(type, key, stamp,
                      [type, key](CInstance* instance) { Instance_PerformEvent(instance, instance, type, key); });
}

bool MouseOver(CInstance* instance) { return instance->CollisionPoint(g_MouseRoom.x, g_MouseRoom.y, true); }

// Updates the mouse-over flags of one instance, once per pass.
void UpdateMouseOver(CInstance* instance, uint64_t stamp) {
    if (instance->marked || instance->deactivated || instance->creation_stamp >= stamp) return;
    instance->creation_stamp = stamp;
    const int32_t state = MouseOver(instance) ? MOUSE_STATE_OVER : MOUSE_STATE_AWAY;
    instance->mouse_over = ((state ^ (instance->mouse_over & MOUSE_STATE_MASK)) << 2) + state;
}

void UpdateMouseOverOfList(int32_t number, uint64_t stamp) {
    for (int32_t k = 0; k < ObjectLists_Count(EVENT_MOUSE, number); ++k) {
        const CObject* object = Object_FindByIndex(ObjectLists_Indices(EVENT_MOUSE, number)[k]);
        if (!object) continue;
        for (ObjectInstanceNode* node = object->own_instances.head; node; node = node->next)
            UpdateMouseOver(node->instance, stamp);
    }
}

void MouseOverPass(int32_t number, int32_t flags) {
    const uint64_t stamp = Instance_TakePassStamp();
    EventPass_ForEach(EVENT_MOUSE, number, stamp, [number, flags](CInstance* instance) {
        if ((instance->mouse_over & flags) == flags) Instance_PerformEvent(instance, instance, EVENT_MOUSE, number);
    });
}

}  // namespace

// ---- keyboard ------------------------------------------------------------------------------

void HandleKeyboardEvent(int32_t key) { KeyboardPass(EVENT_KEYBOARD, key); }
void HandleKeyPressEvent(int32_t key) { KeyboardPass(EVENT_KEY_PRESS, key); }
void HandleKeyReleaseEvent(int32_t key) { KeyboardPass(EVENT_KEY_RELEASE, key); }

void HandleKeyboard() {
    bool anyHeld = false;
    bool anyPressed = false;
    bool anyReleased = false;
    for (int32_t key = FIRST_KEY; key < IO_KEY_COUNT; ++key) {
        const bool pressed = IO_KeyPressed(key);
        if (IO_KeyDown(key) || pressed) {
            anyHeld = true;
            HandleKeyboardEvent(key);
        }
        if (pressed) {
            anyPressed = true;
            HandleKeyPressEvent(key);
        }
        if (IO_KeyReleased(key)) {
            anyReleased = true;
            HandleKeyReleaseEvent(key);
        }
    }
    HandleKeyboardEvent(anyHeld ? KEY_ANY : KEY_NONE);
    HandleKeyPressEvent(anyPressed ? KEY_ANY : KEY_NONE);
    HandleKeyReleaseEvent(anyReleased ? KEY_ANY : KEY_NONE);
}

// ---- mouse ---------------------------------------------------------------------------------

void HandleGlobalMouseEvent(int32_t number) {
    const uint64_t stamp = Instance_TakePassStamp();
    EventPass_ForEach(EVENT_MOUSE, number, stamp,
                      [number](CInstance* instance) { Instance_PerformEvent(instance, instance, EVENT_MOUSE, number); });
}

void HandleInstanceMouseEvent(int32_t number) {
    const uint64_t stamp = Instance_TakePassStamp();
    EventPass_ForEach(EVENT_MOUSE, number, stamp, [number](CInstance* instance) {
        if (MouseOver(instance)) Instance_PerformEvent(instance, instance, EVENT_MOUSE, number);
    });
}

void HandleMouseEnterLeave() {
    const uint64_t stamp = Instance_TakePassStamp();
    UpdateMouseOverOfList(MOUSE_ENTER, stamp);
    UpdateMouseOverOfList(MOUSE_LEAVE, stamp);
    MouseOverPass(MOUSE_ENTER, MOUSE_ENTERED);
    MouseOverPass(MOUSE_LEAVE, MOUSE_LEFT);
}

// The mouse is where mouse_x and mouse_y put it in the room. A hidden
// window takes no clicks.
void HandleMouse() {
    if (!GR_Window_IsVisible()) return;
    g_MouseRoom.xprevious = g_MouseRoom.x;
    g_MouseRoom.yprevious = g_MouseRoom.y;
    g_MouseRoom.x = float(GR_Window_Views_Mouse_X(MOUSE_DEVICE));
    g_MouseRoom.y = float(GR_Window_Views_Mouse_Y(MOUSE_DEVICE));

    bool anyHeld = false;
    for (int32_t button = 1; button <= IO_MOUSE_BUTTONS; ++button) {
        if (!IO_MouseButtonDown(button, MOUSE_DEVICE) && !IO_MouseButtonPressed(button, MOUSE_DEVICE)) continue;
        anyHeld = true;
        HandleInstanceMouseEvent(button - 1);
        HandleGlobalMouseEvent(MOUSE_GLOBAL_HELD_FIRST + button - 1);
    }
    if (!anyHeld) HandleInstanceMouseEvent(MOUSE_NO_BUTTON);
    for (int32_t button = 1; button <= IO_MOUSE_BUTTONS; ++button) {
        if (!IO_MouseButtonPressed(button, MOUSE_DEVICE)) continue;
        HandleInstanceMouseEvent(MOUSE_PRESSED_FIRST + button - 1);
        HandleGlobalMouseEvent(MOUSE_GLOBAL_ANY_PRESSED);
        HandleGlobalMouseEvent(MOUSE_GLOBAL_PRESSED_FIRST + button - 1);
    }
    for (int32_t button = 1; button <= IO_MOUSE_BUTTONS; ++button) {
        if (!IO_MouseButtonReleased(button, MOUSE_DEVICE)) continue;
        HandleInstanceMouseEvent(MOUSE_RELEASED_FIRST + button - 1);
        HandleGlobalMouseEvent(MOUSE_GLOBAL_ANY_RELEASED);
        HandleGlobalMouseEvent(MOUSE_GLOBAL_RELEASED_FIRST + button - 1);
    }
    HandleMouseEnterLeave();
    if (IO_MouseWheelUp(MOUSE_DEVICE)) HandleGlobalMouseEvent(MOUSE_WHEEL_UP);
    if (IO_MouseWheelDown(MOUSE_DEVICE)) HandleGlobalMouseEvent(MOUSE_WHEEL_DOWN);
}
