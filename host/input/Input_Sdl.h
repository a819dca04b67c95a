// What the parts of the input layer share: the SDL value conversions.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace input::detail {

// -32768 .. 32767 onto -range .. range, rounded.
inline int32_t ScaleAxis(int16_t value, int32_t range) {
    const int64_t span = int64_t(value) + 32768;
    return int32_t((span * 2 * range + 32767) / 65535) - range;
}

// A hat position as hundredths of a degree clockwise from up; `centred` for
// the centre and for impossible combinations.
inline uint32_t HatToHundredths(uint8_t hat, uint32_t centred) {
    switch (hat) {
        case SDL_HAT_UP: return 0;
        case SDL_HAT_RIGHTUP: return 4500;
        case SDL_HAT_RIGHT: return 9000;
        case SDL_HAT_RIGHTDOWN: return 13500;
        case SDL_HAT_DOWN: return 18000;
        case SDL_HAT_LEFTDOWN: return 22500;
        case SDL_HAT_LEFT: return 27000;
        case SDL_HAT_LEFTUP: return 31500;
        default: return centred;
    }
}

// Copies a device name, cut to fit; an absent name gives an empty text.
void CopyName(char* out, size_t size, const char* name);

// The device index of an attached device, -1 when it is gone.
int DeviceIndexOf(SDL_JoystickID id);

// Let go of the devices each part holds.
void Controller_CloseAll();
void Legacy_CloseAll();

}  // namespace input::detail
