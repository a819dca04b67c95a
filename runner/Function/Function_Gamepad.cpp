#include "Function/Function_Gamepad.h"

#include "IO/Gamepad_Class.h"
#include "IO/Gamepad_Map.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"

namespace {

// The pad that argument 0 names, or null when it names no slot.
CGamepad* PadArg(DynValue* args, int32_t* slot) {
    *slot = Arg_GetInt32(args, 0);
    return Gamepad_Get(*slot);
}

CGamepad* PadArg(DynValue* args) {
    int32_t slot = 0;
    return PadArg(args, &slot);
}

void SetBool(DynValue* result, bool value) { Value_SetReal(result, value ? 1.0 : 0.0); }

// A button read: the button argument translated for the slot's kind.
template <bool (CGamepad::*Read)(int32_t) const>
void CheckButton(DynValue* result, DynValue* args) {
    Gamepad_WarnNoXInput();
    SetBool(result, false);
    int32_t slot = 0;
    if (const CGamepad* pad = PadArg(args, &slot)) SetBool(result, (pad->*Read)(Gamepad_MapButton(slot, Arg_GetInt32(args, 1))));
}

// Sets a pad's threshold or dead zone when the value lies in 0..1.
void SetUnitValue(DynValue* result, DynValue* args, float CGamepad::*field, const char* rangeMessage) {
    Value_SetReal(result, 0.0);
    CGamepad* pad = PadArg(args);
    if (!pad) return;
    const float value = Arg_GetFloat(args, 1);
    if (!(value >= 0.0f && value <= 1.0f)) {
        ShowErrorMessage(rangeMessage, false);
        return;
    }
    pad->*field = value;
}

}  // namespace

void F_GamepadIsSupported(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    SetBool(result, Gamepad_IsSupported());
}

void F_GamepadGetDeviceCount(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, GamepadSlots.count);
}

void F_GamepadIsConnected(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CGamepad* pad = PadArg(args);
    SetBool(result, pad && pad->m_connected);
}

void F_GamepadGetDescription(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CGamepad* pad = PadArg(args);
    Value_SetString(result, pad ? pad->m_description : "");
}

void F_GamepadGetButtonThreshold(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CGamepad* pad = PadArg(args);
    Value_SetReal(result, pad ? pad->m_buttonThreshold : 0.0f);
}

void F_GamepadSetButtonThreshold(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetUnitValue(result, args, &CGamepad::m_buttonThreshold, "Button threshold is outside the accepted range");
}

void F_GamepadGetAxisDeadzone(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CGamepad* pad = PadArg(args);
    Value_SetReal(result, pad ? pad->m_axisDeadZone : 0.0f);
}

void F_GamepadSetAxisDeadzone(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetUnitValue(result, args, &CGamepad::m_axisDeadZone, "Axis dead zone is outside the accepted range");
}

void F_GamepadButtonCount(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CGamepad* pad = PadArg(args);
    Value_SetReal(result, pad ? pad->ButtonCount() : 0);
}

void F_GamepadButtonCheck(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CheckButton<&CGamepad::ButtonDown>(result, args);
}

void F_GamepadButtonCheckPressed(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CheckButton<&CGamepad::ButtonPressed>(result, args);
}

void F_GamepadButtonCheckReleased(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CheckButton<&CGamepad::ButtonReleased>(result, args);
}

void F_GamepadButtonValue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Gamepad_WarnNoXInput();
    int32_t slot = 0;
    const CGamepad* pad = PadArg(args, &slot);
    Value_SetReal(result, pad ? pad->ButtonValue(Gamepad_MapButton(slot, Arg_GetInt32(args, 1))) : 0.0f);
}

void F_GamepadAxisCount(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CGamepad* pad = PadArg(args);
    Value_SetReal(result, pad ? pad->AxisCount() : 0);
}

void F_GamepadAxisValue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Gamepad_WarnNoXInput();
    int32_t slot = 0;
    const CGamepad* pad = PadArg(args, &slot);
    Value_SetReal(result, pad ? pad->AxisValue(Gamepad_MapAxis(slot, Arg_GetInt32(args, 1))) : 0.0f);
}

void F_GamepadSetVibration(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Gamepad_WarnNoXInput();
    Value_SetReal(result, 0.0);
    if (CGamepad* pad = PadArg(args)) pad->SetVibration(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
}

void F_GamepadSetColour(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Gamepad_WarnNoXInput();
    Value_SetReal(result, 0.0);
    CGamepad* pad = PadArg(args);
    if (!pad) return;
    // Scripts give 0xBBGGRR; the pad's light takes 0x01RRGGBB.
    const uint32_t colour = uint32_t(Arg_GetInt32(args, 1));
    const uint32_t light = 0x01000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
    g_RunnerConsole->Output("setting pad color to 0x%x\n", light);
    pad->SetColour(light);
}
