// The high-score built-ins and draw_highscore.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

#define HIGHSCORE_BUILTIN(name) \
    void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

HIGHSCORE_BUILTIN(F_HighscoreAdd);
HIGHSCORE_BUILTIN(F_HighscoreAddCurrent);
HIGHSCORE_BUILTIN(F_HighscoreValue);
HIGHSCORE_BUILTIN(F_HighscoreName);
HIGHSCORE_BUILTIN(F_HighscoreClear);
HIGHSCORE_BUILTIN(F_HighscoreSetStrings);
HIGHSCORE_BUILTIN(F_HighscoreSetFont);
HIGHSCORE_BUILTIN(F_HighscoreSetBackground);
HIGHSCORE_BUILTIN(F_HighscoreSetBorder);
HIGHSCORE_BUILTIN(F_HighscoreSetColors);
HIGHSCORE_BUILTIN(F_HighscoreShow);
HIGHSCORE_BUILTIN(F_HighscoreShowExt);
HIGHSCORE_BUILTIN(F_DrawHighscore);

// The row drawer of draw_highscore: the text with its left edge at x, or
// with its right edge at x when alignRight. Tests replace it.
using HighscoreTextDrawer = void (*)(float x, float y, const char* text, bool alignRight);
extern HighscoreTextDrawer g_HighscoreDrawText;
