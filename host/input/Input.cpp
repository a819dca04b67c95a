#include "host/input/Input.h"

#include <cstring>

#include "host/input/Input_Sdl.h"

namespace input {

namespace {

bool g_startTried = false;
bool g_started = false;

}  // namespace

namespace detail {

void CopyName(char* out, size_t size, const char* name) {
    if (!name) name = "";
    size_t n = std::strlen(name);
    if (n >= size) {
        n = size - 1;
        // Never leave half a UTF-8 character at the cut.
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(out, name, n);
    out[n] = '\0';
}

int DeviceIndexOf(SDL_JoystickID id) {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
}

}  // namespace detail

bool Start() {
    if (g_startTried) return g_started;
    g_startTried = true;
    // Pads keep reading while another window has the focus, as the
    // desktop's controller interface does.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    g_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return g_started;
}

bool IsStarted() { return g_started; }

void CloseAll() {
    if (!g_started) return;
    detail::Controller_CloseAll();
    detail::Legacy_CloseAll();
}

void Update() {
    if (g_started) SDL_JoystickUpdate();
}

}  // namespace input
