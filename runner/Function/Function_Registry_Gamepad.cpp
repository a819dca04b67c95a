// The "Gamepad.." group.

#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

constexpr RegistryRow GAMEPAD_BUILTINS[] = {
    {"gamepad_is_supported", Function_NotYetBuilt, 0, 1},
    {"gamepad_get_device_count", Function_NotYetBuilt, 0, 1},
    {"gamepad_is_connected", Function_NotYetBuilt, 1, 1},
    {"gamepad_get_description", Function_NotYetBuilt, 1, 1},
    {"gamepad_get_button_threshold", Function_NotYetBuilt, 1, 1},
    {"gamepad_set_button_threshold", Function_NotYetBuilt, 2, 1},
    {"gamepad_get_axis_deadzone", Function_NotYetBuilt, 1, 1},
    {"gamepad_set_axis_deadzone", Function_NotYetBuilt, 2, 1},
    {"gamepad_button_count", Function_NotYetBuilt, 1, 1},
    {"gamepad_button_check", Function_NotYetBuilt, 2, 1},
    {"gamepad_button_check_pressed", Function_NotYetBuilt, 2, 1},
    {"gamepad_button_check_released", Function_NotYetBuilt, 2, 1},
    {"gamepad_button_value", Function_NotYetBuilt, 2, 1},
    {"gamepad_axis_count", Function_NotYetBuilt, 1, 1},
    {"gamepad_axis_value", Function_NotYetBuilt, 2, 1},
    {"gamepad_set_vibration", Function_NotYetBuilt, 3, 1},
    {"gamepad_set_color", Function_NotYetBuilt, 2, 1},
    {"gamepad_set_colour", Function_NotYetBuilt, 2, 1},
};

}  // namespace

void InitGamepadFunctions() { Registry_Add(GAMEPAD_BUILTINS); }
