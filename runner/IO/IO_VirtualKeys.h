// The virtual-key table's life and its hooks into the display.
#pragma once

#include <cstdint>

#include "IO/IO_Main.h"

// The table with every entry free, entry i with index i.
void IO_CreateVirtualKeys();
void IO_FreeVirtualKeys();
void IO_FreeVirtualKeyTexture();

// How a window position maps into GUI coordinates:
// gx = m11 x + m21 y + m41, gy = m12 x + m22 y + m42. The identity until the
// display sets up its GUI and hands its transform over.
struct IO_WindowToGUI {
    float m11, m12, m21, m22, m41, m42;
};
void IO_SetWindowToGUI(const IO_WindowToGUI& transform);
// The GUI size the game set (-1 for a dimension it did not set) and where the
// application surface starts in the window; the drawing of visible keys
// scales by them. Until the display hands them over: none set, no offset.
void IO_SetGUIFrame(int32_t guiWidth, int32_t guiHeight, int32_t surfaceX0, int32_t surfaceY0);

// Takes both from the display: its window-to-GUI transform, the GUI size and
// where the application surface starts. The live input update and the GUI
// size built-ins run it.
void IO_RefreshGUIFrame();

// Where a visible key is drawn: its GUI rectangle scaled from the reference
// size into the window less the letterbox offsets (x0, y0) on both sides.
struct IO_WindowRect {
    float left, top, right, bottom;
};
IO_WindowRect IO_VirtualKeyWindowRect(const VirtualKey& key, float referenceWidth, float referenceHeight,
                                      float windowWidth, float windowHeight, float x0, float y0);
