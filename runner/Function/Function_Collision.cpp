#include "Function/Function_Collision.h"

#include "Object/Instance.h"
#include "Object/Instance_Query.h"

namespace {

void SetFound(DynValue* result, const CInstance* instance) {
    Value_SetReal(result, instance ? double(instance->id) : TARGET_NOONE);
}

void SetFlag(DynValue* result, bool flag) { Value_SetReal(result, flag ? 1.0 : 0.0); }

float F(DynValue* args, int index) { return Arg_GetFloat(args, index); }

}  // namespace

void F_PlaceFree(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    SetFlag(result, Collision_PlaceFree(self, F(args, 0), F(args, 1)));
}

void F_PlaceEmpty(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    SetFlag(result, Collision_PlaceEmpty(self, F(args, 0), F(args, 1)));
}

void F_PlaceMeeting(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    int32_t target = Arg_GetInt32(args, 2);
    if (target == TARGET_OTHER && other) target = other->id;
    SetFlag(result, Collision_PlaceMeeting(self, target, F(args, 0), F(args, 1)));
}

void F_DistanceToPoint(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Distance_ToPoint(self, F(args, 0), F(args, 1)));
}

void F_DistanceToObject(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    Value_SetReal(result, Distance_ToObject(self, other, Arg_GetInt32(args, 0)));
}

void F_CollisionPoint(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    SetFound(result, Collision_Point(self, other, F(args, 0), F(args, 1), Arg_GetInt32(args, 2), Arg_GetBool(args, 3),
                                     Arg_GetBool(args, 4)));
}

void F_CollisionRectangle(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    SetFound(result, Collision_Rectangle(self, other, F(args, 0), F(args, 1), F(args, 2), F(args, 3),
                                         Arg_GetInt32(args, 4), Arg_GetBool(args, 5), Arg_GetBool(args, 6)));
}

void F_CollisionCircle(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    SetFound(result, Collision_Circle(self, other, F(args, 0), F(args, 1), F(args, 2), Arg_GetInt32(args, 3),
                                      Arg_GetBool(args, 4), Arg_GetBool(args, 5)));
}

void F_CollisionEllipse(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    SetFound(result, Collision_Ellipse(self, other, F(args, 0), F(args, 1), F(args, 2), F(args, 3),
                                       Arg_GetInt32(args, 4), Arg_GetBool(args, 5), Arg_GetBool(args, 6)));
}

void F_CollisionLine(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    SetFound(result, Collision_Line(self, other, F(args, 0), F(args, 1), F(args, 2), F(args, 3),
                                    Arg_GetInt32(args, 4), Arg_GetBool(args, 5), Arg_GetBool(args, 6)));
}

void F_InstancePosition(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFound(result, Instance_Position(F(args, 0), F(args, 1), Arg_GetInt32(args, 2)));
}

void F_InstanceNearest(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFound(result, Instance_Nearest(F(args, 0), F(args, 1), Arg_GetInt32(args, 2)));
}

void F_InstanceFurthest(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFound(result, Instance_Furthest(F(args, 0), F(args, 1), Arg_GetInt32(args, 2)));
}

void F_InstancePlace(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    SetFound(result, Instance_Place(self, F(args, 0), F(args, 1), Arg_GetInt32(args, 2)));
}

void F_PositionEmpty(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFlag(result, Instance_Position(F(args, 0), F(args, 1), TARGET_ALL) == nullptr);
}

void F_PositionMeeting(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    Value_SetBool(result, Position_Meeting(self, other, F(args, 0), F(args, 1), Arg_GetInt32(args, 2)));
}

void F_PositionDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Position_Destroy(F(args, 0), F(args, 1));
}

void F_PositionChange(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Position_Change(F(args, 0), F(args, 1), Arg_GetInt32(args, 2), Arg_GetBool(args, 3));
}
