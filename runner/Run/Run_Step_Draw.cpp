// The drawing pass of the game step: the whole frame through the renderer,
// and the cursor sprite's frame that advances once per drawn step.
#include "Graphics/Graphics_Screen.h"
#include "Run/Run_Step.h"

void HandleDrawEvents() {
    GR_Draw_Screen();
    ++GR_CursorFrame;
}
