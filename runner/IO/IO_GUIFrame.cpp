// The display's GUI frame as the virtual keys read it. It is taken again at
// every input update and whenever a script changes the GUI size, so a new
// GUI size, window size or surface position reaches the next hit test.
#include <cmath>

#include "Function/Function_Window.h"
#include "Graphics/Graphics_Screen.h"
#include "IO/IO_VirtualKeys.h"

void IO_RefreshGUIFrame() {
    Matrix view, inverse;
    float scaleX = 1.0f, scaleY = 1.0f, offsetX = 0.0f, offsetY = 0.0f;
    GR_GUI_BuildMatrices(&view, &inverse, &scaleX, &scaleY, &offsetX, &offsetY);
    const IO_WindowToGUI transform = {inverse.At(0, 0), inverse.At(0, 1), inverse.At(1, 0),
                                      inverse.At(1, 1), inverse.At(3, 0), inverse.At(3, 1)};
    // A window or GUI with no extent yet maps nothing: the last transform stays.
    const float terms[] = {transform.m11, transform.m12, transform.m21, transform.m22, transform.m41, transform.m42};
    bool finite = true;
    for (float term : terms) finite = finite && std::isfinite(term);
    if (finite) IO_SetWindowToGUI(transform);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    GR_App_Surface_Get_Position(&left, &top, &right, &bottom);
    IO_SetGUIFrame(g_GUI.width, g_GUI.height, left, top);
}
