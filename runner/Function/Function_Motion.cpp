// Moves of the calling instance. Without an instance to act on (a call from
// outside any instance) they do nothing.
#include "Function/Function_Motion.h"

#include "Object/Instance.h"
#include "Object/Instance_MotionPlanning.h"
#include "Object/Instance_Query.h"

namespace {

constexpr float PATH_SCALE = 1.0f;
constexpr float PATH_ORIENTATION = 0.0f;

}  // namespace

void Move_Snap_Direct(CInstance* self, float hsnap, float vsnap) {
    if (self) Motion_Snap(self, hsnap, vsnap);
}

void F_MoveRandom(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_Random(self, Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}

void F_PlaceSnapped(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    const bool snapped = !self || Motion_PlaceSnapped(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1));
    Value_SetReal(result, snapped ? 1.0 : 0.0);
}

void F_MoveSnap(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    Move_Snap_Direct(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1));
}

void F_MoveTowardsPoint(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_TowardsPoint(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
}

void F_MoveContact(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    const float direction = Arg_GetFloat(args, 0);
    if (Collision_PlaceFree(self, self->x, self->y))
        Motion_Contact(self, direction, -1.0f, false);
    else
        Motion_Outside(self, direction, -1.0f, false);
}

void F_MoveContactSolid(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_Contact(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), false);
}

void F_MoveContactAll(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_Contact(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), true);
}

void F_MoveOutsideSolid(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_Outside(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), false);
}

void F_MoveOutsideAll(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_Outside(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), true);
}

void F_MoveBounceSolid(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_Bounce(self, Arg_GetBool(args, 0), false);
}

void F_MoveBounceAll(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_Bounce(self, Arg_GetBool(args, 0), true);
}

void F_MoveWrap(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_WrapMargin(self, Arg_GetBool(args, 0), Arg_GetBool(args, 1), Arg_GetFloat(args, 2));
}

void F_MotionSet(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    self->SetDirection(Arg_GetFloat(args, 0));
    self->SetSpeed(Arg_GetFloat(args, 1));
}

void F_MotionAdd(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) self->AddMotion(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1));
}

void F_PathStart(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    self->StartPath(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1), PATH_SCALE, PATH_ORIENTATION, !Arg_GetBool(args, 3),
                    Arg_GetInt32(args, 2));
}

void F_PathEnd(DynValue*, CInstance* self, CInstance*, int, DynValue*) {
    if (self) self->StartPath(-1, 0.0f, PATH_SCALE, PATH_ORIENTATION, false, 0);
}
