#include "IO/Gamepad_Layout.h"

#include <algorithm>
#include <cmath>

#include "IO/Gamepad_Class.h"

namespace {

constexpr int32_t TRIGGER_LEFT = 10;
constexpr int32_t TRIGGER_RIGHT = 11;
constexpr int32_t HAT_AXES_FIRST = 32;

}  // namespace

void Gamepad_ControllerValues(const input::ControllerState& state, float* buttons, float* axes) {
    for (int32_t k = 0; k < GAMEPAD_CONTROLLER_BUTTONS; ++k) buttons[k] = (state.buttons >> k) & 1 ? 1.0f : 0.0f;
    buttons[TRIGGER_LEFT] = float(state.leftTrigger) * (1.0f / 256.0f);
    buttons[TRIGGER_RIGHT] = float(state.rightTrigger) * (1.0f / 256.0f);
    const int16_t thumbs[GAMEPAD_CONTROLLER_AXES] = {state.thumbLX, state.thumbLY, state.thumbRX, state.thumbRY};
    for (int32_t k = 0; k < GAMEPAD_CONTROLLER_AXES; ++k) axes[k] = float(thumbs[k]) * (1.0f / 32768.0f);
}

void Gamepad_JoystickValues(const input::JoystickState& state, int32_t buttonCount, float* buttons, float* axes) {
    const int32_t count = std::clamp(buttonCount, 0, GAMEPAD_JOYSTICK_BUTTONS);
    for (int32_t k = 0; k < GAMEPAD_JOYSTICK_BUTTONS; ++k)
        buttons[k] = k < count && state.buttons[k] ? 1.0f : 0.0f;
    for (int32_t k = 0; k < input::JOYSTICK_AXES; ++k) axes[k] = float(state.axes[k]) / 1000.0f;
    for (int32_t k = 0; k < input::JOYSTICK_HATS; ++k) {
        float sine = 0.0f, cosine = 0.0f;
        const uint32_t pov = state.hats[k];
        if ((pov & 0xFFFF) != 0xFFFF) {
            const float angle = float(double(pov) * 3.141592 / 18000.0);
            sine = float(std::sin(double(angle)));
            cosine = float(std::cos(double(angle)));
        }
        axes[HAT_AXES_FIRST + 2 * k] = sine;
        axes[HAT_AXES_FIRST + 2 * k + 1] = cosine;
    }
}
