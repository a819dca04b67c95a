// Drawing actions: sprites, backgrounds, text and shapes at positions that
// relative mode shifts by the calling instance's position, and the colour
// and font settings.
#include "Background/Background_Main.h"
#include "Function/Function_Action.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Primitive.h"
#include "Graphics/Graphics_Text.h"
#include "Object/Instance.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Error.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;

float F(DynValue* args, int i) { return Arg_GetFloat(args, i); }
int32_t I(DynValue* args, int i) { return Arg_GetInt32(args, i); }

float X(CInstance* self, DynValue* args, int i) { return self ? Action_Rel(F(args, i), self->x) : F(args, i); }
float Y(CInstance* self, DynValue* args, int i) { return self ? Action_Rel(F(args, i), self->y) : F(args, i); }

}  // namespace

void F_ActionDrawSprite(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    CSprite* sprite = Sprite_Get(I(args, 0));
    if (!sprite) {
        ReportRuntimeError("Trying to draw a non-existing sprite.", false);
        return;
    }
    int32_t subimage = I(args, 3);
    if (subimage < 0) subimage = self ? int32_t(self->image_index) : 0;
    sprite->DrawExt(subimage, X(self, args, 1), Y(self, args, 2), 1.0f, 1.0f, 0.0f, WHITE, 1.0f);
}

void F_ActionDrawBackground(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    const CBackground* background = Background_Get(I(args, 0));
    if (!background) {
        ReportRuntimeError("Trying to draw a non-existing background.", false);
        return;
    }
    const bool tiled = I(args, 3) > 0;
    const float width = Run_CurrentRoom ? float(Run_CurrentRoom->width) : 0.0f;
    const float height = Run_CurrentRoom ? float(Run_CurrentRoom->height) : 0.0f;
    background->DrawTiled(X(self, args, 1), Y(self, args, 2), 1.0f, 1.0f, tiled, tiled, 0.0f, 0.0f, width, height,
                          WHITE, 1.0f);
}

void F_ActionDrawText(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    char* text = Action_LegacyText(&args[0]);
    GR_Text_Draw(X(self, args, 1), Y(self, args, 2), text ? text : "", -1, -1);
    Code_Free(text);
}

void F_ActionDrawTextTransformed(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    char* text = Action_LegacyText(&args[0]);
    GR_Text_Draw_Transformed(X(self, args, 1), Y(self, args, 2), text ? text : "", -1, -1, F(args, 3), F(args, 4),
                             F(args, 5));
    Code_Free(text);
}

void F_ActionDrawRectangle(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    GR_Draw_Rectangle(X(self, args, 0), Y(self, args, 1), X(self, args, 2), Y(self, args, 3), I(args, 4) > 0);
}

void F_ActionDrawGradientHor(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    const uint32_t left = uint32_t(I(args, 4));
    const uint32_t right = uint32_t(I(args, 5));
    GR_Draw_Rectangle_Colour(X(self, args, 0), Y(self, args, 1), X(self, args, 2), Y(self, args, 3), left, right,
                             right, left, false);
}

void F_ActionDrawGradientVert(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    const uint32_t top = uint32_t(I(args, 4));
    const uint32_t bottom = uint32_t(I(args, 5));
    GR_Draw_Rectangle_Colour(X(self, args, 0), Y(self, args, 1), X(self, args, 2), Y(self, args, 3), top, top, bottom,
                             bottom, false);
}

void F_ActionDrawEllipse(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    GR_Draw_Ellipse(X(self, args, 0), Y(self, args, 1), X(self, args, 2), Y(self, args, 3), Arg_GetBool(args, 4));
}

void F_ActionDrawEllipseGradient(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    GR_Draw_Ellipse_Colour(X(self, args, 0), Y(self, args, 1), X(self, args, 2), Y(self, args, 3),
                           uint32_t(I(args, 4)), uint32_t(I(args, 5)), false);
}

void F_ActionDrawLine(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    GR_Draw_Line(X(self, args, 0), Y(self, args, 1), X(self, args, 2), Y(self, args, 3));
}

void F_ActionDrawArrow(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    GR_Draw_Arrow(X(self, args, 0), Y(self, args, 1), X(self, args, 2), Y(self, args, 3), F(args, 4));
}

void F_ActionColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Draw_Set_Colour(uint32_t(I(args, 0)));
}

void F_ActionFont(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Text_SetFont(I(args, 0));
    GR_Text_SetHAlign(I(args, 1));
}
