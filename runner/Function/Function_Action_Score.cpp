// Actions over score, lives and health: setting them (with the "no more"
// events), testing them, drawing them, and the window captions.
#include <cstdio>
#include <cstring>

#include "Function/Function_Action.h"
#include "Function/Function_HighScore.h"
#include "Graphics/Graphics_Primitive.h"
#include "Graphics/Graphics_Text.h"
#include "IO/HighScore.h"
#include "Object/Instance.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"
#include "Run/Run_State.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr int32_t EVENT_NO_MORE_LIVES = 6;
constexpr int32_t EVENT_NO_MORE_HEALTH = 9;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BLACK = 0x000000;
constexpr int32_t HIGHSCORE_HALF_BOX = 100;

// Back colours of action_draw_health by index (2 to 16; others black).
constexpr uint32_t HEALTH_BACK[] = {BLACK,    BLACK,    0x808080, 0xC0C0C0, 0xFFFFFF, 0x000080,
                                    0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x0000FF,
                                    0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};
constexpr int32_t HEALTH_BACK_FIRST = 2;
// Single bar colours by index 2 to 17; 0 and 1 run through three colours.
constexpr uint32_t HEALTH_BAR[] = {BLACK,    BLACK,    0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF,
                                   0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
                                   0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};
constexpr int32_t HEALTH_BAR_COUNT = int32_t(sizeof HEALTH_BAR / sizeof HEALTH_BAR[0]);
constexpr uint32_t HEALTH_RGB[3] = {0x0000FF, 0x00FFFF, 0x00FF00};
constexpr uint32_t HEALTH_GREYS[3] = {0x000000, 0x808080, 0xFFFFFF};

float F(DynValue* args, int i) { return Arg_GetFloat(args, i); }
int32_t I(DynValue* args, int i) { return Arg_GetInt32(args, i); }

void SetTest(DynValue* result, bool value) { Value_SetReal(result, value ? 1.0 : 0.0); }

float X(CInstance* self, DynValue* args, int i) { return self ? Action_Rel(F(args, i), self->x) : F(args, i); }
float Y(CInstance* self, DynValue* args, int i) { return self ? Action_Rel(F(args, i), self->y) : F(args, i); }

// The caption's text form with "#" as line breaks, then the value.
void DrawCaptioned(float x, float y, DynValue* caption, int32_t value) {
    char* text = Action_LegacyText(caption);
    char number[16];
    std::snprintf(number, sizeof number, "%d", value);
    char* line = String_Concat(text ? text : "", number);
    GR_Text_Draw(x, y, line, -1, -1);
    MemoryManager_Free(line);
    Code_Free(text);
}

void SetCount(double* field, double value, int32_t event) {
    const double old = *field;
    *field = value;
    if (old > 0.0 && value <= 0.0) Instance_PerformEventAll(EVENT_OTHER, event);
}

void SetCaption(char** caption, DynValue* value) {
    char* text = Value_Kind(value) == VALUE_STRING ? nullptr : Value_ToNewText(value);
    const char* source = text ? text : Value_GetStringText(value);
    if (!source) source = "";
    char* copy = String_Duplicate(source);
    Code_Free(text);
    MemoryManager_Free(*caption);
    *caption = copy;
}

}  // namespace

void F_ActionDrawVariable(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    char* text = Value_ToNewText(&args[0]);
    GR_Text_Draw(X(self, args, 1), Y(self, args, 2), text ? text : "", -1, -1);
    Code_Free(text);
}

void F_ActionSetScore(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    int32_t score = I(args, 0);
    if (Action_Relative) score += int32_t(g_RunGame.score);
    g_RunGame.score = score;
}

void F_ActionIfScore(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetTest(result, Action_CompareNumber(g_RunGame.score, Arg_GetReal(args, 0), I(args, 1)));
}

void F_ActionDrawScore(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    DrawCaptioned(X(self, args, 0), Y(self, args, 1), &args[2], int32_t(g_RunGame.score));
}

void F_ActionHighscoreShow(DynValue*, CInstance* self, CInstance* other, int, DynValue*) {
    if (!Run_CurrentRoom) return;
    const int32_t cx = Run_CurrentRoom->width >> 1;
    const int32_t cy = Run_CurrentRoom->height >> 1;
    DynValue box[4] = {Value_Real(cx - HIGHSCORE_HALF_BOX), Value_Real(cy - HIGHSCORE_HALF_BOX),
                       Value_Real(cx + HIGHSCORE_HALF_BOX), Value_Real(cy + HIGHSCORE_HALF_BOX)};
    DynValue result = Value_Undefined();
    F_DrawHighscore(&result, self, other, 4, box);
    Value_Release(&result);
}

void F_ActionHighscoreClear(DynValue*, CInstance*, CInstance*, int, DynValue*) { HighScore_Clear(); }

void F_ActionSetLife(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    int32_t lives = I(args, 0);
    if (Action_Relative) lives += int32_t(g_RunGame.lives);
    SetCount(&g_RunGame.lives, lives, EVENT_NO_MORE_LIVES);
}

void F_ActionIfLife(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetTest(result, Action_CompareNumber(g_RunGame.lives, I(args, 0), I(args, 1)));
}

void F_ActionDrawLife(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    DrawCaptioned(X(self, args, 0), Y(self, args, 1), &args[2], int32_t(g_RunGame.lives));
}

void F_ActionDrawLifeImages(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    CSprite* sprite = Sprite_Get(I(args, 2));
    if (!sprite) return;
    const float x = X(self, args, 0);
    const float y = Y(self, args, 1);
    const int32_t lives = int32_t(g_RunGame.lives);
    for (int32_t i = 0; i < lives; ++i)
        sprite->DrawExt(0, x + float(i) * float(sprite->GetWidth()), y, 1.0f, 1.0f, 0.0f, WHITE, 1.0f);
}

void F_ActionSetHealth(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    double health = Arg_GetReal(args, 0);
    if (Action_Relative) health += g_RunGame.health;
    SetCount(&g_RunGame.health, health, EVENT_NO_MORE_HEALTH);
}

void F_ActionIfHealth(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetTest(result, Action_CompareNumber(g_RunGame.health, Arg_GetReal(args, 0), I(args, 1)));
}

void F_ActionDrawHealth(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    const int32_t back = I(args, 4);
    const int32_t bar = I(args, 5);
    const uint32_t backColour = back >= HEALTH_BACK_FIRST && back < int32_t(sizeof HEALTH_BACK / sizeof HEALTH_BACK[0])
                                    ? HEALTH_BACK[back]
                                    : BLACK;
    uint32_t colours[3] = {BLACK, BLACK, BLACK};
    if (bar == 0 || bar == 1) {
        std::memcpy(colours, bar == 0 ? HEALTH_RGB : HEALTH_GREYS, sizeof colours);
    } else if (bar > 1 && bar < HEALTH_BAR_COUNT) {
        colours[0] = colours[1] = colours[2] = HEALTH_BAR[bar];
    }
    GR_Draw_Healthbar(X(self, args, 0), Y(self, args, 1), X(self, args, 2), Y(self, args, 3), float(g_RunGame.health),
                      backColour, colours[0], colours[1], colours[2], 0, back > 0, true);
}

void F_ActionSetCaption(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    g_RunGame.showScore = Arg_GetBool(args, 0);
    SetCaption(&g_RunGame.captionScore, &args[1]);
    g_RunGame.showLives = Arg_GetBool(args, 2);
    SetCaption(&g_RunGame.captionLives, &args[3]);
    g_RunGame.showHealth = Arg_GetBool(args, 4);
    SetCaption(&g_RunGame.captionHealth, &args[5]);
}
