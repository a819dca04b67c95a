// Each built-in checks that its asset exists and supports the operation,
// reports a runtime error and draws nothing otherwise, and leaves its result
// untouched.
#include "Function/Function_Draw_Sprite.h"

#include <cmath>
#include <cstdio>

#include "Background/Background_Main.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Draw.h"
#include "Object/Instance.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_LoadState.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;

float F(DynValue* args, int i) { return Arg_GetFloat(args, i); }
int32_t I(DynValue* args, int i) { return Arg_GetInt32(args, i); }
uint32_t C(DynValue* args, int i) { return uint32_t(Arg_GetInt32(args, i)); }

// The frame a negative subimg stands for.
int32_t InstanceFrame(const CInstance* self, bool floorFrame) {
    if (!self) return 0;
    return int32_t(floorFrame ? std::floor(self->image_index) : std::trunc(self->image_index));
}

// The sprite of argument 0 and the frame of argument 1, or the report.
CSprite* SpriteArgs(CInstance* self, DynValue* args, int32_t* frame) {
    *frame = I(args, 1);
    if (*frame < 0) *frame = InstanceFrame(self, true);
    CSprite* sprite = Sprite_Exists(I(args, 0)) ? Sprite_Get(I(args, 0)) : nullptr;
    if (!sprite) ReportRuntimeError("Trying to draw non-existing sprite.", false);
    return sprite;
}

// Part, general and corner drawing need the frame's pixels.
bool Supported(const CSprite* sprite, const char* name) {
    if (sprite->GetKind() == SPRITE_KIND_BITMAP) return true;
    char message[128];
    std::snprintf(message, sizeof message, "%s: not supported for %s", name,
                  sprite->GetKind() == SPRITE_KIND_VECTOR ? "vector sprites" : "skeleton based sprites");
    ReportRuntimeError(message, false);
    return false;
}

float RoomWidth() { return Run_CurrentRoom ? float(Run_CurrentRoom->width) : 0.0f; }
float RoomHeight() { return Run_CurrentRoom ? float(Run_CurrentRoom->height) : 0.0f; }

// A background argument: a background asset, or in the newer format frame 0
// of the sprite of that index. Both null with the report when neither exists.
struct BackgroundArg {
    CBackground* background;
    CSprite* sprite;
};

BackgroundArg BackgroundArgs(DynValue* args) {
    const int32_t index = I(args, 0);
    BackgroundArg arg{nullptr, nullptr};
    if (g_GameHeader.newFormat)
        arg.sprite = Sprite_Exists(index) ? Sprite_Get(index) : nullptr;
    else
        arg.background = Background_Get(index);
    if (!arg.background && !arg.sprite) ReportRuntimeError("Trying to draw non-existing background.", false);
    return arg;
}

}  // namespace

#define BUILTIN(name) void name(DynValue*, CInstance* self, CInstance*, int, DynValue* args)

BUILTIN(F_DrawSelf) { GR_Draw_Self(self); }

BUILTIN(F_DrawSprite) {
    int32_t frame = 0;
    if (CSprite* sprite = SpriteArgs(self, args, &frame)) sprite->Draw(frame, F(args, 2), F(args, 3));
}

BUILTIN(F_DrawSpriteExt) {
    int32_t frame = 0;
    if (CSprite* sprite = SpriteArgs(self, args, &frame))
        sprite->DrawExt(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), C(args, 7), F(args, 8));
}

BUILTIN(F_DrawSpritePart) {
    int32_t frame = 0;
    CSprite* sprite = SpriteArgs(self, args, &frame);
    if (sprite && Supported(sprite, "draw_sprite_part"))
        sprite->DrawPart(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), 1.0f, 1.0f,
                         WHITE, GR_Draw_Get_Alpha());
}

BUILTIN(F_DrawSpritePartExt) {
    int32_t frame = 0;
    CSprite* sprite = SpriteArgs(self, args, &frame);
    if (sprite && Supported(sprite, "draw_sprite_part_ext"))
        sprite->DrawPart(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                         F(args, 9), C(args, 10), F(args, 11));
}

BUILTIN(F_DrawSpriteGeneral) {
    int32_t frame = 0;
    CSprite* sprite = SpriteArgs(self, args, &frame);
    if (sprite && Supported(sprite, "draw_sprite_general"))
        sprite->DrawGeneral(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                            F(args, 8), F(args, 9), F(args, 10), C(args, 11), C(args, 12), C(args, 13), C(args, 14),
                            F(args, 15));
}

BUILTIN(F_DrawSpriteStretched) {
    int32_t frame = 0;
    if (CSprite* sprite = SpriteArgs(self, args, &frame))
        sprite->DrawStretched(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), WHITE, GR_Draw_Get_Alpha());
}

BUILTIN(F_DrawSpriteStretchedExt) {
    int32_t frame = 0;
    if (CSprite* sprite = SpriteArgs(self, args, &frame))
        sprite->DrawStretched(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), F(args, 7));
}

BUILTIN(F_DrawSpriteTiled) {
    int32_t frame = 0;
    if (CSprite* sprite = SpriteArgs(self, args, &frame))
        sprite->DrawTiled(frame, F(args, 2), F(args, 3), 1.0f, 1.0f, true, true, 0.0f, 0.0f, RoomWidth(),
                          RoomHeight(), WHITE, GR_Draw_Get_Alpha());
}

BUILTIN(F_DrawSpriteTiledExt) {
    int32_t frame = 0;
    if (CSprite* sprite = SpriteArgs(self, args, &frame))
        sprite->DrawTiled(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), true, true, 0.0f, 0.0f,
                          RoomWidth(), RoomHeight(), C(args, 6), F(args, 7));
}

