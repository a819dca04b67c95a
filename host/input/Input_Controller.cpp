// Controllers at the four player positions.
#include "host/input/Input.h"
#include "host/input/Input_Sdl.h"

namespace input {

namespace {

struct Player {
    SDL_GameController* controller;
    SDL_JoystickID id;
};
Player g_players[CONTROLLER_PLAYERS] = {};

struct ButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};
constexpr ButtonBit BUTTON_BITS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, BUTTON_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, BUTTON_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, BUTTON_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, BUTTON_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_START, BUTTON_START},
    {SDL_CONTROLLER_BUTTON_BACK, BUTTON_BACK},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, BUTTON_LEFT_THUMB},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, BUTTON_RIGHT_THUMB},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, BUTTON_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, BUTTON_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_A, BUTTON_A},
    {SDL_CONTROLLER_BUTTON_B, BUTTON_B},
    {SDL_CONTROLLER_BUTTON_X, BUTTON_X},
    {SDL_CONTROLLER_BUTTON_Y, BUTTON_Y},
};

// Rumble outlasts a few missed frames but stops on its own when the game
// stops sending it.
constexpr Uint32 RUMBLE_HOLD_MS = 1000;

void Release(Player& player) {
    if (player.controller) SDL_GameControllerClose(player.controller);
    player = {};
}

// The player's controller while it is attached; a controller that went away
// frees its position.
SDL_GameController* Attached(int player) {
    if (player < 0 || player >= CONTROLLER_PLAYERS) return nullptr;
    Player& p = g_players[player];
    if (p.controller && !SDL_GameControllerGetAttached(p.controller)) Release(p);
    return p.controller;
}

bool Placed(SDL_JoystickID id) {
    for (const Player& p : g_players)
        if (p.controller && p.id == id) return true;
    return false;
}

uint8_t Trigger(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    const int value = SDL_GameControllerGetAxis(controller, axis);
    return value <= 0 ? 0 : uint8_t((value * 255 + 16383) / 32767);
}

// The layer reports up as positive, the opposite of SDL's vertical axes.
int16_t Upwards(int16_t value) { return value == -32768 ? int16_t(32767) : int16_t(-value); }

}  // namespace

namespace detail {

void Controller_CloseAll() {
    for (Player& p : g_players) Release(p);
}

}  // namespace detail

void Refresh() {
    if (!IsStarted()) return;
    for (int i = 0; i < CONTROLLER_PLAYERS; ++i) Attached(i);
    const int count = SDL_NumJoysticks();
    for (int device = 0; device < count; ++device) {
        if (!SDL_IsGameController(device)) continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        if (id < 0 || Placed(id)) continue;
        Player* free = nullptr;
        for (Player& p : g_players)
            if (!p.controller) {
                free = &p;
                break;
            }
        if (!free) return;
        if (SDL_GameController* controller = SDL_GameControllerOpen(device)) *free = {controller, id};
    }
}

bool Controller_GetState(int player, ControllerState* state) {
    SDL_GameController* c = Attached(player);
    if (!c) return false;
    ControllerState s = {};
    for (const ButtonBit& b : BUTTON_BITS)
        if (SDL_GameControllerGetButton(c, b.button)) s.buttons |= b.bit;
    s.leftTrigger = Trigger(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    s.rightTrigger = Trigger(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    s.thumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    s.thumbLY = Upwards(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    s.thumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    s.thumbRY = Upwards(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    *state = s;
    return true;
}

bool Controller_GetKind(int player, int* kind) {
    SDL_GameController* c = Attached(player);
    if (!c) return false;
    switch (SDL_JoystickGetType(SDL_GameControllerGetJoystick(c))) {
        // A device with a gamepad mapping is a gamepad unless it says otherwise.
        case SDL_JOYSTICK_TYPE_UNKNOWN:
        case SDL_JOYSTICK_TYPE_GAMECONTROLLER: *kind = KIND_GAMEPAD; break;
        case SDL_JOYSTICK_TYPE_WHEEL: *kind = KIND_WHEEL; break;
        case SDL_JOYSTICK_TYPE_ARCADE_STICK: *kind = KIND_ARCADE_STICK; break;
        case SDL_JOYSTICK_TYPE_FLIGHT_STICK: *kind = KIND_FLIGHT_STICK; break;
        case SDL_JOYSTICK_TYPE_DANCE_PAD: *kind = KIND_DANCE_PAD; break;
        case SDL_JOYSTICK_TYPE_GUITAR: *kind = KIND_GUITAR; break;
        case SDL_JOYSTICK_TYPE_DRUM_KIT: *kind = KIND_DRUM_KIT; break;
        default: *kind = KIND_OTHER; break;
    }
    return true;
}

void Controller_SetRumble(int player, uint16_t left, uint16_t right) {
    if (SDL_GameController* c = Attached(player)) SDL_GameControllerRumble(c, left, right, RUMBLE_HOLD_MS);
}

}  // namespace input
