// The two legacy joysticks: the first two attached devices of any kind.
#include <algorithm>
#include <cstring>

#include "host/input/Input.h"
#include "host/input/Input_Sdl.h"

namespace input {

namespace {

constexpr int LEGACY_COUNT = 2;
constexpr int LEGACY_AXES = 6;
constexpr int LEGACY_BUTTONS = 32;
constexpr uint32_t LEGACY_REST = 32767;

struct LegacySlot {
    SDL_Joystick* joystick;
    SDL_JoystickID id;
};
LegacySlot g_legacy[LEGACY_COUNT] = {};

void Release(LegacySlot& slot) {
    if (slot.joystick) SDL_JoystickClose(slot.joystick);
    slot = {};
}

// The device now at that index, opened by this slot (the slot follows the
// device list as devices come and go).
SDL_Joystick* Answering(int index) {
    if (!IsStarted() || index < 0 || index >= LEGACY_COUNT) return nullptr;
    LegacySlot& slot = g_legacy[index];
    if (index >= SDL_NumJoysticks()) {
        Release(slot);
        return nullptr;
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    if (!slot.joystick || slot.id != id) {
        Release(slot);
        if (id < 0) return nullptr;
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        if (!joystick) return nullptr;
        slot = {joystick, id};
    }
    return SDL_JoystickGetAttached(slot.joystick) ? slot.joystick : nullptr;
}

}  // namespace

namespace detail {

void Legacy_CloseAll() {
    for (LegacySlot& slot : g_legacy) Release(slot);
}

}  // namespace detail

bool Legacy_GetCaps(int index, LegacyCaps* caps) {
    std::memset(caps, 0, sizeof *caps);
    SDL_Joystick* j = Answering(index);
    if (!j) return false;
    detail::CopyName(caps->name, sizeof caps->name, SDL_JoystickName(j));
    caps->axes = std::clamp(SDL_JoystickNumAxes(j), 0, LEGACY_AXES);
    caps->buttons = std::clamp(SDL_JoystickNumButtons(j), 0, LEGACY_BUTTONS);
    constexpr uint32_t AXIS_FLAGS[] = {LEGACY_HAS_Z, LEGACY_HAS_R, LEGACY_HAS_U, LEGACY_HAS_V};
    for (int k = 0; k < 4; ++k)
        if (caps->axes > 2 + k) caps->caps |= AXIS_FLAGS[k];
    if (SDL_JoystickNumHats(j) > 0) caps->caps |= LEGACY_HAS_POV | LEGACY_POV_4DIR;
    return true;
}

bool Legacy_GetPosition(int index, LegacyPosition* position) {
    std::memset(position, 0, sizeof *position);
    SDL_Joystick* j = Answering(index);
    if (!j) return false;
    uint32_t* axes[LEGACY_AXES] = {&position->x, &position->y, &position->z, &position->r, &position->u, &position->v};
    const int count = SDL_JoystickNumAxes(j);
    for (int i = 0; i < LEGACY_AXES; ++i)
        *axes[i] = i < count ? uint32_t(int32_t(SDL_JoystickGetAxis(j, i)) + 32768) : LEGACY_REST;
    const int buttons = std::min(SDL_JoystickNumButtons(j), LEGACY_BUTTONS);
    for (int i = 0; i < buttons; ++i)
        if (SDL_JoystickGetButton(j, i)) position->buttons |= 1u << i;
    position->pov = SDL_JoystickNumHats(j) > 0 ? detail::HatToHundredths(SDL_JoystickGetHat(j, 0), LEGACY_POV_CENTRED)
                                               : LEGACY_POV_CENTRED;
    return true;
}

}  // namespace input