BUILTIN(F_DrawSpritePos) {
    CSprite* sprite = Sprite_Get(I(args, 0));
    if (!sprite) {
        ReportRuntimeError("Trying to draw non-existing sprite.", false);
        return;
    }
    if (!Supported(sprite, "draw_sprite_pos")) return;
    sprite->DrawPos(I(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                    F(args, 9), 0xFFFFFFFFu, F(args, 10));
}

BUILTIN(F_DrawBackground) {
    BackgroundArg b = BackgroundArgs(args);
    if (b.background) b.background->Draw(F(args, 1), F(args, 2));
    if (b.sprite) b.sprite->Draw(0, F(args, 1), F(args, 2));
}

BUILTIN(F_DrawBackgroundExt) {
    BackgroundArg b = BackgroundArgs(args);
    if (b.background)
        b.background->DrawExt(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), F(args, 7));
    if (b.sprite) b.sprite->DrawExt(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), F(args, 7));
}

BUILTIN(F_DrawBackgroundPart) {
    BackgroundArg b = BackgroundArgs(args);
    const float alpha = GR_Draw_Get_Alpha();
    if (b.background)
        b.background->DrawPart(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), 1.0f, 1.0f,
                               WHITE, alpha);
    if (b.sprite)
        b.sprite->DrawPart(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), 1.0f, 1.0f,
                           WHITE, alpha);
}

BUILTIN(F_DrawBackgroundPartExt) {
    BackgroundArg b = BackgroundArgs(args);
    if (b.background)
        b.background->DrawPart(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                               F(args, 8), C(args, 9), F(args, 10));
    if (b.sprite)
        b.sprite->DrawPart(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                           F(args, 8), C(args, 9), F(args, 10));
}

BUILTIN(F_DrawBackgroundGeneral) {
    BackgroundArg b = BackgroundArgs(args);
    if (b.background)
        b.background->DrawGeneral(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                                  F(args, 8), F(args, 9), C(args, 10), C(args, 11), C(args, 12), C(args, 13),
                                  F(args, 14));
    if (b.sprite)
        b.sprite->DrawGeneral(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                              F(args, 8), F(args, 9), C(args, 10), C(args, 11), C(args, 12), C(args, 13),
                              F(args, 14));
}

BUILTIN(F_DrawBackgroundStretched) {
    BackgroundArg b = BackgroundArgs(args);
    const float alpha = GR_Draw_Get_Alpha();
    if (b.background) b.background->DrawStretched(F(args, 1), F(args, 2), F(args, 3), F(args, 4), WHITE, alpha);
    if (b.sprite) b.sprite->DrawStretched(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), WHITE, alpha);
}

BUILTIN(F_DrawBackgroundStretchedExt) {
    BackgroundArg b = BackgroundArgs(args);
    if (b.background)
        b.background->DrawStretched(F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), F(args, 6));
    if (b.sprite) b.sprite->DrawStretched(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), F(args, 6));
}

BUILTIN(F_DrawBackgroundTiled) {
    BackgroundArg b = BackgroundArgs(args);
    const float alpha = GR_Draw_Get_Alpha();
    if (b.background)
        b.background->DrawTiled(F(args, 1), F(args, 2), 1.0f, 1.0f, true, true, 0.0f, 0.0f, RoomWidth(), RoomHeight(),
                                WHITE, alpha);
    if (b.sprite)
        b.sprite->DrawTiled(0, F(args, 1), F(args, 2), 1.0f, 1.0f, true, true, 0.0f, 0.0f, RoomWidth(), RoomHeight(),
                            WHITE, alpha);
}

BUILTIN(F_DrawBackgroundTiledExt) {
    BackgroundArg b = BackgroundArgs(args);
    if (b.background)
        b.background->DrawTiled(F(args, 1), F(args, 2), F(args, 3), F(args, 4), true, true, 0.0f, 0.0f, RoomWidth(),
                                RoomHeight(), C(args, 5), F(args, 6));
    if (b.sprite)
        b.sprite->DrawTiled(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), true, true, 0.0f, 0.0f, RoomWidth(),
                            RoomHeight(), C(args, 5), F(args, 6));
}

#undef BUILTIN

void Draw_Sprite_Direct(CInstance* self, int32_t sprite, int32_t subimg, float x, float y) {
    CSprite* s = Sprite_Get(sprite);
    if (s) s->Draw(subimg < 0 ? InstanceFrame(self, false) : subimg, x, y);
}

void Draw_Sprite_Ext_Direct(CInstance* self, int32_t sprite, int32_t subimg, float x, float y, float xscale,
                            float yscale, float angle, uint32_t colour, float alpha) {
    CSprite* s = Sprite_Get(sprite);
    if (s) s->DrawExt(subimg < 0 ? InstanceFrame(self, false) : subimg, x, y, xscale, yscale, angle, colour, alpha);
}

void Draw_Sprite_Part_Direct(CInstance* self, int32_t sprite, int32_t subimg, float left, float top, float width,
                             float height, float x, float y) {
    CSprite* s = Sprite_Get(sprite);
    if (s)
        s->DrawPart(subimg < 0 ? InstanceFrame(self, false) : subimg, left, top, width, height, x, y, 1.0f, 1.0f,
                    WHITE, GR_Draw_Get_Alpha());
}

void GR_Draw_Self(CInstance* self) {
    if (!self) return;
    CSprite* sprite = Sprite_Get(self->sprite_index);
    if (!sprite) return;
    GR_DrawingInstance = self;
    sprite->DrawExt(InstanceFrame(self, true), self->x, self->y, self->image_xscale, self->image_yscale,
                    self->image_angle, self->image_blend, self->image_alpha);
    GR_DrawingInstance = nullptr;
}
