// The sprite and background drawing built-ins of the "Graphic.." group and
// the direct entries compiled game code calls instead.
#pragma once

#include <cstdint>

#include "Code/Code_Function.h"
#include "Code/Value.h"

#define DRAW_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

DRAW_BUILTIN(F_DrawSelf);
DRAW_BUILTIN(F_DrawSprite);
DRAW_BUILTIN(F_DrawSpriteExt);
DRAW_BUILTIN(F_DrawSpritePart);
DRAW_BUILTIN(F_DrawSpritePartExt);
DRAW_BUILTIN(F_DrawSpriteGeneral);
DRAW_BUILTIN(F_DrawSpriteStretched);
DRAW_BUILTIN(F_DrawSpriteStretchedExt);
DRAW_BUILTIN(F_DrawSpriteTiled);
DRAW_BUILTIN(F_DrawSpriteTiledExt);
DRAW_BUILTIN(F_DrawSpritePos);

DRAW_BUILTIN(F_DrawBackground);
DRAW_BUILTIN(F_DrawBackgroundExt);
DRAW_BUILTIN(F_DrawBackgroundPart);
DRAW_BUILTIN(F_DrawBackgroundPartExt);
DRAW_BUILTIN(F_DrawBackgroundGeneral);
DRAW_BUILTIN(F_DrawBackgroundStretched);
DRAW_BUILTIN(F_DrawBackgroundStretchedExt);
DRAW_BUILTIN(F_DrawBackgroundTiled);
DRAW_BUILTIN(F_DrawBackgroundTiledExt);

#undef DRAW_BUILTIN

// No errors: a sprite that does not exist draws nothing. A negative subimg
// takes the instance's image_index truncated toward zero.
void Draw_Sprite_Direct(CInstance* self, int32_t sprite, int32_t subimg, float x, float y);
void Draw_Sprite_Ext_Direct(CInstance* self, int32_t sprite, int32_t subimg, float x, float y, float xscale,
                            float yscale, float angle, uint32_t colour, float alpha);
void Draw_Sprite_Part_Direct(CInstance* self, int32_t sprite, int32_t subimg, float left, float top, float width,
                             float height, float x, float y);
// The instance's own sprite with its own frame, transform, blend and alpha.
void GR_Draw_Self(CInstance* self);
