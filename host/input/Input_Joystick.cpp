// Devices that are not controllers, read as blocks of axes, hats and buttons.
#include <algorithm>
#include <cstring>

#include "host/input/Input.h"
#include "host/input/Input_Sdl.h"

namespace input {

struct JoystickDevice {
    SDL_Joystick* joystick;
};

bool Joystick_Enumerate(void (*found)(const JoystickInfo& info, void* context), void* context) {
    if (!IsStarted()) return false;
    const int count = SDL_NumJoysticks();
    if (count < 0) return false;
    for (int device = 0; device < count; ++device) {
        if (SDL_IsGameController(device)) continue;
        JoystickInfo info;
        info.id = SDL_JoystickGetDeviceInstanceID(device);
        if (info.id < 0) continue;
        detail::CopyName(info.name, sizeof info.name, SDL_JoystickNameForIndex(device));
        found(info, context);
    }
    return true;
}

JoystickDevice* Joystick_Open(int32_t id) {
    if (!IsStarted()) return nullptr;
    const int device = detail::DeviceIndexOf(id);
    if (device < 0) return nullptr;
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    if (!joystick) return nullptr;
    return new JoystickDevice{joystick};
}

void Joystick_Close(JoystickDevice* device) {
    if (!device) return;
    SDL_JoystickClose(device->joystick);
    delete device;
}

int Joystick_ButtonCount(const JoystickDevice* device) {
    if (!device) return 0;
    return std::clamp(SDL_JoystickNumButtons(device->joystick), 0, JOYSTICK_BUTTONS);
}

bool Joystick_Read(JoystickDevice* device, JoystickState* state) {
    std::memset(state, 0, sizeof *state);
    for (uint32_t& hat : state->hats) hat = HAT_CENTRED;
    if (!device || !SDL_JoystickGetAttached(device->joystick)) return false;
    SDL_Joystick* j = device->joystick;
    const int axes = std::min(SDL_JoystickNumAxes(j), JOYSTICK_AXES);
    for (int i = 0; i < axes; ++i) state->axes[i] = detail::ScaleAxis(SDL_JoystickGetAxis(j, i), JOYSTICK_AXIS_RANGE);
    const int hats = std::min(SDL_JoystickNumHats(j), JOYSTICK_HATS);
    for (int i = 0; i < hats; ++i) state->hats[i] = detail::HatToHundredths(SDL_JoystickGetHat(j, i), HAT_CENTRED);
    const int buttons = Joystick_ButtonCount(device);
    for (int i = 0; i < buttons; ++i) state->buttons[i] = SDL_JoystickGetButton(j, i) ? 0x80 : 0;
    return true;
}

}  // namespace input
