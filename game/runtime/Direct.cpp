#include "runtime/Direct.h"

#include "Function/Function_Draw_Sprite.h"
#include "Function/Function_Math.h"
#include "Function/Function_Math_Random.h"
#include "Function/UTF8.h"
#include "Graphics/Graphics_Colour.h"
#include "Object/Instance_Life.h"
#include "Object/Instance_Query.h"
#include "Run/Run_Command.h"
#include "Run/Run_State.h"
#include "runtime/Ctx.h"
#include "runtime/Vocabulary.h"

namespace rt {

namespace {
using ListEntry = DynValue* (*)(DynValue*, int, DynValue**);

Val CallList(ListEntry entry, int argc, const Val* args) noexcept {
    DynValue* pointers[MAX_CALL_ARGS];
    for (int i = 0; i < argc; ++i) pointers[i] = args[i].raw();
    Val result;
    entry(&result.v, argc, pointers);
    return result;
}

float F(const Val& v) noexcept { return float(v.real()); }
}  // namespace

DrawSpriteEntry Direct_DrawSprite = Draw_Sprite_Direct;

Val Direct_Min(int argc, const Val* args) noexcept { return CallList(Min_Direct, argc, args); }
Val Direct_Max(int argc, const Val* args) noexcept { return CallList(Max_Direct, argc, args); }
Val Direct_Choose(int argc, const Val* args) noexcept { return CallList(Choose_Direct, argc, args); }

}  // namespace rt

namespace bi {

using rt::Ctx;
using rt::Val;

Val abs(Ctx&, const Val& x) noexcept { return Abs_Direct(x.real()); }
Val sign(Ctx&, const Val& x) noexcept { return Sign_Direct(x.real()); }
Val cos(Ctx&, const Val& x) noexcept { return Cos_Direct(x.real()); }
Val degtorad(Ctx&, const Val& x) noexcept { return Degtorad_Direct(x.real()); }
Val point_direction(Ctx&, const Val& x1, const Val& y1, const Val& x2, const Val& y2) noexcept {
    return Val(double(Point_Direction_Direct(rt::F(x1), rt::F(y1), rt::F(x2), rt::F(y2))));
}
Val lengthdir_x(Ctx&, const Val& len, const Val& dir) noexcept {
    return Val(double(Lengthdir_X_Direct(rt::F(len), rt::F(dir))));
}
Val lengthdir_y(Ctx&, const Val& len, const Val& dir) noexcept {
    return Val(double(Lengthdir_Y_Direct(rt::F(len), rt::F(dir))));
}
Val random(Ctx&, const Val& x) noexcept { return Random_Direct(x.real()); }
Val random_range(Ctx&, const Val& a, const Val& b) noexcept { return Random_Range_Direct(a.real(), b.real()); }
Val irandom(Ctx&, const Val& n) noexcept { return Val(double(Irandom_Direct(n.i32()))); }
Val irandom_range(Ctx&, const Val& a, const Val& b) noexcept {
    return Val(double(Irandom_Range_Direct(a.i32(), b.i32())));
}
Val ord(Ctx&, const Val& text) noexcept { return Val(double(Ord_Direct(text.text()))); }
Val instance_create(Ctx&, const Val& x, const Val& y, const Val& object) noexcept {
    return Val(double(Instance_Create_Direct(rt::F(x), rt::F(y), object.i32())));
}
Val instance_exists(Ctx& c, const Val& target) noexcept {
    return Val(Instance_Exists_Direct(c.self, c.other, target.i32()) != 0);
}
Val instance_number(Ctx& c, const Val& target) noexcept {
    return Val(double(Instance_Number_Direct(c.self, c.other, target.i32())));
}
Val position_meeting(Ctx& c, const Val& x, const Val& y, const Val& target) noexcept {
    return Val(Position_Meeting_Direct(c.self, c.other, rt::F(x), rt::F(y), target.i32()) != 0);
}
Val make_colour_rgb(Ctx&, const Val& red, const Val& green, const Val& blue) noexcept {
    return Val(double(Make_Colour_Rgb_Direct(red.i32(), green.i32(), blue.i32())));
}
Val game_end(Ctx&) noexcept {
    Game_End_Direct();
    return Val();
}
Val room_goto_next(Ctx&) noexcept {
    Room_Goto_Next_Direct();
    return Val();
}
void draw_sprite_direct(Ctx& c, const rt::Asset& sprite, int32_t subimg, const Val& x, const Val& y) noexcept {
    rt::Direct_DrawSprite(c.self, sprite.id, subimg, rt::F(x), rt::F(y));
}

}  // namespace bi
