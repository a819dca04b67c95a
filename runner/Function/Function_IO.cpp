#include "Function/Function_IO.h"

#include "IO/IO_Main.h"
#include "Main/Main_Messages.h"
#include "Platform/Platform_Time.h"
#include "Run/Run_State.h"

namespace {

constexpr int32_t VK_NUMLOCK = 0x90;
constexpr int64_t WAIT_POLL_MICROS = 50000;

using KeyTest = bool (*)(int32_t);
using ButtonTest = bool (*)(int32_t, int32_t);

// Key 0: no key has the state; key 1: any key has it; 2..255: that key.
bool KeyCheck(int32_t key, KeyTest test) {
    if (key == 0 || key == 1) {
        bool any = false;
        for (int32_t k = 0; k < IO_KEY_COUNT && !any; ++k) any = test(k);
        return key == 1 ? any : !any;
    }
    return key > 1 && test(key);
}

bool ButtonCheck(int32_t button, int32_t device, ButtonTest test) {
    if (button == -1 || button == 0) {
        bool any = test(1, device) || test(2, device) || test(3, device);
        return button == -1 ? any : !any;
    }
    return test(button, device);
}

void SetFlag(DynValue* result, bool on) { Value_SetReal(result, on ? 1.0 : 0.0); }

bool NumLockState() { return IO_NumLockOn() && !IO_DirectKeyDown(VK_NUMLOCK); }

// Pumps the window until the intake has seen what `arrived` looks for. A run
// that is being stopped (the window closed) ends the wait as well.
void WaitFor(bool (*arrived)()) {
    for (;;) {
        ProcessMessages();
        if (arrived() || !Run_Running) return;
        Platform_SleepMicros(WAIT_POLL_MICROS);
    }
}

}  // namespace

bool Mouse_CheckButton(int32_t button, int32_t device) { return ButtonCheck(button, device, IO_MouseButtonDown); }
bool Mouse_CheckButtonPressed(int32_t button, int32_t device) {
    return ButtonCheck(button, device, IO_MouseButtonPressed);
}
bool Mouse_CheckButtonReleased(int32_t button, int32_t device) {
    return ButtonCheck(button, device, IO_MouseButtonReleased);
}

void F_KeyboardCheck(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFlag(result, IO_KeyboardCheck(Arg_GetInt32(args, 0)));
}

void F_KeyboardCheckPressed(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFlag(result, KeyCheck(Arg_GetInt32(args, 0), IO_KeyPressed));
}

void F_KeyboardCheckReleased(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFlag(result, KeyCheck(Arg_GetInt32(args, 0), IO_KeyReleased));
}

void F_KeyboardSetMap(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IO_SetKeyMap(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}

void F_KeyboardGetMap(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, IO_GetKeyMap(Arg_GetInt32(args, 0)));
}

void F_KeyboardUnsetMap(DynValue*, CInstance*, CInstance*, int, DynValue*) { IO_ResetKeyMap(); }

void F_KeyboardClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    int32_t key = Arg_GetInt32(args, 0);
    ProcessMessages();
    IO_ClearKey(key);
}

void F_MouseClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    int32_t button = Arg_GetInt32(args, 0);
    ProcessMessages();
    if (button != -1) {
        IO_ClearMouseButton(button, 0);
        return;
    }
    for (int32_t b = 1; b <= IO_MOUSE_BUTTONS; ++b) IO_ClearMouseButton(b, 0);
}

void F_IOClear(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    ProcessMessages();
    IO_Clear();
}

void F_IOHandle(DynValue*, CInstance*, CInstance*, int, DynValue*) { ProcessMessages(); }

void F_MouseWheelUp(DynValue* result, CInstance*, CInstance*, int, DynValue*) { SetFlag(result, IO_MouseWheelUp(0)); }

void F_MouseWheelDown(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    SetFlag(result, IO_MouseWheelDown(0));
}

void F_DeviceMouseDbclickEnable(DynValue*, CInstance*, CInstance*, int, DynValue*) {}

void F_KeyboardGetNumlock(DynValue* result, CInstance*, CInstance*, int, DynValue*) { SetFlag(result, NumLockState()); }

void F_KeyboardSetNumlock(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (NumLockState() == Arg_GetBool(args, 0)) return;
    IO_SynthesizeKey(VK_NUMLOCK, true);
    IO_SynthesizeKey(VK_NUMLOCK, false);
}

// The key travels as one byte, as the desktop's key events carry it.
void F_KeyboardKeyPress(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IO_SynthesizeKey(Arg_GetInt32(args, 0) & 0xFF, true);
}

void F_KeyboardKeyRelease(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    IO_SynthesizeKey(Arg_GetInt32(args, 0) & 0xFF, false);
}

void F_KeyboardCheckDirect(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFlag(result, IO_DirectKeyDown(Arg_GetInt32(args, 0)));
}

void F_KeyboardWait(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    IO_SetLastKey(0);
    WaitFor([] { return g_IOEvent.lastKey != 0; });
}

void F_MouseCheckButton(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFlag(result, Mouse_CheckButton(Arg_GetInt32(args, 0), 0));
}

void F_MouseCheckButtonPressed(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFlag(result, Mouse_CheckButtonPressed(Arg_GetInt32(args, 0), 0));
}

void F_MouseCheckButtonReleased(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFlag(result, Mouse_CheckButtonReleased(Arg_GetInt32(args, 0), 0));
}

void F_MouseWait(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    g_IOStep.mouseLast[0] = 0;
    g_IOEvent.mouseLast = 0;
    WaitFor([] { return g_IOEvent.mouseLast != 0; });
}
