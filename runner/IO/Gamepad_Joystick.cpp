#include "IO/Gamepad_Joystick.h"

#include <cstring>

#include "Object/Instance.h"
#include "Object/Object_Lists.h"
#include "Run/Run_Event.h"
#include "Runner/Runner_CommandLine.h"
#include "host/input/Input.h"

namespace {

constexpr uint32_t JOYSTICK_1_PRESENT = 0x1;
constexpr uint32_t JOYSTICK_2_PRESENT = 0x2;
constexpr uint32_t PRESENCE_CHECK_DUE = 0x10000;

// Positions below and above these read as a stick pushed to that side.
constexpr uint32_t STICK_LOW = 20000;
constexpr uint32_t STICK_HIGH = 44000;

// The mouse-type event numbers of each joystick.
struct JoystickEvents {
    int32_t left, right, up, down;
    int32_t buttonBase;  // button k (1..8) raises buttonBase + k
};
constexpr JoystickEvents EVENTS[2] = {{16, 17, 18, 19, 20}, {31, 32, 33, 34, 35}};
constexpr int32_t EVENT_BUTTONS = 8;

uint32_t g_joystickFlags = PRESENCE_CHECK_DUE;
// -1 until the first step decides it.
int g_eventsUsed = -1;

int LegacyIndex(int32_t which) { return which == 2 ? 1 : 0; }

bool AnyJoystickEvent() {
    for (const JoystickEvents& e : EVENTS) {
        for (int32_t n = e.left; n <= e.down; ++n)
            if (ObjectLists_Count(EVENT_MOUSE, n) > 0) return true;
        for (int32_t k = 1; k <= EVENT_BUTTONS; ++k)
            if (ObjectLists_Count(EVENT_MOUSE, e.buttonBase + k) > 0) return true;
    }
    return false;
}

void Raise(int32_t number) {
    EventPass_ForEach(EVENT_MOUSE, number, Instance_TakePassStamp(),
                      [number](CInstance* instance) { Instance_PerformEvent(instance, instance, EVENT_MOUSE, number); });
}

void RaiseFor(int32_t which, const JoystickEvents& e) {
    JoystickPosition p;
    if (!Joystick_QueryPosition(which, &p)) return;
    if (p.x < STICK_LOW) Raise(e.left);
    if (p.x > STICK_HIGH) Raise(e.right);
    if (p.y < STICK_LOW) Raise(e.up);
    if (p.y > STICK_HIGH) Raise(e.down);
    for (int32_t k = 1; k <= EVENT_BUTTONS; ++k)
        if (p.buttons & (1u << (k - 1))) Raise(e.buttonBase + k);
}

}  // namespace

bool Joystick_QueryCaps(int32_t which, JoystickCaps* caps) {
    input::LegacyCaps c;
    if (!input::Legacy_GetCaps(LegacyIndex(which), &c)) {
        std::memset(caps, 0, sizeof *caps);
        return false;
    }
    static_assert(sizeof caps->name == sizeof c.name);
    std::memcpy(caps->name, c.name, sizeof caps->name);
    caps->axes = c.axes;
    caps->buttons = c.buttons;
    caps->caps = c.caps;
    return true;
}

bool Joystick_QueryPosition(int32_t which, JoystickPosition* position) {
    input::LegacyPosition p;
    if (!input::Legacy_GetPosition(LegacyIndex(which), &p)) {
        std::memset(position, 0, sizeof *position);
        return false;
    }
    *position = {p.x, p.y, p.z, p.r, p.u, p.v, p.buttons, p.pov};
    return true;
}

void Joystick_CheckPresence() {
    JoystickPosition p;
    g_joystickFlags &= ~(JOYSTICK_1_PRESENT | JOYSTICK_2_PRESENT);
    if (Joystick_QueryPosition(1, &p)) g_joystickFlags |= JOYSTICK_1_PRESENT;
    if (Joystick_QueryPosition(2, &p)) g_joystickFlags |= JOYSTICK_2_PRESENT;
}

void Joystick_OnDevicesChanged() {
    if (g_eventsUsed == 1) Joystick_CheckPresence();
}

void Joystick_Update() {
    if (g_CommandLine.noDirectInput) return;
    if (g_eventsUsed < 0) g_eventsUsed = AnyJoystickEvent() ? 1 : 0;
    if (g_eventsUsed == 0) return;
    if (g_joystickFlags & PRESENCE_CHECK_DUE) {
        g_joystickFlags &= ~PRESENCE_CHECK_DUE;
        Joystick_CheckPresence();
    }
    if (g_joystickFlags & JOYSTICK_1_PRESENT) RaiseFor(1, EVENTS[0]);
    if (g_joystickFlags & JOYSTICK_2_PRESENT) RaiseFor(2, EVENTS[1]);
}

void Joystick_Reset() {
    g_joystickFlags = PRESENCE_CHECK_DUE;
    g_eventsUsed = -1;
}
