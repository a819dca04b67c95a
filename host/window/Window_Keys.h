// Translation of SDL keys into the desktop's virtual-key codes.
#pragma once

#include "host/window/Window.h"

namespace window::detail {

// Fills virtualKey, scanCode and extended from an SDL scancode, key symbol
// and modifier state; false when the key has no virtual-key code.
bool TranslateKey(int sdlScancode, int sdlKeycode, unsigned sdlModifiers, KeyEvent* out);

}  // namespace window::detail
