#include "IO/Gamepad_Map.h"

#include "IO/Gamepad_Class.h"

namespace {

struct Translation {
    int32_t controller;
    int32_t joystick;
};

// GP_FACE1 .. GP_PADR. A joystick's pad directions are its first hat read as
// buttons: up and down on the hat's cosine axis (33), left and right on its
// sine axis (32).
constexpr Translation BUTTONS[] = {
    {12, 0}, {13, 1}, {14, 2}, {15, 3},  // faces A, B, X, Y
    {8, 4},  {9, 5},                     // shoulders
    {10, 6}, {11, 7},                    // triggers
    {5, 8},  {4, 9},                     // select (back), start
    {6, 10}, {7, 11},                    // stick presses
    {0, 0x1021}, {1, 0x3021}, {2, 0x3020}, {3, 0x1020},
};

// GP_AXISLH .. GP_AXISRV. Controllers report up as positive on their
// vertical sticks; scripts expect down positive.
constexpr Translation AXES[] = {{0, 0}, {0x8001, 1}, {2, 2}, {0x8003, 5}};

int32_t Translate(const Translation* table, int32_t first, int32_t count, int32_t slot, int32_t code) {
    if (code < GP_FIRST) return code;
    const int32_t k = code - first;
    if (k < 0 || k >= count) return 0;
    return slot < GAMEPAD_CONTROLLER_SLOTS ? table[k].controller : table[k].joystick;
}

}  // namespace

int32_t Gamepad_MapButton(int32_t slot, int32_t code) {
    return Translate(BUTTONS, GP_FACE1, int32_t(sizeof BUTTONS / sizeof *BUTTONS), slot, code);
}

int32_t Gamepad_MapAxis(int32_t slot, int32_t code) {
    return Translate(AXES, GP_AXISLH, int32_t(sizeof AXES / sizeof *AXES), slot, code);
}
