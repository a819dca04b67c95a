#include "Function/Function_HighScore.h"

#include <cstdio>

#include "Graphics/Graphics_Text.h"
#include "IO/HighScore.h"
#include "IO/IO_Main.h"
#include "Run/Run_State.h"

namespace {

void DrawWithFont(float x, float y, const char* text, bool alignRight) {
    if (alignRight) x -= float(GR_Text_Width(text, -1));
    GR_Text_Draw(x, y, text, -1, -1);
}

}  // namespace

HighscoreTextDrawer g_HighscoreDrawText = DrawWithFont;

void F_HighscoreAdd(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    HighScore_Add(Arg_GetString(args, 0), Arg_GetInt32(args, 1));
}

void F_HighscoreAddCurrent(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    HighScore_Add("DEFAULT", int32_t(g_RunGame.score));
    IO_Clear();
}

void F_HighscoreValue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, double(HighScore_GetScore(Arg_GetInt32(args, 0))));
}

void F_HighscoreName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetString(result, HighScore_GetName(Arg_GetInt32(args, 0)));
}

void F_HighscoreClear(DynValue*, CInstance*, CInstance*, int, DynValue*) { HighScore_Clear(); }

void F_HighscoreSetStrings(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    HighScore_SetStrings(Arg_GetString(args, 0), Arg_GetString(args, 1), Arg_GetString(args, 2));
}

void F_HighscoreSetFont(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Value_Kind(&args[0]) != VALUE_STRING) return;
    HighScore_SetFont(Arg_GetString(args, 0), Arg_GetInt32(args, 1));
}

void F_HighscoreSetBackground(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    HighScore_SetBackground(Arg_GetInt32(args, 0));
}

void F_HighscoreSetBorder(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    HighScore_SetBorder(Arg_GetBool(args, 0));
}

void F_HighscoreSetColors(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    HighScore_SetColors(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
}

// The table window is not shown on this platform.
void F_HighscoreShow(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    (void)Arg_GetInt32(args, 0);
    IO_Clear();
}

void F_HighscoreShowExt(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    HighScore_SetBackground(Arg_GetInt32(args, 1));
    HighScore_SetBorder(Arg_GetBool(args, 2));
    HighScore_SetEntryColors(Arg_GetInt32(args, 3), Arg_GetInt32(args, 4));
    if (Value_Kind(&args[5]) == VALUE_STRING) HighScore_SetFont(Arg_GetString(args, 5), Arg_GetInt32(args, 6));
    F_HighscoreShow(result, self, other, 1, args);
}

void F_DrawHighscore(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t x1 = Arg_GetInt32(args, 0);
    const int32_t y1 = Arg_GetInt32(args, 1);
    const int32_t x2 = Arg_GetInt32(args, 2);
    const int32_t y2 = Arg_GetInt32(args, 3);
    const int32_t step = (y2 - y1) / 10;
    int32_t y = y1;
    for (int32_t place = 1; place <= HIGHSCORE_PLACES; ++place) {
        char score[16];
        std::snprintf(score, sizeof score, "%d", HighScore_GetScore(place));
        g_HighscoreDrawText(float(x1), float(y), HighScore_GetName(place), false);
        g_HighscoreDrawText(float(x2), float(y), score, true);
        y += step;
    }
}
