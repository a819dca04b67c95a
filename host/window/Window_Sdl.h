// The SDL window behind the main window, for the device layer only.
#pragma once

struct SDL_Window;

namespace window::detail {

SDL_Window* SdlWindow();

}  // namespace window::detail
